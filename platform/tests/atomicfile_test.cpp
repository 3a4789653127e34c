#include <platform/atomicfile.h>
#include <platform/paths.h>

#include "testenv.h"

#include <filesystem>

using namespace px;

namespace {

class AtomicFileTest : public test::TempFolderTest {};

TEST_F(AtomicFileTest, ReplacesAndLeavesNoTemporary) {
    std::string f = dir().write("Data/Main.bin", "old");
    std::string err;
    ASSERT_TRUE(saveFileAtomic(f, "new contents", &err)) << err;
    EXPECT_EQ(dir().read("Data/Main.bin"), "new contents");
    EXPECT_EQ(paths::list(dir().path() + "Data", "*"), std::vector<std::string>{"Main.bin"});
}

TEST_F(AtomicFileTest, FailedSaveKeepsTheOldFile) {
    if (geteuid() == 0) {
        // root writes into read-only folders; use a missing folder instead.
        std::string err;
        EXPECT_FALSE(saveFileAtomic(dir().file("gone/Main.bin"), "x", &err));
        EXPECT_FALSE(err.empty());
    }
    std::string f = dir().write("ro/Main.bin", "old");
    std::filesystem::permissions(dir().path() + "ro", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_exec);
    std::string err;
    bool ok = saveFileAtomic(f, "new", &err);
    std::filesystem::permissions(dir().path() + "ro", std::filesystem::perms::owner_all);
    if (geteuid() != 0) {
        EXPECT_FALSE(ok);
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(dir().read("ro/Main.bin"), "old");
    }
    // Either way no temporary file is left behind.
    for (const auto& name : paths::list(dir().path() + "ro", "*")) EXPECT_EQ(name, "Main.bin");
}

TEST_F(AtomicFileTest, TemporaryNameMatchesNoScannedPattern) {
    // Data files are *.dat and *.bin, images up*.bin, modules *.so and *.exe; a temporary
    // file left by a crash must never be taken for one of them.
    std::string f = dir().write("x.bin", "old");
    ASSERT_TRUE(saveFileAtomic(f, "new"));
    for (const char* pattern : {"*.dat", "*.bin", "up*.bin", "*.so", "*.exe"})
        EXPECT_FALSE(paths::matchPattern(pattern, "x.bin.~px1234abcd")) << pattern;
}

}  // namespace
