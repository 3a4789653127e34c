// Any bytes as an occasion file, through the occasion road (occasion_road.h), mapped by
// the header or, when the first byte says so, by position.
#include "occasion_road.h"

#include <editorcommon/csv.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CsvRecords records = px::csv::read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (records.empty()) __builtin_trap();
    fuzzroad::occasionRoad(records, size && (data[0] & 2));
    return 0;
}
