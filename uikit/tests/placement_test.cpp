#include "kittest.h"

#include <platform/ini.h>
#include <platform/paths.h>
#include <testenv.h>
#include <uikit/dialogunits.h>
#include <uikit/dynamicdialog.h>

#include <QGuiApplication>
#include <QScreen>

namespace { namespace PX_UNIT_ID {

class PlacedDialog : public cdxCDynamicDialog {
public:
    explicit PlacedDialog(const std::string& ini) : cdxCDynamicDialog(117) {
        uikit::DialogUnits(8, 16).setClientSize(this, 150, 75);  // 300 x 150
        SetIniFile(ini);
        SetSection("ContactImportDataDlg");
    }
};

class Placement : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ini = dir().file("ORBISK.INI");
        screen = QGuiApplication::primaryScreen()->availableGeometry();
    }
    void writeIni(const std::string& text) { dir().write("ORBISK.INI", text); }
    std::string ini;
    QRect screen;
};


TEST_F(Placement, ProfileNameComesFromTheTemplateId) {
    PX_UNIT_ID::PlacedDialog dlg(ini);
    EXPECT_EQ(dlg.GetProfileName(), "ID=0x00000075");
}

// First opening: nothing stored, so the dialog is centred at its template size; closing
// it writes the section in the order the store defines.
TEST_F(Placement, FirstOpeningCentresAndClosingStores) {
    PX_UNIT_ID::PlacedDialog dlg(ini);
    kittest::showAndSettle(&dlg);
    EXPECT_EQ(dlg.size(), QSize(300, 150));
    // The window frame is not known before the first show, so the centre may be off by
    // the frame's width.
    EXPECT_LE((dlg.frameGeometry().center() - screen.center()).manhattanLength(), 6);
    const QRect at = dlg.geometry();
    dlg.done(QDialog::Accepted);

    // A modal dialog is hidden before its window ends, so it stores Visibility 0; the
    // "(valid)" key written first keeps its place when set to 1 last.
    const std::string expected = "[ContactImportDataDlg]\r\n"
                                 "(valid)=1\r\n"
                                 "Left=" + std::to_string(at.left()) + "\r\n"
                                 "Right=" + std::to_string(at.left() + 300) + "\r\n"
                                 "Top=" + std::to_string(at.top()) + "\r\n"
                                 "Bottom=" + std::to_string(at.top() + 150) + "\r\n"
                                 "Visibility=0\r\n"
                                 "State=-1\r\n";
    EXPECT_EQ(dir().read("ORBISK.INI"), expected);
}

TEST_F(Placement, StoredRectangleIsRestoredAndSwappedEdgesAreUsed) {
    struct Case {
        const char* body;
        QRect expected;
    } cases[] = {
        {"Left=100\r\nRight=500\r\nTop=50\r\nBottom=300\r\n", QRect(100, 50, 400, 250)},
        {"Left=500\r\nRight=100\r\nTop=300\r\nBottom=50\r\n", QRect(100, 50, 400, 250)},
        // Smaller than the template: the template is the minimum.
        {"Left=10\r\nRight=20\r\nTop=10\r\nBottom=20\r\n", QRect(10, 10, 300, 150)},
    };
    for (const auto& c : cases) {
        writeIni(std::string("[ContactImportDataDlg]\r\n(valid)=1\r\n") + c.body + "State=-1\r\n");
        PX_UNIT_ID::PlacedDialog dlg(ini);
        kittest::showAndSettle(&dlg);
        EXPECT_EQ(dlg.geometry(), c.expected) << c.body;
        dlg.done(QDialog::Rejected);
    }
}

