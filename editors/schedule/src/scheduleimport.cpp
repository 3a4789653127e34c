/*
 * Turns mapped CSV records into import items, groups the items into schedules and sorts a
 * schedule's entries for display. buildScheduleItems carries the type down from each line that
 * names a schedule and gives back nothing if a single line is refused. groupScheduleItems
 * completes the names in the flat array and returns rows of indexes into it; orderScheduleEntries
 * then reorders such a row and leaves the items where they are. Items built here own their text
 * buffers and are released through freeScheduleItems.
 */
#include "schedule/scheduleimport.h"

#include <editorcommon/mapping.h>
#include <planstore/SchList.h>
#include <platform/codec.h>
#include <platform/locale.h>
#include <planstore/ScheduleImportItem.h>
#include <storecommon/addin.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>
#include <tuple>

namespace schedule {

namespace { namespace PX_UNIT_ID {

// A text read as a leading decimal integer, as the C library reads it: 0 without one.
int leadingNumber(const std::string& text) {
    // Blanks and one sign may come first, and reading stops at the first other character: " -3x"
    // gives -3 and "abc" gives 0.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Too many digits stay at the largest number an int holds, as strtol's answer would.
    long long n = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        n = std::min<long long>(n * 10 + (text[i++] - '0'), 1LL << 31);
    // The loop stops growing at 2147483648, one above INT_MAX, so a long negative number ends at
    // exactly INT_MIN and a positive one is cut to INT_MAX.
    return static_cast<int>(std::clamp<long long>(negative ? -n : n, INT_MIN, INT_MAX));
}

}}  // namespace

// Each destination from 1 on takes the first field whose text equals it exactly; fields left over
// stay 0. With destinations 1 "A" and 2 "B", the header B, A, B maps to 2, 1, 0.
std::vector<int> mapScheduleHeader(const CCsvRecord& header, const std::vector<std::string>& destinations) {
    std::vector<int> mapping(static_cast<std::size_t>(header.GetCount()), 0);
    for (std::size_t d = 1; d < destinations.size(); ++d)
        for (std::size_t f = 0; f < mapping.size(); ++f)
            if (header.Text(static_cast<int>(f)) == destinations[d]) {
                // If two destinations have the same text, the first keeps the field; the break
                // stops the second from taking a later one.
                if (mapping[f] == 0) mapping[f] = static_cast<int>(d);
                break;
            }
    return mapping;
}

std::vector<_SCHEDULE_IMPORT_ITEM> buildScheduleItems(const CsvRecords& data, const std::vector<int>& mapping,
                                                      const px::OleDateTime& now, px::csv::Refusal* refused) {
    std::vector<_SCHEDULE_IMPORT_ITEM> items;
    if (refused) *refused = {};
    px::csv::Refusal refusals;
    const px::LocaleInfo locale = px::currentLocale();
    const auto today = now.parts();
    // Type of the schedule that the current line belongs to. Only a line with a schedule name
    // changes it; the lines below inherit it.
    int carriedType = 0;
    for (std::size_t r = 0; r < data.size(); ++r) {
        const CCsvRecord& record = data[r];
        // The texts as the file holds them, blanks and all; a text of blanks alone is none.
        std::string texts[kDestinations];
        // Fields missing from a short record stay empty. When two fields map to one destination,
        // the later field wins, even if it is blank.
        for (std::size_t f = 0; f < mapping.size() && static_cast<int>(f) < record.GetCount(); ++f)
            if (mapping[f] > kIgnore && mapping[f] < kDestinations) {
                const std::string_view text = record.Text(static_cast<int>(f));
                texts[mapping[f]] = px::csvmap::trimmed(text).empty() ? std::string() : std::string(text);
            }
        bool any = false;
        for (int d = kSetName; d < kDestinations; ++d) any = any || !texts[d].empty();
        // A line with nothing in its mapped columns is passed over and does not count as refused.
        if (!any) continue;
        if (!texts[kScheduleName].empty()) {
            // Any type but 1 or 2 becomes 3, an empty or unreadable one included: "7" and "" both
            // give 3.
            const int n = PX_UNIT_ID::leadingNumber(texts[kType]);
            carriedType = n == 1 || n == 2 ? n : 3;
        }

        // The date part and the time part, each by its own rule; a line whose date or
        // time its type needs does not read is refused, never given some other moment.
        int y = 1899, mo = 12, d = 30, h = 0, mi = 0, sec = 0;
        if (carriedType == CSchList::DateOnly || carriedType == CSchList::DateAndTime) {
            if (!px::parseShortDate(texts[kDate], locale.order, &y, &mo, &d)) {
                // Reading goes on after a refusal, so later bad lines are reported to refuse too.
                // A line with a bad date is not checked for its time.
                px::csv::refuse(refusals, static_cast<int>(r), mapping, kDate);
                continue;
            }
        } else if (carriedType == CSchList::DayAndTime && today) {
            // This type has no date of its own, so today's completes the moment. Should now have
            // no parts, 30 December 1899 stays.
            y = today->year;
            mo = today->month;
            d = today->day;
        }
        if (carriedType == CSchList::DayAndTime || carriedType == CSchList::DateAndTime) {
            const auto t = px::parseTimeOfDay(texts[kTime], locale.timeSeparator);
            if (!t) {
                px::csv::refuse(refusals, static_cast<int>(r), mapping, kTime);
                continue;
            }
            h = t->hour;
            mi = t->minute;
            sec = t->second;
        } else if (carriedType == CSchList::DateOnly && today) {
            // A date-only entry gets the time of the import; orderScheduleEntries leaves that time
            // out of its comparison.
            h = today->hour;
            mi = today->minute;
            sec = today->second;
        }
        const px::OleDateTime at = px::OleDateTime::fromParts(y, mo, d, h, mi, sec);

        // Each newText buffer belongs to the item, and after push_back to the vector's copy of it.
        _SCHEDULE_IMPORT_ITEM item{};
        item.setName = px::addin::newText(texts[kSetName], &item.setNameLength);
        item.memberDescription = px::addin::newText(texts[kMemberDescription], &item.memberDescriptionLength);
        item.scheduleName = px::addin::newText(texts[kScheduleName], &item.scheduleNameLength);
        item.message = px::addin::newText(texts[kMessage], &item.messageLength);
        item.setType = carriedType;
        item.dateTime = at.valid() ? at.value : 0.0;
        if (!texts[kDay].empty()) {
            // A day number in the file goes before the one worked out from the date.
            item.dayOfWeek = PX_UNIT_ID::leadingNumber(texts[kDay]);
        } else {
            const px::OleDateTime datePart = px::OleDateTime::fromParts(y, mo, d);
            // Subtracting one brings the weekday to the numbering from 0 that dayText uses.
            item.dayOfWeek = (datePart.valid() ? datePart : px::OleDateTime::fromParts(1899, 12, 30)).dayOfWeek() - 1;
        }
        items.push_back(item);
    }
    // The set and schedule columns stand on the first line of each only, so the lines
    // after a refused one would fall under another schedule: one refused line refuses
    // the file.
    if (refusals.any()) freeScheduleItems(items);
    // Counted after the clearing above, so a refused file reports 0 items read.
    refusals.read = static_cast<int>(items.size());
    if (refused) *refused = refusals;
    return items;
}

void freeScheduleItems(std::vector<_SCHEDULE_IMPORT_ITEM>& items) {
    for (_SCHEDULE_IMPORT_ITEM& item : items) {
        px::addin::freeText(item.setName, item.setNameLength);
        px::addin::freeText(item.memberDescription, item.memberDescriptionLength);
        px::addin::freeText(item.scheduleName, item.scheduleNameLength);
        px::addin::freeText(item.message, item.messageLength);
    }
    // Emptying the vector drops the freed pointers, so a second call finds nothing to free.
    items.clear();
}

namespace { namespace PX_UNIT_ID {

std::string textOf(const char* text, int length) { return px::addin::itemText(text, length); }

// Puts a new copy of value in the text field and frees what was there.
void rewrite(char*& text, std::int32_t& length, const std::string& value) {
    int newLength = 0;
    char* copy = px::addin::newText(value, &newLength);
    // The old pointer is freed with its old length, so both fields are replaced only afterwards.
    px::addin::freeText(text, length);
    text = copy;
    length = newLength;
}

}}  // namespace

// The first item speaks for the whole import: its set name, member description and type become the
// grouping's. A row collects neighbouring items, so the names A, blank, B, A give three rows
// holding 0 and 1, then 2, then 3.
ScheduleGrouping groupScheduleItems(_SCHEDULE_IMPORT_ITEM* items, int count) {
    ScheduleGrouping g;
    if (!items || count < 1) return g;
    g.setName = PX_UNIT_ID::textOf(items[0].setName, items[0].setNameLength);
    g.memberDescription = PX_UNIT_ID::textOf(items[0].memberDescription, items[0].memberDescriptionLength);
    g.type = items[0].setType;
    for (int i = 0; i < count; ++i) {
        const std::string name = PX_UNIT_ID::textOf(items[i].scheduleName, items[i].scheduleNameLength);
        // The first item opens a row even without a name; after that a blank or repeated name
        // continues the row.
        if (g.rows.empty() || (!name.empty() && name != g.rows.back().name)) g.rows.push_back({name, {}});
        g.rows.back().items.push_back(i);
    }
    for (const ImportedSchedule& row : g.rows) {
        for (int i : row.items) {
            _SCHEDULE_IMPORT_ITEM& item = items[i];
            // With the blanks filled in, each item names its set and schedule by itself, which
            // lets ScheduleImportedItems::Add pass items to the store singly.
            PX_UNIT_ID::rewrite(item.setName, item.setNameLength, g.setName);
            PX_UNIT_ID::rewrite(item.memberDescription, item.memberDescriptionLength, g.memberDescription);
            PX_UNIT_ID::rewrite(item.scheduleName, item.scheduleNameLength, row.name);
        }
        // One schedule above the limit marks the whole grouping; a schedule of exactly the limit
        // does not.
        if (static_cast<int>(row.items.size()) > kWatchEntryLimit) g.overLimit = true;
    }
    return g;
}

void orderScheduleEntries(const _SCHEDULE_IMPORT_ITEM* items, std::vector<int>& row) {
    if (!items || row.empty()) return;
    // The first entry's type decides how the whole row is compared.
    const int type = items[row.front()].setType;
    struct Key {
        std::tuple<int, int, int, int, int> when;
        std::string message;
    };
    auto keyOf = [type, items](int i) {
        const _SCHEDULE_IMPORT_ITEM& item = items[i];
        const px::DateParts p = px::splitOleDate(item.dateTime).value_or(px::DateParts{});
        Key k;
        // Slots a type does not use are 0 and tie, so the message decides. Seconds are left out
        // for every type: 10:00:05 and 10:00:40 count as the same time.
        if (type == CSchList::DateOnly) k.when = {p.year, p.month, p.day, 0, 0};
        else if (type == CSchList::DayAndTime) k.when = {item.dayOfWeek, p.hour, p.minute, 0, 0};
        else k.when = {p.year, p.month, p.day, p.hour, p.minute};
        k.message = px::cp1252::upper(PX_UNIT_ID::textOf(item.message, item.messageLength));
        return k;
    };
    // Each key is built once, since it splits a date and copies a text. The stable sort keeps
    // entries with equal keys in the order they had.
    std::vector<std::pair<Key, int>> keyed;
    keyed.reserve(row.size());
    for (int i : row) keyed.emplace_back(keyOf(i), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.when, a.first.message) < std::tie(b.first.when, b.first.message);
    });
    for (std::size_t n = 0; n < row.size(); ++n) row[n] = keyed[n].second;
}

}  // namespace schedule
