// iCalendar files into appointments (VEVENT) and notes (VJOURNAL). A file of a calendar
// folder holds one item, with the overridden occurrences of a series beside it; updates
// and cancellations may come in files of their own, so the events of a whole reading
// are joined by UID once every file is read.
#include "values.h"

#include <platform/codec.h>
#include <platform/contentline.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>

namespace px::mail::files {

namespace { namespace PX_UNIT_ID {

using contentline::equalsNoCase;

// Lists that a property may repeat (categories, exceptions, links) stop growing here.
constexpr std::size_t kMaxListItems = 256;
// Rules an event may repeat (RRULE): every one a file writes counts (the set is their
// union), up to the bound of every repeated property; each costs its own walk.
constexpr std::size_t kMaxRules = kMaxListItems;
constexpr int kMaxDepth = 16;
// A file defines at most this many zones of this many observances each.
constexpr std::size_t kMaxZones = 16;
constexpr std::size_t kMaxObservances = 16;
// The buffers kept from file to file hold at most this much.
constexpr std::size_t kKeptRoom = 256 * 1024;
// Zone definitions kept by their text (ReadZones), and the longest text kept.
constexpr std::size_t kMaxReadZones = 64, kMaxReadZoneText = 16 * 1024;

// The zones a file defines (VTIMEZONE), by TZID.
using DefinedZones = std::map<std::string, std::shared_ptr<const ZoneRules>>;

// The readings below hold views of the file's unfolded text, which outlives them.

// A time as a property gives it: the value with its parameters.
struct TimeProperty {
    std::string_view value;
    std::string_view params;
    bool present = false;
};

struct EventReading {
    std::string_view uid, summary, location, status, duration;
    std::vector<std::string_view> rrules;  // RFC 5545 allows several (their union)
    std::optional<double> lastModified, stamp;
    int sequence = 0;
    TimeProperty start, end, recurrenceId;
    std::vector<TimeProperty> exdates, rdates;
    std::string categories;  // the names joined by ", "
    std::size_t categoryCount = 0;
    std::vector<std::string> relatedTo;
    // The triggers of the alarms that alert, in the file's order (value, params).
    std::vector<std::pair<std::string_view, std::string_view>> triggers;
    bool hasUid = false, hasSummary = false, hasLocation = false, hasStatus = false,
         hasDuration = false, hasLastModified = false, hasStamp = false, hasSequence = false;
};

struct NoteReading {
    std::string uid;
    std::string_view description, summary;
    std::optional<double> lastModified;
    int color = kNoColor;
    bool hasUid = false, hasDescription = false, hasSummary = false, hasColor = false,
         hasLastModified = false;
};

std::string_view trimmedValue(std::string_view v) {
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    return v;
}

// Whether a name is the one given, as a compare of known length the compiler writes out.
template <std::size_t N>
bool is(std::string_view name, const char (&known)[N]) {
    if (name.size() != N - 1) return false;
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (name[i] != known[i]) return false;
    return true;
}

// A BEGIN or END line's component name in capitals (its first 32 bytes), as
// cp1252::upper gives them; ASCII on the spot.
std::string componentName(std::string_view value) {
    std::string out(trimmedValue(value).substr(0, 32));
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        c = static_cast<char>(u >= 'a' && u <= 'z' ? u - 'a' + 'A' : u < 0x80 ? u : cp1252::toUpper(u));
    }
    return out;
}

std::string text(std::string_view value, std::string_view newline = " ") {
    return toCp1252(contentline::unescape(value, newline));
}

// Buffers kept from value to value, so that a value costs no text of its own on its way
// to its field.
struct Scratch {
    std::string unescaped, converted;
};

// into = a UID or a link to one as an entry id, blanks at its ends left out; empty for
// a blank one. into is written once, with the id's own bytes: an event keeps it.
void assignUid(std::string& into, std::string_view value, Scratch& scratch) {
    assignIdText(into, trimmedValue(contentline::unescaped(value, scratch.unescaped)));
}

// into = singleLine(text(value)).
void assignText(std::string& into, std::string_view value, Scratch& scratch) {
    assignSingleLine(into, cp1252View(contentline::unescaped(value, scratch.unescaped), {}, scratch.converted));
}

// "-PT15M", "P1DT2H", "-P0DT0H15M0S", "P1W" to days; nullopt when malformed.
std::optional<double> parseDuration(std::string_view v) {
    bool negative = false;
    if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
        negative = v[0] == '-';
        v.remove_prefix(1);
    }
    if (v.empty() || v[0] != 'P') return std::nullopt;
    v.remove_prefix(1);
    double seconds = 0;
    bool inTime = false, any = false;
    long long n = -1;
    for (char c : v) {
        if (c >= '0' && c <= '9') {
            if (n < 0) n = 0;
            if (n > 100000000) return std::nullopt;
            n = n * 10 + (c - '0');
            continue;
        }
        if (c == 'T') {
            if (inTime || n >= 0) return std::nullopt;
            inTime = true;
            continue;
        }
        if (n < 0) return std::nullopt;
        switch (c) {
        case 'W': if (inTime) return std::nullopt; seconds += n * 604800.0; break;
        case 'D': if (inTime) return std::nullopt; seconds += n * 86400.0; break;
        case 'H': if (!inTime) return std::nullopt; seconds += n * 3600.0; break;
        case 'M': if (!inTime) return std::nullopt; seconds += n * 60.0; break;
        case 'S': if (!inTime) return std::nullopt; seconds += static_cast<double>(n); break;
        default: return std::nullopt;
        }
        any = true;
        n = -1;
    }
    if (!any || n >= 0) return std::nullopt;
    return (negative ? -seconds : seconds) / 86400.0;
}

// A DTSTART-like property: its wall time, its zone, whether it is a date only.
struct TimeValue {
    double wall = 0;
    Zone zone;
    bool dateOnly = false;
    double local() const { return toLocal(wall, zone); }
};

// A named zone's rules: a name of the zone database first, then the file's own
// definition, then a Windows id or a name behind a path.
void resolve(Zone& zone, const DefinedZones* defined) {
    if (zone.kind != Zone::Named) return;
    bool byName = false;
    zone.rules = databaseZone(zone.id, &byName);
    if (byName || !defined) return;
    if (auto it = defined->find(zone.id); it != defined->end()) zone.rules = it->second;
}

std::optional<TimeValue> readTime(std::string_view value, std::string_view params,
                                  const DefinedZones* defined = nullptr) {
    auto v = parseDateValue(value);
    if (!v) return std::nullopt;
    TimeValue t;
    t.dateOnly = !v->hasTime;
    auto wall = wallTime(*v);
    if (!wall) return std::nullopt;
    t.wall = *wall;
    if (v->utc) {
        t.zone.kind = Zone::Utc;
    } else if (v->hasTime) {
        const std::string_view tzid = contentline::param(params, "TZID");
        if (!tzid.empty()) {
            t.zone.kind = Zone::Named;
            t.zone.id = std::string(tzid.substr(0, 128));
            resolve(t.zone, defined);
        }
    }
    return t;
}

int weekdayIndex(std::string_view s) {
    static constexpr const char* kDays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
    for (int i = 0; i < 7; ++i)
        if (equalsNoCase(s, kDays[i])) return i;
    return -1;
}

// A comma list of integers within [lo, hi] (0 left out); false on anything else.
bool intList(std::string_view v, int lo, int hi, std::vector<int>& out) {
    std::size_t from = 0;
    while (from <= v.size()) {
        std::size_t comma = v.find(',', from);
        if (comma == std::string_view::npos) comma = v.size();
        const std::string item(v.substr(from, comma - from));
        char* end = nullptr;
        const long n = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end != '\0' || n < lo || n > hi || n == 0) return false;
        if (out.size() < kMaxListItems) out.push_back(static_cast<int>(n));
        from = comma + 1;
    }
    return true;
}

