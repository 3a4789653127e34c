#include <platform/paths.h>

#include "testenv.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

using namespace px;

namespace { namespace PX_UNIT_ID {

class PathsTest : public test::TempFolderTest {};

TEST_F(PathsTest, ProgramFolderEndsWithSeparator) {
    EXPECT_EQ(paths::programFolder(), programDir());
    unsetenv("PENDIX_PROGRAM_DIR");
    std::string real = paths::programFolder();
    EXPECT_EQ(real.back(), '/');
    EXPECT_TRUE(paths::isDirectory(real));
}

TEST_F(PathsTest, JoinAcceptsBackslashes) {
    EXPECT_EQ(paths::join("/a/b", "App\\x.app"), "/a/b/App/x.app");
    EXPECT_EQ(paths::join("/a/b/", "\\Data"), "/a/b/Data");
    EXPECT_EQ(paths::withSlash("C\\x"), "C/x/");
    EXPECT_EQ(paths::fileName("a\\b\\Phone.dll"), "Phone.dll");
}

// Paths inside the program folder are stored relative to it and read back beside the
// program, wherever the folder was copied to; every other path is kept as it is.
TEST_F(PathsTest, PathsBesideTheProgramMoveWithIt) {
    const std::string prog = programDir();
    struct Case {
        std::string path;
        std::string stored;
    };
    const Case cases[] = {
        {prog + "Chrono Workouts", "Chrono Workouts"},
        {prog + "App/World.par", "App/World.par"},
        {prog, prog},                                   // the folder itself
        {prog.substr(0, prog.size() - 1) + "x/a", prog.substr(0, prog.size() - 1) + "x/a"},  // a name that only begins alike
        {"/home/user/Workouts", "/home/user/Workouts"},
        {"C:\\Program Files\\Workouts", "C:\\Program Files\\Workouts"},
        {"\\\\server\\share", "\\\\server\\share"},
        {"~/Workouts", "~/Workouts"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paths::besideProgramStored(c.path), c.stored) << c.path;
        EXPECT_EQ(paths::besideProgramLoaded(c.stored), c.path) << c.stored;
    }
    setenv("PENDIX_PROGRAM_DIR", "/copy/of/bin/", 1);
    EXPECT_EQ(paths::besideProgramLoaded("Chrono Workouts"), "/copy/of/bin/Chrono Workouts");
    EXPECT_EQ(paths::besideProgramLoaded("App\\World.par"), "/copy/of/bin/App/World.par");
    setenv("PENDIX_PROGRAM_DIR", prog.c_str(), 1);
}

TEST_F(PathsTest, FindsFilesWithoutRegardToCase) {
    dir().write("App/WorldTime.APP", "x");
    dir().write("Sounds/one.sf", "x");
    dir().write("Sounds/Two.SF", "x");
    dir().write("Sounds/three.sfx", "x");
    EXPECT_EQ(paths::findNoCase(dir().path() + "App", "worldtime.app"), "WorldTime.APP");
    EXPECT_FALSE(paths::findNoCase(dir().path() + "App", "other.app"));
    EXPECT_EQ(paths::resolveNoCase(dir().path(), "app\\worldtime.app"), dir().path() + "App/WorldTime.APP");
    EXPECT_EQ(paths::list(dir().path() + "Sounds", "*.sf"), (std::vector<std::string>{"Two.SF", "one.sf"}));
    EXPECT_TRUE(paths::list(dir().path() + "missing", "*.*").empty());
    EXPECT_EQ(paths::onDisk(dir().path() + "App\\worldtime.app"), dir().path() + "App/WorldTime.APP");
    EXPECT_EQ(paths::onDisk(dir().path() + "App/none.app"), dir().path() + "App/none.app");
    EXPECT_EQ(paths::onDisk(""), "");
}

// One buffer read after read, in the order a start reads its stores: a smaller file
// after a larger one gives only its own bytes, a file that tells no size is read to
// its end, and what cannot be read is nullopt.
TEST_F(PathsTest, FileBufferGivesEachFileWholeInTurn) {
    const std::string big(70000, 'b');
    dir().write("big.bin", big);
    dir().write("small.bin", std::string("s\0s", 3));
    dir().write("empty.bin", "");
    dir().write("Sub/Named.bin", "named");
    struct Case {
        std::string path;
        std::optional<std::string> bytes;
    };
    const std::vector<Case> cases = {
        {dir().path() + "big.bin", big},
        {dir().path() + "small.bin", std::string("s\0s", 3)},
        {dir().path() + "empty.bin", std::string()},
        {dir().path() + "big.bin", big},
        {dir().path() + "Sub\\Named.bin", std::string("named")},
        {dir().path() + "missing.bin", std::nullopt},
        {dir().path() + "Sub", std::nullopt},
    };
    paths::FileBuffer buffer;
    for (const Case& c : cases) {
        const std::optional<std::string_view> got = buffer.read(c.path);
        ASSERT_EQ(got.has_value(), c.bytes.has_value()) << c.path;
        if (got) {
            EXPECT_EQ(std::string(*got), *c.bytes) << c.path;
        }
    }
    // A file that tells no size and is larger than a first block, read into a fresh
    // buffer and one holding a larger file: its first line and its end come whole.
    const std::optional<std::string> maps = paths::readFile("/proc/self/maps");
    ASSERT_TRUE(maps && maps->size() > 4096);
    const std::string first = maps->substr(0, maps->find('\n') + 1);
    paths::FileBuffer fresh;
    for (paths::FileBuffer* b : {&buffer, &fresh}) {
        const std::optional<std::string_view> got = b->read("/proc/self/maps");
        ASSERT_TRUE(got);
        EXPECT_EQ(got->substr(0, first.size()), first);
        EXPECT_GT(got->size(), 4096u);
        EXPECT_EQ(got->back(), '\n');
    }
}

// The smaps entry of the mapping that holds p: its resident and huge-page kilobytes.
struct Residence {
    long rssKb = -1;
    long hugeKb = -1;
};
Residence residenceOf(const void* p) {
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    Residence r;
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2 && line.find(':') > line.find(' ')) {
            inside = at >= from && at < to;
        } else if (inside) {
            std::sscanf(line.c_str(), "Rss: %ld kB", &r.rssKb);
            std::sscanf(line.c_str(), "AnonHugePages: %ld kB", &r.hugeKb);
        }
    }
    return r;
}

