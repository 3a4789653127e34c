// Help pages and web pages open in the desktop's browser; a missing help page says so.
#include "fixture.h"

#include <uikit/help.h>
#include "pendix/strings.h"

#include <Lingua.h>

#include <platform/paths.h>

#include <QAction>
#include <QTest>
#include <QUrl>

using namespace pendixtest;

namespace { namespace PX_UNIT_ID {

// Replaces the browser with a recorder: each address handed to the opener lands in opened, and
// opens decides whether the opener reports success.
class HelpTest : public PendixTest {
protected:
    void SetUp() override {
        PendixTest::SetUp();
        uikit::setUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return opens;
        });
    }
    void TearDown() override {
        // The opener captures this fixture, so it has to go before the fixture is destroyed.
        uikit::setUrlOpener(nullptr);
        PendixTest::TearDown();
    }
    std::vector<QUrl> opened;
    bool opens = true;
};


// The three pages must exist first, as a missing one gives a message instead of an opened address.
// F1 on the mode list leads to main.html, not to the index.
TEST_F(HelpTest, HelpCommandsOpenTheirPages) {
    dir().write("prog/Help/index.html", "<html></html>");
    dir().write("prog/Help/main.html", "<html></html>");
    dir().write("prog/Help/watch.html", "<html></html>");
    auto dlg = Start();
    dlg->MenuItem(CMainDlg::ID_HELP_SOFTWARE)->trigger();
    dlg->MenuItem(CMainDlg::ID_HELP_WATCH)->trigger();
    QTest::keyClick(&dlg->ModeList(), Qt::Key_F1);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString(programDir() + "Help/index.html")));
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(QString::fromStdString(programDir() + "Help/watch.html")));
    EXPECT_EQ(opened[2], QUrl::fromLocalFile(QString::fromStdString(programDir() + "Help/main.html")));
    EXPECT_TRUE(messages->shown().empty());
}

// No help page is written here, so the command stops before the opener: nothing is recorded and
// one message names the full path.
TEST_F(HelpTest, AMissingPageSaysSo) {
    auto dlg = Start();
    dlg->MenuItem(CMainDlg::ID_HELP_WATCH)->trigger();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->texts()[0], "The help page \"" + programDir() +
                                        "Help/watch.html\" could not be found. Please reinstall the software.");
    EXPECT_EQ(messages->shown()[0].caption, dlg->Title());
}

TEST_F(HelpTest, WebPagesComeFromTheLanguageLibrary) {
    auto dlg = Start();
    dlg->MenuItem(CMainDlg::ID_HELP_SUPPORT)->trigger();
    dlg->MenuItem(CMainDlg::ID_HELP_WEB_HOME)->trigger();
    dlg->MenuItem(CMainDlg::ID_HELP_WEB_UPDATES)->trigger();
    CLingua lingua;
    // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].toString().toStdString(), lingua.GetResString(10010, 0));
    EXPECT_EQ(opened[1].toString().toStdString(), lingua.GetResString(10008, 0));
    EXPECT_EQ(opened[2].toString().toStdString(), lingua.GetResString(10009, 0));
}

TEST_F(HelpTest, AWebPageOrHelpPageNothingOpensSaysSo) {
    dir().write("prog/Help/index.html", "<html></html>");
    // The opener still records each address before it returns false, so opened holds two entries
    // although nothing was shown.
    opens = false;
    auto dlg = Start();
    dlg->MenuItem(CMainDlg::ID_HELP_SUPPORT)->trigger();
    dlg->MenuItem(CMainDlg::ID_HELP_SOFTWARE)->trigger();
    ASSERT_EQ(opened.size(), 2u);
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->texts()[0], "The page \"" + opened[0].toString().toStdString() +
                                        "\" could not be opened. No program to show it was found on this computer.");
    // A web page is named by its address, but a help page by its plain file path, without the file
    // scheme that opened[1] carries.
    EXPECT_EQ(messages->texts()[1], "The page \"" + programDir() +
                                        "Help/index.html\" could not be opened. No program to show it was found on this computer.");
    EXPECT_EQ(messages->shown()[0].caption, dlg->Title());
}

// Uses plain TEST, since it looks at the built program folder and not the temporary one. Without
// that folder it is skipped, not failed.
TEST(HelpPages, ShippedPagesExistForEveryHelpCall) {
    const std::string bin = px::test::binDir();
    if (bin.empty()) GTEST_SKIP() << "PENDIX_TEST_BIN names the program folder (set by CTest)";
    // Each pair is a help command and its data. EXPECT lets the loop go on after a missing page,
    // and the output names the pair, such as 15/31.
    for (auto [command, data] : {std::pair{0, 0}, {15, 1}, {15, 31}})
        EXPECT_TRUE(px::paths::exists(uikit::helpPagePath(bin, command, data))) << command << "/" << data;
}

}}  // namespace
