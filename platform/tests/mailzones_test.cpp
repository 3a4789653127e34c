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
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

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
            EXPECT_EQ(file.events[0].item.entryId, "a");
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

// Before 1970 too the kept zones give what the database gives: Britain's standard time of
// an hour (1968 to 1971), New York's summers of the 1950s, and local mean times of the
// 19th century (offsets in seconds: New York until 1883, Amsterdam's from 1835, Kolkata's
// three before 1906). Each zone is asked at times worked out from the database's own
// listing, then a second before, at and after every change and every few days of its years.
TEST(MailZones, KeptZonesBefore1970GiveTheDatabasesOffsets) {
    auto utcOf = [](int y, int mo, int d, int h = 0, int mi = 0, int sec = 0) {
        return px::daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400LL + h * 3600LL +
               mi * 60LL + sec;
    };
    struct Case {
        const char* id;
        int fromYear, toYear;
        std::vector<std::pair<long long, int>> known;  // (UTC second, offset)
    } cases[] = {
        {"Europe/London", 1968, 1972,
         {{utcOf(1968, 2, 18, 1, 59, 59), 0}, {utcOf(1968, 2, 18, 2), 3600}, {utcOf(1969, 1, 15), 3600},
          {utcOf(1970, 7, 1), 3600}, {utcOf(1971, 10, 31, 1, 59, 59), 3600}, {utcOf(1971, 10, 31, 2), 0}}},
        {"America/New_York", 1950, 1960,
         {{utcOf(1955, 1, 15), -18000}, {utcOf(1955, 7, 1), -14400}, {utcOf(1959, 12, 25), -18000}}},
        {"America/New_York", 1870, 1890,
         {{utcOf(1880, 1, 1), -17762}, {utcOf(1883, 11, 18, 16, 59, 59), -17762}, {utcOf(1883, 11, 18, 17), -18000}}},
        {"Europe/Amsterdam", 1820, 1940, {{utcOf(1900, 1, 1), 1172}, {utcOf(1830, 6, 1), 1172}}},
        {"Asia/Kolkata", 1850, 1910,
         {{utcOf(1854, 6, 27, 18, 6, 31), 21208}, {utcOf(1854, 6, 27, 18, 6, 32), 21200},
          {utcOf(1869, 12, 31, 18, 6, 40), 19270}, {utcOf(1905, 12, 31, 18, 38, 49), 19270},
          {utcOf(1905, 12, 31, 18, 38, 50), 19800}}},
    };
    const QTimeZone utc = QTimeZone::utc();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " from " + std::to_string(c.fromYear));
        const std::shared_ptr<const files::ZoneRules> kept = files::databaseZone(c.id);
        ASSERT_TRUE(kept);
        const QTimeZone zone(c.id);
        auto want = [&](long long t) { return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(t, utc)); };
        for (const auto& [t, offset] : c.known) {
            EXPECT_EQ(kept->offsetAt(t), offset) << t;
            EXPECT_EQ(want(t), offset) << t;
        }
        const long long from = utcOf(c.fromYear, 1, 1), to = utcOf(c.toYear, 1, 1);
        int wrong = 0, changes = 0;
        for (const QTimeZone::OffsetData& d :
             zone.transitions(QDateTime::fromSecsSinceEpoch(from, utc), QDateTime::fromSecsSinceEpoch(to, utc))) {
            const long long at = d.atUtc.toSecsSinceEpoch();
            for (long long t : {at - 1, at, at + 1}) wrong += kept->offsetAt(t) != want(t);
            ++changes;
        }
        EXPECT_GT(changes, 0);
        for (long long t = to; t >= from; t -= 3 * 86400 + 3607) wrong += kept->offsetAt(t) != want(t);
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

