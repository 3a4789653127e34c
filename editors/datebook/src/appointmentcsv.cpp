/*
 * Carries appointments to and from CSV records. On export each appointment becomes one record
 * under a header record, its date and time written in the locale's form. On import the column
 * mapping sorts a record's fields into destinations, a record whose date and time both read
 * becomes a row, and the rows then fill an array of add-in items. That array passes to the caller,
 * who gives it back through FreeImportItems with the count it came with.
 */
#include "datebook/appointmentcsv.h"

#include <editorcommon/mapping.h>
#include <datebookstore/DatebookImportItem.h>
#include <storecommon/addin.h>

#include <cctype>
#include <climits>
#include <cstdio>

namespace datebook {

// An unknown code gives -1, which callers must test before using the result as an offset.
int RecurrenceIndex(int code) {
    for (int i = 0; i < 7; ++i)
        if (kRecurrenceCodes[i] == code) return i;
    return -1;
}

int RecurrenceCode(int index) { return index >= 0 && index < 7 ? kRecurrenceCodes[index] : -1; }

std::string FormatDate(const px::OleDateTime& at, const px::LocaleInfo& locale) {
    const auto p = at.parts();
    if (!p) return {};
    return px::formatDate(p->year, p->month, p->day, locale);
}

std::string FormatTime(const px::OleDateTime& at, const px::LocaleInfo& locale) {
    const auto p = at.parts();
    if (!p) return {};
    // The conditional yields a temporary string either way, and binding it to a const reference
    // keeps it alive until the function returns, so the c_str() pointers below stay valid.
    const std::string& sep = locale.timeSeparator.empty() ? std::string(":") : locale.timeSeparator;
    char buf[48];
    if (locale.hours24) {
        std::snprintf(buf, sizeof buf, locale.leadingZero ? "%02d%s%02d%s%02d" : "%d%s%02d%s%02d", p->hour,
                      sep.c_str(), p->minute, sep.c_str(), p->second);
    } else {
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        const int h = p->hour % 12 == 0 ? 12 : p->hour % 12;
        std::snprintf(buf, sizeof buf, locale.leadingZero ? "%02d%s%02d%s%02d %s" : "%d%s%02d%s%02d %s", h,
                      sep.c_str(), p->minute, sep.c_str(), p->second, p->hour < 12 ? "AM" : "PM");
    }
    return buf;
}

// Reads the number at the front and ignores what follows: "15 min" gives 15, " -5" gives -5. Text
// without leading digits gives 0, so a caller cannot tell it from a written zero.
int LeadingInt(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
    long long v = 0;
    bool any = false;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        any = true;
        v = v * 10 + (text[pos++] - '0');
        // Tested after every digit, so v stays far below the limit of long long; a number too
        // large for int counts as 0.
        if (v > INT_MAX) return 0;
    }
    if (!any) return 0;
    return static_cast<int>(negative ? -v : v);
}

CsvRecords ExportRecords(const std::vector<const CDatebook*>& appointments,
                         const std::vector<std::string>& headers, const Words& words,
                         const px::LocaleInfo& locale) {
    CsvRecords records;
    CCsvRecord head;
    for (const std::string& h : headers) head.Add(px::csv::quote(h));
    records.push_back(std::move(head));
    for (const CDatebook* a : appointments) {
        if (!a) continue;
        CCsvRecord r;
        r.Add(px::csv::quote(a->m_strMessage));
        r.Add(px::csv::quote(FormatDate(a->m_dtDateTime, locale)));
        const std::string time = FormatTime(a->m_dtDateTime, locale);
        // An appointment without a valid date has no time text; midnight is then written in a
        // fixed form, whatever the locale.
        r.Add(time.empty() ? std::string("\"12:00:00 AM\"") : px::csv::quote(time));
        r.Add("\"" + std::to_string(a->m_nRecurrence) + "\"");
        r.Add("\"" + std::to_string(a->m_nAlert) + "\"");
        r.Add(a->m_nArmed ? words.armed : words.disarmed);
        records.push_back(std::move(r));
    }
    return records;
}

