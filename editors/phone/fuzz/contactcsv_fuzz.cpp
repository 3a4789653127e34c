// Any bytes as a contact file: read, map the header, build and free the items, and write
// the records back out. Nothing may read past a buffer or leak.
#include <phone/contactcsv.h>

#include <editorcommon/csv.h>
#include <editorcommon/mapping.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> destinations = [] {
        std::vector<std::string> d;
        for (const auto& x : phone::kDestinations) d.emplace_back(x.english);
        return d;
    }();
    CsvRecords records = px::csv::read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (records.empty()) __builtin_trap();
    const std::string written = px::csv::text(records);
    auto mapping = px::csvmap::autoMap(records.front(), destinations);
    // Also map every column by its position, so phones of every kind and overlong
    // records are built whatever the header says.
    if (size && data[0] & 1)
        for (std::size_t i = 0; i < mapping.size(); ++i) mapping[i] = static_cast<int>(i % 23);
    records.erase(records.begin());
    _PHONE_IMPORT_ITEM* items = nullptr;
    const int expected = phone::CountImportItems(records, mapping);
    const int n = phone::BuildImportItems(records, mapping, &items);
    if (n != expected || (n == 0) != (items == nullptr)) __builtin_trap();
    phone::FreeImportItems(items, n);
    (void)written;
    return 0;
}
