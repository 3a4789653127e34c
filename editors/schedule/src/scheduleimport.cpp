#include "schedule/scheduleimport.h"

#include <editorcommon/mapping.h>
#include <planstore/SchList.h>
#include <platform/codec.h>
#include <platform/locale.h>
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
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Too many digits stay at the largest number an int holds, as strtol's answer would.
    long long n = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        n = std::min<long long>(n * 10 + (text[i++] - '0'), 1LL << 31);
    return static_cast<int>(std::clamp<long long>(negative ? -n : n, INT_MIN, INT_MAX));
}

struct TimeOfDay {
    int hour, minute, second;
};

// A time alone: hours with optional minutes and seconds, separated by ':' or the
// locale's separator, then an optional AM or PM.
std::optional<TimeOfDay> parseTime(const std::string& text, const std::string& separator) {
    std::string t = px::csvmap::trimmed(text);
    std::string upper;
    for (char c : t) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    int half = 0;  // 1 AM, 2 PM
    for (const char* mark : {"AM", "PM", "A", "P"}) {
        const std::string m = mark;
        if (upper.size() > m.size() && upper.compare(upper.size() - m.size(), m.size(), m) == 0) {
            half = m[0] == 'A' ? 1 : 2;
            t = px::csvmap::trimmed(t.substr(0, t.size() - m.size()));
            break;
        }
    }
    int parts[3] = {0, 0, 0};
    int count = 0;
    std::size_t i = 0;
    while (count < 3) {
        std::size_t start = i;
        int n = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && i - start < 2) n = n * 10 + (t[i++] - '0');
        if (i == start) return std::nullopt;
        parts[count++] = n;
        if (i == t.size()) break;
        if (t[i] == ':') ++i;
        else if (!separator.empty() && t.compare(i, separator.size(), separator) == 0) i += separator.size();
        else return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    int hour = parts[0];
    if (half) {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour = hour % 12 + (half == 2 ? 12 : 0);
    }
    if (hour > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
    return TimeOfDay{hour, parts[1], parts[2]};
}

}}  // namespace

std::vector<int> mapScheduleHeader(const CCsvRecord& header, const std::vector<std::string>& destinations) {
    std::vector<int> mapping(static_cast<std::size_t>(header.GetCount()), 0);
    for (std::size_t d = 1; d < destinations.size(); ++d)
        for (std::size_t f = 0; f < mapping.size(); ++f)
            if (header.Text(static_cast<int>(f)) == destinations[d]) {
                if (mapping[f] == 0) mapping[f] = static_cast<int>(d);
                break;
            }
    return mapping;
}

std::vector<_SCHEDULE_IMPORT_ITEM> buildScheduleItems(const CsvRecords& data, const std::vector<int>& mapping,
                                                      const px::OleDateTime& now) {
    std::vector<_SCHEDULE_IMPORT_ITEM> items;
    const px::LocaleInfo locale = px::currentLocale();
    const auto today = now.parts();
    int carriedType = 0;
    for (const CCsvRecord& record : data) {
        std::string texts[kDestinations];
        for (std::size_t f = 0; f < mapping.size() && static_cast<int>(f) < record.GetCount(); ++f)
            if (mapping[f] > kIgnore && mapping[f] < kDestinations)
                texts[mapping[f]] = px::csvmap::trimmed(record.Text(static_cast<int>(f)));
        bool any = false;
        for (int d = kSetName; d < kDestinations; ++d) any = any || !texts[d].empty();
        if (!any) continue;

        _SCHEDULE_IMPORT_ITEM item{};
        item.setName = px::addin::newText(texts[kSetName], &item.setNameLength);
        item.memberDescription = px::addin::newText(texts[kMemberDescription], &item.memberDescriptionLength);
        item.scheduleName = px::addin::newText(texts[kScheduleName], &item.scheduleNameLength);
        item.message = px::addin::newText(texts[kMessage], &item.messageLength);
        if (!texts[kScheduleName].empty()) {
            const int n = PX_UNIT_ID::leadingNumber(texts[kType]);
            carriedType = n == 1 || n == 2 ? n : 3;
        }
        item.setType = carriedType;

        // The date part and the time part, each by its own rule.
        int y = 1899, mo = 12, d = 30, h = 0, mi = 0, sec = 0;
        bool dateOk = true, timeOk = true;
        if (carriedType == CSchList::DateOnly || carriedType == CSchList::DateAndTime)
            dateOk = px::parseShortDate(texts[kDate], locale.order, &y, &mo, &d);
        else if (carriedType == CSchList::DayAndTime && today) {
            y = today->year;
            mo = today->month;
            d = today->day;
        }
        if (carriedType == CSchList::DayAndTime || carriedType == CSchList::DateAndTime) {
            const auto t = PX_UNIT_ID::parseTime(texts[kTime], locale.timeSeparator);
            timeOk = t.has_value();
            if (t) {
                h = t->hour;
                mi = t->minute;
                sec = t->second;
            }
        } else if (carriedType == CSchList::DateOnly && today) {
            h = today->hour;
            mi = today->minute;
            sec = today->second;
        }
        const px::OleDateTime datePart =
            dateOk ? px::OleDateTime::fromParts(y, mo, d) : px::OleDateTime::fromParts(1899, 12, 30);
        const px::OleDateTime at = px::OleDateTime::fromParts(y, mo, d, h, mi, sec);
        item.dateTime = dateOk && timeOk && at.valid() ? at.value : 0.0;
        if (!texts[kDay].empty()) {
            item.dayOfWeek = PX_UNIT_ID::leadingNumber(texts[kDay]);
        } else {
            const int weekday = (datePart.valid() ? datePart : px::OleDateTime::fromParts(1899, 12, 30)).dayOfWeek();
            item.dayOfWeek = weekday - 1;
        }
        items.push_back(item);
    }
    return items;
}

