#include "kittest.h"

#include <algorithm>
#include <cmath>

#include <uikit/percentbar.h>
#include <uikit/piectrl.h>

namespace { namespace PX_UNIT_ID {

const QColor kFace(212, 208, 200), kText(0, 0, 0), kBar(10, 36, 106), kBarText(255, 255, 255);

void fixPalette(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Button, kFace);
    pal.setColor(QPalette::ButtonText, kText);
    pal.setColor(QPalette::Highlight, kBar);
    pal.setColor(QPalette::HighlightedText, kBarText);
    w->setPalette(pal);
}

// Text is drawn smoothed, so its pixels are counted by lightness, not by exact colour.
int countPixels(const QImage& img, const QRect& r, bool (*test)(QRgb)) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += test(img.pixel(x, y));
    return n;
}
bool dark(QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}) < 90; }
bool white(QRgb p) { return std::min({qRed(p), qGreen(p), qBlue(p)}) > 180; }

}}  // namespace

// A 200 x 20 bar: the face inside a 1-pixel border is 198 wide, so 57 % fills
// 198 * 57 / 100 = 112 pixels from x = 1.
TEST(PercentBar, FillsItsShareAndTurnsRedAbove100) {
    struct Case {
        int percent;
        const char* shot;
        int barEnd;  // first x after the bar, 1 for none
    } cases[] = {
        {0, "percent-0", 1},
        {50, nullptr, 100},  // the bar ends in the middle of the text
        {57, "percent-57", 113},
        {100, "percent-100", 199},
        {130, "percent-130", 199},
        {-20, nullptr, 1},
    };
    for (const auto& c : cases) {
        CPercentBar bar;
        PX_UNIT_ID::fixPalette(&bar);
        bar.resize(200, 20);
        bar.SetPercent(c.percent);
        EXPECT_EQ(bar.GetPercent(), c.percent);
        const QImage img = c.shot ? kittest::shot(&bar, c.shot) : bar.grab().toImage();
        // The border is always the face.
        EXPECT_EQ(kittest::rgb(img, 0, 0), kittest::rgb(PX_UNIT_ID::kFace)) << c.percent;
        EXPECT_EQ(kittest::rgb(img, 199, 19), kittest::rgb(PX_UNIT_ID::kFace)) << c.percent;
        const QRect face(1, 1, 198, 18);
        if (c.percent > 100) {
            EXPECT_EQ(kittest::rgb(img, 2, 2), 0xFF0000u);
            EXPECT_EQ(kittest::rgb(img, 198, 18), 0xFF0000u);
            EXPECT_GT(PX_UNIT_ID::countPixels(img, face, PX_UNIT_ID::white), 10) << "white text";
            continue;
        }
        if (c.barEnd > 1) {
            EXPECT_EQ(kittest::rgb(img, 1, 1), kittest::rgb(PX_UNIT_ID::kBar)) << c.percent;
            EXPECT_EQ(kittest::rgb(img, c.barEnd - 1, 18), kittest::rgb(PX_UNIT_ID::kBar)) << c.percent;
        } else {
            EXPECT_EQ(kittest::rgb(img, 1, 1), kittest::rgb(PX_UNIT_ID::kFace)) << c.percent;
        }
        if (c.barEnd < 199) {
            EXPECT_EQ(kittest::rgb(img, c.barEnd, 18), kittest::rgb(PX_UNIT_ID::kFace)) << c.percent;
        }
        // The text takes the bar's text colour over the bar and the plain one beside it.
        const QRect over(1, 1, c.barEnd - 1, 18), beside(c.barEnd, 1, 199 - c.barEnd, 18);
        const int whiteOver = over.isEmpty() ? 0 : PX_UNIT_ID::countPixels(img, over, PX_UNIT_ID::white);
        const int darkBeside = beside.isEmpty() ? 0 : PX_UNIT_ID::countPixels(img, beside, PX_UNIT_ID::dark);
        // The text is about 24 pixels wide around x = 100.
        EXPECT_EQ(whiteOver > 10, c.barEnd > 95) << c.percent;
        EXPECT_EQ(darkBeside > 10, c.barEnd < 105) << c.percent;
    }
}

