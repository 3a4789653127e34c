// A calendar folder as a synchroniser keeps it (one event a file), for the benchmarks of
// the mail source and of the add-ins that import from it, with what users' calendars
// hold: texts of 1 to 250 characters in several scripts, folded at 75 octets; dates from
// 1930 to 2037; every kind of rule (counts, ends, intervals, ordinals, set positions,
// exceptions and extra dates); every kind of alert. Every file carries the VTIMEZONE of
// its zone as the common programs write it: rules from 1601 or 1970, a zone's history
// in several blocks with ends, single onsets with RDATE lists, a zone without summer
// time, and one name defined two ways by two versions of a program.
#pragma once

#include "mailtext.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace benchdata {

// The zones the files use: (TZID, VTIMEZONE block).
struct ZoneText {
    const char* tzid;
    const char* block;
};
inline const ZoneText* zoneTexts(int& count) {
    static const ZoneText kZones[] = {
        // Outlook: a Windows name with rules from 1601.
        {"W. Europe Standard Time",
         "BEGIN:VTIMEZONE\r\nTZID:W. Europe Standard Time\r\nBEGIN:STANDARD\r\nDTSTART:16011028T030000\r\n"
         "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n"
         "BEGIN:DAYLIGHT\r\nDTSTART:16010325T020000\r\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\r\n"
         "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"},
        {"Eastern Standard Time",
         "BEGIN:VTIMEZONE\r\nTZID:Eastern Standard Time\r\nBEGIN:STANDARD\r\nDTSTART:16011104T020000\r\n"
         "RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nEND:STANDARD\r\n"
         "BEGIN:DAYLIGHT\r\nDTSTART:16010311T020000\r\nRRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3\r\n"
         "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"},
        // The same name as another version of the program writes it.
        {"Eastern Standard Time",
         "BEGIN:VTIMEZONE\r\nTZID:Eastern Standard Time\r\nBEGIN:STANDARD\r\nDTSTART:20010101T020000\r\n"
         "TZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nRRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=1SU;BYMONTH=11\r\n"
         "END:STANDARD\r\nBEGIN:DAYLIGHT\r\nDTSTART:20010101T020000\r\nTZOFFSETFROM:-0500\r\n"
         "TZOFFSETTO:-0400\r\nRRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=2SU;BYMONTH=3\r\nEND:DAYLIGHT\r\n"
         "END:VTIMEZONE\r\n"},
        // Web calendars: a name of the zone database, rules from 1970.
        {"Europe/Berlin",
         "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nX-LIC-LOCATION:Europe/Berlin\r\nBEGIN:DAYLIGHT\r\n"
         "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nTZNAME:CEST\r\nDTSTART:19700329T020000\r\n"
         "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\n"
         "TZOFFSETTO:+0100\r\nTZNAME:CET\r\nDTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
         "END:STANDARD\r\nEND:VTIMEZONE\r\n"},
        // A desktop client: the zone's history, rules that end and onsets one by one.
        {"/example.org/Olson_20250101_1/America/New_York",
         "BEGIN:VTIMEZONE\r\nTZID:/example.org/Olson_20250101_1/America/New_York\r\n"
         "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nDTSTART:19670430T020000\r\n"
         "RRULE:FREQ=YEARLY;BYMONTH=4;BYDAY=-1SU;UNTIL=19730429T070000Z\r\nEND:DAYLIGHT\r\n"
         "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nDTSTART:19740106T020000\r\n"
         "RDATE:19740106T020000,19750223T020000\r\nEND:DAYLIGHT\r\n"
         "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nDTSTART:19760425T020000\r\n"
         "RRULE:FREQ=YEARLY;BYMONTH=4;BYDAY=-1SU;UNTIL=19860427T070000Z\r\nEND:DAYLIGHT\r\n"
         "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nDTSTART:19870405T020000\r\n"
         "RRULE:FREQ=YEARLY;BYMONTH=4;BYDAY=1SU;UNTIL=20060402T070000Z\r\nEND:DAYLIGHT\r\n"
         "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nDTSTART:20070311T020000\r\n"
         "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\n"
         "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\nDTSTART:19671029T020000\r\n"
         "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU;UNTIL=20061029T060000Z\r\nEND:STANDARD\r\n"
         "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\nDTSTART:20071104T020000\r\n"
         "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"},
        // The southern hemisphere, a name only the definition explains.
        {"(UTC+10:00) Canberra, Melbourne, Sydney",
         "BEGIN:VTIMEZONE\r\nTZID:(UTC+10:00) Canberra, Melbourne, Sydney\r\nBEGIN:STANDARD\r\n"
         "DTSTART:16010401T030000\r\nRRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=4\r\nTZOFFSETFROM:+1100\r\n"
         "TZOFFSETTO:+1000\r\nEND:STANDARD\r\nBEGIN:DAYLIGHT\r\nDTSTART:16011007T020000\r\n"
         "RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=10\r\nTZOFFSETFROM:+1000\r\nTZOFFSETTO:+1100\r\n"
         "END:DAYLIGHT\r\nEND:VTIMEZONE\r\n"},
        // No summer time.
        {"India Standard Time",
         "BEGIN:VTIMEZONE\r\nTZID:India Standard Time\r\nBEGIN:STANDARD\r\nDTSTART:16010101T000000\r\n"
         "TZOFFSETFROM:+0530\r\nTZOFFSETTO:+0530\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"},
        // A calendar program that lists each onset: one block per year, RDATE lists.
        {"Oslo",
         "BEGIN:VTIMEZONE\r\nTZID:Oslo\r\nBEGIN:DAYLIGHT\r\nDTSTART:20040328T010000\r\nTZOFFSETTO:+0200\r\n"
         "TZOFFSETFROM:+0000\r\nTZNAME:CEST\r\nEND:DAYLIGHT\r\nBEGIN:STANDARD\r\nDTSTART:20041031T030000\r\n"
         "TZOFFSETTO:+0100\r\nTZOFFSETFROM:+0200\r\nTZNAME:CET\r\nRDATE:20051030T030000,20061029T030000\r\n"
         "END:STANDARD\r\nBEGIN:DAYLIGHT\r\nDTSTART:20050327T030000\r\nTZOFFSETTO:+0200\r\n"
         "TZOFFSETFROM:+0100\r\nTZNAME:CEST\r\nRDATE:20060326T030000\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"},
    };
    count = sizeof kZones / sizeof kZones[0];
    return kZones;
}