// BYHOUR, BYMINUTE, BYSECOND: their index, or -1 for another part.
constexpr int kClockLimits[3] = {23, 59, 60};
int clockPart(std::string_view key) {
    if (equalsNoCase(key, "BYHOUR")) return 0;
    if (equalsNoCase(key, "BYMINUTE")) return 1;
    if (equalsNoCase(key, "BYSECOND")) return 2;
    return -1;
}

// One number in [0, hi], digits only (a zero is a value here).
bool oneNumber(std::string_view v, int hi, int& out) {
    if (v.size() > 2 || !contentline::isDigits(v)) return false;
    out = contentline::digitsValue(v);
    return out <= hi;
}

Rule parseRule(std::string_view text, const TimeValue& start) {
    Rule r;
    r.freq = Rule::Unsupported;
    bool freqSeen = false, bad = false;
    std::vector<int> n;  // one number's list, kept from part to part
    int clock[3] = {-1, -1, -1};  // BYHOUR, BYMINUTE, BYSECOND
    bool unsupported = false;

    std::size_t from = 0;
    while (from <= text.size() && !bad) {
        std::size_t semi = text.find(';', from);
        if (semi == std::string_view::npos) semi = text.size();
        const std::string_view part = text.substr(from, semi - from);
        from = semi + 1;
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        if (eq == std::string_view::npos) {
            bad = true;
            break;
        }
        const std::string_view key = part.substr(0, eq), value = part.substr(eq + 1);
        if (equalsNoCase(key, "FREQ")) {
            freqSeen = true;
            if (equalsNoCase(value, "DAILY")) r.freq = Rule::Daily;
            else if (equalsNoCase(value, "WEEKLY")) r.freq = Rule::Weekly;
            else if (equalsNoCase(value, "MONTHLY")) r.freq = Rule::Monthly;
            else if (equalsNoCase(value, "YEARLY")) r.freq = Rule::Yearly;
            else r.freq = Rule::Unsupported;
        } else if (equalsNoCase(key, "INTERVAL")) {
            n.clear();
            if (!intList(value, 1, 10000, n) || n.size() != 1) bad = true;
            else r.interval = n[0];
        } else if (equalsNoCase(key, "COUNT")) {
            n.clear();
            if (!intList(value, 1, 1000000, n) || n.size() != 1) bad = true;
            else r.count = n[0];
        } else if (equalsNoCase(key, "UNTIL")) {
            auto u = readTime(value, {});
            if (!u) {
                bad = true;
            } else {
                // A date names the whole day; a floating time is on the event's clock. A
                // series of dates compares its end as a date, even one given in UTC.
                r.untilUtc = u->zone.kind == Zone::Utc;
                if (u->dateOnly || start.dateOnly) {
                    if (auto day = splitOleDate(u->wall))
                        if (auto d = makeOleDate(day->year, day->month, day->day))
                            if (auto secs = secondsOf(*d)) r.until = oleOf(*secs + 86399).value_or(*d);
                } else {
                    r.until = r.untilUtc ? wallIn(u->wall, start.zone) : u->wall;
                }
            }
        } else if (equalsNoCase(key, "BYDAY")) {
            std::size_t f = 0;
            while (f <= value.size()) {
                std::size_t comma = value.find(',', f);
                if (comma == std::string_view::npos) comma = value.size();
                std::string_view item = value.substr(f, comma - f);
                f = comma + 1;
                if (item.size() < 2) {
                    bad = true;
                    break;
                }
                const int wd = weekdayIndex(item.substr(item.size() - 2));
                int ordinal = 0;
                if (item.size() > 2) {
                    n.clear();
                    if (!intList(item.substr(0, item.size() - 2), -53, 53, n)) {
                        bad = true;
                        break;
                    }
                    ordinal = n[0];
                }
                if (wd < 0) {
                    bad = true;
                    break;
                }
                if (r.byDay.size() < kMaxListItems) r.byDay.push_back({ordinal, wd});
                r.byDayMask |= 1 << wd;
            }
        } else if (equalsNoCase(key, "BYMONTHDAY")) {
            bad = !intList(value, -31, 31, r.byMonthDay);
        } else if (equalsNoCase(key, "BYMONTH")) {
            bad = !intList(value, 1, 12, r.byMonth);
        } else if (equalsNoCase(key, "BYYEARDAY")) {
            bad = !intList(value, -366, 366, r.byYearDay);
        } else if (equalsNoCase(key, "BYSETPOS")) {
            bad = !intList(value, -366, 366, r.bySetPos);
        } else if (equalsNoCase(key, "WKST")) {
            // Weeks are taken from Monday; other week starts change only rare rules.
        } else if (auto part = clockPart(key); part >= 0) {
            // One value each: the occurrence's time of day (zones write the hour of their
            // change so). Several would make several occurrences a day: not followed.
            if (start.dateOnly || !oneNumber(value, kClockLimits[part], clock[part])) unsupported = true;
        } else {
            unsupported = true;  // BYWEEKNO, BYSECOND lists...: not followed
        }
    }
    // Parts may come in any order: one not followed spoils the rule wherever FREQ stands.
    if (unsupported) r.freq = Rule::Unsupported;
    if (clock[0] >= 0 || clock[1] >= 0 || clock[2] >= 0) {
        const auto startSecs = secondsOf(start.wall);
        if (!startSecs) {
            bad = true;
        } else {
            const long long ofDay = ((*startSecs % 86400) + 86400) % 86400;
            const int given[3] = {static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / 60 % 60),
                                  static_cast<int>(ofDay % 60)};
            for (int i = 0; i < 3; ++i)
                if (clock[i] < 0) clock[i] = given[i];
            r.timeOfDay = clock[0] * 3600 + clock[1] * 60 + clock[2];
        }
    }
    if (!r.byYearDay.empty() && r.freq != Rule::Yearly) bad = true;
    if (bad || !freqSeen) {
        Rule unsupported;
        unsupported.freq = Rule::Unsupported;
        return unsupported;
    }
    return r;
}

