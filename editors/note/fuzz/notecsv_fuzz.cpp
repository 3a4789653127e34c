// Any bytes as a note CSV file: read, map the header, build the note items at the watch's
// limit, and free them. Nothing may read past a buffer or leak, and every item must be a
// trimmed, non-empty text of at most limit + 1 characters.
#include <note/notefamily.h>

#include <editorcommon/csv.h>
#include <editorcommon/mapping.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CsvRecords records = px::csv::read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (records.empty()) __builtin_trap();
    auto mapping = px::csvmap::autoMap(records.front(), {"<Ignore>", "Note"});
    // Also map every column, so the last mapped field wins whatever the header says.
    if (size && (data[0] & 1))
        for (int& m : mapping) m = 1;
    records.erase(records.begin());
    const int limit = size ? data[size - 1] % 8 : 3;
    int count = 0;
    _NOTE_IMPORT_ITEM* items = note::BuildNoteItems(records, mapping, limit, &count);
    if (count > static_cast<int>(records.size())) __builtin_trap();
    for (int i = 0; i < count; ++i) {
        const _NOTE_IMPORT_ITEM& it = items[i];
        if (it.textLength < 1 || it.textLength > limit + 1 || !it.text) __builtin_trap();
        if (std::strlen(it.text) > static_cast<std::size_t>(it.textLength)) __builtin_trap();
        if (it.ordinal != 0 || it.keyLength != 0 || it.sendFlag != 1) __builtin_trap();
    }
    note::FreeNoteItems(items, count);
    return 0;
}