// One event file: its zone's VTIMEZONE and one VEVENT.
inline std::string userEvent(Random& r, int i) {
    int zoneCount = 0;
    const ZoneText& zone = zoneTexts(zoneCount)[r.below(zoneCount)];
    const int year = r.between(1930, 2037), month = r.between(1, 12), day = r.between(1, 28);
    const int hour = r.between(0, 23), minute = r.below(4) * 15;
    char line[256];
    std::string e = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Calendar 4.2//EN\r\n";
    e += zone.block;
    e += "BEGIN:VEVENT\r\n";
    std::snprintf(line, sizeof line, "UID:%08x-%04x-event-%d@example.org\r\n", r.next(), r.below(65536), i);
    e += line;
    e += "DTSTAMP:20260101T000000Z\r\n";
    std::snprintf(line, sizeof line, "LAST-MODIFIED:%04d%02d%02dT%02d%02d00Z\r\n", r.between(2000, 2026),
                  r.between(1, 12), r.between(1, 28), r.below(24), r.below(60));
    e += line;
    const bool allDay = r.below(8) == 0;
    if (allDay) {
        std::snprintf(line, sizeof line, "DTSTART;VALUE=DATE:%04d%02d%02d\r\nDTEND;VALUE=DATE:%04d%02d%02d\r\n",
                      year, month, day, year, month, day + 1);
    } else if (r.below(3) == 0) {
        std::snprintf(line, sizeof line, "DTSTART;TZID=\"%s\":%04d%02d%02dT%02d%02d00\r\nDURATION:PT%dM\r\n",
                      zone.tzid, year, month, day, hour, minute, 15 * r.between(1, 12));
    } else {
        const int endHour = std::min(23, hour + r.between(0, 3));
        std::snprintf(line, sizeof line,
                      "DTSTART;TZID=\"%s\":%04d%02d%02dT%02d%02d00\r\nDTEND;TZID=\"%s\":%04d%02d%02dT%02d%02d00\r\n",
                      zone.tzid, year, month, day, hour, minute, zone.tzid, year, month, day, endHour,
                      endHour == hour ? std::min(59, minute + 10) : minute);
    }
    e += line;
    // A third of the events repeat, in each of the ways a user can choose.
    if (r.below(3) == 0) {
        static const char* const kRules[] = {
            "FREQ=DAILY;COUNT=10", "FREQ=DAILY;INTERVAL=2;UNTIL=%04d1231T235959Z", "FREQ=WEEKLY",
            "FREQ=WEEKLY;BYDAY=MO,WE,FR", "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU;COUNT=26",
            "FREQ=MONTHLY;BYMONTHDAY=15", "FREQ=MONTHLY;BYDAY=-1FR", "FREQ=MONTHLY;BYDAY=2TU;COUNT=12",
            "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", "FREQ=MONTHLY;INTERVAL=3;BYMONTHDAY=-1",
            "FREQ=YEARLY", "FREQ=YEARLY;BYMONTH=5;BYDAY=2SU", "FREQ=YEARLY;UNTIL=%04d1231T235959Z",
            "FREQ=YEARLY;BYYEARDAY=100;COUNT=5"};
        char rule[96];
        std::snprintf(rule, sizeof rule, kRules[r.below(sizeof kRules / sizeof kRules[0])],
                      std::min(2099, year + r.between(0, 5)));
        e += std::string("RRULE:") + rule + "\r\n";
        if (!allDay && r.below(3) == 0) {
            std::snprintf(line, sizeof line, "EXDATE;TZID=\"%s\":%04d%02d%02dT%02d%02d00\r\n", zone.tzid,
                          year + 1, month, day, hour, minute);
            e += line;
        }
        if (!allDay && r.below(6) == 0) {
            std::snprintf(line, sizeof line, "RDATE;TZID=\"%s\":%04d%02d%02dT%02d%02d00\r\n", zone.tzid, year,
                          month, day + 1, hour, minute);
            e += line;
        }
    }
    e += folded("SUMMARY:" + userText(r, r.between(1, 250)));
    if (r.below(2) == 0) e += folded("LOCATION:" + userText(r, r.between(1, 60)));
    if (r.below(2) == 0) e += folded("DESCRIPTION:" + userText(r, r.between(1, 250)));
    static const char* const kCategories[] = {"", "CATEGORIES:Work\r\n", "CATEGORIES:Private,Family\r\n",
                                              "CATEGORIES:Gesch\xC3\xA4""ftlich\r\n"};
    e += kCategories[r.below(4)];
    // Alerts of every kind: none, before the start, at it, after the end, at a moment,
    // by sound and by mail, and "none" written as an alarm decades back before a real one.
    switch (r.below(8)) {
    case 0: break;
    case 1: e += "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"; break;
    case 2: e += "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER;RELATED=START:-P1D\r\nEND:VALARM\r\n"; break;
    case 3: e += "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:PT0S\r\nEND:VALARM\r\n"; break;
    case 4: e += "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER;RELATED=END:PT5M\r\nEND:VALARM\r\n"; break;
    case 5:
        std::snprintf(line, sizeof line,
                      "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER;VALUE=DATE-TIME:%04d%02d%02dT070000Z\r\nEND:VALARM\r\n",
                      year, month, day);
        e += line;
        break;
    case 6: e += "BEGIN:VALARM\r\nACTION:EMAIL\r\nSUMMARY:Call\r\nTRIGGER:-PT2H\r\nEND:VALARM\r\n"; break;
    default:
        e += "BEGIN:VALARM\r\nACTION:NONE\r\nTRIGGER;VALUE=DATE-TIME:19760401T005545Z\r\nEND:VALARM\r\n"
             "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT30M\r\nEND:VALARM\r\n";
        break;
    }
    e += "END:VEVENT\r\nEND:VCALENDAR\r\n";
    return e;
}

}  // namespace benchdata

inline void writeEventFolder(const std::string& folder, int count) {
    writeItemFolder(folder, count, 47, ".ics", benchdata::userEvent);
}
