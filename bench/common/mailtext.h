// What the benchmarks' user-like data is made of: a fixed generator, texts in several
// scripts, and content lines folded as programs fold them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

inline void writeBenchFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

namespace benchdata {

// A small fixed generator, so that every run writes the same folder.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    std::uint32_t next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }

private:
    std::uint64_t state_;
};

// A text of `chars` characters mixing ASCII, Latin accents, Greek, Cyrillic, CJK and
// emoji, with the characters iCalendar and vCard escape.
inline std::string userText(Random& r, int chars) {
    static const char* const kPieces[] = {
        "a", "e", "n", "o", "r", "s", "t", " ", " ", "M", "K", "1", "7", "-", ".",
        "\xC3\xA4", "\xC3\xB6", "\xC3\xBC", "\xC3\x9F", "\xC3\xA9", "\xC3\xA8", "\xC3\xB1", "\xC3\xA7",
        "\xC3\x85", "\xC5\x82", "\xC5\x9B",          // Å ł ś
        "\xCE\xB1", "\xCE\xA9",                      // α Ω
        "\xD0\x96", "\xD0\xB4",                      // Ж д
        "\xE6\x97\xA5", "\xE6\x9C\xAC",              // 日 本
        "\xE2\x82\xAC", "\xE2\x80\x93",              // € –
        "\xF0\x9F\x8E\x82",                          // 🎂
        "\\,", "\\;", "\\n"};
    constexpr int kCount = sizeof kPieces / sizeof kPieces[0];
    std::string s;
    for (int i = 0; i < chars; ++i) s += kPieces[r.below(kCount)];
    return s;
}

// A content line folded as programs fold it: at most 75 octets a line, never inside a
// UTF-8 character, the rest after CR LF and a blank.
inline std::string folded(const std::string& line) {
    std::string out;
    std::size_t width = 0;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t n = 1;
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        else if (c == '\\' && i + 1 < line.size()) n = 2;
        if (width + n > 75) {
            out += "\r\n ";
            width = 1;
        }
        out.append(line, i, n);
        width += n;
        i += n;
    }
    return out + "\r\n";
}

}  // namespace benchdata

// A folder of `count` one-item files as a synchroniser keeps it: a random name per item,
// each file made by `item(random, index)`, the same folder on every run for one seed.
template <class Make>
void writeItemFolder(const std::string& folder, int count, std::uint64_t seed, const char* extension, Make item) {
    std::filesystem::create_directories(folder);
    benchdata::Random r(seed);
    for (int i = 0; i < count; ++i)
        writeBenchFile(folder + "/" + std::to_string(r.next()) + "-" + std::to_string(i) + extension, item(r, i));
}
