#include "kittest.h"

#include <platform/paths.h>
#include <testenv.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/dynamicdialog.h>
#include <uikit/sizeiconctrl.h>

#include <QLabel>
#include <QPushButton>

#include <cstdio>
#include <memory>

namespace { namespace PX_UNIT_ID {

SBYTES bytes(int l, int t, int r, int b) {
    SBYTES s;
    s.left = static_cast<signed char>(l);
    s.top = static_cast<signed char>(t);
    s.right = static_cast<signed char>(r);
    s.bottom = static_cast<signed char>(b);
    return s;
}

// A template of 200 x 100 dialog units with base units 8 x 16: 400 x 200 pixels, every
// dialog unit two pixels.
struct Ctl {
    int id;
    int x, y, cx, cy;  // dialog units
    SBYTES anchors;
};
const Ctl kControls[] = {
    {1001, 5, 5, 40, 10, bytes(0, 0, 0, 0)},           // stays put
    {1002, 5, 20, 100, 10, bytes(0, 0, 100, 0)},       // stretches right
    {1003, 150, 5, 40, 10, bytes(100, 0, 100, 0)},     // moves right
    {1004, 80, 40, 40, 10, bytes(50, 50, 50, 50)},     // stays centred
    {1005, 150, 80, 40, 14, bytes(100, 100, 100, 100)},  // follows the corner
    {1006, 5, 40, 60, 30, bytes(0, 0, 100, 100)},      // stretches both ways
    {1007, 100, 60, 20, 10, bytes(100, 0, 0, 0)},      // loses width as the dialog grows
    {1008, 5, 60, 20, 10, bytes(33, 0, 67, 0)},        // shares that do not divide evenly
};

class TestDialog : public cdxCDynamicDialog {
public:
    TestDialog(unsigned freedom, unsigned flags, const std::string& ini)
        : cdxCDynamicDialog(110, nullptr, freedom, flags) {
        const auto du = uikit::DialogUnits::forWidget(this);
        du.setClientSize(this, 200, 100);
        for (const Ctl& c : kControls) {
            auto* w = new QLabel(QString::number(c.id), this);
            w->setFrameStyle(QFrame::Box);
            uikit::setControlId(w, c.id);
            du.place(w, c.x, c.y, c.cx, c.cy);
        }
        SetIniFile(ini);
        SetSection("Test");
    }
    bool OnInitDialog() override {
        cdxCDynamicDialog::OnInitDialog();
        for (const Ctl& c : kControls) AddSzControl(item(c.id), c.anchors);
        return true;
    }
    QWidget* item(int id) const { return uikit::dialogItem(this, id); }
};

class DynamicLayout : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        uikit::DialogUnits::setFixedBase(8, 16);
        ini = dir().file("ORBISK.INI");
    }
    void TearDown() override {
        uikit::DialogUnits::clearFixedBase();
        TempFolderTest::TearDown();
    }
    std::string ini;
};


// Each control's rectangle after the dialog was resized from 400 x 200 to the given size.
TEST_F(DynamicLayout, ControlsFollowTheirPercentages) {
    struct Case {
        QSize size;
        QRect expected[8];
    } cases[] = {
        {{400, 200},
         {{10, 10, 80, 20}, {10, 40, 200, 20}, {300, 10, 80, 20}, {160, 80, 80, 20},
          {300, 160, 80, 28}, {10, 80, 120, 60}, {200, 120, 40, 20}, {10, 120, 40, 20}}},
        // 30 wider: a moving control moves 30, a stretching one grows 30, a centred one 15.
        {{430, 200},
         {{10, 10, 80, 20}, {10, 40, 230, 20}, {330, 10, 80, 20}, {175, 80, 80, 20},
          {330, 160, 80, 28}, {10, 80, 150, 60}, {230, 120, 10, 20}, {19, 120, 51, 20}}},
        // 50 wider and 60 higher: control 1007 would have no width left and goes out of
        // sight; 50 * 33 / 100 truncates to 16 and 50 * 67 / 100 to 33.
        {{450, 260},
         {{10, 10, 80, 20}, {10, 40, 250, 20}, {350, 10, 80, 20}, {185, 110, 80, 20},
          {350, 220, 80, 28}, {10, 80, 170, 120}, {-10, 120, 0, 20}, {26, 120, 57, 20}}},
        // Smaller than the template is refused: everything is back where it started.
        {{300, 100},
         {{10, 10, 80, 20}, {10, 40, 200, 20}, {300, 10, 80, 20}, {160, 80, 80, 20},
          {300, 160, 80, 28}, {10, 80, 120, 60}, {200, 120, 40, 20}, {10, 120, 40, 20}}},
    };
    PX_UNIT_ID::TestDialog dlg(cdxCDynamicWnd::fdAll, cdxCDynamicWnd::flSizeIcon, ini);
    kittest::showAndSettle(&dlg);
    ASSERT_EQ(dlg.size(), QSize(400, 200));
    auto* grip = dlg.GetSizeIcon();
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(uikit::dialogItem(&dlg, 59936), grip);
    const QSize g = cdxCSizeIconCtrl::ImageSize();

    for (const auto& c : cases) {
        dlg.resize(c.size);
        QApplication::processEvents();
        const QSize now = c.size.expandedTo(QSize(400, 200));
        EXPECT_EQ(dlg.size(), now);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(dlg.item(PX_UNIT_ID::kControls[i].id)->geometry(), c.expected[i])
                << "control " << PX_UNIT_ID::kControls[i].id << " at " << c.size.width() << "x" << c.size.height();
        // The grip keeps its size and sits in the bottom-right corner.
        EXPECT_EQ(grip->geometry(), QRect(QPoint(now.width() - g.width(), now.height() - g.height()), g));
        if (c.size == QSize(450, 260)) kittest::shot(&dlg, "dynamic-dialog-grown");
    }
    kittest::shot(&dlg, "dynamic-dialog");
}

