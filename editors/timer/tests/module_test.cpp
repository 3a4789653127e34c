// The entry as the program binds it: Timer.so copied into a program folder of the
// test's own (ORBISK.INI goes beside it), a mode list store as the host.
#include "fixture.h"

#include <Corestore.h>
#include <platform/module.h>
#include <pendix/modules.h>

#include <QAction>
#include <QTimer>

#include <filesystem>

namespace timertest {
namespace { namespace PX_UNIT_ID {

class ModuleTest : public TimerTest {
protected:
    void SetUp() override {
        TimerTest::SetUp();
        prog = dir().path() + "prog/";
        std::filesystem::create_directories(prog);
        std::filesystem::copy_file(px::test::binDir() + "/Timer.so", prog + "Timer.so");
        ASSERT_TRUE(module.load(prog, "Timer.dll")) << module.error();
        show = module.entry<PendixEditorEntry>("TimerShow");
        ASSERT_NE(show, nullptr);
        host.m_nCurrentInstance = 2;
        host.m_strCurrentModeName = "Kitchen Timers";
        host.m_nLanguageOffset = 0;
    }
    // Runs the entry; act gets the editor's window once it shows.
    int run(std::function<void(QWidget*)> act) {
        QTimer::singleShot(0, [act] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            act(w);
        });
        return show(data.c_str(), &host);
    }

    std::string prog;
    px::Module module;
    PendixEditorEntry show = nullptr;
    CCorestore host;
};

TEST_F(ModuleTest, SaveSetsTheHostsFlagAndWritesTheInstancesFile) {
    std::string title;
    const int result = run([&](QWidget* w) {
        title = w->windowTitle().toStdString();
        w->findChild<QAction*>("save")->trigger();
        w->findChild<QAction*>("close")->trigger();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(title, "Kitchen Timers");
    EXPECT_EQ(host.m_nSaved, 1);
    EXPECT_NE(read("timer2.bin"), "<missing>");
    EXPECT_EQ(read("timer.bin"), "<missing>");
    // The window's place is kept in the program's ORBISK.INI.
    EXPECT_NE(dir().read("prog/ORBISK.INI").find("[Timer]"), std::string::npos);
}

TEST_F(ModuleTest, CloseWithoutSavingLeavesTheFlag) {
    const int result = run([](QWidget* w) { w->findChild<QAction*>("close")->trigger(); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(host.m_nSaved, 0);
}

}}  // namespace
using PX_UNIT_ID::ModuleTest;
}  // namespace timertest
