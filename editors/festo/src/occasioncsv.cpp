/*
 * Turns CSV records into occasion items and occasions back into CSV records, and supplies the
 * month and day formats that follow the user's locale. On import, a column mapping sorts each
 * record's fields into destinations, the values are checked and collected, and only then is the
 * item array allocated for the caller, who returns it through FreeOccasionItems. Export writes
 * message, date, year, type and recurrence in that fixed order. Date patterns are upper-cased once
 * in GetShortDateFormat, and the other format helpers rely on that.
 */
#include "festo/occasioncsv.h"

#include <editorcommon/mapping.h>
#include <platform/codec.h>
#include <platform/oledate.h>
#include <Lorx.h>
#include <storecommon/addin.h>

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cstdio>

namespace festo {

// An empty locale value leaves the default of ShortDate in place. Format and separator are each
// cut to 20 bytes.
ShortDate GetShortDateFormat() {
    const px::LocaleInfo locale = px::currentLocale();
    ShortDate d;
    if (!locale.shortDate.empty()) d.format = px::cp1252::upper(locale.shortDate);
    if (!locale.dateSeparator.empty()) d.separator = locale.dateSeparator;
    if (d.format.size() > 20) d.format.resize(20);
    if (d.separator.size() > 20) d.separator.resize(20);
    return d;
}

namespace { namespace PX_UNIT_ID {
// A pattern with a month but no day counts as month first; one without a month does not.
bool monthFirst(const std::string& format) {
    const auto m = format.find('M'), d = format.find('D');
    return m != std::string::npos && (d == std::string::npos || m < d);
}
}}  // namespace

std::string FormatMonthDay(const ShortDate& format, int month, int day) {
    const std::string& f = format.format;
    char buf[8];
    std::string m;
    // MMM has to be tested before MM, which it contains. With separator "/", March 7 becomes 03/07
    // for MM/DD/YYYY and 7/3 for D/M/YYYY.
    if (f.find("MMM") != std::string::npos) {
        m = px::cp1252::fromQString(QLocale::system().monthName(month, QLocale::ShortFormat));
    } else {
        std::snprintf(buf, sizeof buf, f.find("MM") != std::string::npos ? "%02d" : "%d", month);
        m = buf;
    }
    std::snprintf(buf, sizeof buf, f.find("DD") != std::string::npos ? "%02d" : "%d", day);
    const std::string d = buf;
    return PX_UNIT_ID::monthFirst(f) ? m + format.separator + d : d + format.separator + m;
}

// Makes the same choices as FormatMonthDay but returns a pattern, with the day in lower case:
// DD.MM.YYYY and separator "." give dd.MM.
std::string PickerFormat(const ShortDate& format) {
    const std::string& f = format.format;
    const std::string m = f.find("MMM") != std::string::npos ? "MMM" : f.find("MM") != std::string::npos ? "MM" : "M";
    const std::string d = f.find("DD") != std::string::npos ? "dd" : "d";
    return PX_UNIT_ID::monthFirst(f) ? m + format.separator + d : d + format.separator + m;
}

std::string FormatLocaleDate(int year, int month, int day) {
    return px::formatDate(year, month, day, px::currentLocale());
}

// Text with only a month and a day has two possible orders, so a locale that puts the year first
// is treated as month first.
px::DateOrder DayMonthOrder(const px::LocaleInfo& locale) {
    return locale.order == px::DateOrder::DayMonthYear ? px::DateOrder::DayMonthYear
                                                       : px::DateOrder::MonthDayYear;
}

namespace { namespace PX_UNIT_ID {

// The leading integer of a text as the C library reads it; 0 when there is none.
long leadingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping here also keeps long digit runs from overflowing; the value is already outside
        // the range 0 to 4 that the caller accepts.
        if (value > 1000000) break;  // far outside every type code
    }
    return negative ? -value : value;
}

// upperNoWords: the words already upper-cased, "NO" among them.
bool isNo(const std::string& text, const std::vector<std::string>& upperNoWords) {
    // Empty text is not a no, so a row without a recurrence value is imported as recurring.
    if (text.empty() || text.size() > 16) return false;
    const std::string upper = px::cp1252::upper(text);
    for (const std::string& w : upperNoWords)
        if (upper == w) return true;
    return false;
}

// Indexed by destination number. Slot 0 stays empty, as the import skips fields mapped to 0.
struct RowValues {
    std::string value[kDestinationCount];
};

}}  // namespace

