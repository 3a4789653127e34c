// The feed reader over small calendars written for each case, on a computer at UTC+1
// (local offset 60), with SchConv.ini in a temporary folder and scripted zone answers.
#include "ICalParser.h"

#include <platform/ini.h>
#include <platform/oledate.h>
#include <senderfiles.h>
#include <testenv.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

using namespace feedplan;

constexpr int kLocal = 60;  // UTC+1, standard time

// Turns a start into text the cases can spell out. 0 is what an event without a start holds, and
// "bad" marks a date that cannot be split. Seconds are left out.
std::string when(double start) {
    if (start == 0) return "none";
    auto p = px::splitOleDate(start);
    if (!p) return "bad";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", p->year, p->month, p->day, p->hour,
                  p->minute);
    return buf;
}

// One event as a test wants to see it, the start in the form when() writes.
struct Expected {
    std::string summary;
    std::string start;
};

// Keeps the order in which forEach visits the list, so comparing the result also checks the
// sorting.
std::vector<Expected> eventsOf(const FeedEvents& list) {
    std::vector<Expected> out;
    list.forEach([&](const FeedEvent& e) { out.push_back({e.summary, when(e.start)}); });
    return out;
}

// A calendar around the given lines (CR LF line ends, as feeds are written).
std::string calendar(const std::string& body) {
    // The body must be empty or end in a line end; otherwise END:VCALENDAR would become part of
    // its last line.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + body + "END:VCALENDAR\r\n";
}
// The lines need their own closing line end here too, or the parser would not find END:VEVENT at
// the start of a line.
std::string event(const std::string& lines) { return "BEGIN:VEVENT\r\n" + lines + "END:VEVENT\r\n"; }

