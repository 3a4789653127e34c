#include <platform/module.h>

#include "testenv.h"

#include <filesystem>

using namespace px;

namespace {

class ModuleTest : public test::TempFolderTest {};

TEST_F(ModuleTest, LoadsStoredWindowsNameCaseInsensitively) {
    // Stored data says "TESTMOD.DLL"; the file on disk is Testmod.so.
    Module m;
    ASSERT_TRUE(m.load(TESTMOD_DIR, "TESTMOD.DLL")) << m.error();
    auto fn = m.entry<int (*)(int)>("TestmodAnswer");
    ASSERT_NE(fn, nullptr);
    EXPECT_EQ(fn(20), 41);
    EXPECT_EQ(m.symbol("NoSuchEntry"), nullptr);
    EXPECT_NE(m.error().find("NoSuchEntry"), std::string::npos);
}

TEST_F(ModuleTest, BackslashedRelativePath) {
    std::filesystem::create_directories(dir().path() + "App");
    std::filesystem::copy_file(std::string(TESTMOD_DIR) + "/Testmod.so", dir().path() + "App/Testmod.so");
    Module m;
    ASSERT_TRUE(m.load(dir().path(), "app\\testmod.dll")) << m.error();
    EXPECT_NE(m.symbol("TestmodAnswer"), nullptr);
}

TEST_F(ModuleTest, MissingModuleGivesClearError) {
    Module m;
    EXPECT_FALSE(m.load(dir().path(), "Absent.dll"));
    EXPECT_FALSE(m.loaded());
    EXPECT_NE(m.error().find("Absent.so"), std::string::npos);
    dir().write("Broken.so", "not an ELF file");
    EXPECT_FALSE(m.load(dir().path(), "Broken.dll"));
    EXPECT_NE(m.error().find("cannot load"), std::string::npos);
}

TEST(ModuleName, MapsWindowsExtensions) {
    EXPECT_EQ(Module::soName("Phone.dll"), "Phone.so");
    EXPECT_EQ(Module::soName("Chrono.DLL"), "Chrono.so");
    EXPECT_EQ(Module::soName("Backread"), "Backread.so");
    EXPECT_EQ(Module::soName("App\\Zonedial.dll"), "App/Zonedial.so");
}

}  // namespace