RecurrencePattern patternOf(const Rule& r, const Event& e) {
    RecurrencePattern p;
    auto start = splitOleDate(e.wallStart);
    const int startMask = start ? 1 << (start->dayOfWeek - 1) : 0;
    switch (r.freq) {
    case Rule::Daily: p.type = kRecursDaily; p.dayOfWeekMask = r.byDayMask; break;
    case Rule::Weekly:
        p.type = kRecursWeekly;
        p.dayOfWeekMask = r.byDayMask ? r.byDayMask : startMask;
        break;
    case Rule::Monthly:
        p.type = r.byDay.empty() ? kRecursMonthly : kRecursMonthNth;
        p.dayOfWeekMask = r.byDayMask;
        break;
    case Rule::Yearly:
        p.type = r.byDay.empty() ? kRecursYearly : kRecursYearNth;
        p.dayOfWeekMask = r.byDayMask;
        break;
    default: p.type = kRecursOther; break;
    }
    // The pattern ends with the last of its rules' ends; one rule that goes on for good
    // leaves it without an end.
    double end = 0;
    bool endless = false;
    int counted = r.count > 0 && r.until == 0 ? 1 : 0;  // rules whose end is walked to
    for (const Rule& more : e.moreRules) counted += more.count > 0 && more.until == 0 ? 1 : 0;
    auto ruleEnd = [&](const Rule& rule) {
        if (rule.until != 0) end = std::max(end, toLocal(rule.until, e.zone));
        else if (rule.count > 0 && p.type != kRecursOther) end = std::max(end, lastOccurrence(e, rule, counted));
        else if (rule.count == 0 && rule.freq != Rule::None) endless = true;
    };
    ruleEnd(r);
    for (const Rule& more : e.moreRules) ruleEnd(more);
    // Starts given one by one end the pattern with the last of them, unless a rule
    // goes on for good.
    if (!e.extraStarts.empty() && !endless) end = std::max({end, e.extraStarts.back(), e.item.start.value});
    if (endless) end = 0;
    auto day = end != 0 ? splitOleDate(end) : std::nullopt;
    if (day) p.patternEnd = OleDateTime::fromParts(day->year, day->month, day->day);
    else p.patternEnd = OleDateTime::fromParts(kNoEndYear, 1, 1);
    return p;
}

// Minutes before the start that an alarm's trigger gives; nullopt when unreadable.
std::optional<int> reminderLead(const std::pair<std::string_view, std::string_view>& trigger,
                                double startLocal, double endLocal) {
    const auto& [value, params] = trigger;
    double lead = 0;
    if (equalsNoCase(contentline::param(params, "VALUE"), "DATE-TIME")) {
        auto t = readTime(value, params);
        if (!t) return std::nullopt;
        lead = startLocal - t->local();
    } else {
        auto offset = parseDuration(value);
        if (!offset) return std::nullopt;
        lead = -*offset;
        if (equalsNoCase(contentline::param(params, "RELATED"), "END"))
            lead -= endLocal - startLocal;
    }
    const double minutes = std::round(lead * 1440);
    return static_cast<int>(std::clamp(minutes, 0.0, 1.0e6));
}

// The names of a CATEGORIES value appended to the reading's, at most kMaxListItems in all.
void splitCategories(std::string_view value, EventReading& r, Scratch& scratch) {
    std::string name;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= value.size(); ++i) {
        if (i < value.size() && value[i] == '\\') {
            ++i;
            continue;
        }
        if (i == value.size() || value[i] == ',') {
            assignText(name, value.substr(from, i - from), scratch);
            if (!name.empty() && r.categoryCount < kMaxListItems) {
                if (r.categoryCount++ > 0) r.categories += ", ";
                r.categories += name;
            }
            from = i + 1;
        }
    }
}

// Calls take(value) for each item of a comma list, at most kMaxListItems.
template <class Take>
void eachListItem(std::string_view list, Take take) {
    std::size_t from = 0, n = 0;
    while (from <= list.size() && n++ < kMaxListItems) {
        std::size_t comma = list.find(',', from);
        if (comma == std::string_view::npos) comma = list.size();
        take(list.substr(from, comma - from));
        from = comma + 1;
    }
}

