// Calendars and cards as other programs write them: old zone names, zones a file defines,
// RDATE, date series ended in UTC, the spring-forward gap, placeholder alarms, UTF-16,
// blank lines and more numbers than a kind holds. Each calendar is read by a user in
// Berlin and by one in New York; the starts are worked out by hand for both.
#include <platform/addressbook.h>
#include <platform/codec.h>
#include <platform/mailfiles.h>
#include <platform/oledate.h>
#include <platform/timezone.h>

#include "values.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace px::mail;
using px::DateStatus;
using px::OleDateTime;

double at(int y, int mo, int d, int h = 0, int mi = 0) { return *px::makeOleDate(y, mo, d, h, mi, 0); }

const OleDateTime kFileTime{at(2024, 5, 1, 12), DateStatus::Valid};

std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string calendar(const std::string& inside) {
    return crlf("BEGIN:VCALENDAR\nVERSION:2.0\n" + inside + "END:VCALENDAR\n");
}

// The UTF-8 text as UTF-16 code units.
std::string utf16(const std::string& utf8, bool little, bool mark) {
    std::string out;
    auto unit = [&](unsigned u) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += little ? lo : hi;
        out += little ? hi : lo;
    };
    if (mark) unit(0xFEFF);
    for (QChar c : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))) unit(c.unicode());
    return out;
}

// Runs the body with the computer's zone set to one of the database's.
class InZone {
public:
    explicit InZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        px::tz::resetZone();
        setenv("TZ", zone, 1);
        tzset();
    }
    ~InZone() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

struct ZoneCase {
    const char* what;
    std::string ics;
    std::vector<double> berlin;   // the starts in [2019-01-01, 2030-01-01), Berlin's clock
    std::vector<double> newYork;  // the same on New York's clock
    int reminder = -1;            // minutes; -1: no alarm expected
    const char* subject = nullptr;
};

