// Calendar and card files as their senders write them (invitation updates and
// cancellations in files of their own, all-day exceptions, numbers of many kinds), each
// with what a reader must make of it. The folder source's tests and the add-ins' read the
// same files, each through its own road.
#pragma once

#include <platform/mailsource.h>
#include <platform/oledate.h>

#include <string>
#include <utility>
#include <vector>

namespace px::test {

struct SenderFile {
    std::string path;  // within the mail folder
    std::string text;
};

struct SenderCase {
    const char* what;
    std::vector<SenderFile> files;
    // Calendars: the week from `from` (local midnight) and each occurrence that starts in
    // it, by start: (UID, local start). All-day ones start at their day's 00:00.
    double from = 0;
    std::vector<std::pair<std::string, double>> starts;
    bool allDay = false;
    // Cards: the numbers of the folder's one card, by kind.
    std::vector<std::pair<px::mail::Phone, std::string>> numbers;
    // The same in the address book, where it lacks a kind (empty: as numbers).
    std::vector<std::pair<px::mail::Phone, std::string>> bookNumbers = {};
    double days = 7;  // the window's length
    // The feed add-in reads the case too (its one calendar file): the starts it keeps.
    bool feed = false;
};

// The cases are read five hours west of UTC: a time given in UTC, or at midnight in
// another zone, lies on another day there than its own date.
inline constexpr int kSenderZoneMinutes = -5 * 60;

inline double senderTime(int y, int mo, int d, int h = 0, int mi = 0) {
    return *px::makeOleDate(y, mo, d, h, mi, 0);
}

inline std::string senderCalendar(const std::string& body, const char* method = nullptr) {
    std::string t = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n";
    if (method) t += std::string("METHOD:") + method + "\r\n";
    return t + body + "END:VCALENDAR\r\n";
}
inline std::string senderEvent(const std::string& lines) {
    return "BEGIN:VEVENT\r\n" + lines + "END:VEVENT\r\n";
}

inline std::vector<SenderCase> senderCases() {
    using px::mail::Phone;
    auto at = [](int y, int mo, int d, int h = 0) { return senderTime(y, mo, d, h); };
    auto ics = [](const std::string& body, const char* method = nullptr) { return senderCalendar(body, method); };
    auto event = senderEvent;
    // A zone of the file's own, summer time by the European rules since 1996.
    const std::string here =
        "BEGIN:VTIMEZONE\r\nTZID:Here\r\n"
        "BEGIN:STANDARD\r\nDTSTART:19961027T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
        "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n"
        "BEGIN:DAYLIGHT\r\nDTSTART:19810329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
        "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
    const std::string daily = "SUMMARY:Swim\r\nDTSTART:20240101T090000\r\nRRULE:FREQ=DAILY;COUNT=5\r\n";
    // Versions of one daily series of three, each at its own hour.
    auto version = [&](int sequence, const char* stamp, const char* hour) {
        return event("UID:v\r\nSEQUENCE:" + std::to_string(sequence) + "\r\nDTSTAMP:" + stamp +
                     "\r\nSUMMARY:Review\r\nDTSTART:20240101T" + hour + "0000\r\nRRULE:FREQ=DAILY;COUNT=3\r\n");
    };
    // A zone as Lotus Notes writes it: its changes' hour as BYHOUR and BYMINUTE.
    const std::string notes =
        "BEGIN:VTIMEZONE\r\nTZID:Notes\r\n"
        "BEGIN:STANDARD\r\nDTSTART:19501029T020000\r\n"
        "RRULE:FREQ=YEARLY;BYMINUTE=0;BYHOUR=2;BYDAY=-1SU;BYMONTH=10\r\n"
        "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n"
        "BEGIN:DAYLIGHT\r\nDTSTART:19500402T020000\r\n"
        "RRULE:FREQ=YEARLY;BYMINUTE=0;BYHOUR=2;BYDAY=1SU;BYMONTH=4\r\n"
        "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
    // Nine rules, each of one more day of January.
    std::string nineRules;
    for (int d = 2; d <= 10; ++d) nineRules += "RRULE:FREQ=YEARLY;BYMONTH=1;BYMONTHDAY=" + std::to_string(d) + "\r\n";
    std::vector<std::pair<std::string, double>> nineDays;
    for (int d = 1; d <= 10; ++d) nineDays.emplace_back("n", at(2024, 1, d, 9));
    const std::string moved = event("UID:v\r\nSEQUENCE:2\r\nDTSTAMP:20231215T000000Z\r\n"
                                    "RECURRENCE-ID:20240102T120000\r\nDTSTART:20240102T150000\r\nSUMMARY:Review\r\n");
    return {
        {"numbers in their own kinds, the rest in free ones",
         {{"book/four.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:four\r\nFN:Four\r\nTEL;TYPE=x-a:1\r\n"
                            "TEL;TYPE=x-b:2\r\nTEL;TYPE=x-c:3\r\nTEL;TYPE=assistant:333\r\nEND:VCARD\r\n"}},
         0, {}, false,
         {{Phone::Assistant, "333"}, {Phone::Callback, "2"}, {Phone::Car, "3"}, {Phone::Other, "1"}}},
        // The cancellation sorts first: the files are joined once all are read.
        {"an occurrence cancelled in a file of its own",
         {{"cal/1-cancel.ics", ics(event("UID:s\r\nSEQUENCE:1\r\nRECURRENCE-ID:20240103T090000\r\n"
                                         "DTSTART:20240103T090000\r\nSUMMARY:Swim\r\n"), "CANCEL")},
          {"cal/2-series.ics", ics(event("UID:s\r\n" + daily))}},
         at(2024, 1, 1),
         {{"s", at(2024, 1, 1, 9)}, {"s", at(2024, 1, 2, 9)}, {"s", at(2024, 1, 4, 9)}, {"s", at(2024, 1, 5, 9)}},
         false, {}},
        {"a cancelled event, and one cancelled in a file of its own",
         {{"cal/gone.ics", ics(event("UID:x\r\nSTATUS:CANCELLED\r\nDTSTART:20240102T100000\r\nSUMMARY:Off\r\n"))},
          {"cal/k.ics", ics(event("UID:k\r\nDTSTART:20240104T100000\r\nSUMMARY:Kept\r\n"))},
          {"cal/w-cancel.ics", ics(event("UID:w\r\nSEQUENCE:1\r\nDTSTART:20240103T100000\r\nSUMMARY:Call\r\n"),
                                   "CANCEL")},
          {"cal/w.ics", ics(event("UID:w\r\nDTSTART:20240103T100000\r\nSUMMARY:Call\r\n"), "REQUEST")}},
         at(2024, 1, 1), {{"k", at(2024, 1, 4, 10)}}, false, {}},
        // SEQUENCE 0, 1 and 2 (twice: the later DTSTAMP wins), in one file and across two;
        // the override of the winner, twice, is one occurrence.
        {"versions by SEQUENCE, then DTSTAMP",
         {{"cal/v1.ics", ics(version(0, "20231201T000000Z", "09") + version(2, "20231210T000000Z", "11"))},
          {"cal/v2.ics", ics(version(1, "20231220T000000Z", "10") + version(2, "20231215T000000Z", "12") + moved)},
          {"cal/v3.ics", ics(moved)}},
         at(2024, 1, 1),
         {{"v", at(2024, 1, 1, 12)}, {"v", at(2024, 1, 2, 15)}, {"v", at(2024, 1, 3, 12)}}, false, {}},
        // Mondays and Thursdays; the Thursday named at midnight in London, the Monday at
        // midnight UTC: both stand for their days.
        {"an all-day series with date-time RECURRENCE-IDs",
         {{"cal/allday.ics",
           ics(event("UID:d\r\nSUMMARY:Walk\r\nDTSTART;VALUE=DATE:20200402\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,TH\r\n") +
               event("UID:d\r\nSUMMARY:Walk\r\nRECURRENCE-ID;TZID=GMT Standard Time:20200903T000000\r\n"
                     "DTSTART;VALUE=DATE:20200904\r\n") +
               event("UID:d\r\nSUMMARY:Walk\r\nRECURRENCE-ID:20200907T000000Z\r\nDTSTART;VALUE=DATE:20200908\r\n"))}},
         at(2020, 9, 3), {{"d", at(2020, 9, 4)}, {"d", at(2020, 9, 8)}}, true, {}},
        {"two RRULEs",
         {{"cal/two.ics", ics(event("UID:r\r\nSUMMARY:Gym\r\nDTSTART:20240101T090000\r\n"
                                    "RRULE:FREQ=WEEKLY;BYDAY=MO;COUNT=2\r\nRRULE:FREQ=WEEKLY;BYDAY=WE;COUNT=2\r\n"))}},
         at(2024, 1, 1), {{"r", at(2024, 1, 1, 9)}, {"r", at(2024, 1, 3, 9)}}, false, {}},
        // Summer time in 2104: 12:00 at UTC+2 is 05:00 five hours west of UTC.
        {"a zone of the file's own in 2104",
         {{"cal/zone.ics", ics(here + event("UID:z\r\nSUMMARY:Far\r\nDTSTART;TZID=Here:21040701T120000\r\n"))}},
         at(2104, 7, 1), {{"z", at(2104, 7, 1, 5)}}, false, {}},
        // 09:30 at UTC+8 is 01:30 UTC, 20:30 the day before five hours west.
        {"a zone whose name holds a comma",
         {{"cal/kl.ics", ics("BEGIN:VTIMEZONE\r\nTZID:Kuala Lumpur\\, Singapore\r\nBEGIN:STANDARD\r\n"
                             "DTSTART:16010101T000000\r\nTZOFFSETFROM:+0800\r\nTZOFFSETTO:+0800\r\n"
                             "END:STANDARD\r\nEND:VTIMEZONE\r\n" +
                             event("UID:kl\r\nSUMMARY:Call\r\n"
                                   "DTSTART;TZID=\"Kuala Lumpur, Singapore\":20081031T093000\r\n"))}},
         at(2008, 10, 27), {{"kl", senderTime(2008, 10, 30, 20, 30)}}, false, {}},
        // Summer time (UTC+2) from the first Sunday of April: 12:00 is 05:00 five hours west.
        {"a zone's changes at BYHOUR and BYMINUTE",
         {{"cal/notes.ics", ics(notes + event("UID:h\r\nSUMMARY:June\r\nDTSTART;TZID=Notes:20240610T120000\r\n"))}},
         at(2024, 6, 10), {{"h", at(2024, 6, 10, 5)}}, false, {}},
        // The start (a Monday) is on the first rule's pattern, not on the second's: the
        // second gives three days of its own.
        {"two RRULEs, the start counted by the rule that chooses it",
         {{"cal/union.ics", ics(event("UID:u\r\nSUMMARY:Run\r\nDTSTART:20240101T090000\r\n"
                                      "RRULE:FREQ=WEEKLY;BYDAY=MO;COUNT=1\r\n"
                                      "RRULE:FREQ=WEEKLY;BYDAY=TU,WE,TH;COUNT=3\r\n"))}},
         at(2024, 1, 1),
         {{"u", at(2024, 1, 1, 9)}, {"u", at(2024, 1, 2, 9)}, {"u", at(2024, 1, 3, 9)}, {"u", at(2024, 1, 4, 9)}},
         false, {}},
        {"nine RRULEs", {{"cal/nine.ics", ics(event("UID:n\r\nSUMMARY:Nine\r\nDTSTART:20240101T090000\r\n" + nineRules))}},
         at(2024, 1, 1), nineDays, false, {}, {}, 10},
        // From the third on at 11:00; the fifth moved again on its own.
        {"an override of this and every later occurrence",
         {{"cal/future.ics",
           ics(event("UID:t\r\nSUMMARY:Swim\r\nDTSTART:20240101T090000\r\nRRULE:FREQ=DAILY;COUNT=5\r\n") +
               event("UID:t\r\nSUMMARY:Swim\r\nRECURRENCE-ID;RANGE=THISANDFUTURE:20240103T090000\r\n"
                     "DTSTART:20240103T110000\r\n") +
               event("UID:t\r\nSUMMARY:Swim\r\nRECURRENCE-ID:20240105T090000\r\nDTSTART:20240105T150000\r\n"))}},
         at(2024, 1, 1),
         {{"t", at(2024, 1, 1, 9)}, {"t", at(2024, 1, 2, 9)}, {"t", at(2024, 1, 3, 11)}, {"t", at(2024, 1, 4, 11)},
          {"t", at(2024, 1, 5, 15)}},
         false, {}},
        // The start (1 December) lies off the rule's last Sundays of November: the two of
        // the COUNT come after it, 2003-11-30 and 2004-11-28.
        {"a COUNT whose start is off its pattern",
         {{"cal/feast.ics", ics(event("UID:f\r\nSUMMARY:Feast\r\nDTSTART;VALUE=DATE:20021201\r\n"
                                      "RRULE:FREQ=YEARLY;COUNT=2;BYMONTH=11;BYDAY=-1SU\r\n"))}},
         at(2004, 11, 22), {{"f", at(2004, 11, 28)}}, true, {}},
        // The later version, its RECURRENCE-ID at midnight in a zone, replaces the one
        // that names the day as a date: one occurrence, on the 16th.
        {"two versions of an all-day occurrence, by date and by zone",
         {{"cal/twice.ics",
           ics(event("UID:a\r\nSUMMARY:Walk\r\nDTSTART;VALUE=DATE:20200907\r\nRRULE:FREQ=WEEKLY\r\n") +
               event("UID:a\r\nSEQUENCE:1\r\nSUMMARY:Walk\r\nRECURRENCE-ID;VALUE=DATE:20200914\r\n"
                     "DTSTART;VALUE=DATE:20200915\r\n") +
               event("UID:a\r\nSEQUENCE:2\r\nSUMMARY:Walk\r\nRECURRENCE-ID;TZID=Europe/Berlin:20200914T000000\r\n"
                     "DTSTART;VALUE=DATE:20200916\r\n"))}},
         at(2020, 9, 14), {{"a", at(2020, 9, 16)}}, true, {}},
        // Fax and second numbers in one word; the video number has no kind of its own.
        {"one-word number types",
         {{"book/web.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:web\r\nFN:Web\r\nTEL;TYPE=video:4\r\n"
                           "TEL;TYPE=homefax:1\r\nTEL;TYPE=workfax:2\r\nTEL;TYPE=home2:3\r\nEND:VCARD\r\n"}},
         0, {}, false,
         {{Phone::Home2, "3"}, {Phone::HomeFax, "1"}, {Phone::BusinessFax, "2"}, {Phone::Other, "4"}},
         {{Phone::Home, "3"}, {Phone::HomeFax, "1"}, {Phone::BusinessFax, "2"}, {Phone::Other, "4"}}},
        {"a called-off date of a feed",
         {{"cal/club.ics", ics(event("UID:p1\r\nSUMMARY:Practice\r\nDTSTART:20240108T170000\r\n") +
                               event("UID:p2\r\nSUMMARY:Practice\r\nSTATUS:CANCELLED\r\nDTSTART:20240110T170000\r\n"))}},
         at(2024, 1, 8), {{"p1", at(2024, 1, 8, 17)}}, false, {}, {}, 7, true},
    };
}

}  // namespace px::test