// The event of a reading, built in e (a fresh one); false when the reading makes none.
// cancelled: the file cancels what it names (METHOD:CANCEL).
bool finishEvent(EventReading& r, const OleDateTime& fileTime, const DefinedZones& zones,
                 bool cancelled, Event& e, Scratch& scratch) {
    if (!r.start.present) return false;
    auto start = readTime(r.start.value, r.start.params, &zones);
    if (!start) return false;
    Appointment& a = e.item;
    assignUid(a.entryId, r.uid, scratch);
    e.hasUid = !a.entryId.empty();
    e.sequence = r.sequence;
    e.stamp = r.stamp.value_or(0);
    e.zone = start->zone;
    e.wallStart = start->wall;
    const double startLocal = start->local();
    a.start = {startLocal, DateStatus::Valid};
    a.allDay = start->dateOnly;

    double endLocal = startLocal + (a.allDay ? 1.0 : 0.0);
    if (r.end.present) {
        if (auto end = readTime(r.end.value, r.end.params, &zones)) endLocal = end->local();
    } else if (r.hasDuration) {
        if (auto d = parseDuration(r.duration); d && *d >= 0) endLocal = startLocal + *d;
    }
    if (endLocal < startLocal || !splitOleDate(endLocal)) endLocal = startLocal;
    a.end = {endLocal, DateStatus::Valid};
    e.durationDays = endLocal - startLocal;

    a.lastModified = r.lastModified ? OleDateTime{*r.lastModified, DateStatus::Valid} : fileTime;
    assignText(a.subject, r.summary, scratch);
    assignText(a.location, r.location, scratch);
    a.busyStatus = equalsNoCase(r.status, "TENTATIVE") ? kBusyTentative : kBusyBusy;
    a.categories = std::move(r.categories);
    e.relatedTo = std::move(r.relatedTo);
    // The first alarm that can fire arms the item; one whose trigger cannot be read
    // never fires.
    for (const auto& trigger : r.triggers) {
        if (auto lead = reminderLead(trigger, startLocal, endLocal)) {
            a.reminderSet = true;
            a.reminderMinutes = *lead;
            break;
        }
    }
    for (const TimeProperty& x : r.exdates) {
        eachListItem(x.value, [&](std::string_view item) {
            if (e.exceptions.size() + e.exceptionDays.size() >= kMaxListItems) return;
            if (auto t = readTime(item, x.params, &zones)) {
                if (t->dateOnly) e.exceptionDays.push_back(t->wall);
                else e.exceptions.push_back(t->local());
            }
        });
    }
    // RDATE: dates take the start's time of day; a period counts by its start.
    const double timeOfDay = start->wall - std::floor(start->wall);
    for (const TimeProperty& x : r.rdates) {
        eachListItem(x.value, [&](std::string_view item) {
            if (e.extraStarts.size() >= kMaxListItems) return;
            item = item.substr(0, item.find('/'));
            auto t = readTime(item, x.params, &zones);
            if (!t) return;
            if (t->dateOnly) {
                if (start->dateOnly) {
                    e.extraStarts.push_back(t->wall);
                } else {
                    TimeValue at = *start;
                    at.wall = t->wall + timeOfDay;
                    e.extraStarts.push_back(at.local());
                }
            } else {
                e.extraStarts.push_back(t->local());
            }
        });
    }
    std::sort(e.extraStarts.begin(), e.extraStarts.end());
    e.cancelled = cancelled || equalsNoCase(trimmedValue(r.status), "CANCELLED");
    if (r.recurrenceId.present) {
        if (auto id = readTime(r.recurrenceId.value, r.recurrenceId.params, &zones)) {
            e.isOverride = true;
            e.thisAndFuture = equalsNoCase(contentline::param(r.recurrenceId.params, "RANGE"), "THISANDFUTURE");
            e.overrideOf = id->dateOnly ? id->wall : id->local();
            e.overrideDay = std::floor(id->wall);
        }
    }
    if (e.isOverride) {
        e.extraStarts.clear();
    } else if (!r.rrules.empty() || !e.extraStarts.empty()) {
        for (std::size_t i = 0; i < r.rrules.size(); ++i) {
            if (i == 0) e.rule = parseRule(r.rrules[i], *start);
            else e.moreRules.push_back(parseRule(r.rrules[i], *start));
        }
        a.recurring = true;
        a.pattern = patternOf(e.rule, e);
    }
    return true;
}

Note finishNote(NoteReading& r, const OleDateTime& fileTime) {
    Note n;
    n.entryId = r.uid;
    n.lastModified = r.lastModified ? OleDateTime{*r.lastModified, DateStatus::Valid} : fileTime;
    n.body = multiLine(text(r.hasDescription ? r.description : r.summary, "\r\n"));
    n.subject = n.body.substr(0, n.body.find("\r\n"));
    n.color = r.color;
    return n;
}

std::optional<double> modifiedTime(std::string_view value) {
    auto v = parseDateValue(value);
    if (!v) return std::nullopt;
    return localTime(*v);
}

// An offset as TZOFFSETFROM/TO give it, "+0100" or "-0330" (seconds may follow).
std::optional<int> parseOffset(std::string_view v) {
    v = trimmedValue(v);
    if (v.size() != 5 && v.size() != 7) return std::nullopt;
    if ((v[0] != '+' && v[0] != '-') || !contentline::isDigits(v.substr(1))) return std::nullopt;
    const int h = contentline::digitsValue(v.substr(1, 2)), m = contentline::digitsValue(v.substr(3, 2));
    const int sec = v.size() == 7 ? contentline::digitsValue(v.substr(5, 2)) : 0;
    if (h > 23 || m > 59 || sec > 59) return std::nullopt;
    return (v[0] == '-' ? -1 : 1) * (h * 3600 + m * 60 + sec);
}

// A VTIMEZONE as read: its TZID and the observances (STANDARD, DAYLIGHT) complete so far.
struct ZoneReading {
    std::string tzid;
    std::vector<Observance> observances;
    // The observance being read.
    std::string_view start, rrule;
    std::vector<std::string_view> rdates;
    std::optional<int> from, to;
};

void finishObservance(ZoneReading& z) {
    auto start = parseDateValue(z.start);
    auto wall = start ? wallTime(*start) : std::nullopt;
    auto secs = wall ? secondsOf(*wall) : std::nullopt;
    if (secs && z.to && z.observances.size() < kMaxObservances) {
        Observance o;
        o.startWall = *secs;
        o.offsetTo = *z.to;
        o.offsetFrom = z.from.value_or(*z.to);
        if (!z.rrule.empty()) {
            TimeValue t;
            t.wall = *wall;
            t.zone.kind = Zone::Utc;  // UNTIL, in UTC, stays as written
            o.rule = parseRule(z.rrule, t);
            if (o.rule.freq != Rule::Yearly) o.rule = Rule{};  // zones change yearly or not at all
        }
        for (std::string_view list : z.rdates)
            eachListItem(list, [&](std::string_view item) {
                auto v = parseDateValue(item.substr(0, item.find('/')));
                auto w = v ? wallTime(*v) : std::nullopt;
                auto ws = w ? secondsOf(*w) : std::nullopt;
                if (ws && o.moreStarts.size() < kMaxListItems) o.moreStarts.push_back(*ws);
            });
        z.observances.push_back(std::move(o));
    }
    z.start = {};
    z.rrule = {};
    z.rdates.clear();
    z.from.reset();
    z.to.reset();
}

