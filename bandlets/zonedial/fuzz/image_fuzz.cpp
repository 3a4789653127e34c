#include "WorldImage.h"
#include "ZoneSettings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Settings text, then after a NUL byte the text of a World.app.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    const zonedial::Settings settings = zonedial::Settings::parse(input.substr(0, split));
    if (split != std::string::npos) {
        const std::string name = zonedial::imageFileName(input.substr(split + 1));
        if (name.find_first_of("/\\") != std::string::npos || name == "..") std::abort();
    }
    static zonedial::WorldImage image;
    const std::size_t file = image.build(settings);
    const std::uint8_t* b = image.data();
    const std::size_t fileField = b[0] | (b[1] << 8);
    const std::size_t used = b[2] | (b[3] << 8);
    if (file > zonedial::kImageBuffer || fileField != file || used > file || file % 64 != 0) std::abort();
    // Walk the records by their offsets and length bytes: each must end in 'h' and the
    // last must end where the used length says.
    std::size_t end = 0;
    for (int i = 0; i < zonedial::kZoneCount; ++i) {
        const std::size_t at = (b[7 + 2 * i] | (b[8 + 2 * i] << 8)) + 7;
        const std::size_t length = b[at + 4];
        if (length == 0) std::abort();
        end = at + 5 + (length - 1);
        if (end >= used || b[end] != 0x68) std::abort();
    }
    if (end + 1 != used) std::abort();
    return 0;
}