// A zone's history as desktop clients define it: summer time from the last Sunday of
// April 1967 until 1973, single onsets in 1974 and 1975 (RDATE), then the rules of 1976,
// 1987 and 2007, each ending before the next begins; the end of summer time by the
// rules of 1967 and 2007. From 1967 on this is the database's America/New_York.
std::string historyZone(const std::string& tzid, const std::string& extra = {}) {
    return "BEGIN:VTIMEZONE\nTZID:" + tzid + "\n"
           "BEGIN:DAYLIGHT\nTZOFFSETFROM:-0500\nTZOFFSETTO:-0400\nDTSTART:19670430T020000\n"
           "RRULE:FREQ=YEARLY;BYMONTH=4;BYDAY=-1SU;UNTIL=19730429T070000Z\nEND:DAYLIGHT\n"
           "BEGIN:DAYLIGHT\nTZOFFSETFROM:-0500\nTZOFFSETTO:-0400\nDTSTART:19740106T020000\n"
           "RDATE:19750223T020000\nEND:DAYLIGHT\n"
           "BEGIN:DAYLIGHT\nTZOFFSETFROM:-0500\nTZOFFSETTO:-0400\nDTSTART:19760425T020000\n"
           "RRULE:FREQ=YEARLY;BYMONTH=4;BYDAY=-1SU;UNTIL=19860427T070000Z\nEND:DAYLIGHT\n"
           "BEGIN:DAYLIGHT\nTZOFFSETFROM:-0500\nTZOFFSETTO:-0400\nDTSTART:19870405T020000\n"
           "RRULE:FREQ=YEARLY;BYMONTH=4;BYDAY=1SU;UNTIL=20060402T070000Z\nEND:DAYLIGHT\n"
           "BEGIN:DAYLIGHT\nTZOFFSETFROM:-0500\nTZOFFSETTO:-0400\nDTSTART:20070311T020000\n"
           "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\nEND:DAYLIGHT\n"
           "BEGIN:STANDARD\nTZOFFSETFROM:-0400\nTZOFFSETTO:-0500\nDTSTART:19671029T020000\n"
           "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU;UNTIL=20061029T060000Z\nEND:STANDARD\n"
           "BEGIN:STANDARD\nTZOFFSETFROM:-0400\nTZOFFSETTO:-0500\nDTSTART:20071104T020000\n" + extra +
           "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\nEND:STANDARD\nEND:VTIMEZONE\n";
}

// Outlook's definitions of one name, alike but for their rules: since 2007, and before.
const char* const kEasternNow =
    "BEGIN:VTIMEZONE\nTZID:Eastern Standard Time\nBEGIN:STANDARD\nDTSTART:16010101T020000\n"
    "RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11\nTZOFFSETFROM:-0400\nTZOFFSETTO:-0500\nEND:STANDARD\n"
    "BEGIN:DAYLIGHT\nDTSTART:16010101T020000\nRRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3\n"
    "TZOFFSETFROM:-0500\nTZOFFSETTO:-0400\nEND:DAYLIGHT\nEND:VTIMEZONE\n";
const char* const kEasternBefore2007 =
    "BEGIN:VTIMEZONE\nTZID:Eastern Standard Time\nBEGIN:STANDARD\nDTSTART:16010101T020000\n"
    "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\nTZOFFSETFROM:-0400\nTZOFFSETTO:-0500\nEND:STANDARD\n"
    "BEGIN:DAYLIGHT\nDTSTART:16010101T020000\nRRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=4\n"
    "TZOFFSETFROM:-0500\nTZOFFSETTO:-0400\nEND:DAYLIGHT\nEND:VTIMEZONE\n";
const char* const kSydney =
    "BEGIN:VTIMEZONE\nTZID:(UTC+10:00) Canberra, Melbourne, Sydney\nBEGIN:STANDARD\n"
    "DTSTART:16010401T030000\nRRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=4\nTZOFFSETFROM:+1100\n"
    "TZOFFSETTO:+1000\nEND:STANDARD\nBEGIN:DAYLIGHT\nDTSTART:16011007T020000\n"
    "RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=10\nTZOFFSETFROM:+1000\nTZOFFSETTO:+1100\n"
    "END:DAYLIGHT\nEND:VTIMEZONE\n";

