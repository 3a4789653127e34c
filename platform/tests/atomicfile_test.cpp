#include <platform/atomicfile.h>
#include <platform/paths.h>

#include "testenv.h"

#include <climits>
#include <csignal>
#include <filesystem>
#include <sys/inotify.h>
#include <unistd.h>

using namespace px;

namespace { namespace PX_UNIT_ID {

class AtomicFileTest : public test::TempFolderTest {};

// Names of the files created in folder while fn runs, as the kernel reports them.
std::vector<std::string> filesCreatedDuring(const std::string& folder, const std::function<void()>& fn) {
    std::vector<std::string> names;
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return names;
    inotify_add_watch(fd, folder.c_str(), IN_CREATE);
    fn();
    alignas(inotify_event) char buffer[8192];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            if (e->len) names.emplace_back(e->name);
            p += sizeof(inotify_event) + e->len;
        }
    }
    close(fd);
    return names;
}

// A data file's save and a cache's (which is not flushed) replace and fail alike.
using SaveFn = bool (*)(const std::string&, const std::string&, std::string*);
const std::pair<const char*, SaveFn> kSaves[] = {{"data file", saveFileAtomic}, {"cache", saveCacheFileAtomic}};

TEST_F(AtomicFileTest, ReplacesAndLeavesNoTemporary) {
    for (const auto& [what, save] : kSaves) {
        SCOPED_TRACE(what);
        std::string f = dir().write("Data/Main.bin", "old");
        std::string err;
        ASSERT_TRUE(save(f, std::string("new contents of a ") + what, &err)) << err;
        EXPECT_EQ(dir().read("Data/Main.bin"), std::string("new contents of a ") + what);
        EXPECT_EQ(paths::list(dir().path() + "Data", "*"), std::vector<std::string>{"Main.bin"});
    }
}

// Root writes into read-only folders, so the failures are a file-size limit (a write
// in place would already have cut the old file) and a folder that is gone.
TEST_F(AtomicFileTest, FailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    for (const auto& [what, save] : kSaves) {
        SCOPED_TRACE(what);
        const std::string f = dir().write("Data/Main.bin", "old contents");
        const std::string bigger(4096, 'n');
        std::string err;
        bool ok = true;
        test::withFileSizeLimit(16, [&, save = save] { ok = save(f, bigger, &err); });
        EXPECT_FALSE(ok);
        EXPECT_NE(err.find("Main.bin"), std::string::npos) << err;
        EXPECT_EQ(dir().read("Data/Main.bin"), "old contents");
        EXPECT_EQ(paths::list(dir().path() + "Data", "*"), std::vector<std::string>{"Main.bin"});

        err.clear();
        EXPECT_FALSE(save(dir().file("gone/Main.bin"), "x", &err));
        EXPECT_FALSE(err.empty());
        EXPECT_FALSE(paths::exists(dir().file("gone")));
    }
}

// Without the platform ignoring SIGXFSZ, the first write past the limit ends the
// process; the save runs in a child so that such a fault fails this test only.
TEST_F(AtomicFileTest, SaveOverTheFileSizeLimitReportsInsteadOfEndingTheProgram) {
    const std::string f = dir().write("Main.bin", "old");
    EXPECT_EXIT(
        {
            std::string err;
            bool ok = true;
            test::withFileSizeLimit(8, [&] { ok = saveFileAtomic(f, std::string(100, 'n'), &err); });
            _exit(!ok && !err.empty() && paths::readFile(f) == "old" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(AtomicFileTest, TemporaryNameMatchesNoScannedPatternAndIsRemovedWhenLeftOver) {
    const std::string f = dir().write("x.bin", "old");
    const std::vector<std::string> created =
        filesCreatedDuring(dir().path(), [&] { ASSERT_TRUE(saveFileAtomic(f, "new")); });
    ASSERT_EQ(created.size(), 1u);
    const std::string& tmp = created[0];
    EXPECT_EQ(tmp.rfind("x.bin.~px", 0), 0u) << tmp;
    EXPECT_TRUE(isTemporaryOf("x.bin", tmp)) << tmp;
    // Data files are *.dat and *.bin, images up*.bin, modules *.so and *.exe; a temporary
    // file left by a crash must never be taken for one of them.
    for (const char* pattern : {"*.dat", "*.bin", "up*.bin", "*.so", "*.exe"})
        EXPECT_FALSE(paths::matchPattern(pattern, tmp)) << pattern;

    // The same name left behind by a killed save goes at the next save.
    dir().write(tmp, "half");
    ASSERT_TRUE(saveFileAtomic(f, "newer"));
    EXPECT_EQ(paths::list(dir().path(), "*"), std::vector<std::string>{"x.bin"});
}

TEST_F(AtomicFileTest, NextSaveRemovesOnlyItsOwnLeftoverTemporaries) {
    const std::string f = dir().write("d/x.bin", "old");
    const std::vector<std::string> leftovers = {"x.bin.~px0123abcd", "x.bin.~pxffffffff"};
    const std::vector<std::string> others = {
        "y.bin.~px0123abcd",       // another file's
        "X.BIN.~px0123abcd",       // another file's (names differ in case on Linux)
        "x.bin.~px0123abc",        // not our length
        "x.bin.~px0123abcd.keep",  // longer
        "x.bin.~px0123ABCD",       // we write lowercase digits
        "x.bin.~px0123abcg",       // not hex
        "x.bin~px0123abcd",        // no dot
        "x.bin",
    };
    for (const auto& name : leftovers) dir().write("d/" + name, "left by a killed save");
    for (const auto& name : others) dir().write("d/" + name, "keep");
    ASSERT_TRUE(saveFileAtomic(f, "new"));
    std::vector<std::string> expected = others;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(paths::list(dir().path() + "d", "*"), expected);
    EXPECT_EQ(dir().read("d/x.bin"), "new");
}

TEST(AtomicFileSignal, FileSizeSignalIsIgnoredOnceThePlatformIsLoaded) {
    struct sigaction current {};
    ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_IGN);
}

}}  // namespace
using PX_UNIT_ID::AtomicFileTest;
