/*
 * Appends text and hex dumps to a log file. appendText and appendBytes go through AppendLogLine,
 * which opens and closes the file for each entry, so no handle stays open between calls. While the
 * log is disabled they return 1, the same as success.
 */
#include "lorcom_link/packet_log.h"

#include <cstdio>

#include "platform/paths.h"

namespace lorcom::link {

int AppendLogLine(const std::string& file, const std::string& text) {
    std::FILE* f = std::fopen(file.c_str(), "a+");
    if (!f)
        return -1;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose stands first in the condition so that the file is closed even after a short write. It
    // also flushes the buffer, so a full disk may show up only here.
    if (std::fclose(f) != 0 || !written)
        return -2;
    return 1;
}

std::string PacketLog::FileName(const std::string& folder, const std::tm& t) {
    char name[64];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d %02d%02d%02d.hex", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return px::paths::join(folder, name);
}

std::string PacketLog::hexLine(const std::uint8_t* bytes, std::size_t count) {
    static const char digits[] = "0123456789ABCDEF";
    std::string line;
    line.reserve(count * 3 + 1);
    for (std::size_t i = 0; i < count; ++i) {
        line += digits[bytes[i] >> 4];
        line += digits[bytes[i] & 0x0F];
        line += ' ';
    }
    line += '\n';
    return line;
}

int PacketLog::appendText(const std::string& text) const {
    return enabled() ? AppendLogLine(file_, text) : 1;
}

int PacketLog::appendBytes(const std::uint8_t* bytes, std::size_t count) const {
    return enabled() ? AppendLogLine(file_, hexLine(bytes, count)) : 1;
}

}  // namespace lorcom::link
