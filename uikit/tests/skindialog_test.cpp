/*
 * Checks how CSkinDialog paints a background picture tiled, stretched or centred, and what it does
 * to the controls lying on it. The pictures are drawn in code, so the colour due at a point can be
 * worked out, and they reach the dialog as a bitmap file or by number from a ResourceFolder. Each
 * test sets the background before showing the dialog, then compares pixels of a grab with the
 * picture or with the window colour the fixture sets.
 */
#include "kittest.h"

#include <testenv.h>
#include <uikit/dib.h>
#include <uikit/resources.h>
#include <uikit/skindialog.h>

#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>

namespace { namespace PX_UNIT_ID {

// A picture whose colour tells where in it a pixel lies: red grows to the right in
// steps of 50 pixels, green downward.
QImage pattern(int w, int h) {
    // Integer division makes the steps: x = 49 gives red 40, x = 50 gives 80. Sides up to 300
    // pixels stay within a byte (40 + 5 * 40 = 240); beyond that the colours would wrap.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(40 + (x / 50) * 40, 40 + (y / 50) * 40, 200));
    return img;
}

// Returns the bytes of a bitmap file as CDib writes them. It uses EXPECT because gtest's ASSERT
// macros need a function returning void.
std::string bmpOf(const QImage& img) {
    CDib dib;
    EXPECT_TRUE(dib.CreateFromBitmap(img));
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(dib.Write(buf));
    return out.toStdString();
}

class SkinDialog : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        QPalette pal;
        pal.setColor(QPalette::Window, QColor(10, 20, 30));
        // The palette belongs to the whole application, so TearDown has to reset it. No test
        // picture contains this colour, so finding it means no skin was painted there.
        QApplication::setPalette(pal);
    }
    void TearDown() override {
        QApplication::setPalette(QPalette());
        TempFolderTest::TearDown();
    }
};


// A 200 x 150 skin tiles the 634 x 418 area from the top-left corner: whole tiles and
// cut ones at the right and bottom edges. The client area is kept 418 pixels high.
TEST_F(SkinDialog, TilesTheSkinAndKeepsTheHeight) {
    const QImage skin = PX_UNIT_ID::pattern(200, 150);
    CSkinDialog dlg;
    // Not 418 on purpose: the height checked below must come from the dialog.
    dlg.resize(634, 300);
    ASSERT_TRUE(dlg.SetBackgroundBitmap(dir().write("skin.bmp", PX_UNIT_ID::bmpOf(skin))));
    kittest::showAndSettle(&dlg);
    EXPECT_EQ(dlg.size(), QSize(634, 418));
    const QImage shot = kittest::shot(&dlg, "skin-tiled");
    // These cover tile corners, inner tiles and cut ones. For example, (633, 417) must match skin
    // pixel (33, 117).
    const QPoint points[] = {{0, 0}, {199, 149}, {200, 0}, {260, 170}, {633, 417}, {450, 320}, {601, 10}};
    for (const QPoint& p : points)
        EXPECT_EQ(kittest::rgb(shot, p.x(), p.y()), kittest::rgb(skin, p.x() % 200, p.y() % 150))
            << p.x() << "," << p.y();

    dlg.resize(700, 500);
    QApplication::processEvents();
    EXPECT_EQ(dlg.size(), QSize(700, 418));
}

TEST_F(SkinDialog, StretchAndCentreModesFromModulePictures) {
    QImage small(100, 60, QImage::Format_RGB32);
    small.fill(qRgb(0, 200, 0));
    // One red pixel in the last corner shows where the picture's bottom-right end lands.
    small.setPixel(99, 59, qRgb(250, 0, 0));
    // save() creates no directories, so .keep is written first; its path then becomes that of
    // picture 300.
    ASSERT_TRUE(small.save(QString::fromStdString(dir().write("pics/.keep", "")).replace(".keep", "300.png")));
    uikit::ResourceFolder folder(dir().file("pics"));

    CSkinDialog stretched;
    stretched.resize(634, 418);
    ASSERT_TRUE(stretched.SetBackgroundBitmap(300u, CSkinDialog::Stretch));
    kittest::showAndSettle(&stretched);
    QImage shot = kittest::shot(&stretched, "skin-stretched");
    EXPECT_EQ(kittest::rgb(shot, 10, 10), qRgb(0, 200, 0) & 0xFFFFFF);
    EXPECT_EQ(kittest::rgb(shot, 633, 417), qRgb(250, 0, 0) & 0xFFFFFF);

    CSkinDialog centred;
    centred.resize(634, 418);
    ASSERT_TRUE(centred.SetBackgroundBitmap(300u, CSkinDialog::Center));
    kittest::showAndSettle(&centred);
    shot = kittest::shot(&centred, "skin-centred");
    // (634 - 100) / 2 = 267, (418 - 60) / 2 = 179.
    EXPECT_EQ(kittest::rgb(shot, 267, 179), qRgb(0, 200, 0) & 0xFFFFFF);
    // The red corner: 267 + 99 = 366 and 179 + 59 = 238. The next check is one pixel left of the
    // picture.
    EXPECT_EQ(kittest::rgb(shot, 366, 238), qRgb(250, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(kittest::rgb(shot, 266, 179), qRgb(10, 20, 30) & 0xFFFFFFu);
    EXPECT_EQ(kittest::rgb(shot, 5, 5), qRgb(10, 20, 30) & 0xFFFFFFu);

    // A picture that does not exist leaves the dialog unskinned: its own background.
    CSkinDialog plain;
    plain.resize(300, 200);
    EXPECT_FALSE(plain.SetBackgroundBitmap(301u, CSkinDialog::Tile));
    kittest::showAndSettle(&plain);
    EXPECT_EQ(plain.size(), QSize(300, 200));
    EXPECT_EQ(kittest::rgb(kittest::shot(&plain, "skin-none"), 50, 50), qRgb(10, 20, 30) & 0xFFFFFFu);
}

// Labels and check boxes show the skin through; a track bar keeps its own background.
TEST_F(SkinDialog, ControlsShowTheSkinExceptTrackBars) {
    const QImage skin = PX_UNIT_ID::pattern(200, 150);
    CSkinDialog dlg;
    dlg.resize(634, 418);
    auto* label = new QLabel(QStringLiteral("Label"), &dlg);
    // A label does not fill its background by default, so switching it on lets the check below
    // show that the dialog cleared it.
    label->setAutoFillBackground(true);
    label->setGeometry(20, 20, 120, 30);
    auto* check = new QCheckBox(QStringLiteral("Check"), &dlg);
    check->setGeometry(20, 60, 120, 30);
    auto* slider = new QSlider(Qt::Horizontal, &dlg);
    slider->setGeometry(20, 100, 160, 30);
    ASSERT_TRUE(dlg.SetBackgroundBitmap(dir().write("skin.bmp", PX_UNIT_ID::bmpOf(skin))));
    kittest::showAndSettle(&dlg);
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_FALSE(check->autoFillBackground());
    EXPECT_TRUE(slider->autoFillBackground());
    const QImage shot = kittest::shot(&dlg, "skin-controls");
    // Near the label's right end, clear of its left-aligned text, and within the first tile, so
    // skin coordinates equal dialog coordinates.
    EXPECT_EQ(kittest::rgb(shot, 138, 22), kittest::rgb(skin, 138, 22));
    EXPECT_EQ(kittest::rgb(shot, 178, 102), qRgb(10, 20, 30) & 0xFFFFFFu);
}

}}  // namespace
