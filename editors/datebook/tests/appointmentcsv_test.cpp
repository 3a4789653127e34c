// The appointment CSV form: dates and times in the user's conventions, the export's
// bytes, the import's rules, and appointments going out and coming back.
#include "datebook/appointmentcsv.h"

#include <editorcommon/csv.h>
#include <platform/locale.h>
#include <datebookstore/DatebookImportItem.h>
#include <storecommon/addin.h>

#include <QLocale>

#include <gtest/gtest.h>
#include <testenv.h>

#include <memory>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

using namespace datebook;

px::LocaleInfo enUS() {
    px::LocaleInfo l;
    l.order = px::DateOrder::MonthDayYear;
    l.dateSeparator = "/";
    l.shortDate = "M/d/yy";
    l.hours24 = false;
    return l;
}

px::LocaleInfo deDE() {
    px::LocaleInfo l;
    l.order = px::DateOrder::DayMonthYear;
    l.dateSeparator = ".";
    l.shortDate = "dd.MM.yy";
    l.hours24 = true;
    l.leadingZero = true;
    return l;
}

px::OleDateTime at(int y, int mo, int d, int h, int mi, int s = 0) {
    return px::OleDateTime::fromParts(y, mo, d, h, mi, s);
}

TEST(AppointmentDates, FormatsInTheLocalesConventions) {
    struct Case {
        px::LocaleInfo locale;
        px::OleDateTime when;
        const char* date;
        const char* time;
    } cases[] = {
        {enUS(), at(2005, 3, 14, 9, 30), "3/14/2005", "9:30:00 AM"},
        {enUS(), at(2004, 2, 29, 0, 0), "2/29/2004", "12:00:00 AM"},
        {enUS(), at(1999, 12, 31, 23, 59), "12/31/1999", "11:59:00 PM"},
        {enUS(), at(2020, 7, 4, 12, 5), "7/4/2020", "12:05:00 PM"},
        {deDE(), at(2005, 3, 14, 9, 30), "14.03.2005", "09:30:00"},
        {deDE(), at(2004, 2, 29, 0, 0), "29.02.2004", "00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDate(c.when, c.locale), c.date);
        EXPECT_EQ(FormatTime(c.when, c.locale), c.time);
    }
    px::OleDateTime bad{0, px::DateStatus::Invalid};
    EXPECT_EQ(FormatDate(bad, enUS()), "");
    EXPECT_EQ(FormatTime(bad, enUS()), "");
}

TEST(AppointmentDates, TimeFormatSettingsFollowTheLocale) {
    struct Case {
        bool hours24, leadingZero;
        const char* nine;
    } cases[] = {{false, false, "9:05:00 AM"}, {false, true, "09:05:00 AM"}, {true, false, "9:05:00"},
                 {true, true, "09:05:00"}};
    for (const auto& c : cases) {
        px::LocaleInfo l = enUS();
        l.hours24 = c.hours24;
        l.leadingZero = c.leadingZero;
        px::setFixedLocale(l);
        const px::TimeFormatSettings s = px::GetTimeFormatSettings();
        EXPECT_EQ(s.hours24, c.hours24);
        EXPECT_EQ(s.leadingZero, c.leadingZero);
        EXPECT_EQ(FormatTime(at(2010, 1, 1, 9, 5), l), c.nine);
    }
    px::resetLocale();
    // Nothing known: 12 hours, no leading zero.
    EXPECT_FALSE(px::TimeFormatSettings{}.hours24);
    EXPECT_FALSE(px::TimeFormatSettings{}.leadingZero);
}

std::unique_ptr<CDatebook> appointment(const std::string& message, px::OleDateTime when, int recurrence,
                                       int alert, int armed) {
    auto a = std::make_unique<CDatebook>();
    a->m_strMessage = message;
    a->m_dtDateTime = when;
    a->m_nRecurrence = recurrence;
    a->m_nAlert = alert;
    a->m_nArmed = armed;
    return a;
}

const std::vector<std::string> kHeaders = {"Message", "Date", "Time", "Recurrence", "Alert", "Status"};

TEST(AppointmentExport, WritesTheGoldenBytes) {
    auto dentist = appointment("Dentist", at(2005, 3, 14, 9, 30), 0, 3, 1);
    auto quoted = appointment("Say \"hi\", Bob", at(2004, 2, 29, 23, 59), 13, 15, 0);
    const std::string bytes = px::csv::text(ExportRecords({dentist.get(), quoted.get()}, kHeaders, Words{}, enUS()));
    const std::string expected =
        // header: every text quoted
        "\"Message\",\"Date\",\"Time\",\"Recurrence\",\"Alert\",\"Status\"\r\n"
        // message, date, time, recurrence and alert quoted; the state word bare
        "\"Dentist\",\"3/14/2005\",\"9:30:00 AM\",\"0\",\"3\",Armed\r\n"
        // inner quotes doubled; no line end after the last line
        "\"Say \"\"hi\"\", Bob\",\"2/29/2004\",\"11:59:00 PM\",\"13\",\"15\",Disarmed";
    EXPECT_EQ(bytes, expected);
    // An empty store: the header alone, without a line end.
    EXPECT_EQ(px::csv::text(ExportRecords({}, kHeaders, Words{}, enUS())),
              "\"Message\",\"Date\",\"Time\",\"Recurrence\",\"Alert\",\"Status\"");
    // A moment without a time text stands at midnight.
    auto broken = appointment("x", px::OleDateTime{0, px::DateStatus::Invalid}, 0, 0, 0);
    const CsvRecords r = ExportRecords({broken.get()}, kHeaders, Words{"Activé", "Désactivé"}, enUS());
    EXPECT_EQ(r[1].Text(2), "\"12:00:00 AM\"");
    EXPECT_EQ(r[1].Text(5), "Désactivé");
}

std::vector<int> identity() { return {kMessage, kDate, kTime, kRecurrence, kAlert, kStatus}; }

struct Items {
    _DATEBOOK_IMPORT_ITEM* items = nullptr;
    int count = 0;
    ~Items() { FreeImportItems(items, count); }
};

TEST(AppointmentImport, AppliesTheRowRules) {
    const CsvRecords data = px::csv::read(
        "\"Lunch break\",\"3/14/2005\",\"12:30 PM\",\"4\",\"16\",Armed\r\n"    // recurrence 4, alert 16: 0
        "\"x\",\"3/14/2005\",\"\",\"1\",\"1\",Armed\r\n"                // no time: skipped
        "\"x\",\"\",\"9:00\",\"1\",\"1\",Armed\r\n"                     // no date: skipped
        ",,,,,\r\n"                                                     // empty: skipped
        "\"Call\",\"3/15/2005\",\"9:00\",\"11\",\"-1\",armed\r\n"       // lower case: disarmed
        "\"  Long message past the limit  \",\"3/16/2005\",\"9:00:59\",\"99999999999\",\"15x\",Armed");
    Items got;
    got.count = BuildImportItems(data, identity(), 4, Words{}, enUS(), &got.items);
    ASSERT_EQ(got.count, 3);
    const auto& lunch = got.items[0];
    EXPECT_EQ(px::addin::itemText(lunch.message, lunch.messageLength), "Lunch");  // limit 4 + 1
    EXPECT_EQ(lunch.recurrence, 0);
    EXPECT_EQ(lunch.alert, 0);
    EXPECT_EQ(lunch.status, 3);
    EXPECT_EQ(lunch.dateTime, at(2005, 3, 14, 12, 30).value);
    EXPECT_EQ(lunch.ordinal, 0);
    EXPECT_EQ(lunch.sourceId, nullptr);
    EXPECT_EQ(lunch.occurrence, 0.0);
    const auto& call = got.items[1];
    EXPECT_EQ(call.recurrence, 11);
    EXPECT_EQ(call.alert, 0);
    EXPECT_EQ(call.status, 1);
    const auto& last = got.items[2];
    EXPECT_EQ(px::addin::itemText(last.message, last.messageLength), "Long ");  // trimmed, then cut
    EXPECT_EQ(last.recurrence, 0);  // too large for any code
    EXPECT_EQ(last.alert, 15);
    EXPECT_EQ(last.dateTime, at(2005, 3, 16, 9, 0).value);  // seconds dropped

    Items none;
    EXPECT_EQ(BuildImportItems({}, identity(), 31, Words{}, enUS(), &none.items), 0);
    EXPECT_EQ(none.items, nullptr);
}

TEST(AppointmentImport, TakesFieldsByTheirMapping) {
    // Fields in another order, one ignored, a later field for the same destination wins;
    // a row shorter than the header leaves its missing fields empty.
    const CsvRecords data = px::csv::read("x,9:15,Dentist,1/2/2006,Status,Armed\r\nshort,10:00");
    const std::vector<int> mapping = {kIgnore, kTime, kMessage, kDate, kStatus, kStatus};
    Items got;
    got.count = BuildImportItems(data, mapping, 31, Words{}, enUS(), &got.items);
    ASSERT_EQ(got.count, 1);
    EXPECT_EQ(px::addin::itemText(got.items[0].message, got.items[0].messageLength), "Dentist");
    EXPECT_EQ(got.items[0].status, 3);
    EXPECT_EQ(got.items[0].dateTime, at(2006, 1, 2, 9, 15).value);
}

// A two-digit year falls in 1930 to 2029, in the order of each kind of locale: the
// two cases on either side of the turn catch a window moved either way.
TEST(AppointmentImport, TwoDigitYearsFallIn1930To2029) {
    struct Case {
        const char* locale;
        px::DateOrder order;
        const char* in2029;  // 4 July 29 in the locale's own order and separator
        const char* in1930;
    } cases[] = {
        {"C.UTF-8", px::DateOrder::DayMonthYear, "4/7/29", "4/7/30"},
        {"en_US", px::DateOrder::MonthDayYear, "7/4/29", "7/4/30"},
        {"de_DE", px::DateOrder::DayMonthYear, "4.7.29", "4.7.30"},
        {"ja_JP", px::DateOrder::YearMonthDay, "29/7/4", "30/7/4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const px::LocaleInfo locale = px::localeInfo(QLocale(QString::fromLatin1(c.locale)));
        ASSERT_EQ(locale.order, c.order);
        const CsvRecords data = px::csv::read(std::string("a,") + c.in2029 + ",9:00,0,0,Armed\r\nb," + c.in1930 +
                                              ",9:00,0,0,Armed");
        Items got;
        got.count = BuildImportItems(data, identity(), 31, Words{}, locale, &got.items);
        ASSERT_EQ(got.count, 2);
        EXPECT_EQ(got.items[0].dateTime, at(2029, 7, 4, 9, 0).value);
        EXPECT_EQ(got.items[1].dateTime, at(1930, 7, 4, 9, 0).value);
    }
}

// Appointments written out and read back under one locale and language are the same,
// but where the form changes them: blank edges trimmed, a line end read as a blank.
TEST(AppointmentRoundTrip, ComesBackTheSame) {
    struct Lang {
        Words words;
    } langs[] = {{Words{}}, {Words{"Activé", "Désactivé"}}};
    std::vector<std::unique_ptr<CDatebook>> list;
    std::string high;
    for (int c = 0x80; c <= 0xFF; ++c) high += static_cast<char>(c);
    list.push_back(appointment("Say \"hi\", Bob", at(2004, 2, 29, 0, 0), 0, 0, 1));
    list.push_back(appointment("  blank edges  ", at(2005, 3, 14, 23, 59), 1, 1, 0));
    list.push_back(appointment(high, at(2010, 12, 31, 12, 0), 2, 2, 1));
    list.push_back(appointment("two\r\nlines", at(1999, 1, 1, 12, 30), 3, 3, 0));
    list.push_back(appointment("", at(2030, 6, 15, 6, 45), 11, 4, 1));
    const int codes[] = {0, 1, 2, 3, 11, 12, 13};
    for (int alert = 0; alert < 16; ++alert)
        list.push_back(appointment("alert " + std::to_string(alert), at(2012, 5, 1 + alert, alert, alert),
                                   codes[alert % 7], alert, alert % 2));
    std::vector<const CDatebook*> out;
    for (const auto& a : list) out.push_back(a.get());

    for (const px::LocaleInfo& locale : {enUS(), deDE()})
        for (const Lang& lang : langs) {
            const std::string bytes = px::csv::text(ExportRecords(out, kHeaders, lang.words, locale));
            CsvRecords back = px::csv::read(bytes);
            ASSERT_EQ(back.size(), out.size() + 1);
            back.erase(back.begin());
            Items got;
            got.count = BuildImportItems(back, identity(), 255, lang.words, locale, &got.items);
            // The appointment without a message still has a date and time: it comes back.
            ASSERT_EQ(got.count, static_cast<int>(out.size()));
            for (int i = 0; i < got.count; ++i) {
                const CDatebook& a = *out[i];
                const auto& it = got.items[i];
                std::string message = a.m_strMessage;
                for (char& ch : message)
                    if (ch == '\r' || ch == '\n') ch = ' ';
                while (!message.empty() && message.front() == ' ') message.erase(0, 1);
                while (!message.empty() && message.back() == ' ') message.pop_back();
                SCOPED_TRACE(i);
                EXPECT_EQ(px::addin::itemText(it.message, it.messageLength), message);
                EXPECT_EQ(it.dateTime, a.m_dtDateTime.value);
                EXPECT_EQ(it.recurrence, a.m_nRecurrence);
                EXPECT_EQ(it.alert, a.m_nAlert);
                EXPECT_EQ(it.status, a.m_nArmed ? 3 : 1);
            }
        }
}

// In every locale Qt offers, the export's dates and times read back as they were, a
// century on either side of the two-digit window too, and the list shows the same form.
TEST(AppointmentRoundTrip, EveryLocaleReadsItsOwnExport) {
    std::vector<std::unique_ptr<CDatebook>> list;
    for (const px::OleDateTime& when : {at(1925, 5, 6, 9, 30), at(2040, 12, 24, 17, 45), at(2005, 3, 14, 0, 5),
                                        at(1899, 12, 30, 12, 0), at(100, 1, 1, 23, 59), at(9999, 12, 31, 11, 1)})
        list.push_back(appointment("x", when, 0, 0, 1));
    std::vector<const CDatebook*> out;
    for (const auto& a : list) out.push_back(a.get());
    for (const auto& [name, locale] : px::test::everyLocale()) {
        SCOPED_TRACE(name + " " + locale.shortDate);
        CsvRecords back = px::csv::read(px::csv::text(ExportRecords(out, kHeaders, Words{}, locale)));
        back.erase(back.begin());
        Items got;
        got.count = BuildImportItems(back, identity(), 31, Words{}, locale, &got.items);
        ASSERT_EQ(got.count, static_cast<int>(out.size()));
        for (int i = 0; i < got.count; ++i) {
            EXPECT_EQ(got.items[i].dateTime, out[i]->m_dtDateTime.value) << back[i].Text(1) << " " << back[i].Text(2);
            EXPECT_NE(back[i].Text(1).find(std::to_string(out[i]->m_dtDateTime.parts()->year)), std::string::npos);
        }
    }
}

TEST(AppointmentImport, LeadingNumbers) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"12", 12}, {" 3 weeks", 3}, {"-1", -1}, {"+7", 7}, {"x1", 0}, {"", 0}, {"2147483648", 0},
                 {"99999999999999999999", 0}};
    for (const auto& c : cases) EXPECT_EQ(LeadingInt(c.text), c.value) << c.text;
}

}}  // namespace
