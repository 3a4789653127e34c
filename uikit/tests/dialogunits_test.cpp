#include "kittest.h"

#include <uikit/dialogunits.h>

#include <QFont>
#include <QLabel>

using uikit::DialogUnits;

// Base units 6 x 13 are those of an 8-point dialog font at 96 dpi; conversion rounds
// halves away from zero, and a rectangle converts both of its edges.
TEST(DialogUnits, ConvertsPositionsAndRectangles) {
    const DialogUnits du(6, 13);
    struct Case { int dlu; int x; int y; } cases[] = {
        {0, 0, 0}, {4, 6, 7}, {8, 12, 13}, {7, 11, 11}, {-3, -5, -5}, {1, 2, 2}, {100, 150, 163},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(du.x(c.dlu), c.x) << c.dlu;
        EXPECT_EQ(du.y(c.dlu), c.y) << c.dlu;
    }
    // 7,6 154 x 33: left 10.5 -> 11, right 161 * 1.5 = 241.5 -> 242; top 9.75 -> 10,
    // bottom 39 * 13 / 8 = 63.375 -> 63.
    EXPECT_EQ(du.rect(7, 6, 154, 33), QRect(11, 10, 231, 53));
    EXPECT_EQ(du.size(169, 77), QSize(254, 125));
}

TEST(DialogUnits, FixedBaseOverridesTheFontAndBadBaseIsOne) {
    QLabel w;
    DialogUnits::setFixedBase(8, 16);
    DialogUnits du = DialogUnits::forWidget(&w);
    EXPECT_EQ(du.baseX(), 8);
    EXPECT_EQ(du.baseY(), 16);
    du.place(&w, 10, 10, 20, 5);
    EXPECT_EQ(w.geometry(), QRect(20, 20, 40, 10));
    DialogUnits::clearFixedBase();

    const DialogUnits fromFont = DialogUnits::forWidget(&w);
    EXPECT_GT(fromFont.baseX(), 1);
    EXPECT_GT(fromFont.baseY(), fromFont.baseX());

    const DialogUnits bad(0, -4);
    EXPECT_EQ(bad.baseX(), 1);
    EXPECT_EQ(bad.baseY(), 1);
}
