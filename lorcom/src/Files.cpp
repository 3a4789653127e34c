/*
 * Builds image file names, writes and reads whole files by path, and appends lines to the packet
 * log. No state is kept between calls. The file functions report by a small status number, and
 * since the failure codes are non-zero too, callers have to compare with 1.
 */
#include "Files.h"

#include <lorcom_link/packet_log.h>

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
    // A missing parent folder is told apart here, because the save below yields only success or
    // failure.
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
    // With a null buffer nothing is read, and an existing file still gives 1 with a count of 0.
    const std::size_t n = buffer ? std::fread(buffer, 1, maxBytes, f) : 0;
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return 7;
    if (read)
        *read = n;
    return 1;
}

// The packet log's own writer, so that the log has one format and one way to fail.
int appendLogBytes(const std::string& path, const uint8_t* data, std::size_t size)
{
    return lorcom::link::AppendLogLine(path, lorcom::link::PacketLog::hexLine(data, size));
}

int appendLogText(const std::string& path, std::string_view text)
{
    return lorcom::link::AppendLogLine(path, std::string(text));
}

}  // namespace lorx
