/*
 * Helpers for store tests: they build byte strings and dates, give each test a data folder inside
 * its temporary directory, and check how a loader copes with broken files. The damage check writes
 * each broken version through write, calls the loader and compares the kept copy through read.
 */
#include "storetesting.h"

#include <platform/paths.h>

#include <cctype>
#include <filesystem>
#include <stdexcept>

namespace px::test {

// Quoted text is copied as it stands, hex digits are read in pairs, and anything else is skipped:
// "AB" in quotes followed by 01 ff gives four bytes.
std::string hex(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '"') {
            const std::size_t end = text.find('"', i + 1);
            // A fixture with an unmatched quote is a mistake in the test: fail loudly
            // rather than loop.
            if (end == std::string_view::npos) throw std::invalid_argument("unmatched quote in hex fixture");
            out += text.substr(i + 1, end - i - 1);
            i = end + 1;
        } else if (std::isxdigit(static_cast<unsigned char>(text[i]))) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16));
            i += 2;
        } else {
            ++i;
        }
    }
    return out;
}

std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

px::OleDateTime at(int year, int month, int day, int hour, int minute) {
    return px::OleDateTime::fromParts(year, month, day, hour, minute);
}

void StoreFolderTest::SetUp() {
    TempFolderTest::SetUp();
    data = dir().path() + folder_;
    std::filesystem::create_directories(data);
}

// The placeholder makes a missing file show up in a failed comparison instead of throwing.
std::string StoreFolderTest::read(const std::string& name) const {
    return px::paths::readFile(file(name)).value_or("<missing>");
}

std::string StoreFolderTest::write(const std::string& name, const std::string& bytes) const {
    return dir().write(folder_ + "/" + name, bytes);
}

// Three golden bytes give seven loads: four cuts, from empty to whole, and three with one byte set
// to FF.
void StoreFolderTest::expectEveryCutAndDamagedByteHandled(const std::string& golden, const std::string& name,
                                                          const std::function<int()>& load) {
    for (std::size_t n = 0; n <= golden.size(); ++n) {
        for (bool flip : {false, true}) {
            if (flip && n == golden.size()) continue;
            std::string bytes = flip ? golden : golden.substr(0, n);
            if (flip) bytes[n] = '\xFF';
            // A copy left from the last round would push the next one to another name, and the
            // check would read old bytes.
            std::filesystem::remove(file(name + ".unreadable"));
            write(name, bytes);
            const int result = load();
            // Only cuts have a fixed outcome; a file with a changed byte may still load.
            if (!flip) {
                EXPECT_EQ(result, n == golden.size() ? 1 : 0) << n;
            }
            if (result == 0) {
                EXPECT_EQ(read(name + ".unreadable"), bytes) << n;
            }
        }
    }
}

}  // namespace px::test
