#include <platform/module.h>

#include "testenv.h"

#include <filesystem>

using namespace px;

namespace { namespace PX_UNIT_ID {

class ModuleTest : public test::TempFolderTest {
protected:
    // Testmod.so, built by the tests, copied to rel under the temporary folder.
    std::string install(const std::string& rel) const {
        const std::string to = dir().path() + rel;
        std::filesystem::create_directories(std::filesystem::path(to).parent_path());
        std::filesystem::copy_file(std::string(TESTMOD_DIR) + "/Testmod.so", to);
        return to;
    }
};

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

TEST_F(ModuleTest, TheProgramsFoldersAreTheOnlyOnes) {
    EXPECT_EQ(Module::folderPath(ModuleFolder::Program), programDir());
    EXPECT_EQ(Module::folderPath(ModuleFolder::App), programDir() + "App/");
    EXPECT_EQ(Module::folderPath(ModuleFolder::AddIns), programDir() + "AddIns/");
    // An installation that spells a folder in another case still finds it.
    std::filesystem::create_directories(programDir() + "addins");
    EXPECT_EQ(Module::folderPath(ModuleFolder::AddIns), programDir() + "addins/");
}

// A module finds its own folder from one of its functions, wherever it was copied.
TEST_F(ModuleTest, AModuleKnowsItsOwnFolder) {
    const std::string copy = install("prog/AddIns/Testmod.so");
    Module m;
    ASSERT_TRUE(m.load(dir().path() + "prog/AddIns", "Testmod.so")) << m.error();
    EXPECT_EQ(Module::folderOf(m.symbol("TestmodAnswer")), dir().path() + "prog/AddIns/");
    EXPECT_EQ(Module::folderOf(nullptr), "");
}

// A stored name keeps only its file name: paths written by another installation (or
// by anyone) still find our module in the folder asked for, and a library anywhere
// else is never loaded, however the data names it.
TEST_F(ModuleTest, StoredNamesLoadOnlyFromTheProgramsFolders) {
    const std::string outside = install("outside/Testmod.so");
    const std::string inApp = install("prog/App/Testmod.so");
    struct Case {
        ModuleFolder where;
        std::string stored;
        std::string loads;  // the path opened; empty when refused
    };
    const Case cases[] = {
        {ModuleFolder::App, "Testmod.dll", inApp},
        {ModuleFolder::App, "App\\testmod.dll", inApp},
        {ModuleFolder::App, "C:\\Program Files\\Olvari\\App\\TESTMOD.DLL", inApp},
        {ModuleFolder::App, "/opt/elsewhere/App/Testmod.so", inApp},
        // The named file exists, but outside the folder: the App copy is loaded.
        {ModuleFolder::App, outside, inApp},
        {ModuleFolder::App, "..\\..\\outside\\Testmod.dll", inApp},
        // Not in the program folder itself, nor in AddIns: refused wherever it lies.
        {ModuleFolder::Program, outside, ""},
        {ModuleFolder::Program, "../outside/Testmod.so", ""},
        {ModuleFolder::Program, "App/Testmod.so", ""},
        {ModuleFolder::AddIns, outside, ""},
        {ModuleFolder::AddIns, "C:\\Program Files\\Olvari\\AddIns\\Testmod.dll", ""},
        {ModuleFolder::App, "", ""},
        {ModuleFolder::App, "App\\", ""},
        {ModuleFolder::App, "..", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Module m;
        const bool ok = m.load(c.where, c.stored);
        EXPECT_EQ(ok, !c.loads.empty()) << m.error();
        if (ok) {
            EXPECT_EQ(m.path(), c.loads);
            EXPECT_NE(m.symbol("TestmodAnswer"), nullptr);
        } else {
            EXPECT_FALSE(m.loaded());
            EXPECT_NE(m.error().find("not found"), std::string::npos) << m.error();
        }
    }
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

}}  // namespace
using PX_UNIT_ID::ModuleTest;
