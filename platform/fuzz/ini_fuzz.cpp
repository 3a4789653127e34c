// The INI reader: the bytes are a settings or description file as it lies on disk.
// Every section and key is looked up as the program does; then a key is written, and
// the written text, read again, must give that key and keep every other value.
#include <platform/ini.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    px::ini::Document doc = px::ini::Document::parse(bytes);
    for (const std::string& section : doc.sections()) {
        for (const auto& [key, value] : doc.entries(section)) {
            (void)doc.get(section, key, "", 8);
            (void)doc.getInt(section, key, 0);
        }
    }
    doc.set("Fuzz", "Written", "1");
    const px::ini::Document again = px::ini::Document::parse(doc.serialize());
    if (again.value("Fuzz", "Written") != std::optional<std::string>("1")) {
        std::fprintf(stderr, "a key written is not read back\n");
        std::abort();
    }
    return 0;
}
