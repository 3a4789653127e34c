#include "values.h"

#include <platform/codec.h>
#include <platform/contentline.h>
#include <platform/oledate.h>
#include <platform/timezone.h>

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

namespace px::mail::files {

namespace { namespace PX_UNIT_ID {

bool digits(std::string_view s) { return px::contentline::isDigits(s); }
int number(std::string_view s) { return px::contentline::digitsValue(s); }

}}  // namespace

std::string_view fileText(std::string_view bytes, std::string& storage, bool& wasUtf16) {
    // Only the mark and UTF-16 matter here: each value is told UTF-8 or not on its own.
    const unicode::Sniffed sniffed = unicode::sniffMarkOrUtf16(bytes);
    bytes.remove_prefix(sniffed.markSize);
    wasUtf16 = sniffed.form == unicode::Form::Utf16Le || sniffed.form == unicode::Form::Utf16Be;
    if (!wasUtf16) return bytes;
    storage = unicode::utf16ToUtf8(bytes, sniffed.form == unicode::Form::Utf16Be);
    std::erase(storage, '\0');  // no text holds one; a stray one would end a C string
    return storage;
}

bool blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

namespace { namespace PX_UNIT_ID {

bool latinCharset(std::string_view charset) {
    using contentline::equalsNoCase;
    return equalsNoCase(charset, "windows-1252") || equalsNoCase(charset, "cp1252") ||
           equalsNoCase(charset, "iso-8859-1") || equalsNoCase(charset, "latin1");
}

// Eight bytes at a time: most values are ASCII throughout.
bool ascii(std::string_view s) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}

}}  // namespace

std::string toCp1252(std::string_view bytes, std::string_view charset) {
    std::string storage;
    const std::string_view v = cp1252View(bytes, charset, storage);
    return v.data() == storage.data() ? std::move(storage) : std::string(v);
}

std::string_view cp1252View(std::string_view bytes, std::string_view charset, std::string& storage) {
    if (PX_UNIT_ID::ascii(bytes) || PX_UNIT_ID::latinCharset(charset)) return bytes;
    // One pass: converted while checked, the bytes as they are when they are no UTF-8.
    storage.clear();
    if (!cp1252::appendFromWellFormedUtf8(bytes, storage)) return bytes;
    return storage;
}

std::string idText(std::string_view raw) {
    std::string out;
    assignIdText(out, raw);
    return out;
}

void assignIdText(std::string& out, std::string_view raw) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Most ids are printable ASCII throughout: those are taken in one piece.
    auto plain = [](char ch) {
        const unsigned char c = static_cast<unsigned char>(ch);
        return c > 0x20 && c < 0x7F && c != '%';
    };
    if (std::all_of(raw.begin(), raw.end(), plain)) {
        out.assign(raw);
        return;
    }
    out.clear();
    out.reserve(raw.size());
    for (char ch : raw) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (plain(ch)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

std::string decodeQuotedPrintable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size()) {
            const int hi = hexDigit(text[i + 1]);
            const int lo = hexDigit(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

namespace { namespace PX_UNIT_ID {

bool controlOrBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
}

}}  // namespace

std::string singleLine(std::string text) {
    std::string out;
    assignSingleLine(out, text);
    return out;
}

void assignSingleLine(std::string& out, std::string_view text) {
    // Control characters are blanks here, so they go at both ends too.
    std::size_t first = 0, last = text.size();
    while (first < last && PX_UNIT_ID::controlOrBlank(text[first])) ++first;
    while (last > first && PX_UNIT_ID::controlOrBlank(text[last - 1])) --last;
    out.assign(text.substr(first, last - first));
    // Eight bytes at a time: a line seldom holds a control character. A word is looked
    // at byte by byte only when one of its bytes may be one (below 0x20, or 0x7F).
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    char* const data = out.data();
    const std::size_t size = out.size();
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        const std::uint64_t below = (word - kOnes * 0x20) & ~word & kHigh;  // a byte below 0x20
        const std::uint64_t del = word ^ (kOnes * 0x7F);
        const std::uint64_t isDel = (del - kOnes) & ~del & kHigh;  // a byte of 0x7F
        if ((below | isDel) == 0) continue;
        for (std::size_t k = i; k < i + 8; ++k)
            if (static_cast<unsigned char>(data[k]) < 0x20 || data[k] == 0x7F) data[k] = ' ';
    }
    for (; i < size; ++i)
        if (static_cast<unsigned char>(data[i]) < 0x20 || data[i] == 0x7F) data[i] = ' ';
}

