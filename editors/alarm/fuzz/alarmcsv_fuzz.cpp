// Any bytes as an alarm file: read, map the header, build and free the items. The first
// byte also picks a limit and whether every column is mapped by position, so long
// messages, missing fields and every destination are reached whatever the header says.
#include <alarm/alarmcsv.h>

#include <editorcommon/csv.h>
#include <editorcommon/mapping.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> destinations = {"<Ignore>", "Message", "Time", "Recurrence", "Status"};
    CsvRecords records = px::csv::read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (records.empty()) __builtin_trap();
    auto mapping = px::csvmap::autoMap(records.front(), destinations);
    const int limit = size ? data[0] % 120 : 100;
    if (size && (data[0] & 0x80))
        for (std::size_t i = 0; i < mapping.size(); ++i) mapping[i] = static_cast<int>(i % px::alarm::kDestinations);
    records.erase(records.begin());
    auto items = px::alarm::buildAlarmItems(records, mapping, limit);
    for (const ALARM_ITEM& item : items) {
        if (item.messageLength < 0 || item.messageLength > limit + 1) __builtin_trap();
        if (item.hour > 23 || item.minute > 59 || item.ordinal != 0) __builtin_trap();
        if (item.messageLength > 0 && !item.message) __builtin_trap();
        (void)px::alarm::importedStatus(item.code1);
    }
    px::alarm::freeAlarmItems(items);
    return 0;
}
