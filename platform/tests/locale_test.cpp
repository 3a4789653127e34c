#include <platform/locale.h>

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <gtest/gtest.h>

#include <tuple>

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
        {" 2/ 29/ 2000 ", O::MonthDayYear, true, 2000, 2, 29},   // blanks after a separator, at the ends
        {"2 / 29 / 2000", O::MonthDayYear, false, 0, 0, 0},     // never before one
        {"2031-03-14", O::MonthDayYear, false, 0, 0, 0},       // a year first only in its order
        {"2031/3/14", O::DayMonthYear, false, 0, 0, 0},
        {"007/04/1976", O::MonthDayYear, false, 0, 0, 0},      // day and month of two digits at most
        {"07/004/1976", O::DayMonthYear, false, 0, 0, 0},
        {"3 /14/2031", O::MonthDayYear, false, 0, 0, 0},    // no other blank than space and tab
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

// The one table of what the readers take, locale by locale: the export's numeric form,
// the locale's own short form, and times of both clocks as the exports and the locale
// write them. An empty text is refused everywhere.
TEST(DateAndTimeReaders, ReadTheFormsOfEachLocale) {
    struct Case {
        const char* locale;
        const char* text;
        bool date;        // a date (else a time)
        int a, b, c;      // year, month, day or hour, minute, second; a < 0: refused
    } cases[] = {
        // C.UTF-8 (day first, "d MMM yyyy" short, so '/' between numbers; 24 hours).
        {"C", "14/03/2031", true, 2031, 3, 14},
        {"C", "14/3/25", true, 2025, 3, 14},
        {"C", "14 Mar 2031", true, -1, 0, 0},            // month names are no form of ours
        {"C", "3/14/2031", true, -1, 0, 0},              // an en_US export: month 14
        {"C", "21:05:07", false, 21, 5, 7},
        {"C", "9:05 PM", false, 21, 5, 0},               // the 12-hour clock read everywhere
        {"C", "21.05", false, -1, 0, 0},                 // '.' only where the locale writes it
        // en_US: month first, 12 hours.
        {"en_US", "3/14/2031", true, 2031, 3, 14},
        {"en_US", "3/14/25", true, 2025, 3, 14},
        {"en_US", "3/14/31", true, 1931, 3, 14},
        {"en_US", " 3-14-2031 ", true, 2031, 3, 14},
        {"en_US", "3.14.05", true, 2005, 3, 14},
        {"en_US", "12/31/29", true, 2029, 12, 31},
        {"en_US", "1/1/30", true, 1930, 1, 1},
        {"en_US", "2/29/2004", true, 2004, 2, 29},
        {"en_US", "2/29/2005", true, -1, 0, 0},
        {"en_US", "13/1/2005", true, -1, 0, 0},
        {"en_US", "1/1/10000", true, -1, 0, 0},
        {"en_US", "1/1/0099", true, -1, 0, 0},           // before the year 100
        {"en_US", "2005/3/14", true, -1, 0, 0},          // a year first is no year in this order
        {"en_US", "3/14", true, -1, 0, 0},
        {"en_US", "3/14/2005x", true, -1, 0, 0},
        {"en_US", "tomorrow", true, -1, 0, 0},
        {"en_US", "99999999999/1/1", true, -1, 0, 0},
        {"en_US", "", true, -1, 0, 0},
        {"en_US", "9:30:00 AM", false, 9, 30, 0},        // the appointment export
        {"en_US", "9:30 AM", false, 9, 30, 0},           // the other exports
        {"en_US", "9:30 pm", false, 21, 30, 0},
        {"en_US", "9:30PM", false, 21, 30, 0},
        {"en_US", " 9:30 P ", false, 21, 30, 0},
        {"en_US", "12:00:00 AM", false, 0, 0, 0},
        {"en_US", "12:15 PM", false, 12, 15, 0},
        {"en_US", "09:05", false, 9, 5, 0},
        {"en_US", "23:59", false, 23, 59, 0},
        {"en_US", "7:5", false, 7, 5, 0},
        {"en_US", "24:00", false, -1, 0, 0},
        {"en_US", "13:00 PM", false, -1, 0, 0},
        {"en_US", "0:30 AM", false, -1, 0, 0},
        {"en_US", "9:60", false, -1, 0, 0},
        {"en_US", "9:30:60", false, -1, 0, 0},
        {"en_US", "9", false, -1, 0, 0},                 // minutes always
        {"en_US", "9 PM", false, -1, 0, 0},
        {"en_US", "009:30", false, -1, 0, 0},            // two digits at most
        {"en_US", "9:030", false, -1, 0, 0},
        {"en_US", "9 : 30", false, -1, 0, 0},            // no blank inside
        {"en_US", "9:30 A.M.", false, -1, 0, 0},
        {"en_US", "9:30 XM", false, -1, 0, 0},
        {"en_US", "9.30", false, -1, 0, 0},
        {"en_US", "9:30:", false, -1, 0, 0},
        {"en_US", "", false, -1, 0, 0},
        {"en_US", "noon", false, -1, 0, 0},
        // de_DE: day first with dots, 24 hours.
        {"de_DE", "14.03.2031", true, 2031, 3, 14},
        {"de_DE", "14.03.25", true, 2025, 3, 14},
        {"de_DE", "14/3/2005", true, 2005, 3, 14},
        {"de_DE", "3/14/2031", true, -1, 0, 0},
        {"de_DE", "21:05:07", false, 21, 5, 7},
        {"de_DE", "21:05", false, 21, 5, 0},
        // fr_FR: day first with '/', 24 hours.
        {"fr_FR", "14/03/2031", true, 2031, 3, 14},
        {"fr_FR", "03/04/2031", true, 2031, 4, 3},
        {"fr_FR", "12/25/2031", true, -1, 0, 0},          // an en_US export: month 25
        {"fr_FR", "21:05", false, 21, 5, 0},
        {"fr_FR", "9:05:07 PM", false, 21, 5, 7},         // an en_US export's time still reads
        // hu_HU: year first, "yyyy. MM. dd." short.
        {"hu_HU", "2031.03.14", true, 2031, 3, 14},
        {"hu_HU", "2031. 03. 14.", true, 2031, 3, 14},
        {"hu_HU", "25. 3. 14.", true, 2025, 3, 14},
        {"hu_HU", "2031. 03. 14..", true, -1, 0, 0},
        {"hu_HU", "2031 .03.14", true, -1, 0, 0},
        {"hu_HU", "14.03.2031", true, -1, 0, 0},
        {"hu_HU", "21:05", false, 21, 5, 0},
        // ja_JP: year first with '/'.
        {"ja_JP", "2031/03/14", true, 2031, 3, 14},
        {"ja_JP", "2031/3/14", true, 2031, 3, 14},
        {"ja_JP", "3/14/2031", true, -1, 0, 0},
        {"ja_JP", "21:05", false, 21, 5, 0},
        // fi_FI: '.' between hours and minutes, and so also read there.
        {"fi_FI", "21.05", false, 21, 5, 0},
        {"fi_FI", "21:05", false, 21, 5, 0},
        {"fi_FI", "21.05.07", false, 21, 5, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.text + "\"");
        const px::LocaleInfo info = px::localeInfo(QLocale(QString::fromLatin1(c.locale)));
        int x = -1, y = -1, z = -1;
        bool read = false;
        if (c.date) {
            read = px::parseShortDate(c.text, info.order, &x, &y, &z);
        } else if (const auto t = px::parseTimeOfDay(c.text, info.timeSeparator)) {
            read = true;
            x = t->hour, y = t->minute, z = t->second;
        }
        ASSERT_EQ(read, c.a >= 0);
        if (read) {
            EXPECT_EQ(x, c.a);
            EXPECT_EQ(y, c.b);
            EXPECT_EQ(z, c.c);
        }
    }
}

