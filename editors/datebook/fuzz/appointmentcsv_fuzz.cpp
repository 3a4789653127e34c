// Any bytes as an appointment file: read, map the header, parse every date and time
// under both day orders, build and free the items. Nothing may read past a buffer, leak,
// or build an item whose moment or codes lie outside what the store accepts.
#include <datebook/appointmentcsv.h>

#include <editorcommon/csv.h>
#include <editorcommon/mapping.h>
#include <datebookstore/DatebookImportItem.h>
#include <storecommon/addin.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> destinations = {"<Ignore>", "Message", "Date", "Time",
                                                          "Recurrence", "Alert", "Status"};
    CsvRecords records = px::csv::read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (records.empty()) __builtin_trap();
    auto mapping = px::csvmap::autoMap(records.front(), destinations);
    if (size && data[0] & 1)
        for (std::size_t i = 0; i < mapping.size(); ++i) mapping[i] = static_cast<int>(i % 7);
    px::LocaleInfo locale;
    if (size && data[0] & 2) {
        locale.order = px::DateOrder::DayMonthYear;
        locale.dateSeparator = ".";
        locale.hours24 = true;
    }
    for (const CCsvRecord& r : records)
        for (int f = 0; f < r.GetCount(); ++f) {
            int y = 0, m = 0, d = 0;
            if (px::parseShortDate(r.Text(f), locale.order, &y, &m, &d))
                if (!px::makeOleDate(y, m, d)) __builtin_trap();
            if (auto t = px::parseTimeOfDay(r.Text(f), locale.timeSeparator))
                if (t->hour > 23 || t->minute > 59 || t->second > 59) __builtin_trap();
        }
    records.erase(records.begin());
    _DATEBOOK_IMPORT_ITEM* items = nullptr;
    const int limit = size ? data[size - 1] : 31;
    const int n = datebook::BuildImportItems(records, mapping, limit, datebook::Words{}, locale, &items);
    if ((n == 0) != (items == nullptr)) __builtin_trap();
    for (int i = 0; i < n; ++i) {
        const auto& it = items[i];
        if (it.dateTime <= px::kOleBelowMin || it.dateTime >= px::kOleAboveMax) __builtin_trap();
        if (datebook::RecurrenceIndex(it.recurrence) < 0 || it.alert < 0 || it.alert > 15) __builtin_trap();
        if (it.messageLength > limit + 1 || (it.status != 1 && it.status != 3)) __builtin_trap();
    }
    datebook::FreeImportItems(items, n);
    return 0;
}
