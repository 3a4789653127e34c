// The file readers behind the folder sources: one iCalendar (.ics) or vCard (.vcf) file
// into the items it holds. Bad input gives fewer items or empty fields, never an error:
// a file other programs wrote must not stop the reading of a whole folder.
#pragma once

#include <platform/addressbook.h>
#include <platform/mailsource.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace px::mail::files {

// Reading stops at this many items of one file (unless told fewer; the reading is then
// marked cut), and any value is cut at kMaxValue bytes.
inline constexpr std::size_t kMaxItemsPerFile = ReadOptions{}.maxItemsPerFile;
inline constexpr std::size_t kMaxValue = 64 * 1024;

// A recurrence rule as far as the expansion needs it.
struct Rule {
    enum Freq { None, Daily, Weekly, Monthly, Yearly, Unsupported } freq = None;
    int interval = 1;
    int count = 0;        // 0: no count
    double until = 0;     // the last possible start on the event's clock; 0: no end
    int byDayMask = 0;    // kSunday...
    std::vector<std::pair<int, int>> byDay;  // (ordinal or 0, weekday 0 = Sunday)
    std::vector<int> byMonthDay;             // 1..31 or -31..-1
    std::vector<int> byMonth;                // 1..12
    std::vector<int> byYearDay;              // 1..366 or -366..-1 (yearly rules)
    std::vector<int> bySetPos;
    bool untilUtc = false;  // UNTIL was given in UTC (kept as written in until)
    // The time of day BYHOUR, BYMINUTE and BYSECOND give (one value each; a part left
    // out is the start's), seconds after midnight; -1: the start's time of day.
    int timeOfDay = -1;
    bool operator==(const Rule&) const = default;
};

// How a named zone's clock goes: the zone database's rules or those a file defines.
class ZoneRules {
public:
    virtual ~ZoneRules() = default;
    // Seconds east of UTC at a moment given in seconds since 1970 (UTC).
    virtual int offsetAt(long long utcSeconds) const = 0;
};

// How an event's times are given: floating (the local clock), UTC, or a named zone.
struct Zone {
    enum Kind { Floating, Utc, Named } kind = Floating;
    std::string id;  // Named: the TZID
    // Named: the zone as the file's reader found it (its own definition or the
    // database's); empty: looked up in the database by id, read as local when unknown.
    std::shared_ptr<const ZoneRules> rules;
    bool operator==(const Zone& o) const { return kind == o.kind && id == o.id; }
};

struct Event {
    // start/end already in local time; pattern filled from the rule; entryId is the UID
    // as an entry id (idText), or the file's name when the file gives none.
    Appointment item;
    double wallStart = 0;      // DTSTART as written, in its zone (OLE date)
    double durationDays = 0;   // end - start
    Zone zone;
    Rule rule;                 // freq None when the event does not recur
    std::vector<Rule> moreRules;  // further RRULEs: the occurrences are those of every rule
    std::vector<double> exceptions;     // EXDATE and overridden starts, local time
    std::vector<double> exceptionDays;  // EXDATE given as days: every start that day
    std::vector<double> extraStarts;    // RDATE starts, local time, sorted
    std::vector<std::string> relatedTo;  // UIDs
    bool isOverride = false;   // a RECURRENCE-ID instance of another event of the reading
    double overrideOf = 0;     // its RECURRENCE-ID, local time
    double overrideDay = 0;    // the day of its RECURRENCE-ID as written (00:00)
    // RECURRENCE-ID;RANGE=THISANDFUTURE: the override stands for its occurrence and every
    // later one. Once joined it carries its series' recurrence, and takes of its
    // occurrences those from seriesFrom on, each moved by shift (days).
    bool thisAndFuture = false;
    double seriesFrom = 0;
    double shift = 0;
    // Occurrences from here on (local, before any shift) belong to a THISANDFUTURE
    // override; 0: none do.
    double seriesBefore = 0;
    // Cancelled (STATUS:CANCELLED, or a file of METHOD:CANCEL): an override takes its
    // occurrence out of its series, a series or single event takes itself and its
    // overrides out; neither is an appointment.
    bool cancelled = false;
    // Which version of an item this is (RFC 5546): its SEQUENCE, then its DTSTAMP (UTC,
    // OLE date; 0 when missing). hasUid: the file gave a UID (without one, an event is no
    // version of another, though its entry id names it).
    int sequence = 0;
    double stamp = 0;
    bool hasUid = false;
};