TEST_F(Placement, MaximisedStoresItsNormalRectangleAndReopensNormal) {
    writeIni("[ContactImportDataDlg]\r\nLeft=100\r\nRight=500\r\nTop=50\r\nBottom=300\r\n");
    {
        PX_UNIT_ID::PlacedDialog dlg(ini);
        kittest::showAndSettle(&dlg);
        dlg.showMaximized();
        QApplication::processEvents();
        ASSERT_TRUE(dlg.isMaximized());
        dlg.DestroyWindow();  // stored while still maximised
    }
    EXPECT_EQ(px::ini::getInt(ini, "ContactImportDataDlg", "State", 99), 1);
    EXPECT_EQ(px::ini::getInt(ini, "ContactImportDataDlg", "Left", 0), 100);
    EXPECT_EQ(px::ini::getInt(ini, "ContactImportDataDlg", "Bottom", 0), 300);
    EXPECT_EQ(px::ini::getInt(ini, "ContactImportDataDlg", "Visibility", 0), 1);

    PX_UNIT_ID::PlacedDialog again(ini);
    kittest::showAndSettle(&again);
    EXPECT_FALSE(again.isMaximized());
    EXPECT_EQ(again.geometry(), QRect(100, 50, 400, 250));
}

TEST_F(Placement, MinimisedReopensMinimised) {
    writeIni("[ContactImportDataDlg]\r\nLeft=100\r\nRight=500\r\nTop=50\r\nBottom=300\r\nState=0\r\n");
    PX_UNIT_ID::PlacedDialog dlg(ini);
    kittest::showAndSettle(&dlg);
    EXPECT_TRUE(dlg.isMinimized());
    dlg.DestroyWindow();
    EXPECT_EQ(px::ini::getInt(ini, "ContactImportDataDlg", "State", 99), 0);
}

// A stored hidden state does not hide a dialog being opened: the user would wait on a
// window that cannot be seen.
TEST_F(Placement, StoredHiddenStateStillOpensTheDialog) {
    writeIni("[ContactImportDataDlg]\r\nLeft=100\r\nRight=500\r\nTop=50\r\nBottom=300\r\nVisibility=0\r\n");
    PX_UNIT_ID::PlacedDialog dlg(ini);
    kittest::showAndSettle(&dlg);
    EXPECT_TRUE(dlg.isVisible());
}

// Untrusted values: off every screen, absurdly large, not numbers at all.
TEST_F(Placement, BadPlacementsEndOnThePrimaryScreen) {
    const char* bodies[] = {
        "Left=5000\r\nRight=5400\r\nTop=4000\r\nBottom=4250\r\n",
        "Left=-900\r\nRight=-500\r\nTop=-700\r\nBottom=-450\r\n",
        "Left=-2147483648\r\nRight=2147483647\r\nTop=-2147483648\r\nBottom=2147483647\r\n",
        "Left=abc\r\nRight=\r\nTop=1e9\r\nBottom=--5\r\n",
    };
    for (const char* body : bodies) {
        writeIni(std::string("[ContactImportDataDlg]\r\n") + body);
        PX_UNIT_ID::PlacedDialog dlg(ini);
        kittest::showAndSettle(&dlg);
        const QRect g = dlg.geometry();
        // Within the screen, give or take the frame the window system adds.
        EXPECT_TRUE(screen.adjusted(-4, -4, 4, 4).contains(g)) << body << " gave " << g.x() << "," << g.y() << " "
                                        << g.width() << "x" << g.height();
        EXPECT_GE(g.width(), 300) << body;
        EXPECT_GE(g.height(), 150) << body;
        dlg.done(QDialog::Rejected);
    }
}

TEST_F(Placement, StoreNeedsAWindowAndANameAndResizeByPercentGrowsAroundTheCentre) {
    PX_UNIT_ID::PlacedDialog dlg(ini);
    EXPECT_FALSE(dlg.StoreWindowPosition("WindowPosition"));
    kittest::showAndSettle(&dlg);
    EXPECT_FALSE(dlg.StoreWindowPosition(nullptr));
    EXPECT_FALSE(dlg.StoreWindowPosition(""));
    EXPECT_FALSE(dlg.RestoreWindowPosition("", 3));

    dlg.setGeometry(100, 100, 300, 150);
    QApplication::processEvents();
    ASSERT_TRUE(dlg.ResizeByPercent(10));  // 30 x 15 more: 15 left, 15 right; 7 up, 8 down
    EXPECT_EQ(dlg.geometry(), QRect(85, 93, 330, 165));
    EXPECT_FALSE(dlg.ResizeByPercent(-200));
}

}}  // namespace
