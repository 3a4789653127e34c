#include <platform/oledate.h>

#include <gtest/gtest.h>

#include <array>
#include <limits>

using namespace px;

namespace { namespace PX_UNIT_ID {

// Windows reference values for OLE automation dates.
struct Ref {
    double value;
    int y, mo, d, h, mi, s;
} kRefs[] = {
    {0.0, 1899, 12, 30, 0, 0, 0},
    {1.0, 1899, 12, 31, 0, 0, 0},
    {2.5, 1900, 1, 1, 12, 0, 0},
    {-1.0, 1899, 12, 29, 0, 0, 0},
    {-1.25, 1899, 12, 29, 6, 0, 0},   // whole part backwards, fraction forwards
    {-0.5, 1899, 12, 30, 12, 0, 0},
    {36526.0, 2000, 1, 1, 0, 0, 0},
    {2958465.0, 9999, 12, 31, 0, 0, 0},
    {-657434.0, 100, 1, 1, 0, 0, 0},
};

TEST(OleDate, ReferenceValuesBothWays) {
    for (const auto& r : kRefs) {
        auto p = splitOleDate(r.value);
        ASSERT_TRUE(p) << r.value;
        EXPECT_EQ((std::array{p->year, p->month, p->day, p->hour, p->minute, p->second}),
                  (std::array{r.y, r.mo, r.d, r.h, r.mi, r.s}))
            << r.value;
        if (r.value != -0.5) {  // -0.5 and 0.5 are the same moment; forming gives 0.5
            auto v = makeOleDate(r.y, r.mo, r.d, r.h, r.mi, r.s);
            ASSERT_TRUE(v);
            EXPECT_DOUBLE_EQ(*v, r.value);
        }
    }
}

TEST(OleDate, SplitRoundsToNearestSecond) {
    double oneSec = 1.0 / 86400.0;
    auto p = splitOleDate(10.0 + 59.6 * oneSec);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->minute, 1);
    EXPECT_EQ(p->second, 0);
    auto q = splitOleDate(10.0 + 86399.7 * oneSec);  // rounds into the next day
    ASSERT_TRUE(q);
    EXPECT_EQ(q->day, 10);  // day 10 is 1900-01-09; the rounding carries into 1900-01-10
    EXPECT_EQ((std::array{q->month, q->hour, q->minute, q->second}), (std::array{1, 0, 0, 0}));
}

TEST(OleDate, InvalidInputRejected) {
    struct Bad { int y, mo, d, h, mi, s; } bad[] = {
        {2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60}, {99, 12, 31, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0},
    };
    for (const auto& b : bad) EXPECT_FALSE(makeOleDate(b.y, b.mo, b.d, b.h, b.mi, b.s)) << b.y << "-" << b.mo;
    EXPECT_TRUE(makeOleDate(2024, 2, 29));
    EXPECT_TRUE(makeOleDate(2000, 2, 29));
    EXPECT_FALSE(makeOleDate(1900, 2, 29));
    EXPECT_FALSE(splitOleDate(2958466.0));
    EXPECT_FALSE(splitOleDate(-657435.0));
    EXPECT_FALSE(splitOleDate(std::numeric_limits<double>::quiet_NaN()));
    auto inv = OleDateTime::fromParts(2023, 2, 30);
    EXPECT_FALSE(inv.valid());
    EXPECT_EQ(inv.year(), -1);
}

TEST(OleDate, WeekdayAndDayOfYear) {
    auto p = splitOleDate(*makeOleDate(2026, 12, 12));  // a Saturday
    ASSERT_TRUE(p);
    EXPECT_EQ(p->dayOfWeek, 7);
    EXPECT_EQ(p->dayOfYear, 346);
    EXPECT_EQ(splitOleDate(1.0)->dayOfWeek, 1);  // 1899-12-31, a Sunday
}

}}  // namespace