// Gives each test an ini path in a temporary folder and a resolver whose questions are recorded
// and answered from a script. A test fills answers beforehand and looks at asked afterwards.
class Parser : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // Only the path is set; no file is written here.
        ini = dir().path() + "SchConv.ini";
    }
    // The callback holds this, so a resolver must not outlive its test. Two resolvers of one test
    // share the ini file but not the answers in memory, which is how a second run is played.
    ZoneResolver resolver() {
        return ZoneResolver(ini, [this](const std::string& zone) -> std::optional<int> {
            // Recorded before the answer is chosen, so questions closed without an answer count as
            // well.
            asked.push_back(zone);
            // An empty script plays a user who closes the question.
            if (answers.empty()) return std::nullopt;
            const int a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
    }
    std::string ini;
    std::vector<std::string> asked;
    // Minutes east of GMT, used up from the front, one for each question.
    std::vector<int> answers;
};

struct Case {
    const char* what;
    std::string feed;
    std::vector<Expected> events;
    // What setType() must give: 3 in the cases where some event has a time of day, 1 in those with
    // only dates, missing starts or no events.
    int setType;
};

// Runs each small feed through a new list and compares summaries, starts and order. None of them
// may raise a question.
TEST_F(Parser, FeedsGiveTheirEventsInOrderInLocalTime) {
    // Known beforehand, so the Paris case is answered from the file: 60 - 60 = 0 and 12:00 stays
    // 12:00.
    px::ini::writeString(ini, "TZ", "Europe/Paris", "60");
    // The expected starts follow from local offset 60. US/Eastern adds 60 + 300 = 360 minutes, so
    // 12:00 becomes 18:00; Etc/GMT adds 60, giving 13:00; US/Hawaii adds 60 + 600 = 660, which
    // takes 23:00 on 31 July to 10:00 on 1 August. In the folded summary the line end and one
    // blank go, so the second blank is left between the words.
    const Case cases[] = {
        {"a folded summary keeps the second blank of its fold",
         calendar(event("SUMMARY:Team\r\n  meeting\r\nDTSTART;VALUE=DATE:20060704\r\n")),
         {{"Team meeting", "2006-07-04 08:00"}}, 1},
        {"a date value is 08:00 and never shifted",
         calendar(event("DTSTART;VALUE=DATE;TZID=US/Pacific:20060704\r\nSUMMARY:Day\r\n")),
         {{"Day", "2006-07-04 08:00"}}, 1},
        {"a UTC time takes the local offset",
         calendar(event("SUMMARY:Call\r\nDTSTART:20060704T170000Z\r\n")),
         {{"Call", "2006-07-04 18:00"}}, 3},
        {"a zone of the table, in any case",
         calendar(event("SUMMARY:A\r\nDTSTART;TZID=US/Eastern:20060704T120000\r\n") +
                  event("SUMMARY:B\r\nDTSTART;TZID=us/eastern:20060705T120000\r\n") +
                  event("SUMMARY:C\r\nDTSTART;TZID=Etc/GMT:20060706T120000\r\n")),
         {{"A", "2006-07-04 18:00"}, {"B", "2006-07-05 18:00"}, {"C", "2006-07-06 13:00"}}, 3},
        {"a zone answered before, from SchConv.ini",
         calendar(event("SUMMARY:Paris\r\nDTSTART;TZID=Europe/Paris:20060704T120000\r\n")),
         {{"Paris", "2006-07-04 12:00"}}, 3},
        {"a shift across midnight and a month end",
         calendar(event("SUMMARY:Late\r\nDTSTART;TZID=US/Hawaii:20060731T230000\r\n")),
         {{"Late", "2006-08-01 10:00"}}, 3},
        {"a time without zone or Z is local",
         calendar(event("SUMMARY:Here\r\nDTSTART:20060704T120000\r\n")),
         {{"Here", "2006-07-04 12:00"}}, 3},
        {"names in any case and a quoted zone parameter, as content lines allow",
         calendar(event("summary:Low\r\ndtstart;tzid=\"US/Eastern\":20060704T120000\r\n")),
         {{"Low", "2006-07-04 18:00"}}, 3},
        {"an alarm's summary and a start-like name are not the event's",
         calendar(event("BEGIN:VALARM\r\nACTION:EMAIL\r\nSUMMARY:Reminder\r\nEND:VALARM\r\n"
                        "DTSTARTED:20070101T000000\r\nSUMMARY:Real\r\nDTSTART:20060704T090000\r\n")),
         {{"Real", "2006-07-04 09:00"}}, 3},
        {"escapes",
         calendar(event("SUMMARY:Bread\\, milk\\; eggs\\nand \\\"tea\\\" \\\\ more\r\n")),
         {{"Bread, milk; eggs and \"tea\" \\ more", "none"}}, 1},
        {"events come out by start, equal starts in file order",
         calendar(event("SUMMARY:Third\r\nDTSTART:20060706T090000\r\n") +
                  event("SUMMARY:First\r\nDTSTART:20060704T090000\r\n") +
                  event("SUMMARY:Second a\r\nDTSTART:20060705T090000\r\n") +
                  event("SUMMARY:Second b\r\nDTSTART:20060705T090000\r\n")),
         {{"First", "2006-07-04 09:00"}, {"Second a", "2006-07-05 09:00"},
          {"Second b", "2006-07-05 09:00"}, {"Third", "2006-07-06 09:00"}}, 3},
        {"a start cut short or not a number counts as missing",
         calendar(event("SUMMARY:Short\r\nDTSTART:2006\r\n") +
                  event("SUMMARY:No time\r\nDTSTART:20060704T12\r\n") +
                  event("SUMMARY:Letters\r\nDTSTART:2006AB04\r\n") +
                  event("SUMMARY:Month 13\r\nDTSTART:20061304T120000\r\n") +
                  event("SUMMARY:Empty\r\nDTSTART:\r\n")),
         {{"Short", "none"}, {"No time", "none"}, {"Letters", "none"},
          {"Month 13", "none"}, {"Empty", "none"}}, 1},
        {"a summary with parameters gives its value, quotes and all",
         calendar(event("SUMMARY;LANGUAGE=en:Talk\r\n") +
                  event("SUMMARY;ALTREP=\"http://example.org/a:b\":Quoted\r\n")),
         {{"Talk", "none"}, {"Quoted", "none"}}, 1},
        {"UTF-8 text in Windows-1252, bad bytes as the default character",
         calendar(event("SUMMARY:Caf\xC3\xA9 \xE2\x82\xAC \xFF!\r\n")),
         {{"Caf\xE9 \x80 ?!", "none"}}, 1},
        {"an event without summary and start is kept; one without END is not",
         calendar(event("UID:1\r\n") + "BEGIN:VEVENT\r\nSUMMARY:Lost\r\n"),
         {{"", "none"}}, 1},
        {"an empty calendar", calendar(""), {}, 1},
        {"line ends of LF alone", "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:Plain\nEND:VEVENT\nEND:VCALENDAR\n",
         {{"Plain", "none"}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new list and resolver for each case, so neither events nor remembered zones pass from
        // one to the next.
        FeedEvents list(kLocal);
        ZoneResolver zones = resolver();
        ParseResult r = parseCalendar(c.feed, "http://example.org/a.ics", list, zones);
        ASSERT_EQ(r.status, ParseStatus::Ok);
        const auto got = eventsOf(list);
        // Must stop the test on a mismatch, since the loop below indexes both lists up to
        // got.size().
        ASSERT_EQ(got.size(), c.events.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].summary, c.events[i].summary) << i;
            EXPECT_EQ(got[i].start, c.events[i].start) << i;
        }
        EXPECT_EQ(list.setType(), c.setType);
        EXPECT_EQ(r.events, static_cast<int>(c.events.size()));
        // Not cleared between cases: each zone named above is in the table or was stored at the
        // top.
        EXPECT_TRUE(asked.empty());
    }
}

// The feeds are a calendar behind a UTF-8 byte order mark, one behind an empty line, a web page
// that mentions the marker, nothing at all, and the marker one letter short (14 characters where
// 15 are compared).
TEST_F(Parser, OnlyACalendarFromItsFirstByteIsRead) {
    for (const std::string& feed : {std::string("\xEF\xBB\xBF") + calendar(""), "\r\n" + calendar(""),
                                   std::string("<html>BEGIN:VCALENDAR</html>"), std::string(),
                                   std::string("BEGIN:VCALENDA")}) {
        FeedEvents list(kLocal);
        // Stored under the address that is then parsed, so the count would fall to 0 if the old
        // events were removed before the check.
        list.add({"http://example.org/a.ics", "", "kept", "", 1.0});
        ZoneResolver zones = resolver();
        EXPECT_EQ(parseCalendar(feed, "http://example.org/a.ics", list, zones).status,
                  ParseStatus::NotCalendar);
        EXPECT_EQ(list.count(), 1);  // an earlier fetch stays when the new one is no calendar
    }
}

// Two feeds share one list, and the second fetch of b may replace only b's own events.
TEST_F(Parser, CalendarNameAndAFetchReplacingTheLastOne) {
    FeedEvents list(kLocal);
    ZoneResolver zones = resolver();
    const std::string a = "http://example.org/a.ics", b = "http://example.org/b.ics";
    // The name carries an escaped comma and UTF-8 letters, so it must pass through both unescaping
    // and conversion. Two is written after One but starts a day earlier.
    const std::string feed = calendar("X-WR-CALNAME:Club \\, \xC3\xA9t\xC3\xA9\r\n" +
                                      event("SUMMARY:One\r\nDTSTART:20060704T090000\r\n") +
                                      event("SUMMARY:Two\r\nDTSTART:20060703T090000\r\n"));
    ParseResult r = parseCalendar(feed, b, list, zones);
    EXPECT_EQ(r.calendarName, "Club , \xE9t\xE9");
    // Without X-WR-CALNAME the address serves as the name.
    EXPECT_EQ(parseCalendar(calendar(event("SUMMARY:Other\r\n")), a, list, zones).calendarName, a);
    // A name given to the source must not hide it from the next fetch, which still goes by
    // address: the total stays 2 + 1 = 3 instead of growing to 5.
    list.nameSource(b, "Club");
    r = parseCalendar(feed, b, list, zones);  // the same address again
    EXPECT_EQ(r.events, 2);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.countSource(a), 1);
    std::vector<std::string> order;
    list.forEach([&](const FeedEvent& e) { order.push_back(e.source.substr(19) + " " + e.summary); });
    // Other has no start and so sorts first; Two on 3 July comes before One on 4 July.
    EXPECT_EQ(order, (std::vector<std::string>{"a.ics Other", "b.ics Two", "b.ics One"}));
}

