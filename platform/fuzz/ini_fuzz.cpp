// The INI reader: the bytes are a settings or description file as it lies on disk.
// Every section and key is looked up as the program does. Saving what was read and
// reading it again must give the same text (no save may change lines nobody changed);
// a key written must be read back.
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
    const std::string saved = doc.serialize();
    if (px::ini::Document::parse(saved).serialize() != saved) {
        std::fprintf(stderr, "a second save changes the text\n");
        std::abort();
    }
    doc.set("Fuzz", "Written", "1");
    const px::ini::Document again = px::ini::Document::parse(doc.serialize());
    if (again.value("Fuzz", "Written") != std::optional<std::string>("1")) {
        std::fprintf(stderr, "a key written is not read back\n");
        std::abort();
    }
    return 0;
}