void freeScheduleItems(std::vector<_SCHEDULE_IMPORT_ITEM>& items) {
    for (_SCHEDULE_IMPORT_ITEM& item : items) {
        px::addin::freeText(item.setName, item.setNameLength);
        px::addin::freeText(item.memberDescription, item.memberDescriptionLength);
        px::addin::freeText(item.scheduleName, item.scheduleNameLength);
        px::addin::freeText(item.message, item.messageLength);
    }
    items.clear();
}

namespace { namespace PX_UNIT_ID {

std::string textOf(const char* text, int length) { return px::addin::itemText(text, length); }

// Puts a new copy of value in the text field and frees what was there.
void rewrite(char*& text, std::int32_t& length, const std::string& value) {
    int newLength = 0;
    char* copy = px::addin::newText(value, &newLength);
    px::addin::freeText(text, length);
    text = copy;
    length = newLength;
}

}}  // namespace

ScheduleGrouping groupScheduleItems(_SCHEDULE_IMPORT_ITEM* items, int count) {
    ScheduleGrouping g;
    if (!items || count < 1) return g;
    g.setName = PX_UNIT_ID::textOf(items[0].setName, items[0].setNameLength);
    g.memberDescription = PX_UNIT_ID::textOf(items[0].memberDescription, items[0].memberDescriptionLength);
    g.type = items[0].setType;
    for (int i = 0; i < count; ++i) {
        const std::string name = PX_UNIT_ID::textOf(items[i].scheduleName, items[i].scheduleNameLength);
        if (g.rows.empty() || (!name.empty() && name != g.rows.back().name)) g.rows.push_back({name, {}});
        g.rows.back().items.push_back(i);
    }
    for (const ImportedSchedule& row : g.rows) {
        for (int i : row.items) {
            _SCHEDULE_IMPORT_ITEM& item = items[i];
            PX_UNIT_ID::rewrite(item.setName, item.setNameLength, g.setName);
            PX_UNIT_ID::rewrite(item.memberDescription, item.memberDescriptionLength, g.memberDescription);
            PX_UNIT_ID::rewrite(item.scheduleName, item.scheduleNameLength, row.name);
        }
        if (static_cast<int>(row.items.size()) > kWatchEntryLimit) g.overLimit = true;
    }
    return g;
}

void orderScheduleEntries(const _SCHEDULE_IMPORT_ITEM* items, std::vector<int>& row) {
    if (!items || row.empty()) return;
    const int type = items[row.front()].setType;
    struct Key {
        std::tuple<int, int, int, int, int> when;
        std::string message;
    };
    auto keyOf = [type, items](int i) {
        const _SCHEDULE_IMPORT_ITEM& item = items[i];
        const px::DateParts p = px::splitOleDate(item.dateTime).value_or(px::DateParts{});
        Key k;
        if (type == CSchList::DateOnly) k.when = {p.year, p.month, p.day, 0, 0};
        else if (type == CSchList::DayAndTime) k.when = {item.dayOfWeek, p.hour, p.minute, 0, 0};
        else k.when = {p.year, p.month, p.day, p.hour, p.minute};
        k.message = px::cp1252::upper(PX_UNIT_ID::textOf(item.message, item.messageLength));
        return k;
    };
    std::vector<std::pair<Key, int>> keyed;
    keyed.reserve(row.size());
    for (int i : row) keyed.emplace_back(keyOf(i), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.when, a.first.message) < std::tie(b.first.when, b.first.message);
    });
    for (std::size_t n = 0; n < row.size(); ++n) row[n] = keyed[n].second;
}

}  // namespace schedule