// Each file's start in UTC: a zone a file defines is worked out once for every file that
// defines it alike, a stretch of years at a time, and still gives every year what its
// rules give, whichever years were asked first; a definition of the same name with other
// rules is a zone of its own. The cases run in this order in one process: each zone is
// first asked in 2000, then before and after. Times worked out by hand from the rules.
TEST(MailZones, DefinedZonesAnswerEveryYearWhicheverCameFirst) {
    InZone in("UTC");
    const std::string ny = historyZone("/example.org/Olson_1/America/New_York");
    struct Case {
        const char* what;
        std::string zone, tzid, start;  // the VTIMEZONE, the start's TZID and clock reading
        double utc;
    } cases[] = {
        {"history: 2000, the gap of the 1987 rule (moved on)", ny, "/example.org/Olson_1/America/New_York",
         "20000402T023000", at(2000, 4, 2, 7, 30)},
        {"history: 2000, the overlap of the 1967 rule (the first)", ny, "/example.org/Olson_1/America/New_York",
         "20001029T013000", at(2000, 10, 29, 5, 30)},
        {"history: 1930, before its first onset", ny, "/example.org/Olson_1/America/New_York",
         "19300701T120000", at(1930, 7, 1, 17)},
        {"history: 1974, a single onset", ny, "/example.org/Olson_1/America/New_York", "19740110T120000",
         at(1974, 1, 10, 16)},
        {"history: 1974, the end by the 1967 rule", ny, "/example.org/Olson_1/America/New_York",
         "19741101T120000", at(1974, 11, 1, 17)},
        {"history: 2006, the last onset of the 1987 rule", ny, "/example.org/Olson_1/America/New_York",
         "20060402T120000", at(2006, 4, 2, 16)},
        {"history: 2037, the 2007 rule", ny, "/example.org/Olson_1/America/New_York", "20370308T120000",
         at(2037, 3, 8, 16)},
        {"history: 2037, a week before", ny, "/example.org/Olson_1/America/New_York", "20370301T120000",
         at(2037, 3, 1, 17)},
        {"history: 2037, the overlap", ny, "/example.org/Olson_1/America/New_York", "20371101T013000",
         at(2037, 11, 1, 5, 30)},
        {"south: 2000, winter", kSydney, "(UTC+10:00) Canberra, Melbourne, Sydney", "20000701T120000",
         at(2000, 7, 1, 2)},
        {"south: 1930, summer by the rules from 1601", kSydney, "(UTC+10:00) Canberra, Melbourne, Sydney",
         "19300115T120000", at(1930, 1, 15, 1)},
        {"south: 2037, the overlap in April", kSydney, "(UTC+10:00) Canberra, Melbourne, Sydney",
         "20370405T023000", at(2037, 4, 4, 15, 30)},
        {"south: 2037, the gap in October", kSydney, "(UTC+10:00) Canberra, Melbourne, Sydney",
         "20371004T023000", at(2037, 10, 3, 16, 30)},
        {"south: 2037, Christmas", kSydney, "(UTC+10:00) Canberra, Melbourne, Sydney", "20371225T090000",
         at(2037, 12, 24, 22)},
        // One name, two definitions, in two files: March 20th is summer time since 2007
        // and was winter time before.
        {"one name: the rules since 2007", kEasternNow, "Eastern Standard Time", "20200320T120000",
         at(2020, 3, 20, 16)},
        {"one name: the rules before", kEasternBefore2007, "Eastern Standard Time", "20200320T120000",
         at(2020, 3, 20, 17)},
        {"one name: since 2007, again", kEasternNow, "Eastern Standard Time", "20201030T120000",
         at(2020, 10, 30, 16)},
        {"one name: before, again", kEasternBefore2007, "Eastern Standard Time", "20201030T120000",
         at(2020, 10, 30, 17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const files::CalendarFile file = files::readCalendar(
            calendar(c.zone + "BEGIN:VEVENT\nUID:a\nDTSTART;TZID=\"" + c.tzid + "\":" + c.start + "\nEND:VEVENT\n"),
            kFileTime);
        ASSERT_EQ(file.events.size(), 1u);
        EXPECT_NEAR(file.events[0].item.start.value, c.utc, 1.0 / 86400);
    }
    // Files that define a zone alike share it, whatever they name it.
    auto zoneOf = [](const std::string& zone, const std::string& tzid) {
        const files::CalendarFile file = files::readCalendar(
            calendar(zone + "BEGIN:VEVENT\nUID:a\nDTSTART;TZID=\"" + tzid + "\":20240101T120000\nEND:VEVENT\n"),
            kFileTime);
        return file.events.empty() ? nullptr : file.events[0].zone.rules;
    };
    const auto first = zoneOf(ny, "/example.org/Olson_1/America/New_York");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, zoneOf(historyZone("US Eastern"), "US Eastern"));
    EXPECT_NE(zoneOf(kEasternNow, "Eastern Standard Time"), zoneOf(kEasternBefore2007, "Eastern Standard Time"));
}

// The history zone gives the database's offsets from 1967 to 2100: a second before, at
// and after every change, and once a week in between. Two zones of it, one asked first in
// 2000 and then upward, the other first in 2100 and then downward (an onset listed twice
// makes it a definition of its own), both answer alike.
TEST(MailZones, DefinedZonesGiveTheirRulesOffsetsInEitherDirection) {
    InZone in("UTC");
    auto zoneOf = [](const std::string& zone) {
        const files::CalendarFile file = files::readCalendar(
            calendar(zone + "BEGIN:VEVENT\nUID:a\nDTSTART;TZID=\"US Eastern\":20240101T120000\nEND:VEVENT\n"),
            kFileTime);
        return file.events.empty() ? nullptr : file.events[0].zone.rules;
    };
    const auto upward = zoneOf(historyZone("US Eastern", "RDATE:20071104T020000\n"));
    const auto downward = zoneOf(historyZone("US Eastern", "RDATE:20071104T020000,20071104T020000\n"));
    ASSERT_TRUE(upward && downward);
    ASSERT_NE(upward, downward);
    const QTimeZone utc = QTimeZone::utc(), zone("America/New_York");
    auto want = [&](long long t) { return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(t, utc)); };
    const long long from = -3 * 365 * 86400LL, to = 4102444800LL;  // 1967 to 2100
    std::vector<long long> times;
    for (const QTimeZone::OffsetData& c :
         zone.transitions(QDateTime::fromSecsSinceEpoch(from, utc), QDateTime::fromSecsSinceEpoch(to, utc)))
        for (long long d : {-1, 0, 1}) times.push_back(c.atUtc.toSecsSinceEpoch() + d);
    for (long long t = from; t < to; t += 7 * 86400 + 3607) times.push_back(t);
    std::sort(times.begin(), times.end());
    int wrong = 0;
    upward->offsetAt(946684800);  // 2000
    for (long long t : times) wrong += upward->offsetAt(t) != want(t);
    downward->offsetAt(to);
    for (auto t = times.rbegin(); t != times.rend(); ++t) wrong += downward->offsetAt(*t) != want(*t);
    EXPECT_EQ(wrong, 0);
    // Before its first onset the zone keeps that onset's offset from.
    EXPECT_EQ(downward->offsetAt(-1262304000LL), -5 * 3600);  // 1930
}