TEST_F(DynamicLayout, FreedomLimitsTheDirections) {
    PX_UNIT_ID::TestDialog dlg(cdxCDynamicWnd::fdHoriz, 0, ini);
    kittest::showAndSettle(&dlg);
    EXPECT_EQ(dlg.GetSizeIcon(), nullptr);
    dlg.resize(500, 300);
    QApplication::processEvents();
    EXPECT_EQ(dlg.size(), QSize(500, 200));
    EXPECT_EQ(dlg.item(1005)->geometry(), QRect(400, 160, 80, 28));
}

TEST_F(DynamicLayout, MinimisedWindowIsNotLaidOutAndDestroyedChildLeaves) {
    PX_UNIT_ID::TestDialog dlg(cdxCDynamicWnd::fdAll, 0, ini);
    kittest::showAndSettle(&dlg);
    EXPECT_EQ(dlg.GetControlCount(), 8);
    dlg.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(dlg.CreateLayoutInfo(), nullptr);
    dlg.HandleSize(cdxCDynamicWnd::SizeMinimized, 500, 300);
    dlg.Layout();
    EXPECT_EQ(dlg.item(1003)->geometry(), QRect(300, 10, 80, 20));

    delete dlg.item(1003);
    EXPECT_EQ(dlg.GetControlCount(), 7);
    cdxCDynamicWnd::Position pos;
    EXPECT_FALSE(dlg.GetControlPosition(dlg.item(1003), pos));
}

TEST_F(DynamicLayout, RegistrationRejectsWhatIsNoControlOfTheWindow) {
    PX_UNIT_ID::TestDialog dlg(cdxCDynamicWnd::fdAll, 0, ini);
    QLabel stranger;
    // Not attached yet.
    EXPECT_FALSE(dlg.AddSzControl(dlg.item(1001), PX_UNIT_ID::bytes(0, 0, 100, 0)));
    kittest::showAndSettle(&dlg);
    EXPECT_FALSE(dlg.AddSzControl(nullptr, PX_UNIT_ID::bytes(0, 0, 100, 0)));
    EXPECT_FALSE(dlg.AddSzControl(&stranger, PX_UNIT_ID::bytes(0, 0, 100, 0)));
    EXPECT_FALSE(dlg.RemSzControl(&stranger, true));
    EXPECT_FALSE(dlg.UpdateControlPosition(nullptr));
    // A registered control can be put back where it was registered.
    dlg.resize(460, 200);
    QApplication::processEvents();
    EXPECT_EQ(dlg.item(1003)->x(), 360);
    EXPECT_TRUE(dlg.RemSzControl(dlg.item(1003), true));
    EXPECT_EQ(dlg.item(1003)->geometry(), QRect(300, 10, 80, 20));
}

class MapDialog : public TestDialog {
public:
    using TestDialog::TestDialog;
    // The map alone places the controls: TestDialog's own registration is skipped.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    bool OnInitDialog() override { return cdxCDynamicDialog::OnInitDialog(); }
    const MapEntry* GetDynamicMap() const override {
        static const MapEntry map[] = {
            {1, 1002, {0, 0, 100, 0}},   // percentages
            {2, 1003, {2, 0, 0, 0}},     // modes: move horizontally
            {1, 4711, {100, 100, 100, 100}},  // no such control: skipped
            {2, 1004, {3, 3, 0, 0}},     // modes: keep centred
            {2, 0, {1, 1, 0, 0}},        // every other control stretches both ways
            {0, 0, {0, 0, 0, 0}},
        };
        return map;
    }
};

TEST_F(DynamicLayout, DynamicMapRegistersByIdAndByModes) {
    PX_UNIT_ID::MapDialog dlg(cdxCDynamicWnd::fdAll, 0, ini);
    kittest::showAndSettle(&dlg);
    EXPECT_EQ(dlg.GetControlCount(), 8);
    dlg.resize(440, 240);
    QApplication::processEvents();
    EXPECT_EQ(dlg.item(1002)->geometry(), QRect(10, 40, 240, 20));
    EXPECT_EQ(dlg.item(1003)->geometry(), QRect(340, 10, 80, 20));
    EXPECT_EQ(dlg.item(1004)->geometry(), QRect(180, 100, 80, 20));
    EXPECT_EQ(dlg.item(1001)->geometry(), QRect(10, 10, 120, 60));
}

