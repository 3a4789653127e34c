/*
 * Checks how a resizable dialog moves and stretches its controls, how far it enlarges on opening,
 * and how its placement survives a round trip through an INI file. A small dialog with seven
 * numbered labels is the common subject: its constructor places them, and its initialisation ties
 * them to anchors once the layout is set up. The tests therefore show the dialog and let it settle
 * before they resize it or read positions. The placement tests reach one file by two routes, the
 * dialog through its full path and the test through the temporary folder.
 */
#include "kittest.h"

#include <platform/ini.h>
#include <testenv.h>
#include <uikit/anchordialog.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace { namespace PX_UNIT_ID {

class AnchorTestDialog : public CAnchorDialog {
public:
    // With a base unit of 8 x 16 each dialog unit becomes 2 pixels both ways, so the rectangle
    // (150, 5, 40, 10) of label 3 starts at (300, 10) and is 80 x 20. The expected positions in
    // the tests build on these numbers.
    AnchorTestDialog(int percent, bool grip, unsigned freedom = cdxCDynamicWnd::fdAll)
        : CAnchorDialog(137, nullptr, freedom, grip), percent_(percent) {
        const uikit::DialogUnits du(8, 16);
        du.setClientSize(this, 200, 100);  // 400 x 200
        add(1, du.rect(5, 5, 40, 10));
        add(2, du.rect(5, 20, 100, 10));
        add(3, du.rect(150, 5, 40, 10));
        add(4, du.rect(80, 40, 40, 10));
        add(5, du.rect(150, 80, 40, 14));
        add(6, du.rect(5, 40, 60, 30));
        add(7, du.rect(100, 60, 20, 10));
    }
    // The base call has to come first, because AddControl answers null until the layout is set up.
    // The two mode arguments are for across and down: 0 stays, 1 stretches, 2 moves with the far
    // edge, 3 moves by half the growth.
    bool OnInitDialog() override {
        CAnchorDialog::OnInitDialog(percent_);
        fixed = AddControl(item(1), 0, 0);
        AddControl(item(2), 1, 0);
        AddControl(item(3), 2, 0);
        AddControl(item(4), 3, 3);
        AddControl(item(5), 2, 2);
        shared = AddControl(item(6), 1, 1);
        // Label 7 joins the anchor of label 6 instead of getting its own, so it adds nothing to
        // the control count and takes over that anchor's rectangle.
        if (shared) shared->AddWindow(item(7));
        return true;
    }
    QWidget* item(int id) const { return uikit::dialogItem(this, id); }
    CAnchorControl* fixed = nullptr;
    CAnchorControl* shared = nullptr;

private:
    // The dialog owns the label as its parent. The id set here is what item() finds it by.
    void add(int id, const QRect& r) {
        auto* w = new QLabel(QString::number(id), this);
        w->setFrameStyle(QFrame::Box);
        uikit::setControlId(w, id);
        w->setGeometry(r);
    }
    int percent_;
};

class AnchorLayout : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ini = dir().file("ORBISK.INI");
    }
    std::string ini;
};


TEST_F(AnchorLayout, AnchorsFollowTheGrowthAndNeverGoBehindTheirStart) {
    PX_UNIT_ID::AnchorTestDialog dlg(0, true);
    kittest::showAndSettle(&dlg);
    ASSERT_EQ(dlg.size(), QSize(400, 200));
    EXPECT_EQ(dlg.fixed, nullptr);  // a fixed control is not registered
    // Five anchors and the grip.
    EXPECT_EQ(dlg.Layout().ControlCount(), 6);

    dlg.resize(460, 260);
    QApplication::processEvents();
    // The dialog grew by 60 both ways. Label 2 widens from 200 to 260, label 3 moves from x = 300
    // to 360, and label 4 moves by half, from (160, 80) to (190, 110).
    struct { int id; QRect rect; } expected[] = {
        {1, {10, 10, 80, 20}},   {2, {10, 40, 260, 20}},   {3, {360, 10, 80, 20}},
        {4, {190, 110, 80, 20}}, {5, {360, 220, 80, 28}},  {6, {10, 80, 180, 120}},
        {7, {10, 80, 180, 120}},  // on the same anchor as 6
    };
    for (const auto& e : expected) EXPECT_EQ(dlg.item(e.id)->geometry(), e.rect) << e.id;
    QWidget* grip = uikit::dialogItem(&dlg, 65535);
    ASSERT_NE(grip, nullptr);
    // QRect counts its last pixel as inside, so the corner of a 460 x 260 area is (459, 259).
    EXPECT_EQ(grip->geometry().bottomRight(), QPoint(459, 259));
    kittest::shot(&dlg, "anchor-dialog");

    // A size below the start counts as no growth, and says so.
    EXPECT_FALSE(dlg.Layout().RepositionAll(350, 150));
    // The width 350 is 50 below the start, yet label 3 stands at 300 and not at 250.
    EXPECT_EQ(dlg.item(3)->geometry(), QRect(300, 10, 80, 20));
    EXPECT_EQ(dlg.item(6)->geometry(), QRect(10, 80, 120, 60));
    EXPECT_TRUE(dlg.Layout().RepositionAll(400, 200));
}

