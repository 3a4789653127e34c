// The About box: the program's version ("0000000" without one), the brand's own
// statics, the system information tool and the program information.
#include "fixtures.h"

#include <dialogs/AboutDlg.h>
#include <dialogs/ProgramInfoDlg.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <filesystem>

using dlgtest::DialogTest;

namespace { namespace PX_UNIT_ID {

class AboutTest : public DialogTest {
protected:
    // Shows the dialog without blocking and lets pending events run, so a test can read and click
    // the controls. Each test ends the dialog itself.
    void open(CAboutDlg& dlg) {
        dlg.show();
        dlgtest::settle();
    }
};


TEST_F(AboutTest, ShowsTheProgramVersion) {
    const std::string stamp = dlgtest::versionStamp("3.1.4.15");
    dir().write("prog/Pendix", dlgtest::elfFile(&stamp));
    CAboutDlg dlg;
    open(dlg);
    EXPECT_EQ(dialogs::itemText(&dlg, 1043), "3.1.4.15");
    EXPECT_EQ(dialogs::itemText(&dlg, 1055), "Olvari Norvane USB");
    EXPECT_EQ(dialogs::itemText(&dlg, 1110), "Version: ");
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("About Olvari Norvane USB"));
    EXPECT_TRUE(dialogs::item(&dlg, 1055)->font().bold());
    EXPECT_EQ(dialogs::item(&dlg, 1055)->font().pixelSize(), 12);
    dlgtest::shot(&dlg, "about");
    dlg.accept();
}

TEST_F(AboutTest, WithoutAVersionShowsZeros) {
    // Still a well-formed ELF file, only without the version section, so this covers a missing
    // stamp and not an unreadable program.
    dir().write("prog/Pendix", dlgtest::elfFile(nullptr));
    CAboutDlg dlg;
    open(dlg);
    EXPECT_EQ(dialogs::itemText(&dlg, 1043), "0000000");
    dlg.reject();
}

TEST_F(AboutTest, BrandStaticsShowOnlyUnderPacefield) {
    struct Case {
        const char* skin;
        bool shown;
    } cases[] = {{"Pacefield", true}, {"pacefield", false}, {"", false}};
    // The name is matched with its case: "Pacefield" shows the statics, "pacefield" does not. The
    // dialog has to be open for the check, since isVisible is false for a child of a hidden
    // window.
    for (const Case& c : cases) {
        CAboutDlg dlg;
        dlg.m_strSkin = c.skin;
        open(dlg);
        EXPECT_EQ(dialogs::item(&dlg, 1138)->isVisible(), c.shown) << c.skin;
        EXPECT_EQ(dialogs::item(&dlg, 1139)->isVisible(), c.shown) << c.skin;
        dlg.reject();
    }
    // The brand comes from Default.ini by default.
    dir().write("prog/Default.ini", "[Corestore]\r\nSkin=Pacefield\r\n");
    // m_strSkin is left alone here, so the brand can only come from the file just written. The
    // loop above ran before that file existed.
    CAboutDlg dlg;
    open(dlg);
    EXPECT_TRUE(dialogs::item(&dlg, 1138)->isVisible());
    EXPECT_EQ(dialogs::itemText(&dlg, 1055), "Pacefield Stride_Log_Suite");
    dlg.reject();
}

TEST_F(AboutTest, MissingSystemInfoToolIsReported) {
    CAboutDlg dlg;
    // Both commands fail to start, yet one message is expected: the warning comes after the whole
    // list has been tried, not once per command.
    dlg.m_systemInfoCommands = {"no-such-tool-anywhere", "another-missing-tool --all"};
    open(dlg);
    QTest::mouseClick(dialogs::itemAs<QPushButton>(&dlg, CAboutDlg::kSystemInfo), Qt::LeftButton);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "Unable to load the system info executable.");
    EXPECT_EQ(messages->shown()[0].caption, "Olvari Norvane USB");
    EXPECT_EQ(messages->shown()[0].icon, px::MsgIcon::Warning);
    EXPECT_TRUE(dlg.isVisible());

    // The first tool that can be started is started, and nothing is said.
    messages->clear();
    // The standard command "true" exits at once, so the test leaves no tool running. Clearing the
    // messages first keeps the earlier warning out of the count.
    dlg.m_systemInfoCommands = {"no-such-tool-anywhere", "true"};
    EXPECT_TRUE(dlg.OnSystemInfo());
    EXPECT_TRUE(messages->shown().empty());
    dlg.reject();
}

TEST_F(AboutTest, ProgramInfoOpensWithTheSameLanguage) {
    CAboutDlg dlg;
    dlg.m_nLanguageOffset = 2000;
    open(dlg);
    QString title;
    // Has to be set up before the click, which does not return until the modal dialog is closed.
    // The title is copied while that dialog is still open.
    dlgtest::whenModal([&](QWidget* w) {
        auto* info = qobject_cast<CProgramInfoDlg*>(w);
        if (!info) {
            ADD_FAILURE() << "the program information did not open";
            // Closing an unexpected dialog lets the click return, so the test fails and does not
            // hang. There may also be no modal widget, in which case w is null.
            if (w) w->close();
            return;
        }
        title = info->windowTitle();
        info->accept();
    });
    QTest::mouseClick(dialogs::itemAs<QPushButton>(&dlg, CAboutDlg::kProgramInfo), Qt::LeftButton);
    EXPECT_EQ(title, QString::fromUtf8("Informaci\u00F3n del programa"));
    // Offset 2000 selects Spanish in both dialogs, which shows that the About box hands its offset
    // on.
    EXPECT_EQ(dialogs::itemText(&dlg, CAboutDlg::kSystemInfo), "Info del sistema");
    dlg.reject();
}

}}  // namespace