TEST_F(DynamicLayout, EachOpeningStartsFromTheTemplateAndStoresOnce) {
    PX_UNIT_ID::TestDialog dlg(cdxCDynamicWnd::fdAll, cdxCDynamicWnd::flSizeIcon, ini);
    kittest::showAndSettle(&dlg);
    dlg.resize(500, 260);
    QApplication::processEvents();
    dlg.done(QDialog::Accepted);
    EXPECT_FALSE(dlg.IsWindow());
    EXPECT_EQ(dlg.GetControlCount(), 0);
    EXPECT_EQ(uikit::dialogItem(&dlg, 59936), nullptr);
    EXPECT_EQ(dlg.item(1003)->geometry(), QRect(300, 10, 80, 20));
    ASSERT_NE(px::paths::readFile(ini), std::nullopt);

    // The next opening has the template as its minimum and restores the stored size.
    kittest::showAndSettle(&dlg);
    EXPECT_EQ(dlg.minimumSize(), QSize(400, 200));
    EXPECT_EQ(dlg.size(), QSize(500, 260));
    EXPECT_EQ(dlg.item(1003)->geometry(), QRect(400, 10, 80, 20));
    dlg.done(QDialog::Rejected);

    // Detaching again stores nothing.
    std::remove(ini.c_str());
    dlg.DestroyWindow();
    EXPECT_EQ(px::paths::readFile(ini), std::nullopt);
}

// Dragging the right or bottom edge paints only the newly exposed strip; 120 ms after
// the last step the window paints whole again.
TEST_F(DynamicLayout, AntiFlickerSwitchesWhileTheRightEdgeMoves) {
    PX_UNIT_ID::TestDialog dlg(cdxCDynamicWnd::fdAll, cdxCDynamicWnd::flAntiFlicker, ini);
    kittest::showAndSettle(&dlg);
    EXPECT_EQ(dlg.GetAntiFlickerTimerId(), cdxCDynamicWnd::kAntiFlickerTimerId);
    QTest::qWait(cdxCDynamicWnd::kAntiFlickerDelayMs + 100);
    ASSERT_FALSE(dlg.IsClassStyleChanged());

    dlg.resize(450, 220);
    EXPECT_TRUE(dlg.IsClassStyleChanged());
    EXPECT_TRUE(dlg.testAttribute(Qt::WA_StaticContents));
    QTest::qWait(cdxCDynamicWnd::kAntiFlickerDelayMs + 100);
    EXPECT_FALSE(dlg.IsClassStyleChanged());
    EXPECT_FALSE(dlg.testAttribute(Qt::WA_StaticContents));

    dlg.HandleSizing(cdxCDynamicWnd::EdgeLeft);
    EXPECT_TRUE(dlg.IsClassStyleChanged());
    EXPECT_FALSE(dlg.testAttribute(Qt::WA_StaticContents));
    dlg.HandleTimer(cdxCDynamicWnd::kAntiFlickerTimerId);
    EXPECT_FALSE(dlg.IsClassStyleChanged());

    // Without the flag nothing switches.
    PX_UNIT_ID::TestDialog plain(cdxCDynamicWnd::fdAll, 0, ini);
    kittest::showAndSettle(&plain);
    plain.HandleSizing(cdxCDynamicWnd::EdgeRight);
    EXPECT_FALSE(plain.IsClassStyleChanged());
}

TEST_F(DynamicLayout, GripDisappearsWhileMaximised) {
    PX_UNIT_ID::TestDialog dlg(cdxCDynamicWnd::fdAll, cdxCDynamicWnd::flSizeIcon, ini);
    kittest::showAndSettle(&dlg);
    cdxCSizeIconCtrl* grip = dlg.GetSizeIcon();
    ASSERT_NE(grip, nullptr);
    EXPECT_FALSE(grip->IsSuppressed());
    EXPECT_EQ(grip->cursor().shape(), Qt::SizeFDiagCursor);
    const QImage shown = grip->grab().toImage();

    dlg.showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(dlg.isMaximized());
    EXPECT_TRUE(grip->IsSuppressed());
    EXPECT_NE(grip->cursor().shape(), Qt::SizeFDiagCursor);
    // Still in the corner, at its own size, drawing nothing.
    EXPECT_EQ(grip->size(), cdxCSizeIconCtrl::ImageSize());
    EXPECT_EQ(grip->geometry().bottomRight(), QPoint(dlg.width() - 1, dlg.height() - 1));
    const QImage hidden = dlg.grab(grip->geometry()).toImage();
    const QRgb back = hidden.pixel(0, 0);
    for (int y = 0; y < hidden.height(); ++y)
        for (int x = 0; x < hidden.width(); ++x) ASSERT_EQ(hidden.pixel(x, y), back) << x << "," << y;
    EXPECT_NE(shown, hidden);

    dlg.showNormal();
    QApplication::processEvents();
    EXPECT_FALSE(grip->IsSuppressed());
}

}}  // namespace