// Whatever Qt's locales write as their short numeric date and their time, the readers
// take back under the same conventions: the export's form and the locale's own.
TEST(DateAndTimeReaders, EveryLocaleReadsWhatItWrites) {
    int ownDates = 0, ownTimes = 0;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        const std::string name = locale.name().toStdString();
        SCOPED_TRACE(name);
        const px::LocaleInfo info = px::localeInfo(locale);
        for (const auto& [y, m, d] : {std::tuple{2031, 3, 14}, std::tuple{1925, 12, 1}, std::tuple{100, 1, 1}}) {
            int ry = 0, rm = 0, rd = 0;
            EXPECT_TRUE(px::parseShortDate(px::formatDate(y, m, d, info), info.order, &ry, &rm, &rd));
            EXPECT_EQ(std::tie(ry, rm, rd), std::tie(y, m, d));
        }
        // The locale's own short forms, where they are numbers between the marks a file
        // in Windows-1252 can hold (not "14/03 2031", whose separator is a blank).
        const QString own = locale.toString(QDate(2025, 3, 14), QLocale::ShortFormat);
        if (!own.contains(QRegularExpression(QStringLiteral("[^0-9/.\\- ]|[0-9] ")))) {
            ++ownDates;
            int ry = 0, rm = 0, rd = 0;
            EXPECT_TRUE(px::parseShortDate(own.toStdString(), info.order, &ry, &rm, &rd)) << own.toStdString();
            EXPECT_EQ(ry * 10000 + rm * 100 + rd, 20250314) << own.toStdString();
        }
        for (const QTime& time : {QTime(21, 5, 7), QTime(0, 30, 0), QTime(12, 0, 0)}) {
            const QString text = locale.toString(time, QLocale::ShortFormat);
            // Not "PM 9:05" either: the mark before the hours is no form of ours.
            const QString plain = QString(text).remove(QRegularExpression(QStringLiteral(" ?[AP]M$")));
            if (plain.contains(QRegularExpression(QStringLiteral("[^0-9:.]")))) continue;
            ++ownTimes;
            const auto t = px::parseTimeOfDay(text.toStdString(), info.timeSeparator);
            ASSERT_TRUE(t.has_value()) << text.toStdString();
            EXPECT_EQ(t->hour * 60 + t->minute, time.hour() * 60 + time.minute()) << text.toStdString();
        }
    }
    // The C locale, a fresh user's, writes a month's name: only the export form is its.
    const px::LocaleInfo c = px::localeInfo(QLocale::c());
    int y = 0, m = 0, d = 0;
    EXPECT_TRUE(px::parseShortDate(px::formatDate(2031, 3, 14, c), c.order, &y, &m, &d));
    EXPECT_GT(ownDates, 100);
    EXPECT_GT(ownTimes, 100);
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