TEST_F(Parser, UnknownZonesAreAskedOnceAndRemembered) {
    // A single answer for three events: a second question would find the script empty and show up
    // in asked.
    answers = {540};
    FeedEvents list(kLocal);
    ZoneResolver zones = resolver();
    parseCalendar(calendar(event("SUMMARY:A\r\nDTSTART;TZID=Asia/Tokyo:20060704T120000\r\n") +
                           event("SUMMARY:B\r\nDTSTART;TZID=Asia/Tokyo:20060705T120000\r\n") +
                           // a date value still resolves its zone
                           event("SUMMARY:C\r\nDTSTART;VALUE=DATE;TZID=Asia/Tokyo:20060706\r\n")),
                  "http://example.org/a.ics", list, zones);
    EXPECT_EQ(asked, std::vector<std::string>{"Asia/Tokyo"});
    EXPECT_EQ(px::ini::getInt(ini, "TZ", "Asia/Tokyo", -1), 540);
    // 60 - 540 = -480 minutes takes 12:00 back to 04:00.
    EXPECT_EQ(eventsOf(list)[0].start, "2006-07-04 04:00");
    // The date value stays at 08:00, although its zone is known by now.
    EXPECT_EQ(eventsOf(list)[2].start, "2006-07-06 08:00");

    // Another run reads the answer from the file.
    ZoneResolver again = resolver();
    // This resolver has nothing in memory and the script is empty, so -480 can only come from the
    // file; an unanswered question would give 0.
    EXPECT_EQ(again.adjustment("Asia/Tokyo", kLocal), -480);
    // Answered +01:00 on a computer at UTC+1: no shift.
    answers = {60};
    EXPECT_EQ(again.adjustment("Europe/Berlin", kLocal), 0);
    // An unanswered question would also give 0, so the count confirms that Berlin was asked about,
    // after Tokyo.
    EXPECT_EQ(asked.size(), 2u);
}