// Megabytes of file bytes that are not all alike: a byte out of place shows.
std::string variedBytes(std::size_t size) {
    std::string bytes(size, 'x');
    for (std::size_t i = 0; i < bytes.size(); i += 4093) bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

// A file of megabytes after a small one: the block it comes in is all huge pages (where
// the system gives any), not a block of small pages grown in place, whose first huge
// page's worth stays small. A file that tells no size crosses into such a block part
// way through its read, and keeps what was read before.
TEST_F(PathsTest, AFileOfMegabytesComesInWholeHugePages) {
    const std::string large = variedBytes(5 << 20);
    const std::string small = dir().write("small.bin", "a few bytes");
    const std::string big = dir().write("big.bin", large);
    paths::FileBuffer buffer;
    ASSERT_TRUE(buffer.read(small));
    const std::optional<std::string_view> got = buffer.read(big);
    ASSERT_TRUE(got);
    EXPECT_TRUE(*got == large);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(got->data()) % (2u << 20), 0u);
    const std::optional<std::string> thp = paths::readFile("/sys/kernel/mm/transparent_hugepage/enabled");
    const Residence r = residenceOf(got->data());
    if (thp && thp->find("[never]") == std::string::npos && r.hugeKb > 0) {
        EXPECT_EQ(r.hugeKb, r.rssKb);
    }

    const std::string fifo = dir().path() + "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary).write(large.data(), static_cast<std::streamsize>(large.size())); });
    paths::FileBuffer piped;
    ASSERT_TRUE(piped.read(small));
    const std::optional<std::string_view> streamed = piped.read(fifo);
    writer.join();
    ASSERT_TRUE(streamed);
    EXPECT_TRUE(*streamed == large);
}

