/*
 * Checks CHoverButton by painting it and reading the colour of its pixels. The fixture writes four
 * one-colour pictures into a temporary folder and opens it as a ResourceFolder, so the colour on
 * the button tells which picture it chose. The tests load pictures by number, send the button
 * events or change its state, and then compare its colour, flags, size or click count.
 */
#include "kittest.h"

#include <platform/paths.h>
#include <testenv.h>
#include <uikit/hoverbutton.h>
#include <uikit/resources.h>

#include <QDialog>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWindow>

#include <memory>

namespace { namespace PX_UNIT_ID {

const QRgb kNormal = qRgb(200, 0, 0), kSelected = qRgb(0, 160, 0), kFocus = qRgb(0, 0, 220),
           kDisabled = qRgb(90, 90, 90);

class HoverButton : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ASSERT_TRUE(px::paths::makeDirs(dir().file("pics")));
        const std::pair<int, QRgb> pics[] = {{101, kNormal}, {102, kSelected}, {103, kFocus}, {104, kDisabled}};
        for (const auto& [id, colour] : pics) {
            QImage img(60, 24, QImage::Format_RGB32);
            img.fill(colour);
            ASSERT_TRUE(img.save(QString::fromStdString(dir().file("pics/" + std::to_string(id) + ".png"))));
        }
        folder = std::make_unique<uikit::ResourceFolder>(dir().file("pics"));
        dlg.resize(200, 100);
        // The dialog is the Qt parent and deletes the button, so a plain pointer is enough here.
        button = new CHoverButton(&dlg);
        button->move(20, 20);
    }
    void TearDown() override {
        // Let go before the base class tears down, because the folder object was opened on a
        // directory under the temporary one.
        folder.reset();
        TempFolderTest::TearDown();
    }
    // grab() paints the button anew, so this is the colour of its present state. One pixel is
    // enough while the pictures are flat.
    QRgb face() { return kittest::rgb(button->grab().toImage(), 3, 3); }
    void moveOver() {
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), button->mapToGlobal(QPointF(10, 10)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &move);
    }

    std::unique_ptr<uikit::ResourceFolder> folder;
    QDialog dlg;
    CHoverButton* button = nullptr;
};


TEST_F(HoverButton, LoadsItsPicturesAndSizesToThem) {
    EXPECT_TRUE(button->LoadBitmaps(101, 102, 103, 104));
    EXPECT_EQ(button->size(), QSize(60, 24));
    // A missing extra picture is reported, the rest stays usable.
    EXPECT_FALSE(button->LoadBitmaps(101, 109, 0, 0));
    EXPECT_EQ(button->size(), QSize(60, 24));
    CHoverButton other;
    EXPECT_FALSE(other.LoadBitmaps(999));
    EXPECT_FALSE(other.LoadBitmaps(0));
}

// Move starts the wait, the hover picture comes after it; pressed beats hovered; leaving
// ends both.
TEST_F(HoverButton, HoverPressedAndLeave) {
    ASSERT_TRUE(button->LoadBitmaps(101, 102, 103, 104));
    // Without the focus, the kFocus colour expected further down can only be owed to hovering.
    button->setFocusPolicy(Qt::NoFocus);
    kittest::showAndSettle(&dlg);
    EXPECT_EQ(face(), PX_UNIT_ID::kNormal & 0xFFFFFF);

    moveOver();
    EXPECT_TRUE(button->IsTracking());
    EXPECT_FALSE(button->IsHovering());
    // Five times the wait leaves room for a late timer, and qWait keeps events running meanwhile.
    QTest::qWait(CHoverButton::kHoverTimeMs * 5);
    EXPECT_TRUE(button->IsHovering());
    EXPECT_EQ(face(), PX_UNIT_ID::kFocus & 0xFFFFFF);

    // setDown changes the state without emitting a click, and the hover is still on.
    button->setDown(true);
    EXPECT_EQ(face(), PX_UNIT_ID::kSelected & 0xFFFFFF);
    button->setDown(false);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->IsHovering());
    EXPECT_FALSE(button->IsTracking());
    EXPECT_EQ(face(), PX_UNIT_ID::kNormal & 0xFFFFFF);

    button->setEnabled(false);
    EXPECT_EQ(face(), PX_UNIT_ID::kDisabled & 0xFFFFFF);
}

TEST_F(HoverButton, CaptionIsDrawnOverThePicture) {
    ASSERT_TRUE(button->LoadBitmaps(101));
    kittest::showAndSettle(&dlg);
    // Counts the pixels that differ from picture 101. Zero before the caption is set shows that
    // later differences come from the text.
    auto countOther = [&] {
        const QImage img = button->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += kittest::rgb(img, x, y) != (PX_UNIT_ID::kNormal & 0xFFFFFF);
        return n;
    };
    EXPECT_EQ(countOther(), 0);
    button->setText(QStringLiteral("&Send"));
    EXPECT_GT(countOther(), 20);
    kittest::shot(button, "hover-button-caption");
}

// The second press of a double click counts as a click of its own: two in all.
TEST_F(HoverButton, DoubleClickMakesTwoClicks) {
    ASSERT_TRUE(button->LoadBitmaps(101));
    kittest::showAndSettle(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    // Sent to the window, so Qt has to find the button: it starts at (20, 20), which puts (30, 30)
    // at (10, 10) inside it.
    QTest::mouseDClick(dlg.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QApplication::processEvents();
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(HoverButton, ToolTipFromWindows1252Text) {
    // The single byte 0xE9 is not valid UTF-8, so reading the text that way would not give the
    // expected letter.
    button->SetToolTip("Caf\xe9");
    EXPECT_EQ(button->toolTip(), QStringLiteral("Caf\u00e9"));
}

}}  // namespace
