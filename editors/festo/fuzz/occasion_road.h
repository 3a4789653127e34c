// The occasion road of the occasions' CSV fuzz target, also replayed by the Festo tests: any
// records mapped to the occasion destinations (by their heads, or by position), read
// with each date order, the items built, checked and freed; every field also read as
// a date.
#pragma once

#include <festo/occasioncsv.h>

#include <editorcommon/csv.h>
#include <editorcommon/mapping.h>
#include <platform/locale.h>
#include <platform/oledate.h>

#include <string>
#include <vector>

namespace fuzzroad {

inline void occasionRoad(const CsvRecords& all, bool byPosition) {
    if (all.empty()) return;
    static const std::vector<std::string> destinations = {"<Ignore>", "Message", "Date", "Year", "Type",
                                                          "Recurring"};
    std::vector<int> mapping = px::csvmap::autoMap(all.front(), destinations);
    if (byPosition)
        for (std::size_t i = 0; i < mapping.size(); ++i) mapping[i] = static_cast<int>(i % festo::kDestinationCount);
    const CsvRecords data(all.begin() + 1, all.end());
    for (px::DateOrder order : {px::DateOrder::MonthDayYear, px::DateOrder::DayMonthYear}) {
        festo::ImportRules rules;
        rules.order = order;
        rules.limit = 100;
        rules.noWords = {"Non", "Nein"};
        OCCASION_ITEM* items = nullptr;
        const int n = festo::BuildOccasionItems(data, mapping, rules, &items);
        if (n < 0 || n > static_cast<int>(data.size()) || (n == 0) != (items == nullptr)) __builtin_trap();
        for (int i = 0; i < n; ++i) {
            const OCCASION_ITEM& it = items[i];
            const auto p = px::splitOleDate(it.date);
            if (!p || p->hour != 0 || it.type < 0 || it.type > 4 || it.recurring > 1 || it.ignoreYear > 1 ||
                it.textLength > 101 || (it.textLength > 0) != (it.text != nullptr))
                __builtin_trap();
        }
        festo::FreeOccasionItems(items, n);
    }
    for (const CCsvRecord& r : all)
        for (int f = 0; f < r.GetCount(); ++f) {
            int y = 0, m = 0, d = 0;
            if (px::parseShortDate(std::string(r.Text(f)), px::DateOrder::YearMonthDay, &y, &m, &d) &&
                !px::makeOleDate(y, m, d))
                __builtin_trap();
        }
}

}  // namespace fuzzroad