// A buffer that grows for a larger file and keeps nothing of the last one gives its
// old block back before the new one is faulted in, so that the old block's pages serve
// the new one: the process's peak grows by the difference, not by the new block.
TEST_F(PathsTest, AGrowingBufferGivesItsOldBlockBackFirst) {
    const auto kbOf = [](const char* field) {
        const std::optional<std::string> status = paths::readFile("/proc/self/status");
        const std::size_t at = status ? status->find(field) : std::string::npos;
        return at == std::string::npos ? -1L : std::strtol(status->c_str() + at + std::strlen(field), nullptr, 10);
    };
    const std::string four = dir().write("four.bin", variedBytes(4 << 20));
    const std::string nine = dir().write("nine.bin", variedBytes(9 << 20));
    paths::FileBuffer buffer;
    ASSERT_TRUE(buffer.read(four));
    // The peak from here on (a write of 5 starts it anew).
    if (!(std::ofstream("/proc/self/clear_refs") << "5")) GTEST_SKIP() << "the peak cannot be reset here";
    const long before = kbOf("VmRSS:");
    ASSERT_TRUE(buffer.read(nine));
    const long peak = kbOf("VmHWM:");
    ASSERT_GT(before, 0);
    // 10 MB in, 4 MB out first: 6 MB more at most, with room for the test's own pages;
    // both blocks at once would be 10 MB more.
    EXPECT_LT(peak - before, 8L << 10);
}

// What a file read once shows when it is read again. A read of the file the buffer
// Other bytes of the same length written over a file in place, its times put back, as
// another program may: only the change time tells. Past the clock tick of the file's
// last write first, so that a margin of 0 rules nothing out.
void rewriteKeepingTime(const std::string& path, std::string_view bytes) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    ASSERT_EQ(static_cast<std::size_t>(st.st_size), bytes.size());
    std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// holds is not made when the file shows the stamp it had settled to by that read; it
// is when the file was written since (in place, the same size, its time put back), when
// the buffer holds another file, and when the stamp had not settled by the read however
// long it has lain since (the stamp is judged at the read, not later). A system file
// that tells no size is read every time.
TEST_F(PathsTest, AFileTheBufferHoldsIsReadAgainOnlyWhenItMayHaveChanged) {
    const std::string path = dir().write("store.bin", "first bytes");
    const std::string other = dir().write("other.bin", "another file");
    paths::FileBuffer buffer;
    const auto reads = [&](const std::string& p, std::string_view bytes) {
        const std::size_t before = paths::FileBuffer::filesRead();
        const std::optional<std::string_view> got = buffer.read(p);
        EXPECT_TRUE(got && *got == bytes) << p;
        // The digest kept with the bytes is theirs, read again or not.
        EXPECT_EQ(buffer.digest(), paths::digestOf(bytes)) << p;
        return paths::FileBuffer::filesRead() - before;
    };
    paths::setSettleMargin(3600);
    EXPECT_EQ(reads(path, "first bytes"), 1u);
    paths::setSettleMargin(0);
    EXPECT_EQ(reads(path, "first bytes"), 1u);  // not settled by the first read
    EXPECT_EQ(reads(path, "first bytes"), 0u);
    EXPECT_EQ(buffer.stamp(), paths::stampOf(path));
    rewriteKeepingTime(path, "other bytes");
    EXPECT_EQ(reads(path, "other bytes"), 1u);
    EXPECT_EQ(reads(other, "another file"), 1u);
    EXPECT_EQ(reads(path, "other bytes"), 1u);
    const std::optional<std::string> stat = paths::readFile("/proc/self/stat");
    ASSERT_TRUE(stat);
    for (int i = 0; i < 2; ++i) {
        const std::size_t before = paths::FileBuffer::filesRead();
        ASSERT_TRUE(buffer.read("/proc/self/stat"));
        EXPECT_EQ(paths::FileBuffer::filesRead(), before + 1);
    }
    paths::setSettleMargin(2);
}

// The thread's buffer serves one read after another; a read made while it is taken
// gets a block of its own, and the bytes of the first stay as they were.
TEST_F(PathsTest, TheThreadsBufferIsSharedOneReadAtATime) {
    const std::string first = dir().write("first.bin", std::string(9000, 'f'));
    const std::string second = dir().write("second.bin", std::string(20000, 's'));
    paths::FileBuffer* shared = nullptr;
    {
        paths::ThreadFileBuffer outer;
        shared = &*outer;
        const std::optional<std::string_view> bytes = outer->read(first);
        ASSERT_TRUE(bytes);
        {
            paths::ThreadFileBuffer inner;
            EXPECT_NE(&*inner, shared);
            EXPECT_EQ(inner->read(second)->size(), 20000u);
        }
        EXPECT_EQ(std::string(*bytes), std::string(9000, 'f'));
    }
    paths::ThreadFileBuffer next;
    EXPECT_EQ(&*next, shared);
}

