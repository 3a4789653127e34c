#include "Files.h"

#include <platform/atomicfile.h>
#include <platform/paths.h>

#include <cstdio>

namespace lorx {

std::string dataFile(const std::string& folder, const std::string& name, int index)
{
    return px::paths::join(folder, name + std::to_string(index) + ".bin");
}

int writeWholeFile(const std::string& path, const uint8_t* data, std::size_t size)
{
    if (!px::paths::isDirectory(px::paths::parent(path)))
        return -1;
    const std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
    return px::saveFileAtomic(path, bytes) ? 1 : 7;
}

int readWholeFile(const std::string& path, uint8_t* buffer, std::size_t maxBytes, std::size_t* read)
{
    if (read)
        *read = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return -1;
    const std::size_t n = buffer ? std::fread(buffer, 1, maxBytes, f) : 0;
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return 7;
    if (read)
        *read = n;
    return 1;
}

namespace {
int append(const std::string& path, const std::string& text)
{
    std::FILE* f = std::fopen(path.c_str(), "a+");
    if (!f)
        return -1;
    std::fwrite(text.data(), 1, text.size(), f);
    return std::fclose(f) == 0 ? 1 : -2;
}
}  // namespace

int appendLogBytes(const std::string& path, const uint8_t* data, std::size_t size)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string line;
    line.reserve(size * 3 + 1);
    for (std::size_t i = 0; i < size; ++i) {
        line.push_back(kHex[data[i] >> 4]);
        line.push_back(kHex[data[i] & 0x0F]);
        line.push_back(' ');
    }
    line.push_back('\n');
    return append(path, line);
}

int appendLogText(const std::string& path, std::string_view text)
{
    return append(path, std::string(text));
}

}  // namespace lorx