// Returns the number of items. Blank rows are dropped silently, while rows with an unreadable date
// are dropped and, if refused is given, recorded there by their index in data.
int BuildOccasionItems(const CsvRecords& data, const std::vector<int>& mapping, const ImportRules& rules,
                       OCCASION_ITEM** items, px::csv::Refusal* refused) {
    *items = nullptr;
    if (refused) *refused = {};
    struct Built {
        std::string message;
        double date;
        int type;
        bool recurring;
        bool ignoreYear;
    };
    std::vector<std::string> upperNo = {"NO"};
    for (const std::string& w : rules.noWords)
        if (!w.empty()) upperNo.push_back(px::cp1252::upper(w));
    std::vector<Built> built;
    built.reserve(data.size());
    for (std::size_t r = 0; r < data.size(); ++r) {
        const CCsvRecord& record = data[r];
        PX_UNIT_ID::RowValues row;
        const int fields = std::min<int>(record.GetCount(), static_cast<int>(mapping.size()));
        for (int f = 0; f < fields; ++f) {
            const int d = mapping[f];
            if (d > 0 && d < kDestinationCount) row.value[d] = record.Text(f);  // a later field wins
        }
        bool blank = true;
        for (int d = 1; d < kDestinationCount; ++d) {
            row.value[d] = px::csvmap::trimmed(row.value[d]);
            if (!row.value[d].empty()) blank = false;
        }
        if (blank) continue;
        const std::string& year = row.value[kYear];
        // A missing year is filled with 2000, a leap year, so 02/29 without a year remains a
        // possible date. The ignoreYear flag below marks that this year is not real.
        const std::string dateText = row.value[kDate] + "/" + (year.empty() ? std::string("2000") : year);
        int y = 0, m = 0, d = 0;
        const bool read = px::parseShortDate(dateText, rules.order, &y, &m, &d);
        const auto ole = read ? px::makeOleDate(y, m, d) : std::nullopt;
        if (!ole) {
            if (refused) {
                // A year that alone is no number is the year's fault, not the date's.
                int yy = 0, ym = 0, yd = 0;
                const bool dateAlone = px::parseShortDate(row.value[kDate] + "/2000", rules.order, &yy, &ym, &yd);
                px::csv::refuse(*refused, static_cast<int>(r), mapping, dateAlone && !year.empty() ? kYear : kDate);
            }
            continue;
        }
        Built b;
        b.message = row.value[kMessage];
        // One byte beyond the limit is kept, so an overlong message can still be told from one
        // that just fits: with limit 50, 80 bytes become 51. A negative limit counts as 0.
        const std::size_t keep = static_cast<std::size_t>(std::max(rules.limit, 0)) + 1;
        if (b.message.size() > keep) b.message.resize(keep);
        b.date = *ole;
        const long type = PX_UNIT_ID::leadingInteger(row.value[kType]);
        // An unknown type does not reject the row; it falls back to 0.
        b.type = type >= 0 && type <= 4 ? static_cast<int>(type) : 0;
        b.recurring = !PX_UNIT_ID::isNo(row.value[kRecurring], upperNo);
        b.ignoreYear = year.empty();
        built.push_back(std::move(b));
    }
    const int count = static_cast<int>(built.size());
    if (refused) refused->read = count;
    // Allocated only now, when the exact count of accepted rows is known.
    OCCASION_ITEM* out = px::addin::newItems<OCCASION_ITEM>(count);
    for (int i = 0; i < count; ++i) {
        OCCASION_ITEM& it = out[i];
        it.ordinal = 0;
        it.text = px::addin::newText(built[i].message, &it.textLength);
        it.date = built[i].date;
        it.recurring = built[i].recurring ? 1 : 0;
        it.type = built[i].type;
        it.ignoreYear = built[i].ignoreYear ? 1 : 0;
    }
    *items = out;
    return count;
}

// Needs the count that BuildOccasionItems returned and unchanged textLength values, since each
// text is released with its stored length.
void FreeOccasionItems(OCCASION_ITEM* items, int count) {
    px::addin::freeImportItems(items, count,
                               [](OCCASION_ITEM& it) { px::addin::freeText(it.text, it.textLength); });
}

// The heads must follow the column order used below. Null occasions are skipped.
CsvRecords ExportOccasionRecords(const std::vector<const CFesto*>& occasions,
                                 const std::vector<std::string>& heads, const std::string& yes,
                                 const std::string& no) {
    CsvRecords records;
    CCsvRecord header;
    for (const std::string& h : heads) header.Add(px::csv::quote(h));
    records.push_back(std::move(header));
    char buf[32];
    for (const CFesto* f : occasions) {
        if (!f) continue;
        CCsvRecord r;
        r.Add(px::csv::quote(f->m_strMessage));
        // Without a usable date, month and day come from the separate members and the year is left
        // empty, which the import reads back as ignoreYear.
        const auto parts = f->m_dtDate.parts();
        const int month = parts ? parts->month : f->m_nMonth;
        const int day = parts ? parts->day : f->m_nDay;
        // Always month first, whatever the locale, so reading it back needs import rules with that
        // order.
        std::snprintf(buf, sizeof buf, "\"%02d/%02d\"", month, day);
        r.Add(buf);
        if (f->m_nIgnoreYear || !parts) {
            r.Add(std::string());
        } else {
            std::snprintf(buf, sizeof buf, "%d", parts->year);
            r.Add(buf);
        }
        std::snprintf(buf, sizeof buf, "\"%d\"", f->m_nType);
        r.Add(buf);
        r.Add(f->m_nRecurring ? yes : no);
        records.push_back(std::move(r));
    }
    return records;
}

}  // namespace festo
