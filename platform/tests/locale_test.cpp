#include <platform/locale.h>

#include <gtest/gtest.h>

namespace {

struct DateCase {
    const char* text;
    px::DateOrder order;
    bool ok;
    int year, month, day;
};

TEST(ParseShortDate, ReadsTheLocaleOrderAndRefusesWhatIsNoDate) {
    using O = px::DateOrder;
    const DateCase cases[] = {
        {"07/04/1976", O::MonthDayYear, true, 1976, 7, 4},
        {"07/04/1976", O::DayMonthYear, true, 1976, 4, 7},
        {"24.12/2000", O::DayMonthYear, true, 2000, 12, 24},   // separators mixed
        {"1976-07-04", O::YearMonthDay, true, 1976, 7, 4},
        {" 2 / 29 / 2000 ", O::MonthDayYear, true, 2000, 2, 29},
        {"2/29/2001", O::MonthDayYear, false, 0, 0, 0},         // no such day that year
        {"12/25/2000", O::DayMonthYear, false, 0, 0, 0},        // month 25
        {"7/4/29", O::MonthDayYear, true, 2029, 7, 4},          // two-digit years
        {"7/4/30", O::MonthDayYear, true, 1930, 7, 4},
        {"1/1/100", O::MonthDayYear, true, 100, 1, 1},
        {"12/31/9999", O::MonthDayYear, true, 9999, 12, 31},
        {"12/31/099", O::MonthDayYear, false, 0, 0, 0},         // three digits: year 99
        {"1/1/10000", O::MonthDayYear, false, 0, 0, 0},
        {"7/4", O::MonthDayYear, false, 0, 0, 0},
        {"7/4/1976/2000", O::MonthDayYear, false, 0, 0, 0},
        {"7//4/1976", O::MonthDayYear, false, 0, 0, 0},
        {"/7/4/1976", O::MonthDayYear, false, 0, 0, 0},
        {"7 4 1976", O::MonthDayYear, false, 0, 0, 0},
        {"Jul/4/1976", O::MonthDayYear, false, 0, 0, 0},
        {"", O::MonthDayYear, false, 0, 0, 0},
        {"0/4/1976", O::MonthDayYear, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        int y = 0, m = 0, d = 0;
        EXPECT_EQ(px::parseShortDate(c.text, c.order, &y, &m, &d), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(y, c.year) << c.text;
            EXPECT_EQ(m, c.month) << c.text;
            EXPECT_EQ(d, c.day) << c.text;
        }
    }
}

TEST(CurrentLocale, AFixedLocaleKeepsItsShortDatePattern) {
    px::LocaleInfo info;
    info.order = px::DateOrder::DayMonthYear;
    info.dateSeparator = ".";
    info.shortDate = "dd.MM.yyyy";
    px::setFixedLocale(info);
    EXPECT_EQ(px::currentLocale().shortDate, "dd.MM.yyyy");
    px::resetLocale();
    EXPECT_FALSE(px::currentLocale().shortDate.empty());
}

TEST(CurrentLocale, TimeFormatSettingsFollowTheLocale) {
    struct Case {
        bool hours24, leadingZero;
    };
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        px::LocaleInfo info;
        info.hours24 = c.hours24;
        info.leadingZero = c.leadingZero;
        px::setFixedLocale(info);
        const px::TimeFormatSettings t = px::GetTimeFormatSettings();
        EXPECT_EQ(t.hours24, c.hours24);
        EXPECT_EQ(t.leadingZero, c.leadingZero);
    }
    px::resetLocale();
}

}  // namespace