TEST(MailZones, StartsOnTheUsersClock) {
    const std::string sarajevo =
        "BEGIN:VTIMEZONE\nTZID:(GMT+01.00) Sarajevo/Warsaw/Zagreb\n"
        "BEGIN:STANDARD\nDTSTART:16011028T030000\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\n"
        "TZOFFSETFROM:+0200\nTZOFFSETTO:+0100\nEND:STANDARD\n"
        "BEGIN:DAYLIGHT\nDTSTART:16010325T020000\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\n"
        "TZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nEND:DAYLIGHT\nEND:VTIMEZONE\n";
    const std::vector<ZoneCase> cases = {
        // 1. Old names of the database: 12:00 EST is 17:00 UTC, 18:00 in Berlin.
        {"old name US/Eastern",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART;TZID=US/Eastern:20240115T120000\nEND:VEVENT\n"),
         {at(2024, 1, 15, 18)}, {at(2024, 1, 15, 12)}},
        // 12:00 IST (+05:30) is 06:30 UTC: 07:30 CET, 01:30 EST.
        {"old name Asia/Calcutta",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART;TZID=Asia/Calcutta:20240115T120000\nEND:VEVENT\n"),
         {at(2024, 1, 15, 7, 30)}, {at(2024, 1, 15, 1, 30)}},
        // A POSIX rule is no zone name: its clock is taken as the local one, as before.
        {"rule text as TZID",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART;TZID=XYZ-3:20240115T120000\nEND:VEVENT\n"),
         {at(2024, 1, 15, 12)}, {at(2024, 1, 15, 12)}},
        // 2. The file's own zone: in July its DAYLIGHT part (+02:00) holds, 10:00 is
        // 08:00 UTC: 10:00 CEST, 04:00 EDT.
        {"defined zone in summer",
         calendar(sarajevo + "BEGIN:VEVENT\nUID:a\n"
                             "DTSTART;TZID=\"(GMT+01.00) Sarajevo/Warsaw/Zagreb\":20240701T100000\nEND:VEVENT\n"),
         {at(2024, 7, 1, 10)}, {at(2024, 7, 1, 4)}},
        // In January its STANDARD part (+01:00): 10:00 is 09:00 UTC, 04:00 EST.
        {"defined zone in winter",
         calendar(sarajevo + "BEGIN:VEVENT\nUID:a\n"
                             "DTSTART;TZID=\"(GMT+01.00) Sarajevo/Warsaw/Zagreb\":20240115T100000\nEND:VEVENT\n"),
         {at(2024, 1, 15, 10)}, {at(2024, 1, 15, 4)}},
        // A zone without daylight saving, defined after the event: 10:00 at -03:00 is
        // 13:00 UTC: 14:00 CET, 08:00 EST.
        {"defined zone after its event",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART;TZID=\"(UTC-03:00) Bras\xC3\xADlia\":20240115T100000\nEND:VEVENT\n"
                  "BEGIN:VTIMEZONE\nTZID:(UTC-03:00) Bras\xC3\xADlia\nBEGIN:STANDARD\nDTSTART:16010101T000000\n"
                  "TZOFFSETFROM:-0300\nTZOFFSETTO:-0300\nEND:STANDARD\nEND:VTIMEZONE\n"),
         {at(2024, 1, 15, 14)}, {at(2024, 1, 15, 8)}},
        // A Windows id the file does not define: the database's Europe/Berlin.
        {"Windows id",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART;TZID=W. Europe Standard Time:20240115T120000\nEND:VEVENT\n"),
         {at(2024, 1, 15, 12)}, {at(2024, 1, 15, 6)}},
        // 3. RDATE alone: three starts at 09:00 CET (08:00 UTC, 03:00 EST).
        {"RDATE alone",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART;TZID=Europe/Berlin:20240110T090000\n"
                  "RDATE;TZID=Europe/Berlin:20240112T090000,20240115T090000\nEND:VEVENT\n"),
         {at(2024, 1, 10, 9), at(2024, 1, 12, 9), at(2024, 1, 15, 9)},
         {at(2024, 1, 10, 3), at(2024, 1, 12, 3), at(2024, 1, 15, 3)}},
        // RDATE beside a rule (two Wednesdays) and a date-only RDATE at the start's time;
        // one that the rule gives already counts once.
        {"RDATE beside RRULE",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART:20240110T080000Z\nRRULE:FREQ=WEEKLY;COUNT=2\n"
                  "RDATE:20240112T080000Z,20240117T080000Z\nRDATE;VALUE=DATE:20240120\nEND:VEVENT\n"),
         {at(2024, 1, 10, 9), at(2024, 1, 12, 9), at(2024, 1, 17, 9), at(2024, 1, 20, 9)},
         {at(2024, 1, 10, 3), at(2024, 1, 12, 3), at(2024, 1, 17, 3), at(2024, 1, 20, 3)}},
        // 4. A yearly all-day series ended by midnight 2023-01-01 CET, written in UTC:
        // the end compares as the date 2022-12-31, so 2023 is no occurrence anywhere.
        {"date series with UTC UNTIL",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART;VALUE=DATE:20200101\n"
                  "RRULE:FREQ=YEARLY;UNTIL=20221231T230000Z\nEND:VEVENT\n"),
         {at(2020, 1, 1), at(2021, 1, 1), at(2022, 1, 1)},
         {at(2020, 1, 1), at(2021, 1, 1), at(2022, 1, 1)}},
        // 5. 02:15 on 2024-03-31 does not exist in Berlin: 03:15 CEST (01:15 UTC), which
        // is 21:15 EDT the evening before.
        {"gap in Berlin",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART;TZID=Europe/Berlin:20240331T021500\nEND:VEVENT\n"),
         {at(2024, 3, 31, 3, 15)}, {at(2024, 3, 30, 21, 15)}},
        // 02:15 on 2024-03-10 does not exist in New York: 03:15 EDT (07:15 UTC), 08:15 CET.
        {"gap in New York",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART;TZID=America/New_York:20240310T021500\nEND:VEVENT\n"),
         {at(2024, 3, 10, 8, 15)}, {at(2024, 3, 10, 3, 15)}},
        // A daily series over the gap: 02:30 CET (01:30 UTC), 03:30 CEST (01:30 UTC),
        // 02:30 CEST (00:30 UTC); New York is on EDT all three days.
        {"series over the gap",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART;TZID=Europe/Berlin:20240330T023000\n"
                  "RRULE:FREQ=DAILY;COUNT=3\nEND:VEVENT\n"),
         {at(2024, 3, 30, 2, 30), at(2024, 3, 31, 3, 30), at(2024, 4, 1, 2, 30)},
         {at(2024, 3, 29, 21, 30), at(2024, 3, 30, 21, 30), at(2024, 3, 31, 20, 30)}},
        // The second 02:30 of the night clocks fall back is the first one: 02:30 CEST.
        {"overlap takes the first",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART;TZID=Europe/Berlin:20241027T023000\nEND:VEVENT\n"),
         {at(2024, 10, 27, 2, 30)}, {at(2024, 10, 26, 20, 30)}},
        // 6. A placeholder alarm decades back, then the real one.
        {"placeholder alarm",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART:20240115T110000Z\n"
                  "BEGIN:VALARM\nACTION:NONE\nTRIGGER;VALUE=DATE-TIME:19760401T005545Z\nEND:VALARM\n"
                  "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:-PT30M\nEND:VALARM\nEND:VEVENT\n"),
         {at(2024, 1, 15, 12)}, {at(2024, 1, 15, 6)}, 30},
        // An alarm without ACTION alerts; one whose trigger cannot be read never fires.
        {"alarm without action",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART:20240115T110000Z\n"
                  "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:-soon\nEND:VALARM\n"
                  "BEGIN:VALARM\nTRIGGER:-PT10M\nEND:VALARM\nEND:VEVENT\n"),
         {at(2024, 1, 15, 12)}, {at(2024, 1, 15, 6)}, 10},
        // The older PROCEDURE alerts too (it runs something for the user), as would an
        // action not known yet; only NONE says there is no alarm.
        {"procedure alarm",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART:20240115T110000Z\n"
                  "BEGIN:VALARM\nACTION:NONE\nTRIGGER:-PT20M\nEND:VALARM\n"
                  "BEGIN:VALARM\nACTION:PROCEDURE\nTRIGGER:-PT5M\nATTACH:file:///bin/true\nEND:VALARM\n"
                  "BEGIN:VALARM\nTRIGGER:-PT10M\nEND:VALARM\nEND:VEVENT\n"),
         {at(2024, 1, 15, 12)}, {at(2024, 1, 15, 6)}, 5},
        {"alarm of an action not known yet",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART:20240115T110000Z\n"
                  "BEGIN:VALARM\nACTION:X-VIBRATE\nTRIGGER:-PT15M\nEND:VALARM\nEND:VEVENT\n"),
         {at(2024, 1, 15, 12)}, {at(2024, 1, 15, 6)}, 15},
        // 7. UTF-16, little-endian with its mark and big-endian without.
        {"UTF-16 LE with mark",
         utf16(calendar("BEGIN:VEVENT\nUID:a\nDTSTART:20240115T110000Z\nSUMMARY:M\xC3\xBCller\nEND:VEVENT\n"),
               true, true),
         {at(2024, 1, 15, 12)}, {at(2024, 1, 15, 6)}, -1, "M\xFCller"},
        {"UTF-16 BE without mark",
         utf16(calendar("BEGIN:VEVENT\nUID:a\nDTSTART:20240115T110000Z\nSUMMARY:M\xC3\xBCller\nEND:VEVENT\n"),
               false, false),
         {at(2024, 1, 15, 12)}, {at(2024, 1, 15, 6)}, -1, "M\xFCller"},
        // 8. Blank lines between components and inside a folded line.
        {"blank lines",
         calendar("BEGIN:VEVENT\nUID:a\nDTSTART:20241224T110000Z\nSUMMARY:Christmas Eve\nEND:VEVENT \n\n  \n"
                  "BEGIN:VEVENT\nUID:b\nDTSTART:20241225T110000Z\nSUMMARY:Christmas\n\n  Day\nEND:VEVENT\n"),
         {at(2024, 12, 24, 12), at(2024, 12, 25, 12)}, {at(2024, 12, 24, 6), at(2024, 12, 25, 6)}, -1,
         "Christmas Day"},
    };
    const double from = at(2019, 1, 1), to = at(2030, 1, 1);
    for (const char* zone : {"Europe/Berlin", "America/New_York"}) {
        InZone in(zone);
        const bool berlin = std::string(zone) == "Europe/Berlin";
        for (const ZoneCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + zone);
            const files::CalendarFile file = files::readCalendar(c.ics, kFileTime);
            EXPECT_EQ(file.end, files::FileEnd::Whole);
            std::vector<double> starts;
            for (const files::Event& e : file.events)
                for (double s : files::occurrences(e, from, to)) starts.push_back(s);
            std::sort(starts.begin(), starts.end());
            const std::vector<double>& expected = berlin ? c.berlin : c.newYork;
            ASSERT_EQ(starts.size(), expected.size());
            for (std::size_t i = 0; i < starts.size(); ++i)
                EXPECT_NEAR(starts[i], expected[i], 1.0 / 86400) << i;
            ASSERT_FALSE(file.events.empty());
            const Appointment& first = file.events.front().item;
            EXPECT_EQ(first.reminderSet, c.reminder >= 0);
            if (c.reminder >= 0) { EXPECT_EQ(first.reminderMinutes, c.reminder); }
            if (c.subject) { EXPECT_EQ(file.events.back().item.subject, c.subject); }
        }
    }
}

