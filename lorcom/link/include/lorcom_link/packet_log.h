// The optional packet log: a text file per session with every packet, report and
// answer, for looking at a conversation with the watch after the fact.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace lorcom::link {

// Appends text to file, opening and closing it for every write so that the log is
// complete even when the program dies mid-session. 1 written, -1 the file cannot be
// opened, -2 it could not be closed (written data may be incomplete).
int AppendLogLine(const std::string& file, const std::string& text);

class PacketLog {
public:
    // The log of a session that started at localStart: "<folder>/YYYY-MM-DD HHMMSS.hex".
    // folder may end in a separator and may use backslashes.
    static std::string FileName(const std::string& folder, const std::tm& localStart);

    // Empty: no log.
    void setFile(std::string path) { file_ = std::move(path); }
    const std::string& file() const { return file_; }
    bool enabled() const { return !file_.empty(); }

    // Both do nothing and answer 1 while no file is set; a file that cannot be
    // opened is skipped silently (the answer says so, nobody is told).
    int appendText(const std::string& text) const;
    // Every byte as "%02X " and then "\n".
    int appendBytes(const std::uint8_t* bytes, std::size_t count) const;

    static std::string hexLine(const std::uint8_t* bytes, std::size_t count);

private:
    std::string file_;
};

}  // namespace lorcom::link