std::string multiLine(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' '))
        out.pop_back();
    return out;
}

std::optional<DateValue> parseDateValue(std::string_view t) {
    while (!t.empty() && (t.back() == ' ' || t.back() == '\r' || t.back() == '\t')) t.remove_suffix(1);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    DateValue v;
    std::size_t at = 0;
    if (t.size() >= 10 && t[4] == '-' && t[7] == '-' && PX_UNIT_ID::digits(t.substr(0, 4)) &&
        PX_UNIT_ID::digits(t.substr(5, 2)) && PX_UNIT_ID::digits(t.substr(8, 2))) {
        v.year = PX_UNIT_ID::number(t.substr(0, 4));
        v.month = PX_UNIT_ID::number(t.substr(5, 2));
        v.day = PX_UNIT_ID::number(t.substr(8, 2));
        at = 10;
    } else if (t.size() >= 8 && PX_UNIT_ID::digits(t.substr(0, 8))) {
        v.year = PX_UNIT_ID::number(t.substr(0, 4));
        v.month = PX_UNIT_ID::number(t.substr(4, 2));
        v.day = PX_UNIT_ID::number(t.substr(6, 2));
        at = 8;
    } else {
        return std::nullopt;
    }
    if (at == t.size()) {
        if (!makeOleDate(v.year, v.month, v.day)) return std::nullopt;
        return v;
    }
    if (t[at] != 'T') return std::nullopt;
    ++at;
    std::string_view rest = t.substr(at);
    if (rest.size() >= 8 && rest[2] == ':' && rest[5] == ':' && PX_UNIT_ID::digits(rest.substr(0, 2)) &&
        PX_UNIT_ID::digits(rest.substr(3, 2)) && PX_UNIT_ID::digits(rest.substr(6, 2))) {
        v.hour = PX_UNIT_ID::number(rest.substr(0, 2));
        v.minute = PX_UNIT_ID::number(rest.substr(3, 2));
        v.second = PX_UNIT_ID::number(rest.substr(6, 2));
        rest.remove_prefix(8);
    } else if (rest.size() >= 6 && PX_UNIT_ID::digits(rest.substr(0, 6))) {
        v.hour = PX_UNIT_ID::number(rest.substr(0, 2));
        v.minute = PX_UNIT_ID::number(rest.substr(2, 2));
        v.second = PX_UNIT_ID::number(rest.substr(4, 2));
        rest.remove_prefix(6);
    } else if (rest.size() >= 4 && PX_UNIT_ID::digits(rest.substr(0, 4))) {  // vCard's "T1430"
        v.hour = PX_UNIT_ID::number(rest.substr(0, 2));
        v.minute = PX_UNIT_ID::number(rest.substr(2, 2));
        rest.remove_prefix(4);
    } else {
        return std::nullopt;
    }
    if (v.second == 60) v.second = 59;  // a leap second is no second of the day here
    v.hasTime = true;
    int offsetMinutes = 0;
    if (rest == "Z" || rest == "z") {
        v.utc = true;
    } else if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        std::string_view off = rest.substr(1);
        std::string hhmm;
        for (char c : off)
            if (c != ':') hhmm += c;
        if ((hhmm.size() != 4 && hhmm.size() != 2) || !PX_UNIT_ID::digits(hhmm)) return std::nullopt;
        const int h = PX_UNIT_ID::number(std::string_view(hhmm).substr(0, 2));
        const int m = hhmm.size() == 4 ? PX_UNIT_ID::number(std::string_view(hhmm).substr(2, 2)) : 0;
        if (h > 23 || m > 59) return std::nullopt;
        offsetMinutes = (rest[0] == '+' ? 1 : -1) * (h * 60 + m);
        v.utc = true;
    } else if (!rest.empty()) {
        return std::nullopt;
    }
    auto wall = makeOleDate(v.year, v.month, v.day, v.hour, v.minute, v.second);
    if (!wall) return std::nullopt;
    if (offsetMinutes != 0) {
        auto moved = splitOleDate(*wall - offsetMinutes / 1440.0);
        if (!moved) return std::nullopt;
        v.year = moved->year;
        v.month = moved->month;
        v.day = moved->day;
        v.hour = moved->hour;
        v.minute = moved->minute;
        v.second = moved->second;
    }
    return v;
}