// Has the file changed since it was read: a file that shows the stamp the read had
// seen settled is not read; a stamp that had not settled by the read does not count,
// whatever the margin when it is compared; a file written since, or gone, is seen so.
TEST_F(PathsTest, SeeingAFileAgain) {
    const std::string path = dir().write("store.bin", "first bytes");
    bool read = false;
    paths::setSettleMargin(3600);
    const std::optional<paths::Seen> first = paths::seeAgain(path, paths::stampOf(path), std::nullopt, &read);
    ASSERT_TRUE(first);
    EXPECT_TRUE(read);
    EXPECT_EQ(first->settled, std::nullopt);
    EXPECT_EQ(first->digest, paths::digestOf("first bytes"));
    paths::setSettleMargin(0);
    const std::optional<paths::Seen> second = paths::seeAgain(path, paths::stampOf(path), first, &read);
    EXPECT_TRUE(read);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->settled, paths::stampOf(path));
    EXPECT_EQ(paths::seeAgain(path, paths::stampOf(path), second, &read), second);
    EXPECT_FALSE(read);
    rewriteKeepingTime(path, "other bytes");
    const std::optional<paths::Seen> third = paths::seeAgain(path, paths::stampOf(path), second, &read);
    EXPECT_TRUE(read);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->digest, paths::digestOf("other bytes"));
    const std::string gone = dir().path() + "gone.bin";
    EXPECT_EQ(paths::seeAgain(gone, paths::stampOf(gone), third, &read), std::nullopt);
    EXPECT_FALSE(read);
    paths::setSettleMargin(2);
}

// The file digest's hash is XXH64 as published, the same in every process: a digest
// kept on disk by one run is compared by the next. The 61 bytes take every step of it
// (a 32-byte stripe, three 8-byte words, a 4-byte word, a byte).
TEST(PathsDigest, TheHashIsXxh64) {
    struct Case { std::string_view bytes; std::uint64_t seed, hash; } cases[] = {
        {"", 0, 0xef46db3751d8e999ULL},
        {"a", 0, 0xd24ec4f1a98c6e5bULL},
        {"abc", 0, 0x44bc2cf5ad770999ULL},
        {"The quick brown fox jumps over the lazy dog, again and again.", 0, 0x0d5855a4d152a2d5ULL},
    };
    for (const Case& c : cases) EXPECT_EQ(paths::xxh64(c.bytes, c.seed), c.hash) << c.bytes;
    const std::string text(100, 'x');
    EXPECT_EQ(paths::digestOf(text), paths::digestOf(std::string(100, 'x')));
    EXPECT_EQ(paths::digestOf(text).size, 100u);
    EXPECT_NE(paths::digestOf(text), paths::digestOf(std::string(99, 'x') + "y"));
}

// The hash of bytes given in pieces is the hash of them all, wherever the pieces end:
// inside the 32-byte stripe, on its bounds, with pieces of one byte.
TEST(PathsDigest, TheHashOfPiecesIsTheHashOfTheWhole) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<char>(i * 37 + i / 7));
    const std::size_t lengths[] = {0, 1, 3, 4, 7, 8, 31, 32, 33, 63, 64, 65, 100, 300};
    const std::size_t pieces[] = {1, 3, 8, 31, 32, 33, 64, 1000};
    for (const std::size_t length : lengths) {
        const std::string_view whole(bytes.data(), length);
        for (const std::size_t piece : pieces) {
            paths::Xxh64 hash(5);
            for (std::size_t at = 0; at < length; at += piece) hash.update(whole.substr(at, piece));
            EXPECT_EQ(hash.value(), paths::xxh64(whole, 5)) << length << " in pieces of " << piece;
            EXPECT_EQ(hash.size(), length);
        }
    }
    paths::Xxh64 fox;
    fox.update("The quick brown fox jumps ");
    fox.update("over the lazy dog, again and again.");
    EXPECT_EQ(fox.value(), 0x0d5855a4d152a2d5ULL);
}