// A zone of the file's own whose summer time begins at 1 January 00:00 and ends at
// 1 July 00:00: its onsets of 2020 and 2028 lie on the first clock reading of a stretch
// the zone expands at a time (eight years from 1900). Each time is asked of a zone of its
// own (an onset listed again makes another definition), so that its stretch comes first;
// then one zone is asked all of them, late years first.
TEST(MailZones, DefinedZonesAtTheEdgesOfTheirStretches) {
    InZone in("UTC");
    auto zoneOf = [](int copies) {
        std::string again;
        for (int i = 0; i < copies; ++i) again += "RDATE:19700101T000000\n";
        const files::CalendarFile file = files::readCalendar(
            calendar("BEGIN:VTIMEZONE\nTZID:Edge\n"
                     "BEGIN:DAYLIGHT\nDTSTART:19700101T000000\nRRULE:FREQ=YEARLY;BYMONTH=1;BYMONTHDAY=1\n" + again +
                     "TZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nEND:DAYLIGHT\n"
                     "BEGIN:STANDARD\nDTSTART:19700701T000000\nRRULE:FREQ=YEARLY;BYMONTH=7;BYMONTHDAY=1\n"
                     "TZOFFSETFROM:+0200\nTZOFFSETTO:+0100\nEND:STANDARD\nEND:VTIMEZONE\n"
                     "BEGIN:VEVENT\nUID:a\nDTSTART;TZID=Edge:20240301T120000\nEND:VEVENT\n"),
            kFileTime);
        return file.events.empty() ? nullptr : file.events[0].zone.rules;
    };
    struct Case {
        long long utc;
        int offset;
    };
    std::vector<Case> cases;
    for (long long newYear : {1577836800LL, 1830297600LL}) {  // 2020-01-01, 2028-01-01 00:00 UTC
        const long long onset = newYear - 3600;                // 00:00 at UTC+1
        cases.push_back({onset - 1, 3600});
        cases.push_back({onset, 7200});
        cases.push_back({newYear + 1, 7200});
        cases.push_back({newYear + 86400, 7200});
    }
    int copies = 0;
    for (const Case& c : cases) {
        const auto zone = zoneOf(++copies);
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->offsetAt(c.utc), c.offset) << c.utc;
    }
    const auto one = zoneOf(++copies);
    for (auto c = cases.rbegin(); c != cases.rend(); ++c) EXPECT_EQ(one->offsetAt(c->utc), c->offset) << c->utc;
    // Through a reading: 01:30 on New Year's Day is summer time, 23:30 before it is not
    // (the hour from 00:00 is skipped).
    const files::CalendarFile file = files::readCalendar(
        calendar("BEGIN:VTIMEZONE\nTZID:Edge\nBEGIN:DAYLIGHT\nDTSTART:19700101T000000\n"
                 "RRULE:FREQ=YEARLY;BYMONTH=1;BYMONTHDAY=1\nTZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nEND:DAYLIGHT\n"
                 "BEGIN:STANDARD\nDTSTART:19700701T000000\nRRULE:FREQ=YEARLY;BYMONTH=7;BYMONTHDAY=1\n"
                 "TZOFFSETFROM:+0200\nTZOFFSETTO:+0100\nEND:STANDARD\nEND:VTIMEZONE\n"
                 "BEGIN:VEVENT\nUID:a\nDTSTART;TZID=Edge:20280101T013000\nEND:VEVENT\n"
                 "BEGIN:VEVENT\nUID:b\nDTSTART;TZID=Edge:20271231T233000\nEND:VEVENT\n"),
        kFileTime);
    ASSERT_EQ(file.events.size(), 2u);
    EXPECT_NEAR(file.events[0].item.start.value, at(2027, 12, 31, 23, 30), 1.0 / 86400);
    EXPECT_NEAR(file.events[1].item.start.value, at(2027, 12, 31, 22, 30), 1.0 / 86400);
}