std::optional<double> wallTime(const DateValue& v) {
    return makeOleDate(v.year, v.month, v.day, v.hour, v.minute, v.second);
}

std::optional<long long> secondsOf(double ole) {
    auto p = splitOleDate(ole);
    if (!p) return std::nullopt;
    return (daysFromCivil(p->year, static_cast<unsigned>(p->month), static_cast<unsigned>(p->day)) *
                24 + p->hour) * 3600LL + p->minute * 60LL + p->second;
}

std::optional<double> oleOf(long long seconds) {
    const long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const long long rest = seconds - days * 86400;
    int y, m, d;
    civilFromDays(days, y, m, d);
    return makeOleDate(y, m, d, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                       static_cast<int>(rest % 60));
}

namespace { namespace PX_UNIT_ID {

std::optional<double> utcSecondsToLocal(long long secs) {
    return oleOf(secs + tz::offsetMinutesAt(static_cast<std::time_t>(secs)) * 60LL);
}

// A zone of the database, its changes looked up once per stretch of about a year: a
// reading asks for four offsets per time, and the database's answer costs more than the
// rest of the reading of the value.
class DatabaseZone : public ZoneRules {
public:
    explicit DatabaseZone(QTimeZone zone) : zone_(std::move(zone)), tables_(zone_.hasTransitions()) {}
    int offsetAt(long long utc) const override {
        if (!tables_ || utc < kFirstKept || utc >= kLastKept) return direct(utc);
        const long long index = utc >= 0 ? utc / kStretch : -((kStretch - 1 - utc) / kStretch);  // rounded down
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (auto it = stretches_.find(index); it != stretches_.end()) return it->second.offsetAt(utc);
        }
        Stretch s = stretch(index);
        const int offset = s.offsetAt(utc);
        std::lock_guard<std::mutex> lock(mutex_);
        if (stretches_.size() < kMaxStretches) stretches_.emplace(index, std::move(s));
        return offset;
    }

private:
    // 2^25 seconds, about 388 days; kept from 1800 to 2200 (earlier and later times are
    // asked of the database each time). Times before 1970 come from a file's birthdays
    // and old series; the database answers them through a path that allocates each time.
    static constexpr long long kStretch = 1LL << 25;
    static constexpr long long kFirstKept = -5364662400LL, kLastKept = 7258118400LL;
    static constexpr std::size_t kMaxStretches = 256;

    // The offset at a stretch's first second and each change after it within the stretch.
    struct Stretch {
        int first = 0;
        std::vector<std::pair<long long, int>> changes;  // (UTC second, offset from then on)
        int offsetAt(long long utc) const {
            int offset = first;
            for (const auto& [at, after] : changes) {
                if (at > utc) break;
                offset = after;
            }
            return offset;
        }
    };

    int direct(long long utc) const {
        return zone_.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utc, QTimeZone::utc()));
    }
    Stretch stretch(long long index) const {
        const long long from = index * kStretch, to = from + kStretch - 1;
        Stretch s;
        s.first = direct(from);
        const QTimeZone::OffsetDataList changes =
            zone_.transitions(QDateTime::fromSecsSinceEpoch(from + 1, QTimeZone::utc()),
                              QDateTime::fromSecsSinceEpoch(to, QTimeZone::utc()));
        for (const QTimeZone::OffsetData& c : changes)
            s.changes.emplace_back(c.atUtc.toSecsSinceEpoch(), c.offsetFromUtc);
        return s;
    }

    QTimeZone zone_;
    bool tables_;
    mutable std::mutex mutex_;
    mutable std::unordered_map<long long, Stretch> stretches_;
};

// Whether the zone database holds a file of the name. Qt answers "valid" for a POSIX
// rule too ("ABC-3"), and a TZID is not to be read as one; its list of available ids
// on the other hand leaves out the old names (US/Eastern) the database still has.
bool inDatabase(const QByteArray& name) {
    if (name.isEmpty() || name.size() > 64 || name.startsWith('/') || name.contains("..")) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '/' && c != '_' && c != '-' && c != '+')
            return false;
    const QByteArray dir = qEnvironmentVariableIsSet("TZDIR") ? qgetenv("TZDIR") : QByteArray("/usr/share/zoneinfo");
    struct stat st {};
    const QByteArray path = dir + "/" + name;
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QTimeZone knownZone(const QByteArray& name) {
    if (QTimeZone::isTimeZoneIdAvailable(name) || inDatabase(name)) {
        QTimeZone z(name);
        if (z.isValid()) return z;
    }
    return {};
}

}}  // namespace