TEST_F(AnchorLayout, RegistrationNeedsASetUpLayoutAndALiveWindow) {
    PX_UNIT_ID::AnchorTestDialog dlg(0, false);
    // Has no parent, so it is not a control of the dialog and gets no anchor.
    QLabel top;
    EXPECT_EQ(dlg.AddControl(dlg.item(2), 1, 0), nullptr);  // not set up yet
    kittest::showAndSettle(&dlg);
    EXPECT_EQ(dlg.AddControl(nullptr, 1, 0), nullptr);
    EXPECT_EQ(dlg.AddControl(&top, 1, 0), nullptr);
    EXPECT_EQ(dlg.Layout().AddControl(dlg.item(2), 0u, 0u, 0u, 0u), nullptr);
    // An unknown mode is a fixed one.
    EXPECT_EQ(dlg.AddControl(dlg.item(2), 9, -1), nullptr);
    // A window deleted under its anchor is skipped.
    delete dlg.item(5);
    dlg.resize(450, 250);
    QApplication::processEvents();
    // The remaining anchors still follow: 300 plus a growth of 50.
    EXPECT_EQ(dlg.item(3)->x(), 350);
}

TEST_F(AnchorLayout, OpeningEnlargesByPercentWithinTheFreedom) {
    // At 10 percent the width gains 80 on each side, 400 + 2 * 80 = 560, and the height 40, 200 +
    // 2 * 40 = 280. With fdHoriz the height stays at 200.
    struct Case { int percent; unsigned freedom; QSize size; } cases[] = {
        {10, cdxCDynamicWnd::fdAll, {560, 280}},   // each side by a fifth
        {10, cdxCDynamicWnd::fdHoriz, {560, 200}},
        {0, cdxCDynamicWnd::fdAll, {400, 200}},
    };
    for (const auto& c : cases) {
        PX_UNIT_ID::AnchorTestDialog dlg(c.percent, false, c.freedom);
        kittest::showAndSettle(&dlg);
        EXPECT_EQ(dlg.size(), c.size) << c.percent << " " << c.freedom;
        // The minimum is the size before enlarging.
        EXPECT_EQ(dlg.minimumSize(), QSize(400, 200));
        // Closing takes the enlargement back, and the controls return to their starting places
        // with it.
        dlg.done(QDialog::Rejected);
        EXPECT_EQ(dlg.size(), QSize(400, 200));
        EXPECT_EQ(dlg.item(3)->geometry(), QRect(300, 10, 80, 20));
    }
}

TEST_F(AnchorLayout, PlacementRoundTripWithCheckMarker) {
    PX_UNIT_ID::AnchorTestDialog dlg(0, false);
    kittest::showAndSettle(&dlg);
    dlg.setGeometry(100, 120, 420, 230);
    QApplication::processEvents();
    ASSERT_TRUE(dlg.StoreWindowPosition(ini, "MainAdd"));
    // "(check)" is written busy first and done last, in its first place.
    EXPECT_EQ(dir().read("ORBISK.INI"),
              "[MainAdd]\r\n"
              "(check)=32639\r\n"
              "Left=100\r\n"
              "Right=520\r\n"
              "Top=120\r\n"
              "Bottom=350\r\n"
              "State=1\r\n");

    PX_UNIT_ID::AnchorTestDialog again(0, false);
    kittest::showAndSettle(&again);
    EXPECT_TRUE(again.RestoreWindowPosition(ini, "MainAdd", true));
    QApplication::processEvents();
    EXPECT_EQ(again.geometry(), QRect(100, 120, 420, 230));
    // Restoring the size runs the layout too: 20 pixels wider than the start puts label 3 at 320.
    EXPECT_EQ(again.item(3)->geometry(), QRect(320, 10, 80, 20));
}

TEST_F(AnchorLayout, BrokenOrMissingStoreCentresAndStateNeedsApplyState) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case { const char* ini; bool restored; } cases[] = {
        {"", false},
        {"[MainAdd]\r\n(check)=-32640\r\nLeft=100\r\n", false},  // store broken off
        {"[MainAdd]\r\n(check)=garbage\r\nLeft=100\r\nRight=500\r\nTop=100\r\nBottom=300\r\n", false},
        {"[MainAdd]\r\n(check)=32639\r\nLeft=100\r\nRight=520\r\nTop=120\r\nBottom=350\r\n", true},
    };
    // The marker decides before the edges do: with a garbage marker four complete edges are still
    // refused. A missing State does not stop a restore.
    for (const auto& c : cases) {
        dir().write("ORBISK.INI", c.ini);
        PX_UNIT_ID::AnchorTestDialog dlg(0, false);
        kittest::showAndSettle(&dlg);
        // Moves the dialog off centre first, so that the centre check passes only if the failed
        // restore really moved it. The tolerance of 2 leaves room for rounding.
        dlg.move(3, 3);
        EXPECT_EQ(dlg.RestoreWindowPosition(ini, "MainAdd", false), c.restored) << c.ini;
        if (!c.restored)
            EXPECT_LE((dlg.frameGeometry().center() - screen.center()).manhattanLength(), 2) << c.ini;
        else
            EXPECT_EQ(dlg.geometry(), QRect(100, 120, 420, 230));
    }

    dir().write("ORBISK.INI", "[MainAdd]\r\n(check)=32639\r\nLeft=100\r\nRight=520\r\nTop=120\r\n"
                              "Bottom=350\r\nState=3\r\n");
    PX_UNIT_ID::AnchorTestDialog shown(0, false);
    kittest::showAndSettle(&shown);
    // The restore succeeds either way; the last argument only decides whether the stored state 3,
    // maximized, is applied.
    EXPECT_TRUE(shown.RestoreWindowPosition(ini, "MainAdd", false));
    EXPECT_FALSE(shown.isMaximized());
    EXPECT_TRUE(shown.RestoreWindowPosition(ini, "MainAdd", true));
    EXPECT_TRUE(shown.isMaximized());
}

}}  // namespace