// A series of dates only ends on the pattern's last day, and an RDATE series is one.
TEST(MailZones, PatternsOfDateSeriesAndRdates) {
    InZone in("Europe/Berlin");
    const files::CalendarFile yearly = files::readCalendar(
        calendar("BEGIN:VEVENT\nUID:a\nDTSTART;VALUE=DATE:20200101\n"
                 "RRULE:FREQ=YEARLY;UNTIL=20221231T230000Z\nEND:VEVENT\n"),
        kFileTime);
    ASSERT_EQ(yearly.events.size(), 1u);
    EXPECT_EQ(yearly.events[0].item.pattern.patternEnd.value, at(2022, 12, 31));
    const files::CalendarFile rdates = files::readCalendar(
        calendar("BEGIN:VEVENT\nUID:a\nDTSTART:20240110T080000Z\nRDATE:20240301T080000Z\nEND:VEVENT\n"),
        kFileTime);
    ASSERT_EQ(rdates.events.size(), 1u);
    EXPECT_TRUE(rdates.events[0].item.recurring);
    EXPECT_EQ(rdates.events[0].item.pattern.patternEnd.value, at(2024, 3, 1));
}

// Text that is mostly Greek or Cyrillic has few zero bytes in UTF-16: its mark alone says
// the encoding, in either byte order, and the file reads whole.
TEST(MailZones, Utf16WithAMarkOnGreekAndCyrillicText) {
    px::tz::setFixedZone({60, 60, px::tz::ZoneState::NoDaylight});
    const std::string cyrillic =
        "\xD0\x92\xD1\x81\xD1\x82\xD1\x80\xD0\xB5\xD1\x87\xD0\xB0 \xD0\xBF\xD0\xBE "
        "\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82\xD1\x83 \xD1\x81 M\xC3\xBCller";
    const std::string greek =
        "\xCE\x93\xCE\xB9\xCF\x8E\xCF\x81\xCE\xB3\xCE\xBF\xCF\x82 \xCE\xA0\xCE\xB1"
        "\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF\x85\xCE\xBB\xCE\xBF\xCF\x82";
    auto event = [](const std::string& summary) {
        return calendar("BEGIN:VEVENT\nUID:a\nDTSTART:20240115T110000Z\nSUMMARY:" + summary + "\nLOCATION:" +
                        summary + "\nDESCRIPTION:" + summary + "\nEND:VEVENT\n");
    };
    auto card = [](const std::string& name) {
        return crlf("BEGIN:VCARD\nVERSION:3.0\nUID:c\nFN:" + name + "\nN:" + name + ";;;;\nORG:" + name +
                    "\nBDAY:1980-01-02\nEND:VCARD\n");
    };
    struct Case {
        const char* what;
        std::string utf8;
        bool card, little;
        std::string name;
    } cases[] = {
        {"Cyrillic event, big-endian", event(cyrillic), false, false, cyrillic},
        {"Greek event, little-endian", event(greek), false, true, greek},
        {"Greek card, big-endian", card(greek), true, false, greek},
        {"Cyrillic card, little-endian", card(cyrillic), true, true, cyrillic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = utf16(c.utf8, c.little, true);
        if (c.card) {
            files::FileEnd end = files::FileEnd::Empty;
            const std::vector<files::Card> cards = files::readCards(bytes, kFileTime, "c.vcf", 10, &end);
            EXPECT_EQ(end, files::FileEnd::Whole);
            ASSERT_EQ(cards.size(), 1u);
            EXPECT_EQ(cards[0].uid, "c");
            EXPECT_EQ(cards[0].contact.fullName, px::cp1252::fromUtf8(c.name));
            EXPECT_EQ(cards[0].contact.birthday.value, *px::makeOleDate(1980, 1, 2));
        } else {
            const files::CalendarFile file = files::readCalendar(bytes, kFileTime);
            EXPECT_EQ(file.end, files::FileEnd::Whole);
            ASSERT_EQ(file.events.size(), 1u);
            EXPECT_EQ(file.events[0].uid, "a");
            EXPECT_EQ(file.events[0].item.subject, px::cp1252::fromUtf8(c.name));
            EXPECT_DOUBLE_EQ(file.events[0].item.start.value, *px::makeOleDate(2024, 1, 15, 12, 0, 0));
        }
    }
    px::tz::resetZone();
}

// 7 and 9 for cards: UTF-16 cards decode, and every number finds a free kind of its sort.
TEST(MailZones, CardsInUtf16AndNumbersInRelatedKinds) {
    px::tz::setFixedZone({60, 60, px::tz::ZoneState::NoDaylight});
    const std::string card = crlf(
        "BEGIN:VCARD\nVERSION:3.0\nUID:c\nFN:Jan M\xC3\xBCller\n"
        "TEL;TYPE=WORK:1\nTEL;TYPE=WORK:2\nTEL;TYPE=HOME:3\nTEL;TYPE=HOME:4\n"
        "TEL;TYPE=CELL:5\nTEL;TYPE=CELL:6\nTEL;TYPE=FAX:7\nTEL:8\nEND:VCARD\n");
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-8", card},
        {"UTF-16 LE without mark", utf16(card, true, false)},
        {"UTF-16 BE with mark", utf16(card, false, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<files::Card> cards = files::readCards(c.bytes, kFileTime, "c.vcf");
        ASSERT_EQ(cards.size(), 1u);
        const Contact& k = cards[0].contact;
        EXPECT_EQ(k.fullName, "Jan M\xFCller");
        // The client: second work and home numbers in their second kinds, the second
        // mobile in the car phone, the plain fax in the other fax, the untyped in other.
        EXPECT_EQ(k.phone(Phone::Business), "1");
        EXPECT_EQ(k.phone(Phone::Business2), "2");
        EXPECT_EQ(k.phone(Phone::Home), "3");
        EXPECT_EQ(k.phone(Phone::Home2), "4");
        EXPECT_EQ(k.phone(Phone::Mobile), "5");
        EXPECT_EQ(k.phone(Phone::Car), "6");
        EXPECT_EQ(k.phone(Phone::OtherFax), "7");
        EXPECT_EQ(k.phone(Phone::Other), "8");
        EXPECT_EQ(k.droppedNumbers, 0);
        // The book has no second kinds and no other fax: the company's number, other,
        // the business fax and the callback number take them.
        const px::wab::Person& p = cards[0].person;
        EXPECT_EQ(p.business, "1");
        EXPECT_EQ(p.companyMain, "2");
        EXPECT_EQ(p.home, "3");
        EXPECT_EQ(p.other, "4");
        EXPECT_EQ(p.cellular, "5");
        EXPECT_EQ(p.car, "6");
        EXPECT_EQ(p.businessFax, "7");
        EXPECT_EQ(p.callback, "8");
        EXPECT_EQ(p.otherFax, "");
        EXPECT_EQ(p.droppedNumbers, 0);
    }
}

// The database's zones as the readers keep them (their changes looked up once per
// stretch of time) give what the database gives: a second before, at and after every
// change, and once a week in between, from before the kept years to after them. The
// zones change by an hour, by half an hour, skip a whole day, give up daylight saving
// for good, or do not change at all.
TEST(MailZones, KeptZonesGiveTheDatabasesOffsets) {
    const QTimeZone utc = QTimeZone::utc();
    const long long from = -86400LL * 366 * 3, to = 7258118400LL + 86400LL * 800;  // 1967 to 2202
    for (const char* id : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "Pacific/Apia",
                           "America/Sao_Paulo", "Europe/Moscow", "Asia/Kolkata"}) {
        SCOPED_TRACE(id);
        const std::shared_ptr<const files::ZoneRules> kept = files::databaseZone(id);
        ASSERT_TRUE(kept);
        const QTimeZone zone(id);
        auto want = [&](long long t) { return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(t, utc)); };
        const auto changes = zone.transitions(QDateTime::fromSecsSinceEpoch(from, utc),
                                              QDateTime::fromSecsSinceEpoch(to, utc));
        EXPECT_EQ(changes.isEmpty(), std::string_view(id) == "Asia/Kolkata");
        int wrong = 0;
        for (const QTimeZone::OffsetData& c : changes) {
            const long long at = c.atUtc.toSecsSinceEpoch();
            for (long long t : {at - 1, at, at + 1}) wrong += kept->offsetAt(t) != want(t);
        }
        for (long long t = from; t < to; t += 7 * 86400 + 3607) wrong += kept->offsetAt(t) != want(t);
        EXPECT_EQ(wrong, 0);
    }
}