std::optional<double> utcToLocal(double utc) {
    auto secs = secondsOf(utc);
    if (!secs) return std::nullopt;
    return PX_UNIT_ID::utcSecondsToLocal(*secs);
}

std::optional<double> localTime(const DateValue& v) {
    auto wall = wallTime(v);
    if (!wall || !v.utc) return wall;
    return utcToLocal(*wall);
}

// Zones are looked up once per process: a folder of a thousand events names a few.
std::shared_ptr<const ZoneRules> databaseZone(const std::string& id, bool* byName) {
    struct Found {
        std::shared_ptr<const ZoneRules> zone;
        bool byName = false;
    };
    static std::mutex mutex;
    static std::map<std::string, Found> cache;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(id); it != cache.end()) {
        if (byName) *byName = it->second.byName;
        return it->second.zone;
    }
    std::shared_ptr<const ZoneRules> zone;
    bool named = false;
    bool printable = !id.empty() && id.size() < 128;
    for (char c : id)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) printable = false;
    if (printable) {
        const QByteArray name = QByteArray::fromStdString(id);
        QTimeZone z = PX_UNIT_ID::knownZone(name);
        named = z.isValid();
        if (!z.isValid()) {
            // Windows names ("W. Europe Standard Time") as mail clients write them.
            const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(name);
            if (!iana.isEmpty()) z = PX_UNIT_ID::knownZone(iana);
        }
        // Old calendar programs put a path before the name
        // ("/mozilla.org/20050126_1/Europe/Berlin"): its shorter ends are tried.
        for (qsizetype slash = name.indexOf('/'); !z.isValid() && slash >= 0;
             slash = name.indexOf('/', slash + 1)) {
            const QByteArray rest = name.mid(slash + 1);
            if (!rest.isEmpty()) z = PX_UNIT_ID::knownZone(rest);
        }
        if (z.isValid()) zone = std::make_shared<PX_UNIT_ID::DatabaseZone>(z);
    }
    if (cache.size() < 256) cache.emplace(id, Found{zone, named});
    if (byName) *byName = named;
    return zone;
}

long long wallToUtc(const ZoneRules& zone, long long wall) {
    // The offsets a day before and after hold on either side of any change near the
    // reading; the reading is tried with each.
    const int before = zone.offsetAt(wall - 86400), after = zone.offsetAt(wall + 86400);
    const long long early = wall - before, late = wall - after;
    const bool earlyFits = zone.offsetAt(early) == before, lateFits = zone.offsetAt(late) == after;
    if (earlyFits && lateFits) return std::min(early, late);
    if (earlyFits) return early;
    if (lateFits) return late;
    return early;  // in the gap: the offset before it moves the reading on by the gap
}

namespace { namespace PX_UNIT_ID {

const ZoneRules* rulesOf(const Zone& zone, std::shared_ptr<const ZoneRules>& holder) {
    holder = zone.rules ? zone.rules : databaseZone(zone.id, nullptr);
    return holder.get();
}

}}  // namespace

double toLocal(double wall, const Zone& zone) {
    if (zone.kind == Zone::Floating) return wall;
    if (zone.kind == Zone::Utc) return utcToLocal(wall).value_or(wall);
    std::shared_ptr<const ZoneRules> holder;
    const ZoneRules* z = PX_UNIT_ID::rulesOf(zone, holder);
    if (!z) return wall;  // an unknown zone: its clock taken as the local one
    auto secs = secondsOf(wall);
    if (!secs) return wall;
    return PX_UNIT_ID::utcSecondsToLocal(wallToUtc(*z, *secs)).value_or(wall);
}

double wallIn(double utc, const Zone& zone) {
    if (zone.kind == Zone::Utc) return utc;
    if (zone.kind == Zone::Floating) return utcToLocal(utc).value_or(utc);
    std::shared_ptr<const ZoneRules> holder;
    const ZoneRules* z = PX_UNIT_ID::rulesOf(zone, holder);
    auto secs = secondsOf(utc);
    if (!z || !secs) return utcToLocal(utc).value_or(utc);
    return oleOf(*secs + z->offsetAt(*secs)).value_or(utc);
}

}  // namespace px::mail::files