// The VTIMEZONE blocks read so far, by their text from the BEGIN line to the END line:
// a calendar program writes the same block into every file of a folder, and reading
// one costs about a fifth of a file's reading. Only a block read without a fault
// (nothing garbled, nothing past the nesting bound, no component but its observances)
// is kept, so that its text alone decides what it gives: its TZID and the zone of its
// definition (none for a block without a TZID or an observance). A TZID defined another
// way in another block has a text of its own and so a zone of its own.
class ReadZones {
public:
    struct Read {
        std::string tzid;
        std::shared_ptr<const ZoneRules> zone;  // null: the block defines nothing
    };

    static ReadZones& instance() {
        static ReadZones zones;
        return zones;
    }

    std::optional<Read> find(std::string_view block) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto it = kept_.find(block); it != kept_.end()) return it->second;
        return std::nullopt;
    }
    void keep(std::string_view block, Read read) {
        if (block.size() > kMaxReadZoneText) return;
        std::lock_guard<std::mutex> lock(mutex_);
        if (kept_.size() < kMaxReadZones) kept_.emplace(std::string(block), std::move(read));
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Read, Hash, std::equal_to<>> kept_;
};

// The text of the VTIMEZONE block whose BEGIN line starts at `at`, up to the end of the
// first line after it that reads END:VTIMEZONE as written; empty when there is none.
std::string_view zoneBlockAt(std::string_view text, std::size_t at) {
    static constexpr std::string_view kEnd = "\nEND:VTIMEZONE";
    const std::size_t end = text.find(kEnd, at);
    if (end == std::string_view::npos) return {};
    std::size_t past = text.find('\n', end + kEnd.size());
    past = past == std::string_view::npos ? text.size() : past + 1;
    return text.substr(at, past - at);
}

// RFC 5545 applies a RANGE=THISANDFUTURE override to its occurrence and every later
// one: each such override (futures, kept or cancelled) takes its series' occurrences from
// its own up to the next one's, moved as it moved its own; the series keeps those before
// the first. Later overrides of single occurrences stay exceptions of every part.
void splitSeries(Event& series, std::vector<Event>& all, std::vector<std::uint32_t>& futures) {
    // An all-day series counts its occurrences by the day (see joinEvents).
    auto occurrence = [&](std::uint32_t i) { return series.item.allDay ? all[i].overrideDay : all[i].overrideOf; };
    std::stable_sort(futures.begin(), futures.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return occurrence(a) < occurrence(b); });
    series.seriesBefore = occurrence(futures.front());
    for (std::size_t k = 0; k < futures.size(); ++k) {
        Event& o = all[futures[k]];
        if (o.cancelled) continue;  // its part of the series is gone with it
        o.seriesFrom = occurrence(futures[k]);
        o.seriesBefore = k + 1 < futures.size() ? occurrence(futures[k + 1]) : 0;
        o.shift = o.item.start.value - o.seriesFrom;
        o.wallStart = series.wallStart;
        o.zone = series.zone;
        o.item.start = series.item.start;
        o.rule = series.rule;
        o.moreRules = series.moreRules;
        o.extraStarts = series.extraStarts;
        o.exceptions = series.exceptions;
        o.exceptionDays = series.exceptionDays;
        // Its own occurrence is its start, no exception.
        std::erase_if(o.exceptions, [&](double x) { return std::fabs(x - o.overrideOf) < 30.0 / 86400; });
        if (series.item.allDay) std::erase(o.exceptionDays, o.overrideDay);
    }
}

// Whether a (read later) is a version that replaces b (RFC 5546: the higher SEQUENCE,
// then the later DTSTAMP); of two alike a cancellation, else the later.
bool replaces(const Event& a, const Event& b) {
    if (a.sequence != b.sequence) return a.sequence > b.sequence;
    if (a.stamp != b.stamp) return a.stamp > b.stamp;
    return a.cancelled || !b.cancelled;
}

// The events of one UID (indexes into the reading's events), in reading order.
using Group = std::span<const std::uint32_t>;
// One UID's overrides by the occurrence they stand for.
using Occurrences = std::vector<std::pair<long long, std::uint32_t>>;

// The events' indexes by UID, each UID's in reading order: an index a reading of a
// hundred thousand items sorts in a few hundred kilobytes, where a map would take
// megabytes of fresh memory.
void sortByUid(const std::vector<Event>& all, std::vector<std::uint32_t>& order) {
    order.resize(all.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return all[a].item.entryId < all[b].item.entryId; });
}

// The series or single event of a group: one version, the others marked gone; null
// when the group holds overrides only. Without a UID of its own an event is no version
// of another, and the last of them stands for its UID.
Event* chooseSeries(std::vector<Event>& all, Group group, std::vector<char>& gone) {
    Event* m = nullptr;
    for (std::uint32_t i : group) {
        Event& e = all[i];
        if (e.isOverride) continue;
        if (!m || !e.hasUid || !m->hasUid) {
            m = &e;
        } else if (replaces(e, *m)) {
            gone[static_cast<std::size_t>(m - all.data())] = 1;
            m = &e;
        } else {
            gone[i] = 1;
        }
    }
    return m;
}

// One version of each occurrence, the others marked gone, counted as its series counts
// it: by the day in an all-day series (its RECURRENCE-ID may be written as a time, at
// midnight in some zone), else by the moment to the second.
void oneVersionPerOccurrence(const std::vector<Event>& all, Group group, const Event* series,
                             Occurrences& overrides, std::vector<char>& gone) {
    overrides.clear();
    for (std::uint32_t i : group) {
        const Event& o = all[i];
        if (!o.isOverride) continue;
        const long long key = series && series->item.allDay ? static_cast<long long>(o.overrideDay)
                                                            : std::llround(o.overrideOf * 86400.0);
        overrides.emplace_back(key, i);
    }
    std::stable_sort(overrides.begin(), overrides.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 1; k < overrides.size(); ++k) {
        if (overrides[k].first != overrides[k - 1].first) continue;
        std::uint32_t& kept = overrides[k].second;
        const std::uint32_t before = overrides[k - 1].second;
        if (replaces(all[kept], all[before])) {
            gone[before] = 1;
        } else {
            gone[kept] = 1;
            kept = before;  // the next alike is compared with the one kept
        }
    }
}