// Six work numbers: after the work kinds, other and callback, the sixth takes the first
// kind still free (the assistant's) rather than being left out. Past every kind (the
// client has nineteen, the book sixteen) the rest is counted, not lost silently.
TEST(MailZones, NumbersGoToAnyFreeKindAndBeyondEveryKindAreCounted) {
    const std::string six = crlf(
        "BEGIN:VCARD\nVERSION:3.0\nUID:c\nFN:A\nTEL;TYPE=WORK:1\nTEL;TYPE=WORK:2\nTEL;TYPE=WORK:3\n"
        "TEL;TYPE=WORK:4\nTEL;TYPE=WORK:5\nTEL;TYPE=WORK:6\nEND:VCARD\n");
    std::vector<files::Card> cards = files::readCards(six, kFileTime, "c.vcf");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].contact.droppedNumbers, 0);
    EXPECT_EQ(cards[0].contact.phone(Phone::Callback), "5");
    EXPECT_EQ(cards[0].contact.phone(Phone::Assistant), "6");
    EXPECT_EQ(cards[0].person.droppedNumbers, 0);
    std::string many = "BEGIN:VCARD\nVERSION:3.0\nUID:c\nFN:A\n";
    for (int i = 1; i <= 21; ++i) many += "TEL;TYPE=WORK:" + std::to_string(i) + "\n";
    cards = files::readCards(crlf(many + "END:VCARD\n"), kFileTime, "c.vcf");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].contact.droppedNumbers, 2);
    EXPECT_EQ(cards[0].person.droppedNumbers, 5);
    std::vector<px::wab::Person> persons;
    EXPECT_EQ(files::readPersons(crlf(many + "END:VCARD\n"), kFileTime, "c.vcf", persons), files::FileEnd::Whole);
    ASSERT_EQ(persons.size(), 1u);
    EXPECT_EQ(persons[0], cards[0].person);
}

}  // namespace