// A 200 x 120 control: the disc is the 120-pixel square centred horizontally, (40, 0)
// to (160, 120), centre (100, 60). Points 30 pixels from the centre sit well inside
// each slice.
TEST(PieCtrl, ThreeSlicesLeaveTheRestInTheDiscColour) {
    CPieCtrl pie;
    PX_UNIT_ID::fixPalette(&pie);
    pie.resize(200, 120);
    EXPECT_TRUE(pie.AddSlice(QColor(255, 0, 0), 90));
    EXPECT_TRUE(pie.AddSlice(QColor(0, 255, 0), 120));
    EXPECT_TRUE(pie.AddSlice(QColor(255, 255, 0), 60));
    pie.show();
    QApplication::processEvents();
    EXPECT_EQ(pie.DiscRect(), QRect(40, 0, 120, 120));
    const QImage img = kittest::shot(&pie, "pie-three-slices");
    struct { int angle; QRgb colour; } samples[] = {
        {45, 0xFF0000}, {150, 0x00FF00}, {240, 0xFFFF00}, {315, 0x0000FF}, {300, 0x0000FF},
    };
    for (const auto& s : samples) {
        const double rad = s.angle * 3.14159265 / 180.0;
        const int x = 100 + static_cast<int>(std::sin(rad) * 30), y = 60 - static_cast<int>(std::cos(rad) * 30);
        EXPECT_EQ(kittest::rgb(img, x, y), s.colour) << s.angle;
    }
    EXPECT_EQ(kittest::rgb(img, 10, 10), kittest::rgb(PX_UNIT_ID::kFace));
    EXPECT_EQ(kittest::rgb(img, 190, 110), kittest::rgb(PX_UNIT_ID::kFace));

    pie.RemoveAllSlices();
    pie.AddSlice(QColor(255, 0, 255), 360);
    const QImage whole = pie.grab().toImage();
    EXPECT_EQ(kittest::rgb(whole, 100, 60), 0xFF00FFu);
    EXPECT_EQ(kittest::rgb(whole, 60, 60), 0xFF00FFu);
}

TEST(PieCtrl, DiscPlacementAndPoints) {
    CPieCtrl pie;
    pie.resize(100, 200);
    pie.show();
    QApplication::processEvents();
    EXPECT_EQ(pie.DiscRect(), QRect(0, 100, 100, 100));  // taller than wide: at the bottom
    EXPECT_EQ(pie.PointForAngle(0), QPoint(50, 100));
    // cos of the rounded right angle is a hair above 0, and truncation takes the pixel
    // above, as the coordinates were always computed.
    EXPECT_EQ(pie.PointForAngle(90), QPoint(100, 149));
    EXPECT_EQ(pie.PointForAngle(-270), QPoint(100, 149));
    EXPECT_EQ(pie.PointForAngle(450), QPoint(100, 149));
    EXPECT_EQ(pie.PointForAngle(180, true), QPoint(50, 180));
}

// An index below 0, or no slices, answers no slice; past the last gives the last.
TEST(PieCtrl, GetSliceNeverReadsOutsideTheList) {
    CPieCtrl pie;
    QColor colour(1, 2, 3);
    EXPECT_EQ(pie.GetSlice(0, colour), nullptr);
    EXPECT_EQ(colour, QColor(1, 2, 3));
    pie.AddSlice(QColor(255, 0, 0), 10);
    pie.AddSlice(QColor(0, 255, 0), 20);
    EXPECT_EQ(pie.GetSlice(-1, colour), nullptr);
    EXPECT_EQ(colour, QColor(1, 2, 3));
    CPieSlice* s = pie.GetSlice(5, colour);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Size(), 20);
    EXPECT_EQ(colour, QColor(0, 255, 0));
    EXPECT_EQ(pie.GetSlice(0, colour)->Size(), 10);
}