// Each override kept takes its start out of its series (by the day, when the series is
// all-day) and stands for it, or goes: with a cancelled series, or cancelled itself. One
// without its series is an appointment of its own. futures: the THISANDFUTURE ones.
void placeOverrides(std::vector<Event>& all, Group group, Event* series, std::vector<char>& gone,
                    std::vector<std::uint32_t>& futures) {
    futures.clear();
    for (std::uint32_t i : group) {
        Event& o = all[i];
        if (!o.isOverride || gone[i]) continue;
        // A cancelled series takes its overrides with it.
        if (series && series->cancelled) {
            gone[i] = 1;
            continue;
        }
        if (!series || !series->item.recurring) {
            // A lone occurrence is an appointment of its own, unless it is cancelled:
            // an occurrence of a series that is not here is no appointment.
            o.isOverride = false;
            if (o.cancelled) gone[i] = 1;
            continue;
        }
        if (series->exceptions.size() + series->exceptionDays.size() < kMaxListItems * 4) {
            if (series->item.allDay) series->exceptionDays.push_back(o.overrideDay);
            else series->exceptions.push_back(o.overrideOf);
        }
        if (o.thisAndFuture) futures.push_back(i);
        if (o.cancelled) {
            gone[i] = 1;
            continue;
        }
        o.item.recurring = true;
        o.item.pattern = series->item.pattern;
    }
}

// The events not marked gone, in their order.
void removeGone(std::vector<Event>& all, const std::vector<char>& gone) {
    if (std::find(gone.begin(), gone.end(), 1) == gone.end()) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (gone[i]) continue;
        if (kept != i) all[kept] = std::move(all[i]);
        ++kept;
    }
    all.erase(all.begin() + static_cast<std::ptrdiff_t>(kept), all.end());
}