// A VTIMEZONE block read before is taken whole by its text. Each file here is read with
// a block no file had before (a line of its own in it) and with one a plain file gave
// before: both readings give the same, also where the block meets another state of the
// reading (at the top of the file, nested so deep that its observances pass the bound,
// its END garbled, a component inside it, its TZID defined twice in the file). Two
// definitions of one TZID, read in turns, each keep their own offsets.
TEST(MailZones, ZoneBlocksReadBeforeGiveWhatAFirstReadingGives) {
    InZone in("UTC");
    const std::string tzid = "Test Eastern";
    // Outlook's rules since 2007 under a name the database does not know, with a line of
    // its own after BEGIN (the reader passes it over).
    auto block = [&](const std::string& line, const std::string& inside = {}) {
        return "BEGIN:VTIMEZONE\n" + line + "TZID:" + tzid +
               "\nBEGIN:STANDARD\nDTSTART:16010101T020000\n"
               "RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11\nTZOFFSETFROM:-0400\nTZOFFSETTO:-0500\nEND:STANDARD\n"
               "BEGIN:DAYLIGHT\nDTSTART:16010101T020000\nRRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3\n" + inside +
               "TZOFFSETFROM:-0500\nTZOFFSETTO:-0400\nEND:DAYLIGHT\nEND:VTIMEZONE\n";
    };
    const std::string event = "BEGIN:VEVENT\nUID:e\nDTSTART;TZID=\"" + tzid +
                              "\":20200320T120000\nRRULE:FREQ=MONTHLY;COUNT=30\n"
                              "EXDATE;TZID=\"" + tzid + "\":20200420T120000\nEND:VEVENT\n";
    std::string deep, deepEnd;
    for (int i = 0; i < 14; ++i) {
        deep += "BEGIN:X-LEVEL\n";
        deepEnd += "END:X-LEVEL\n";
    }
    struct Case {
        const char* what;
        std::function<std::string(const std::string& line)> text;
    } cases[] = {
        {"a calendar", [&](const std::string& l) { return calendar(block(l) + event); }},
        {"the zone alone at the top", [&](const std::string& l) { return crlf(block(l)); }},
        {"the zone at the top, then the calendar", [&](const std::string& l) { return crlf(block(l)) + calendar(event); }},
        {"observances past the nesting bound",
         [&](const std::string& l) { return calendar(deep + block(l) + event + deepEnd); }},
        {"one level above the bound", [&](const std::string& l) {
             return calendar(deep.substr(std::string("BEGIN:X-LEVEL\n").size()) + block(l) + event +
                             deepEnd.substr(std::string("END:X-LEVEL\n").size()));
         }},
        {"a garbled END", [&](const std::string& l) {
             std::string b = block(l);
             b.replace(b.rfind("END:VTIMEZONE"), 13, "END:VTIMEZONEX");
             return calendar(b + event);
         }},
        {"a component inside", [&](const std::string& l) {
             return calendar(block(l, "BEGIN:X-NOTE\nTZOFFSETTO:+0900\nEND:X-NOTE\n") + event);
         }},
        {"the name defined twice, the first counts", [&](const std::string& l) {
             return calendar(std::regex_replace(block(l), std::regex("BYDAY=2SU;BYMONTH=3"), "BYDAY=1SU;BYMONTH=4") +
                             block(l) + event);
         }},
        {"the file's end right after the zone",
         [&](const std::string& l) { return calendar(event) + crlf(block(l)).substr(0, crlf(block(l)).size() - 2); }},
    };
    auto offsets = [](const files::Event& e) {
        std::vector<int> out;
        if (e.zone.rules)
            for (long long t = -1200000000LL; t < 2200000000LL; t += 86400LL * 29 + 3599) out.push_back(e.zone.rules->offsetAt(t));
        return out;
    };
    int fresh = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string line = "X-FRESH:" + std::to_string(++fresh) + "\n";
        const files::CalendarFile first = files::readCalendar(c.text(line), kFileTime);
        // The same block in a file of its own first, then in the case's file.
        const std::string known = "X-KNOWN:" + std::to_string(fresh) + "\n";
        const files::CalendarFile plain = files::readCalendar(calendar(block(known) + event), kFileTime);
        ASSERT_EQ(plain.events.size(), 1u);
        const files::CalendarFile again = files::readCalendar(c.text(known), kFileTime);
        EXPECT_EQ(again.end, first.end);
        ASSERT_EQ(again.events.size(), first.events.size());
        for (std::size_t i = 0; i < first.events.size(); ++i) {
            const files::Event &a = again.events[i], &f = first.events[i];
            EXPECT_EQ(a.item, f.item);
            EXPECT_EQ(a.exceptions, f.exceptions);
            EXPECT_EQ(a.zone.rules == nullptr, f.zone.rules == nullptr);
            EXPECT_EQ(offsets(a), offsets(f));
            EXPECT_EQ(files::occurrences(a, at(1990, 1, 1), at(2030, 1, 1)),
                      files::occurrences(f, at(1990, 1, 1), at(2030, 1, 1)));
        }
    }
    // One name, two definitions, read in turns: March 20th, 2020 is summer time since 2007
    // (16:00 UTC) and was winter time before (17:00).
    const std::string since2007 = block(""), before2007 = std::regex_replace(
        std::regex_replace(since2007, std::regex("BYDAY=1SU;BYMONTH=11"), "BYDAY=-1SU;BYMONTH=10"),
        std::regex("BYDAY=2SU;BYMONTH=3"), "BYDAY=1SU;BYMONTH=4");
    for (int turn = 0; turn < 2; ++turn) {
        for (const auto& [zone, utc] : {std::pair{since2007, at(2020, 3, 20, 16)}, std::pair{before2007, at(2020, 3, 20, 17)}}) {
            const files::CalendarFile file = files::readCalendar(calendar(zone + event), kFileTime);
            ASSERT_EQ(file.events.size(), 1u);
            EXPECT_NEAR(file.events[0].item.start.value, utc, 1.0 / 86400) << turn;
        }
    }
}