namespace { namespace PX_UNIT_ID {

struct Row {
    std::string value[kDestinationCount];
    px::DateParts date;
    px::TimeOfDay time;
};

// Nothing for a blank line, and for a line whose date or time does not read (bad names
// which of the two).
std::optional<Row> readRow(const CCsvRecord& record, const std::vector<int>& mapping,
                           const px::LocaleInfo& locale, int* bad) {
    Row row;
    for (std::size_t f = 0; f < mapping.size(); ++f) {
        const int d = mapping[f];
        // Unmapped columns are passed over. When two columns share a destination, the later one
        // wins.
        if (d <= kIgnore || d >= kDestinationCount) continue;
        if (static_cast<int>(f) >= record.GetCount()) continue;
        row.value[d] = record.Text(static_cast<int>(f));
    }
    bool any = false;
    for (int d = 1; d < kDestinationCount; ++d) {
        row.value[d] = px::csvmap::trimmed(row.value[d]);
        any = any || !row.value[d].empty();
    }
    // The bad output stays untouched here, which is how the caller tells a blank line from a
    // refused one.
    if (!any) return std::nullopt;
    const bool date = px::parseShortDate(row.value[kDate], locale.order, &row.date.year, &row.date.month, &row.date.day);
    const auto time = px::parseTimeOfDay(row.value[kTime], locale.timeSeparator);
    if (!date || !time) {
        *bad = !date ? kDate : kTime;
        return std::nullopt;
    }
    row.time = *time;
    return row;
}

}}  // namespace

int BuildImportItems(const CsvRecords& data, const std::vector<int>& mapping, int limit,
                     const Words& words, const px::LocaleInfo& locale, _DATEBOOK_IMPORT_ITEM** items,
                     px::csv::Refusal* refused) {
    *items = nullptr;
    if (refused) *refused = {};
    std::vector<PX_UNIT_ID::Row> rows;
    for (std::size_t r = 0; r < data.size(); ++r) {
        int bad = kIgnore;
        if (auto row = PX_UNIT_ID::readRow(data[r], mapping, locale, &bad)) rows.push_back(std::move(*row));
        else if (bad != kIgnore && refused) px::csv::refuse(*refused, static_cast<int>(r), mapping, bad);
    }
    const int count = static_cast<int>(rows.size());
    if (refused) refused->read = count;
    if (rows.empty()) return 0;
    _DATEBOOK_IMPORT_ITEM* out = px::addin::newItems<_DATEBOOK_IMPORT_ITEM>(count);
    // A limit of 31 keeps up to 32 bytes of the message, a negative limit 1.
    const std::size_t keep = limit < 0 ? 1 : static_cast<std::size_t>(limit) + 1;
    for (int i = 0; i < count; ++i) {
        const PX_UNIT_ID::Row& row = rows[i];
        _DATEBOOK_IMPORT_ITEM& it = out[i];
        const std::string message = row.value[kMessage].substr(0, keep);
        int length = 0;
        it.message = px::addin::newText(message, &length);
        it.messageLength = length;
        // Seconds read from the file are dropped: 09:30:45 becomes 09:30:00.
        it.dateTime = px::makeOleDate(row.date.year, row.date.month, row.date.day, row.time.hour,
                                      row.time.minute, 0)
                          .value_or(0.0);
        const int recurrence = row.value[kRecurrence].empty() ? 0 : LeadingInt(row.value[kRecurrence]);
        // Index -1 (an unknown code) and index 0 both end as 0; the other six codes pass through.
        it.recurrence = RecurrenceIndex(recurrence) > 0 ? recurrence : 0;
        const int alert = row.value[kAlert].empty() ? 0 : LeadingInt(row.value[kAlert]);
        it.alert = alert >= 1 && alert <= 15 ? alert : 0;
        // Armed needs an exact match with the armed word, case included; an empty or other status
        // gives 1.
        it.status = row.value[kStatus] == words.armed ? 3 : 1;
    }
    *items = out;
    return count;
}

void FreeImportItems(_DATEBOOK_IMPORT_ITEM* items, int count) { px::addin::freeImportItems(items, count); }

}  // namespace datebook