// A property or component name in capitals, compared as it stands with the names looked
// for (a name longer than any of them stays as written and matches none).
std::string_view capitalName(std::string_view name, char (&capitals)[32]) {
    if (name.size() > sizeof capitals) return name;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        capitals[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return std::string_view(capitals, name.size());
}

// One file's reading, line by line: the components open, the item being read, and what
// the file gave so far. The events are finished once the file's zones are all known.
class FileReading {
public:
    FileReading(std::vector<std::string>& stack, std::vector<Note>& notes, const OleDateTime& fileTime,
                std::size_t maxItems, Scratch& scratch)
        : stack_(stack), notes_(notes), fileTime_(fileTime), maxItems_(maxItems), scratch_(scratch) {}

    bool cut = false;  // past the item bound: the reading stops

    // The file's unfolded text, which the lines lie in: a zone's block known from
    // another file is taken whole (ReadZones).
    void setText(std::string_view text) { text_ = text; }
    // Where the reading goes on after the line just read: past its end, or past a zone
    // block taken whole.
    std::size_t next(std::size_t lineEnd) {
        const std::size_t at = skipTo_ > lineEnd ? skipTo_ : lineEnd;
        skipTo_ = 0;
        return at;
    }

    // One content line, its name in capitals; [from, to) is where it lies in the text
    // (its line end with it).
    void line(std::string_view name, const contentline::Line& l, std::size_t from, std::size_t to) {
        lineFrom_ = from;
        lineTo_ = to;
        if (is(name, "BEGIN")) begin(l.value);
        else if (is(name, "END")) end(l.value);
        else if (zone_) zoneLine(name, l);
        else itemLine(name, l);
    }

    // No reserve here: a folder appends file after file, and growing to just this
    // file's events would copy every event of the files before it each time.
    void finishEvents(std::vector<Event>& events) {
        for (EventReading& r : readings_)
            if (!finishEvent(r, fileTime_, zones_, cancelMethod_, events.emplace_back(), scratch_)) events.pop_back();
    }

    FileEnd ending() const {
        if (cut) return FileEnd::TooManyItems;
        // RFC 5545 nests every component whole. A garbled END says most about the file:
        // the stack left open after it follows from the typo, not from a half-written file.
        if (garbled_) return FileEnd::BadEnd;
        if (!stack_.empty()) return FileEnd::Unfinished;
        if (!closedAny_) return FileEnd::NoItems;
        return FileEnd::Whole;
    }

private:
    void begin(std::string_view value) {
        if (static_cast<int>(stack_.size()) >= kMaxDepth) {
            ++skipped_;
            zoneClean_ = false;
            return;
        }
        // A zone's block holds its observances and nothing deeper.
        if (zone_ && stack_.size() > zoneDepth_) zoneClean_ = false;
        const bool noItemOpen = !event_ && !note_ && !zone_;
        const std::string what = componentName(value);
        if (is(what, "VTIMEZONE") && noItemOpen && zones_.size() < kMaxZones && takeKnownZone()) return;
        stack_.push_back(what);
        if (is(what, "VEVENT") && noItemOpen) {
            event_.emplace();
        } else if (is(what, "VJOURNAL") && noItemOpen) {
            note_.emplace();
        } else if (is(what, "VTIMEZONE") && noItemOpen && zones_.size() < kMaxZones) {
            zone_.emplace();
            zoneFrom_ = lineFrom_;
            zoneDepth_ = stack_.size();
            zoneClean_ = true;
        } else if (is(what, "VALARM") && event_ && stack_.size() >= 2 && is(stack_[stack_.size() - 2], "VEVENT")) {
            inAlarm_ = true;
            alarmTrigger_.reset();
            alarmAction_.reset();
        }
    }

    void end(std::string_view value) {
        // The END of a component nested past the bound closes that one.
        if (skipped_ > 0) {
            --skipped_;
            return;
        }
        const std::string whatName = componentName(value);
        const std::string_view what = whatName;
        // Close up to the matching BEGIN.
        // An END that matches no open component ends one whose BEGIN was garbled.
        auto it = std::find(stack_.rbegin(), stack_.rend(), whatName);
        if (it == stack_.rend()) {
            garbled_ = true;
            zoneClean_ = false;
            return;
        }
        if (it != stack_.rbegin()) {
            garbled_ = true;
            zoneClean_ = false;
        }
        stack_.erase(std::next(it).base(), stack_.end());
        if (stack_.empty()) closedAny_ = true;
        if (is(what, "VALARM") && inAlarm_) {
            inAlarm_ = false;
            // Every alarm that alerts counts (DISPLAY, AUDIO, EMAIL, the older
            // PROCEDURE, or one that names no action); ACTION:NONE does not: some
            // programs write it with a trigger decades back for "no alarm".
            const bool alerts = !alarmAction_ || !equalsNoCase(*alarmAction_, "NONE");
            if (alerts && alarmTrigger_ && event_->triggers.size() < kMaxListItems)
                event_->triggers.push_back(*alarmTrigger_);
        } else if (is(what, "VEVENT") && event_) {
            if (event_->start.present && parseDateValue(event_->start.value)) {
                if (items_ == maxItems_) cut = true;
                else readings_.push_back(std::move(*event_));
                ++items_;
            }
            event_.reset();
            inAlarm_ = false;
        } else if (is(what, "VJOURNAL") && note_) {
            if (items_ == maxItems_) cut = true;
            else notes_.push_back(finishNote(*note_, fileTime_));
            ++items_;
            note_.reset();
        } else if ((is(what, "STANDARD") || is(what, "DAYLIGHT")) && zone_) {
            finishObservance(*zone_);
        } else if (is(what, "VTIMEZONE") && zone_) {
            ReadZones::Read read;
            if (!zone_->tzid.empty() && !zone_->observances.empty()) {
                read = {zone_->tzid, definedZone(zone_->observances)};
                zones_.emplace(read.tzid, read.zone);
            }
            if (zoneClean_ && stack_.size() + 1 == zoneDepth_)
                ReadZones::instance().keep(text_.substr(zoneFrom_, lineTo_ - zoneFrom_), std::move(read));
            zone_.reset();
        }
    }

    // A zone block read before in this text, taken whole: what reading it again would
    // give, the reading going on after its END line. Only where its lines would meet
    // the same state: no component skipped, room for its observances below the bound.
    bool takeKnownZone() {
        if (skipped_ > 0 || stack_.size() + 2 > static_cast<std::size_t>(kMaxDepth)) return false;
        const std::string_view block = zoneBlockAt(text_, lineFrom_);
        if (block.empty()) return false;
        const std::optional<ReadZones::Read> known = ReadZones::instance().find(block);
        if (!known) return false;
        if (known->zone) zones_.emplace(known->tzid, known->zone);
        if (stack_.empty()) closedAny_ = true;
        skipTo_ = lineFrom_ + block.size();
        return true;
    }

    void zoneLine(std::string_view name, const contentline::Line& l) {
        if (stack_.empty()) return;
        ZoneReading& zone = *zone_;
        const std::string_view inner = stack_.back();
        if (is(inner, "VTIMEZONE") && is(name, "TZID")) {
            // A TZID is text: "Kuala Lumpur\, Singapore" is the zone an event names as
            // TZID="Kuala Lumpur, Singapore".
            zone.tzid = contentline::unescape(trimmedValue(l.value)).substr(0, 128);
        } else if (is(inner, "STANDARD") || is(inner, "DAYLIGHT")) {
            if (is(name, "DTSTART")) zone.start = l.value;
            else if (is(name, "RRULE")) zone.rrule = l.value;
            else if (is(name, "RDATE") && zone.rdates.size() < kMaxListItems) zone.rdates.emplace_back(l.value);
            else if (is(name, "TZOFFSETFROM")) zone.from = parseOffset(l.value);
            else if (is(name, "TZOFFSETTO")) zone.to = parseOffset(l.value);
        }
    }

    // A line outside a zone: the calendar's METHOD, or a property of the alarm, the
    // event or the note being read. Those of a component inside the item (other than
    // its alarm) are not its own.
    void itemLine(std::string_view name, const contentline::Line& l) {
        if (stack_.empty()) return;
        const std::string_view inner = stack_.back();
        if (is(inner, "VCALENDAR") && is(name, "METHOD")) {
            cancelMethod_ = equalsNoCase(trimmedValue(l.value), "CANCEL");
        } else if (inAlarm_) {
            if (is(inner, "VALARM") && is(name, "TRIGGER") && !alarmTrigger_)
                alarmTrigger_.emplace(l.value, l.params);
            else if (is(inner, "VALARM") && is(name, "ACTION") && !alarmAction_)
                alarmAction_.emplace(trimmedValue(l.value));
        } else if (event_ && is(inner, "VEVENT")) {
            eventLine(name, l);
        } else if (note_ && is(inner, "VJOURNAL")) {
            noteLine(name, l);
        }
    }

    void eventLine(std::string_view name, const contentline::Line& l) {
        EventReading& r = *event_;
        auto first = [&](bool& seen, std::string_view& into) {
            if (!seen) into = l.value;
            seen = true;
        };
        auto time = [&](TimeProperty& p) {
            if (p.present) return;
            p = {l.value, l.params, true};
        };
        if (is(name, "UID")) first(r.hasUid, r.uid);
        else if (is(name, "SUMMARY")) first(r.hasSummary, r.summary);
        else if (is(name, "LOCATION")) first(r.hasLocation, r.location);
        else if (is(name, "STATUS")) first(r.hasStatus, r.status);
        else if (is(name, "RRULE")) {
            if (r.rrules.size() < kMaxRules) r.rrules.push_back(l.value);
        } else if (is(name, "SEQUENCE")) {
            if (!r.hasSequence) {
                std::vector<int> n1;
                if (intList(trimmedValue(l.value), 1, 1000000000, n1) && n1.size() == 1) r.sequence = n1[0];
            }
            r.hasSequence = true;
        } else if (is(name, "DTSTAMP")) {
            if (!r.hasStamp)
                if (auto v = parseDateValue(trimmedValue(l.value))) r.stamp = wallTime(*v);
            r.hasStamp = true;
        }
        else if (is(name, "DURATION")) first(r.hasDuration, r.duration);
        else if (is(name, "DTSTART")) time(r.start);
        else if (is(name, "DTEND")) time(r.end);
        else if (is(name, "RECURRENCE-ID")) time(r.recurrenceId);
        else if (is(name, "EXDATE")) {
            if (r.exdates.size() < kMaxListItems) r.exdates.push_back({l.value, l.params, true});
        } else if (is(name, "RDATE")) {
            if (r.rdates.size() < kMaxListItems) r.rdates.push_back({l.value, l.params, true});
        } else if (is(name, "LAST-MODIFIED")) {
            if (!r.hasLastModified) r.lastModified = modifiedTime(l.value);
            r.hasLastModified = true;
        } else if (is(name, "CATEGORIES")) {
            splitCategories(l.value, r, scratch_);
        } else if (is(name, "RELATED-TO")) {
            if (r.relatedTo.size() < kMaxListItems) {
                std::string uid;
                assignUid(uid, l.value, scratch_);
                if (!uid.empty()) r.relatedTo.push_back(std::move(uid));
            }
        }
    }

    void noteLine(std::string_view name, const contentline::Line& l) {
        NoteReading& r = *note_;
        if (is(name, "UID")) {
            if (!r.hasUid) assignUid(r.uid, l.value, scratch_);
            r.hasUid = true;
        } else if (is(name, "DESCRIPTION")) {
            if (!r.hasDescription) r.description = l.value;
            r.hasDescription = true;
        } else if (is(name, "SUMMARY")) {
            if (!r.hasSummary) r.summary = l.value;
            r.hasSummary = true;
        } else if (is(name, "COLOR")) {
            static constexpr const char* kColors[] = {"blue", "green", "pink", "yellow", "white"};
            if (!r.hasColor) {
                for (int i = 0; i < 5; ++i)
                    if (equalsNoCase(l.value, kColors[i])) r.color = i;
            }
            r.hasColor = true;
        } else if (is(name, "LAST-MODIFIED")) {
            if (!r.hasLastModified) r.lastModified = modifiedTime(l.value);
            r.hasLastModified = true;
        }
    }

    std::vector<std::string>& stack_;
    std::vector<Note>& notes_;
    const OleDateTime& fileTime_;
    const std::size_t maxItems_;
    Scratch& scratch_;
    std::optional<EventReading> event_;
    std::optional<NoteReading> note_;
    std::optional<ZoneReading> zone_;
    bool inAlarm_ = false;
    std::optional<std::pair<std::string_view, std::string_view>> alarmTrigger_;
    std::optional<std::string_view> alarmAction_;
    bool cancelMethod_ = false;  // METHOD:CANCEL
    // Whether a component was closed at the top, and whether an END matched no open
    // component or closed one with others still open inside it (their END garbled or
    // missing): what was inside was not read as written.
    bool closedAny_ = false, garbled_ = false;
    std::size_t skipped_ = 0;  // components begun past the nesting bound, not yet ended
    std::vector<EventReading> readings_;  // finished once the file's zones are known
    DefinedZones zones_;
    std::size_t items_ = 0;
    std::string_view text_;
    std::size_t lineFrom_ = 0, lineTo_ = 0, skipTo_ = 0;
    // The zone block being read: where it begins, the stack's depth with it, and
    // whether it was read without a fault so far.
    std::size_t zoneFrom_ = 0, zoneDepth_ = 0;
    bool zoneClean_ = false;
};

}}  // namespace