// One line of text: control characters (below 0x20, and DEL) become blanks wherever they
// stand, also in the middle of a long line, blanks and controls go at both ends, and
// every other byte (Windows-1252's 0x80 to 0xFF too) stays.
TEST(MailValues, SingleLinesBlankEveryControlCharacter) {
    struct Case {
        std::string text, want;
    } cases[] = {
        {"Meeting", "Meeting"},
        {"\t Lunch\r\n", "Lunch"},
        {"a\tb\nc\x7F" "d", "a b c d"},
        {"Review of the quarter\x01with everyone\x1F" "from the north office\x7F", "Review of the quarter with everyone from the north office"},
        {"\x80\x81\x9F\xA0\xFF \xE9t\xE9", "\x80\x81\x9F\xA0\xFF \xE9t\xE9"},
        {"\x01\x02\x7F", ""},
        {std::string("x\0y", 3), "x y"},
    };
    for (const Case& c : cases) {
        std::string out = "kept from before";
        files::assignSingleLine(out, c.text);
        EXPECT_EQ(out, c.want) << c.text;
        EXPECT_EQ(files::singleLine(c.text), c.want);
    }
    // Every byte at every place of a line two words long and some.
    for (int b = 0; b < 256; ++b) {
        for (std::size_t at = 0; at < 21; ++at) {
            std::string text(21, 'a');
            text[at] = static_cast<char>(b);
            std::string want = text;
            if (b < 0x20 || b == 0x7F) want[at] = ' ';
            if (want.front() == ' ') want.erase(0, 1);
            if (want.back() == ' ') want.pop_back();
            std::string out;
            files::assignSingleLine(out, text);
            ASSERT_EQ(out, want) << b << " at " << at;
        }
    }
}

// A value is UTF-8 only when the codec's strict reading says so; any other bytes are the
// Windows-1252 they would be in an old card without a charset.
TEST(MailValues, Utf8TakenStrictly) {
    const struct {
        const char* bytes;
        const char* cp1252;
    } cases[] = {
        {"Caf\xC3\xA9", "Caf\xE9"},                      // well-formed: e acute
        {"a\xC0\xAF", "a\xC0\xAF"},                      // overlong "/": bytes, never "/"
        {"\xED\xA0\x80", "\xED\xA0\x80"},                // a surrogate
        {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},        // past U+10FFFF
        {"M\xFCller \xC3", "M\xFCller \xC3"},            // cut short
    };
    for (const auto& c : cases) EXPECT_EQ(files::toCp1252(c.bytes), c.cp1252) << c.bytes;
}

}}  // namespace
