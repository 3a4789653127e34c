/*
 * Checks the conversion between OLE automation date numbers and calendar parts in both directions.
 * A table of fixed values ties down the calendar, and further tests cover rounding, rejected
 * input, weekdays and days of the year. referenceSplit then serves as the yardstick for
 * splitOleDate: both get the same numbers, and they must agree on whether there is a result as
 * well as on its parts. That comparison runs over chosen edges, each day of the range and a
 * repeatable pseudo-random spread.
 */
#include <platform/oledate.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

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
    // 59.6 seconds round to 60, which must come out as minute 1, second 0 and not as second 60.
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
    // 2000 is a leap year because 400 divides it; 1900 is not, although 4 divides it.
    EXPECT_TRUE(makeOleDate(2000, 2, 29));
    EXPECT_FALSE(makeOleDate(1900, 2, 29));
    // The nearest whole numbers outside the range: one day after 9999-12-31 and one day before
    // 0100-01-01.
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

// The split as it was first written, in floating point and with a second calendar
// conversion: the integer split must answer exactly the same for every value.
std::optional<DateParts> referenceSplit(double d) {
    if (!std::isfinite(d) || d <= kOleBelowMin || d >= kOleAboveMax) return std::nullopt;
    // Cutting towards zero keeps the day and the time apart for negative values: -1.25 gives day
    // -1 and fraction 0.25, which is 06:00 on 1899-12-29. Using floor for them would give day -2.
    double whole = d >= 0 ? std::floor(d) : std::ceil(d);
    double frac = std::fabs(d - whole);
    long long days = static_cast<long long>(whole);
    long long secs = std::llround(frac * 86400.0);
    // A fraction within half a second of midnight rounds to 86400, so it becomes 00:00:00 of the
    // following day. The day goes up for negative values too, because their time also runs
    // forwards.
    if (secs >= 86400) {
        secs -= 86400;
        ++days;
    }
    DateParts p;
    // 25569 is the OLE number of 1970-01-01, the day from which civilFromDays counts.
    civilFromDays(days - 25569, p.year, p.month, p.day);
    // The carry can leave the range after the first check has passed: 2958465.999995 is about
    // 86399.57 seconds into 9999-12-31, rounds to midnight and would land in year 10000.
    if (p.year > 9999) return std::nullopt;
    p.hour = static_cast<int>(secs / 3600);
    p.minute = static_cast<int>(secs / 60 % 60);
    p.second = static_cast<int>(secs % 60);
    // Sunday is 1 and Saturday 7. Day 1 gives (1 + 13) % 7 = 0, so 1, a Sunday. The added 7 keeps
    // the sum from going negative, since % leaves a negative remainder for days before 1899-12-30.
    p.dayOfWeek = static_cast<int>(((days % 7) + 7 + 6) % 7) + 1;
    p.dayOfYear = static_cast<int>(days - 25569 - daysFromCivil(p.year, 1, 1)) + 1;
    return p;
}

TEST(OleDate, SplitAnswersAsTheReferenceSplit) {
    const double sec = 1.0 / 86400.0;
    const double half = 0.5 / 86400.0;
    const std::vector<double> edges = {
        0.0, -0.0, 1.0, -1.0, 0.5, -0.5, -1.25, -1.75, -0.999999, 0.999999,   // around 1899-12-30
        -1.0 + half, -1.0 - half, half, -half, half - 1e-12, half + 1e-12,    // halves of a second
        1.0 - half, 1.0 - half / 2, -2.0 + half, -2.0 + half / 2,            // rounding into the next day
        -2.0 + 1e-9, -1.0 - 1e-9, 86399.5 * sec, 59.5 * sec, 3599.5 * sec,   // next minute, next hour
        10.0 + 86399.7 * sec, -10.0 - 86399.7 * sec, -10.0 - 86399.4 * sec,
        59.0, 60.0, 61.0, -59.0, -60.0, 1520.0, -1520.0,                     // 1900-02-28/03-01, 1895
        36585.0, 36584.0, 36586.0, 38776.0, 45351.0, 47908.0,                // 2000-02-29 and leap days
        -693.0, -694.0, -36465.0, -36524.0, -109572.0, -109573.0,            // 1800, 1700 and so on
        -657434.0, -657434.5, -657434.999999, -657434.99999999, -657435.0 + 1e-9,  // 100-01-01
        -657435.0, -657435.5, -657436.0,                                     // below the range
        2958465.0, 2958465.5, 2958465.99998, 2958465.999994, 2958465.999995, 2958465.99999999,  // 9999-12-31
        2958466.0, 2958467.0, 1e300, -1e300,                                 // above the range
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(), std::nextafter(0.5, 0.0) * sec,
        std::nextafter(1.0, 0.0), std::nextafter(-1.0, 0.0), std::nextafter(-1.0, -2.0),
    };
    for (double d : edges) {
        const auto got = splitOleDate(d);
        const auto want = referenceSplit(d);
        ASSERT_EQ(got.has_value(), want.has_value()) << d;
        if (want) {
            EXPECT_EQ(*got, *want) << d;
        }
    }
    // Every day of the range, at noon.
    for (double day = -657434.0; day <= 2958465.0; day += 1.0) {
        // Noon lies half a day further from zero on the negative side: -1.5 is noon on 1899-12-29,
        // while -1 + 0.5 would be noon on 1899-12-30.
        const double d = day < 0 ? day - 0.5 : day + 0.5;
        const auto got = splitOleDate(d);
        const auto want = referenceSplit(d);
        ASSERT_TRUE(got && want) << d;
        ASSERT_EQ(*got, *want) << d;
    }
    // A spread over the whole range, whole days and every kind of fraction.
    std::uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 300000; ++i) {
        // The starting value is fixed, so each run tests the same numbers and a failure can be
        // repeated. It must not be zero, because these shifts would then yield zero for ever.
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const double unit = static_cast<double>(x >> 11) / 9007199254740992.0;  // [0, 1)
        double d = kOleBelowMin + unit * (kOleAboveMax - kOleBelowMin);
        if (i % 3 == 0) d = std::trunc(d);                                      // midnight
        // The time is added away from zero so that it runs forwards on either side. A unit of 0.5
        // gives 500000 tenths, or 13:53:20. Units above 0.864 give more than a day and move the
        // date on as well.
        if (i % 3 == 1) d = std::trunc(d) + (d < 0 ? -1 : 1) * std::round(unit * 1e6) * sec / 10.0;  // tenths
        const auto got = splitOleDate(d);
        const auto want = referenceSplit(d);
        // Near the upper end the added time can push d out of the range, so an empty result is
        // allowed here as long as both splits give it.
        ASSERT_EQ(got.has_value(), want.has_value()) << d;
        if (want) {
            ASSERT_EQ(*got, *want) << d;
        }
    }
}

}}  // namespace