// The script stays empty, so each question is closed without an answer.
TEST_F(Parser, ACancelledQuestionTakesLocalTimeAndAsksAgain) {
    FeedEvents list(kLocal);
    ZoneResolver zones = resolver();
    parseCalendar(calendar(event("SUMMARY:A\r\nDTSTART;TZID=Mars/Base:20060704T120000\r\n") +
                           event("SUMMARY:B\r\nDTSTART;TZID=Mars/Base:20060705T120000\r\n")),
                  "http://example.org/a.ics", list, zones);
    // One question per event, because a closed question leaves nothing in memory either.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(eventsOf(list)[0].start, "2006-07-04 12:00");
    // The default comes back, so no key was written.
    EXPECT_EQ(px::ini::getInt(ini, "TZ", "Mars/Base", -1), -1);
}

TEST_F(Parser, ZoneNamesThatCannotBeKeysAreAskedButNeverStored) {
    // The first four fail on their first character, "a=b" and the one with a carriage return on a
    // character further in, " padded" on its leading blank.
    for (const char* zone : {"=x", "[TZ]", "]", ";c", "a=b", " padded", "line\rbreak"}) {
        SCOPED_TRACE(zone);
        // Two answers for two calls, each giving 60 - 120 = -60.
        answers = {120, 120};
        asked.clear();
        // The same resolver serves both calls, so an answer kept in memory would show as a missing
        // second question.
        ZoneResolver zones = resolver();
        EXPECT_EQ(zones.adjustment(zone, kLocal), -60);
        EXPECT_EQ(zones.adjustment(zone, kLocal), -60);
        EXPECT_EQ(asked.size(), 2u);
    }
    // No name may have reached the file, not even in a changed form.
    EXPECT_EQ(px::ini::keyNames(ini, "TZ"), std::vector<std::string>{});
}

// The calendar files the folder source's tests read too, those a feed would give: the
// starts the feed keeps, its times floating (on the computer's clock as written).
TEST_F(Parser, FilesAsTheirSendersMeantThem) {
    // Counts the cases that ran, so that the test fails if none of the shared ones is marked as a
    // feed.
    int n = 0;
    for (const px::test::SenderCase& c : px::test::senderCases()) {
        if (!c.feed) continue;
        SCOPED_TRACE(c.what);
        ++n;
        // Must hold before files[0] is read.
        ASSERT_EQ(c.files.size(), 1u);
        FeedEvents list(kLocal);
        // With no answers scripted, a zone unknown to the table gives a shift of 0 and its time
        // stays as written.
        ZoneResolver zones = resolver();
        const ParseResult r = parseCalendar(c.files[0].text, "http://example.org/club.ics", list, zones);
        ASSERT_EQ(r.status, ParseStatus::Ok);
        std::vector<std::string> got, want;
        list.forEach([&](const FeedEvent& e) { got.push_back(when(e.start)); });
        // Both sides go through when(), so the dates are compared to the minute and not as
        // floating-point numbers.
        for (const auto& start : c.starts) want.push_back(when(start.second));
        EXPECT_EQ(got, want);
    }
    EXPECT_GT(n, 0);
}

}}  // namespace
using PX_UNIT_ID::Parser;