CalendarFile readCalendar(std::string_view bytes, const OleDateTime& fileTime,
                          std::size_t maxItems) {
    CalendarFile file;
    file.end = readCalendar(bytes, fileTime, file.events, file.notes, maxItems);
    joinEvents(file.events);
    return file;
}

FileEnd readCalendar(std::string_view bytes, const OleDateTime& fileTime, std::vector<Event>& events,
                     std::vector<Note>& notes, std::size_t maxItems) {
    std::string decoded;
    bool utf16 = false;
    bytes = fileText(bytes, decoded, utf16);
    if (blank(bytes)) return FileEnd::Empty;
    // The unfolded text and the buffers stay from file to file of a folder. One library
    // writes blank lines between components and even between a line and its folded
    // rest; none carries anything.
    thread_local std::string unfolded;
    thread_local PX_UNIT_ID::Scratch scratch;
    contentline::unfold(bytes, unfolded, true);
    const std::string_view all = unfolded;
    // Open components, upper-case names; kept from file to file, as the texts are.
    thread_local std::vector<std::string> stack;
    stack.clear();
    PX_UNIT_ID::FileReading reading(stack, notes, fileTime, maxItems, scratch);
    reading.setText(all);

    std::size_t at = 0;
    while (at < all.size() && !reading.cut) {
        std::size_t end = all.find('\n', at);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(at, end - at);
        const std::size_t from = at;
        at = std::min(end + 1, all.size());
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const contentline::Line l = contentline::split(line);
        if (!l.hasValue || l.value.size() > kMaxValue) continue;
        char capitals[32];
        reading.line(PX_UNIT_ID::capitalName(l.name, capitals), l, from, at);
        at = reading.next(at);
    }
    reading.finishEvents(events);
    if (unfolded.capacity() > PX_UNIT_ID::kKeptRoom) std::string().swap(unfolded);
    return reading.ending();
}

void joinEvents(std::vector<Event>& all) {
    std::vector<std::uint32_t> order;
    PX_UNIT_ID::sortByUid(all, order);
    std::vector<char> gone(all.size(), 0);
    PX_UNIT_ID::Occurrences overrides;
    std::vector<std::uint32_t> futures;  // one UID's THISANDFUTURE overrides
    for (std::size_t from = 0; from < order.size();) {
        std::size_t to = from + 1;
        while (to < order.size() && all[order[to]].item.entryId == all[order[from]].item.entryId) ++to;
        const PX_UNIT_ID::Group group(order.data() + from, to - from);
        from = to;
        if (group.size() == 1 && !all[group[0]].isOverride && !all[group[0]].cancelled) continue;
        Event* series = PX_UNIT_ID::chooseSeries(all, group, gone);
        PX_UNIT_ID::oneVersionPerOccurrence(all, group, series, overrides, gone);
        PX_UNIT_ID::placeOverrides(all, group, series, gone, futures);
        if (!futures.empty()) PX_UNIT_ID::splitSeries(*series, all, futures);
        for (std::uint32_t i : group)
            if (!all[i].isOverride && all[i].cancelled) gone[i] = 1;
    }
    PX_UNIT_ID::removeGone(all, gone);
}

}  // namespace px::mail::files