// How the reading of one file ended. Anything but Whole cuts the folder's reading: the
// file may hold items that were not read, and none of its items may be taken as gone.
enum class FileEnd {
    Whole,
    TooManyItems,  // items past maxItems were left out
    Empty,         // no text at all: being written, or emptied
    // Ends inside a component (no END:VCALENDAR, END:VCARD): half written.
    Unfinished,
    NoItems,       // text, but not one component (a card file with no card)
    // An END that matches no open component (END:VCALENDARD, END:VTOOD, or one whose
    // BEGIN was garbled), or one that closes components still open (a garbled
    // END:VTIMEZONE, whose events were then read as the zone's).
    BadEnd,
};

struct CalendarFile {
    std::vector<Event> events;
    std::vector<Note> notes;
    FileEnd end = FileEnd::Whole;
};

// fileTime: the file's modification time (local), used when LAST-MODIFIED is missing.
CalendarFile readCalendar(std::string_view bytes, const OleDateTime& fileTime,
                          std::size_t maxItems = kMaxItemsPerFile);
// The same appended to events and notes, not joined yet: a folder joins its files'
// events once all are read (joinEvents).
[[nodiscard]] FileEnd readCalendar(std::string_view bytes, const OleDateTime& fileTime,
                                   std::vector<Event>& events, std::vector<Note>& notes,
                                   std::size_t maxItems = kMaxItemsPerFile);

// Puts a reading's events together by UID, over all its files: of several versions of
// one item (the same UID and RECURRENCE-ID) the highest SEQUENCE stays, then the later
// DTSTAMP, then a cancellation, then the last read; a cancelled series or event goes
// with its overrides; an override takes its start out of its series (by the day, when
// the series is all-day) and a cancelled one goes. An override without its series is
// an appointment of its own.
void joinEvents(std::vector<Event>& events);

// One card: the contact the mail source gives, and the person the address book gives.
struct Card {
    Contact contact;
    wab::Person person;
    std::string uid;
    bool group = false;  // KIND:group (a distribution list)
};
// A card's UID (empty when it has none) and whether it is a group, beside its contact.
struct CardId {
    std::string uid;
    bool group = false;
};
// fileName names the card when it has no UID; *end (when given) tells how the file ended.
std::vector<Card> readCards(std::string_view bytes, const OleDateTime& fileTime,
                            std::string_view fileName, std::size_t maxItems = kMaxItemsPerFile,
                            FileEnd* end = nullptr);
// The same appended to out; readContacts gives only the contacts (and beside each its
// id, when ids is given), readPersons only the persons (groups left out): a folder source and an address
// book need one each.
[[nodiscard]] FileEnd readCards(std::string_view bytes, const OleDateTime& fileTime,
                                std::string_view fileName, std::vector<Card>& out,
                                std::size_t maxItems = kMaxItemsPerFile);
[[nodiscard]] FileEnd readContacts(std::string_view bytes, const OleDateTime& fileTime,
                                   std::string_view fileName, std::vector<Contact>& out,
                                   std::vector<CardId>* ids, std::size_t maxItems = kMaxItemsPerFile);
[[nodiscard]] FileEnd readPersons(std::string_view bytes, const OleDateTime& fileTime,
                                  std::string_view fileName, std::vector<wab::Person>& out,
                                  std::size_t maxItems = kMaxItemsPerFile);

// The starts (local time) of an event's occurrences in [from, to), sorted; at most limit.
// A non-recurring event has its one start.
std::vector<double> occurrences(const Event& event, double from, double to,
                                std::size_t limit = 10000);

// The local time of a wall time in a zone (UTC or named); floating times stay as they are.
double toLocal(double wall, const Zone& zone);

}  // namespace px::mail::files