// A file read through the thread's window, some hundreds of kilobytes: every piece
// asked for holds the file's bytes from its offset on, whether the window has them,
// must move on, must grow for a text longer than itself, or is skipped past; its end
// gives what is left; the digest is the whole file's, whatever was asked. A file cut
// while it is read, a folder and a missing file give no digest.
TEST_F(PathsTest, AStreamedFileGivesItsBytesInPiecesAndTheirDigest) {
    std::string bytes(900 * 1024 + 77, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) ^ (i >> 9));
    const std::string path = dir().write("big.bin", bytes);
    struct Ask {
        std::uint64_t offset;
        std::size_t min;
    };
    const Ask asks[] = {{0, 1},        {10, 4},       {200000, 100},  {262140, 12},  {262150, 600000},
                        {862150, 10},  {870000, 1},   {bytes.size() - 3, 3}};
    {
        paths::StreamedFile file(path);
        ASSERT_TRUE(file.open());
        EXPECT_EQ(file.size(), bytes.size());
        EXPECT_EQ(file.stamp(), paths::stampOf(path));
        for (const Ask& a : asks) {
            const std::string_view got = file.at(a.offset, a.min);
            ASSERT_GE(got.size(), a.min) << a.offset;
            EXPECT_EQ(got, std::string_view(bytes).substr(a.offset, got.size())) << a.offset;
        }
        EXPECT_EQ(file.at(bytes.size() - 2, 5).size(), 2u);
        EXPECT_EQ(file.finish(), paths::digestOf(bytes));
    }
    {
        // Nothing asked: the digest alone, read through.
        paths::StreamedFile file(path);
        EXPECT_EQ(file.finish(), paths::digestOf(bytes));
    }
    {
        paths::StreamedFile file(path);
        ASSERT_TRUE(file.open());
        EXPECT_EQ(file.at(100, 10).substr(0, 10), std::string_view(bytes).substr(100, 10));
        std::filesystem::resize_file(path, 500000);
        EXPECT_EQ(file.finish(), std::nullopt);
    }
    EXPECT_FALSE(paths::StreamedFile(dir().path()).open());
    EXPECT_FALSE(paths::StreamedFile(dir().path() + "missing.bin").open());
    EXPECT_EQ(paths::StreamedFile(dir().path() + "missing.bin").finish(), std::nullopt);
}

// Reads of the thread's window take turns; one made while it is taken has its own,
// and neither disturbs the other's bytes.
TEST_F(PathsTest, AStreamedFileInsideAnotherHasAWindowOfItsOwn) {
    const std::string first = dir().write("first.bin", std::string(300000, 'f'));
    const std::string second = dir().write("second.bin", std::string(300000, 's'));
    paths::StreamedFile outer(first);
    const std::string_view a = outer.at(0, 1000);
    {
        paths::StreamedFile inner(second);
        EXPECT_EQ(inner.at(0, 1000).substr(0, 1000), std::string(1000, 's'));
        EXPECT_EQ(inner.finish(), paths::digestOf(std::string(300000, 's')));
    }
    EXPECT_EQ(a.substr(0, 1000), std::string(1000, 'f'));
    EXPECT_EQ(outer.finish(), paths::digestOf(std::string(300000, 'f')));
}

TEST(PathsPattern, WindowsWildcards) {
    struct Case { const char *pattern, *name; bool match; } cases[] = {
        {"*.dll", "Phone.DLL", true}, {"*.dll", "Phone.dll.bak", false}, {"up*.bin", "Up3.bin", true},
        {"up*.bin", "p3.bin", false}, {"?.sf", "a.sf", true}, {"?.sf", "ab.sf", false},
        {"*.*", "noext", true}, {"a*b*c", "aXbYbZc", true},
    };
    for (const auto& c : cases) EXPECT_EQ(paths::matchPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

}}  // namespace
using PX_UNIT_ID::PathsTest;

namespace { namespace PX_UNIT_ID {

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(PathsTest, PersonalFolderIsTheDocumentsFolderElseHome) {
    const std::string home = dir().path() + "home";
    ScopedEnv homeEnv("HOME", home);
    ScopedEnv configEnv("XDG_CONFIG_HOME", dir().path() + "xdg");
    dir().write("xdg/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    dir().write("home/.keep", "");
    // The documents folder named there does not exist (yet): the home folder.
    EXPECT_EQ(paths::personalFolder(), home + "/");
    dir().write("home/Papers/.keep", "");
    EXPECT_EQ(paths::personalFolder(), home + "/Papers/");
}

}}  // namespace
