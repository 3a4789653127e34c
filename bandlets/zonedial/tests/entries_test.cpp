// The entries as the program binds them: the plug-in file copied into a program folder of
// the test's own, so that its own folder (where the image goes) is that App folder.
#include "WorldImage.h"
#include "fixture.h"

#include <platform/module.h>
#include <platform/paths.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using ShowEntry = int (*)(const char*, void*);
using ProcessEntry = int (*)(const char*, void*);

class Entries : public zonedial::test::ZonedialTest {
protected:
    void SetUp() override {
        ZonedialTest::SetUp();
        std::filesystem::copy_file(px::test::binDir() + "/App/Zonedial.so", appDir() + "Zonedial.so");
        ASSERT_TRUE(module.load(appDir(), "Zonedial.dll")) << module.error();
        show = module.entry<ShowEntry>("Show");
        process = module.entry<ProcessEntry>("ProcessData");
        ASSERT_TRUE(show && process);
    }
    px::Module module;
    ShowEntry show = nullptr;
    ProcessEntry process = nullptr;
};

TEST_F(Entries, ProcessDataWritesTheImageThatOkWrites) {
    EXPECT_EQ(process(programDir().c_str(), nullptr), 1);
    zonedial::WorldImage expected;
    expected.build(zonedial::Settings::parse(zonedial::test::kIni));
    EXPECT_EQ(dir().read("prog/App/World.db"), expected.bytes());
}

TEST_F(Entries, ProcessDataWithoutSettingsKeepsTheImage) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
    } cases[] = {
        {"missing", [&] { std::filesystem::remove(appDir() + "Zonedial.ini"); }},
        {"unreadable", [&] {
             std::filesystem::remove(appDir() + "Zonedial.ini");
             std::filesystem::create_directories(appDir() + "Zonedial.ini");
         }},
    };
    for (const Case& c : cases) {
        dir().write("prog/App/World.db", "shipped image");
        c.prepare();
        EXPECT_EQ(process(programDir().c_str(), nullptr), 1) << c.what;
        EXPECT_EQ(dir().read("prog/App/World.db"), "shipped image") << c.what;
    }
}

TEST_F(Entries, ProcessDataNeverWritesOutsideItsFolder) {
    dir().write("prog/App/World.app", "[Bandlet]\r\nDB=..\\Data\\phone.bin\r\n");
    dir().write("prog/Data/phone.bin", "contacts");
    EXPECT_EQ(process(programDir().c_str(), nullptr), 1);
    EXPECT_EQ(dir().read("prog/Data/phone.bin"), "contacts");
    dir().write("prog/App/World.app", "[Other]\r\n");
    EXPECT_EQ(process(programDir().c_str(), nullptr), 1);
    EXPECT_FALSE(std::filesystem::is_regular_file(appDir()));
}

TEST_F(Entries, ShowRunsTheDialogAndAnswersItsResult) {
    const std::string ini = dir().read("prog/App/Zonedial.ini");
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        static_cast<QAbstractButton*>(uikit::dialogItem(dialog, 2))->click();
    });
    EXPECT_EQ(show(programDir().c_str(), nullptr), 2);
    EXPECT_EQ(dir().read("prog/App/Zonedial.ini"), ini);
}

}  // namespace
