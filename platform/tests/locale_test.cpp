#include <platform/locale.h>

#include <QLocale>

#include <gtest/gtest.h>

namespace { namespace PX_UNIT_ID {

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
        {"2031. 03. 14.", O::YearMonthDay, true, 2031, 3, 14},  // the closing dot of some locales
        {"14.3.2031..", O::DayMonthYear, false, 0, 0, 0},
        {"14.3.2031/", O::DayMonthYear, false, 0, 0, 0},
        {"14.3.2031. 5", O::DayMonthYear, false, 0, 0, 0},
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

// The date form of a locale keeps its order and separator and nothing else of its short
// pattern; the time separator is the mark between hours and minutes when it is one.
TEST(LocaleInfo, OneNumericDateFormPerLocale) {
    struct Case {
        const char* name;  // Qt's short pattern in the comment
        const char* form;
        const char* date;  // 14 March 2031
        const char* timeSeparator;
        bool hours24;
    } cases[] = {
        {"C", "d/MM/yyyy", "14/03/2031", ":", true},          // d MMM yyyy
        {"en_US", "M/d/yyyy", "3/14/2031", ":", false},       // M/d/yy
        {"de_DE", "dd.MM.yyyy", "14.03.2031", ":", true},     // dd.MM.yy
        {"hu_HU", "yyyy.MM.dd", "2031.03.14", ":", true},     // yyyy. MM. dd.
        {"ko_KR", "yyyy.M.d", "2031.3.14", ":", false},       // yy. M. d.  and  AP h:mm
        {"bg_BG", "d.MM.yyyy", "14.03.2031", ":", true},      // d.MM.yy 'r'.
        {"ar_EG", "d/M/yyyy", "14/3/2031", ":", false},       // right-to-left marks around '/'
        {"fr_CA", "yyyy-MM-dd", "2031-03-14", ":", true},     // HH 'h' mm
        {"nb_NO", "dd.MM.yyyy", "14.03.2031", ":", true},
        {"fi_FI", "d.M.yyyy", "14.3.2031", ".", true},        // H.mm
    };
    for (const Case& c : cases) {
        const px::LocaleInfo info = px::localeInfo(QLocale(QString::fromLatin1(c.name)));
        EXPECT_EQ(info.shortDate, c.form) << c.name;
        EXPECT_EQ(px::dateForm(info), c.form) << c.name;
        EXPECT_EQ(px::formatDate(2031, 3, 14, info), c.date) << c.name;
        EXPECT_EQ(info.timeSeparator, c.timeSeparator) << c.name;
        EXPECT_EQ(info.hours24, c.hours24) << c.name;
        int y = 0, m = 0, d = 0;
        EXPECT_TRUE(px::parseShortDate(c.date, info.order, &y, &m, &d)) << c.name;
        EXPECT_EQ(y * 10000 + m * 100 + d, 20310314) << c.name;
    }
    // Years outside the two-digit window and below 1000 keep four digits.
    px::LocaleInfo us;
    EXPECT_EQ(px::formatDate(1925, 5, 6, us), "5/6/1925");
    EXPECT_EQ(px::formatDate(100, 1, 1, us), "1/1/0100");
}

TEST(CurrentLocale, AFixedLocaleKeepsItsShortDatePattern) {
    px::LocaleInfo info;
    info.order = px::DateOrder::DayMonthYear;
    info.dateSeparator = ".";
    info.shortDate = "dd.MM.yyyy";
    px::setFixedLocale(info);
    EXPECT_EQ(px::currentLocale().shortDate, "dd.MM.yyyy");
    // A fixed pattern with a two-digit year or a month's name still gives the one form.
    info.shortDate = "d-MMM-yy";
    info.dateSeparator = "-";
    px::setFixedLocale(info);
    EXPECT_EQ(px::currentLocale().shortDate, "d-MM-yyyy");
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

}}  // namespace
