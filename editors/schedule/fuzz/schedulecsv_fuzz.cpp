// Any bytes as a schedule file: the records mapped to the schedule destinations (by
// their exact heads, or by position when the first byte says so), read in each date
// order, the items built and grouped into schedules as the imported-data dialog groups
// them, each schedule's entries ordered, everything checked and freed.
#include <schedule/scheduleimport.h>

#include <editorcommon/csv.h>
#include <platform/locale.h>
#include <platform/oledate.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace { namespace PX_UNIT_ID {

// Sends the records along the whole import path once for each date order and traps as soon as a
// result breaks a rule. The first record serves as the header, the rest as data.
void scheduleRoad(const CsvRecords& all, bool byPosition) {
    // Taking the first record below needs at least one.
    if (all.empty()) return;
    static const std::vector<std::string> destinations = {"<Ignore>", "Schedule Set Name", "Member Description",
                                                          "Schedule Name", "Message", "Type", "Date", "Day", "Time"};
    std::vector<int> mapping = schedule::mapScheduleHeader(all.front(), destinations);
    // Gives the columns the destinations in turn, starting over when they run out. Input whose
    // heads match nothing thus still reaches the code that builds the items.
    if (byPosition)
        for (std::size_t i = 0; i < mapping.size(); ++i) mapping[i] = static_cast<int>(i % schedule::kDestinations);
    const CsvRecords data(all.begin() + 1, all.end());
    // A fixed moment in place of the clock, so the same input gives the same result on each run.
    const px::OleDateTime now = px::OleDateTime::fromParts(2026, 12, 12, 10, 20, 30);
    for (px::DateOrder order : {px::DateOrder::MonthDayYear, px::DateOrder::DayMonthYear}) {
        px::LocaleInfo locale;
        locale.order = order;
        locale.timeSeparator = order == px::DateOrder::DayMonthYear ? "." : ":";
        // Applies to everything that asks for the locale, which is why it is reset after the loop.
        px::setFixedLocale(locale);
        std::vector<_SCHEDULE_IMPORT_ITEM> items = schedule::buildScheduleItems(data, mapping, now);
        // A record gives at most one item.
        if (items.size() > data.size()) __builtin_trap();
        for (const auto& it : items) {
            if (it.setType < 0 || it.setType > 3) __builtin_trap();
            // A date of 0.0 is let through unchecked; any other value must split into a calendar
            // date.
            if (it.dateTime != 0.0 && !px::splitOleDate(it.dateTime)) __builtin_trap();
            // Each text goes with its length: a null pointer exactly when the length is 0, and no
            // length below 0.
            for (auto [text, length] : {std::pair{it.setName, it.setNameLength}, std::pair{it.scheduleName, it.scheduleNameLength},
                                        std::pair{it.memberDescription, it.memberDescriptionLength},
                                        std::pair{it.message, it.messageLength}})
                if ((length > 0) != (text != nullptr) || length < 0) __builtin_trap();
        }
        const int count = static_cast<int>(items.size());
        schedule::ScheduleGrouping grouping = schedule::groupScheduleItems(items.data(), count);
        std::vector<int> seen;
        for (auto& row : grouping.rows) {
            schedule::orderScheduleEntries(items.data(), row.items);
            seen.insert(seen.end(), row.items.begin(), row.items.end());
            // A schedule with more entries than the watch takes is allowed, but the grouping has
            // to report it.
            if (static_cast<int>(row.items.size()) > schedule::kWatchEntryLimit && !grouping.overLimit) __builtin_trap();
        }
        // Every item in exactly one row, each carrying the first item's set name.
        std::sort(seen.begin(), seen.end());
        // Once sorted, the indexes must read 0, 1, 2 and so on. Rows holding 2, 0 and 1 pass,
        // while a repeated 1 would stand where 2 belongs.
        for (int i = 0; i < count; ++i) {
            if (seen[static_cast<std::size_t>(i)] != i) __builtin_trap();
            const auto& it = items[static_cast<std::size_t>(i)];
            if (std::string(it.setName ? it.setName : "", static_cast<std::size_t>(it.setNameLength)) != grouping.setName)
                __builtin_trap();
        }
        if (static_cast<int>(seen.size()) != count) __builtin_trap();
        // The items hold their texts as plain pointers, so they are released here in each pass,
        // after the last check that reads them.
        schedule::freeScheduleItems(items);
    }
    px::resetLocale();
}

}}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CsvRecords records = px::csv::read(std::string_view(reinterpret_cast<const char*>(data), size));
    // Even empty input has to give one record.
    if (records.empty()) __builtin_trap();
    // Bit 4 of the first byte picks the mapping by position: a comma, 2C, has it, and the S of
    // "Schedule", 53, doesn't. The size is tested first since empty input has no first byte.
    PX_UNIT_ID::scheduleRoad(records, size && (data[0] & 4));
    return 0;
}
