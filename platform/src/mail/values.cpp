#include "values.h"

#include <platform/codec.h>
#include <platform/contentline.h>
#include <platform/oledate.h>
#include <platform/timezone.h>

#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <map>
#include <mutex>

namespace px::mail::files {

namespace {

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3
                                       : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool digits(std::string_view s) { return px::contentline::isDigits(s); }
int number(std::string_view s) { return px::contentline::digitsValue(s); }

}  // namespace

std::string toCp1252(std::string_view bytes, std::string_view charset) {
    using contentline::equalsNoCase;
    if (equalsNoCase(charset, "windows-1252") || equalsNoCase(charset, "cp1252") ||
        equalsNoCase(charset, "iso-8859-1") || equalsNoCase(charset, "latin1"))
        return std::string(bytes);
    if (validUtf8(bytes)) return cp1252::fromUtf8(bytes);
    return std::string(bytes);
}

std::string idText(std::string_view raw) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(raw.size());
    for (char ch : raw) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c > 0x20 && c < 0x7F && c != '%') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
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

std::string singleLine(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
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
    if (t.size() >= 10 && t[4] == '-' && t[7] == '-' && digits(t.substr(0, 4)) &&
        digits(t.substr(5, 2)) && digits(t.substr(8, 2))) {
        v.year = number(t.substr(0, 4));
        v.month = number(t.substr(5, 2));
        v.day = number(t.substr(8, 2));
        at = 10;
    } else if (t.size() >= 8 && digits(t.substr(0, 8))) {
        v.year = number(t.substr(0, 4));
        v.month = number(t.substr(4, 2));
        v.day = number(t.substr(6, 2));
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
    if (rest.size() >= 8 && rest[2] == ':' && rest[5] == ':' && digits(rest.substr(0, 2)) &&
        digits(rest.substr(3, 2)) && digits(rest.substr(6, 2))) {
        v.hour = number(rest.substr(0, 2));
        v.minute = number(rest.substr(3, 2));
        v.second = number(rest.substr(6, 2));
        rest.remove_prefix(8);
    } else if (rest.size() >= 6 && digits(rest.substr(0, 6))) {
        v.hour = number(rest.substr(0, 2));
        v.minute = number(rest.substr(2, 2));
        v.second = number(rest.substr(4, 2));
        rest.remove_prefix(6);
    } else if (rest.size() >= 4 && digits(rest.substr(0, 4))) {  // vCard's "T1430"
        v.hour = number(rest.substr(0, 2));
        v.minute = number(rest.substr(2, 2));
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
        if ((hhmm.size() != 4 && hhmm.size() != 2) || !digits(hhmm)) return std::nullopt;
        const int h = number(std::string_view(hhmm).substr(0, 2));
        const int m = hhmm.size() == 4 ? number(std::string_view(hhmm).substr(2, 2)) : 0;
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

namespace {

std::optional<double> utcSecondsToLocal(long long secs) {
    const tz::SystemZone zone = tz::systemZone(static_cast<std::time_t>(secs == 0 ? 1 : secs));
    const int offset = zone.state == tz::ZoneState::Daylight ? zone.daylightOffsetMinutes
                                                             : zone.standardOffsetMinutes;
    return oleOf(secs + offset * 60LL);
}

}  // namespace

std::optional<double> utcToLocal(double utc) {
    auto secs = secondsOf(utc);
    if (!secs) return std::nullopt;
    return utcSecondsToLocal(*secs);
}

std::optional<double> localTime(const DateValue& v) {
    auto wall = wallTime(v);
    if (!wall || !v.utc) return wall;
    return utcToLocal(*wall);
}

namespace {

// Zones are looked up once per process: a folder of a thousand events names a few.
std::optional<QTimeZone> namedZone(const std::string& id) {
    static std::mutex mutex;
    static std::map<std::string, std::optional<QTimeZone>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    std::optional<QTimeZone> zone;
    bool printable = !id.empty() && id.size() < 128;
    for (char c : id)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) printable = false;
    if (printable) {
        const QByteArray name = QByteArray::fromStdString(id);
        // Only names of the zone database: any other text could be read as a rule.
        auto known = [](const QByteArray& n) {
            return QTimeZone::isTimeZoneIdAvailable(n) ? QTimeZone(n) : QTimeZone();
        };
        QTimeZone z = known(name);
        if (!z.isValid()) {
            // Windows names ("W. Europe Standard Time") as mail clients write them.
            const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(name);
            if (!iana.isEmpty()) z = known(iana);
        }
        // Old calendar programs put a path before the name
        // ("/mozilla.org/20050126_1/Europe/Berlin"): its shorter ends are tried.
        for (qsizetype slash = name.indexOf('/'); !z.isValid() && slash >= 0;
             slash = name.indexOf('/', slash + 1)) {
            const QByteArray rest = name.mid(slash + 1);
            if (!rest.isEmpty()) z = known(rest);
        }
        if (z.isValid()) zone = z;
    }
    if (cache.size() < 256) cache.emplace(id, zone);
    return zone;
}

}  // namespace

double toLocal(double wall, const Zone& zone) {
    if (zone.kind == Zone::Floating) return wall;
    if (zone.kind == Zone::Utc) return utcToLocal(wall).value_or(wall);
    auto z = namedZone(zone.id);
    if (!z) return wall;  // an unknown zone: its clock taken as the local one
    auto p = splitOleDate(wall);
    auto secs = secondsOf(wall);
    if (!p || !secs) return wall;
    const QDateTime dt(QDate(p->year, p->month, p->day), QTime(p->hour, p->minute, p->second), *z);
    if (!dt.isValid()) return wall;
    return utcSecondsToLocal(*secs - z->offsetFromUtc(dt)).value_or(wall);
}

double wallIn(double utc, const Zone& zone) {
    if (zone.kind == Zone::Utc) return utc;
    if (zone.kind == Zone::Floating) return utcToLocal(utc).value_or(utc);
    auto z = namedZone(zone.id);
    auto secs = secondsOf(utc);
    if (!z || !secs) return utcToLocal(utc).value_or(utc);
    const QDateTime dt = QDateTime::fromSecsSinceEpoch(*secs, *z);
    return oleOf(*secs + dt.offsetFromUtc()).value_or(utc);
}

}  // namespace px::mail::files
