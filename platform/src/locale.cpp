#include "platform/locale.h"

#include "platform/codec.h"
#include "platform/oledate.h"

#include <QLocale>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

namespace px {

namespace { namespace PX_UNIT_ID {
std::optional<LocaleInfo>& fixed() {
    static std::optional<LocaleInfo> f;
    return f;
}
}}  // namespace

namespace { namespace PX_UNIT_ID {

bool isDateSeparator(char32_t c) { return c == '/' || c == '.' || c == '-'; }

// The first '/', '.' or '-' of a pattern outside its quoted text, from position from on
// and before a letter of stop; 0 when there is none.
char separatorIn(const QString& pattern, qsizetype from, const char* stop) {
    bool quoted = false;
    for (qsizetype i = from; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted) {
            if (isDateSeparator(c.unicode()) || c == QLatin1Char(':')) return static_cast<char>(c.unicode());
            if (c.unicode() < 0x80 && std::strchr(stop, static_cast<char>(c.unicode()))) return 0;
        }
    }
    return 0;
}

}}  // namespace

LocaleInfo currentLocale() {
    if (PX_UNIT_ID::fixed()) {
        LocaleInfo info = *PX_UNIT_ID::fixed();
        info.shortDate = dateForm(info);
        return info;
    }
    // Lists format a time or a date for every row, and working the pattern out of Qt's
    // locale data each time was a tenth of opening a list of 32,768 rows. The system
    // locale is the same for the whole run on Linux; should Qt ever change it, the
    // comparison sees a new one.
    static std::mutex mutex;
    static std::optional<std::pair<QLocale, LocaleInfo>> cached;
    const QLocale system = QLocale::system();
    std::lock_guard<std::mutex> lock(mutex);
    if (!cached || cached->first != system) cached.emplace(system, localeInfo(system));
    return cached->second;
}

LocaleInfo localeInfo(const QLocale& loc) {
    LocaleInfo info;
    const QString fmt = loc.dateFormat(QLocale::ShortFormat);
    const qsizetype d = fmt.indexOf('d'), m = fmt.indexOf('M'), y = fmt.indexOf('y');
    if (y >= 0 && y < m && y < d) info.order = DateOrder::YearMonthDay;
    else if (d >= 0 && d < m) info.order = DateOrder::DayMonthYear;
    else info.order = DateOrder::MonthDayYear;
    // Blanks, right-to-left marks, trailing dots and quoted words are left out: "d MMM
    // yyyy", "yyyy. MM. dd." and "d.MM.yy 'r'." become one separator between numbers.
    const char sep = PX_UNIT_ID::separatorIn(fmt, 0, "");
    info.dateSeparator = sep && sep != ':' ? std::string(1, sep) : std::string("/");
    info.shortDate = cp1252::fromQString(fmt);
    info.shortDate = dateForm(info);

    const QString tfmt = loc.timeFormat(QLocale::ShortFormat);
    info.hours24 = tfmt.contains('H');
    info.leadingZero = tfmt.contains("HH") || tfmt.contains("hh");
    // The mark between hours and minutes, ':' when it is a word ("HH 'h' mm") or blank.
    qsizetype hour = tfmt.indexOf(QLatin1Char(info.hours24 ? 'H' : 'h'));
    const char tsep = hour >= 0 ? PX_UNIT_ID::separatorIn(tfmt, hour, "m") : 0;
    info.timeSeparator = tsep == ':' || tsep == '.' ? std::string(1, tsep) : std::string(":");
    info.firstDayOfWeek = static_cast<int>(loc.firstDayOfWeek()) - 1;  // Qt: Monday = 1
    return info;
}

std::string dateForm(const LocaleInfo& info) {
    const std::string& pattern = info.shortDate;
    const std::string day = pattern.find("dd") != std::string::npos ? "dd" : "d";
    const std::string month = pattern.find("MM") != std::string::npos ? "MM" : "M";
    const std::string sep = info.dateSeparator.size() == 1 && PX_UNIT_ID::isDateSeparator(static_cast<unsigned char>(info.dateSeparator[0]))
                                ? info.dateSeparator
                                : std::string("/");
    switch (info.order) {
        case DateOrder::DayMonthYear: return day + sep + month + sep + "yyyy";
        case DateOrder::YearMonthDay: return "yyyy" + sep + month + sep + day;
        default: return month + sep + day + sep + "yyyy";
    }
}

std::string formatDate(int year, int month, int day, const LocaleInfo& info) {
    const std::string form = dateForm(info);
    std::string out;
    char buf[16];
    for (std::size_t i = 0; i < form.size();) {
        const char c = form[i];
        std::size_t n = 1;
        while (i + n < form.size() && form[i + n] == c) ++n;
        if (c == 'd' || c == 'M') {
            std::snprintf(buf, sizeof buf, n >= 2 ? "%02d" : "%d", c == 'd' ? day : month);
            out += buf;
        } else if (c == 'y') {
            std::snprintf(buf, sizeof buf, "%04d", year);
            out += buf;
        } else {
            out.append(n, c);
        }
        i += n;
    }
    return out;
}

bool parseShortDate(std::string_view text, DateOrder order, int* year, int* month, int* day) {
    int value[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int n = 0;
    // separated: a separator came after the last number (or nothing came yet); blanks may
    // follow a separator and stand at either end, never between a number and what follows.
    bool inNumber = false, separated = true, dotAfter = false, blankAfterNumber = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (!inNumber) {
                if (!separated || n == 3) return false;
                inNumber = true;
                separated = false;
            }
            if (++digits[n] > 4) return false;
            value[n] = value[n] * 10 + (c - '0');
        } else if (c == ' ' || c == '\t') {
            if (inNumber) {
                inNumber = false;
                ++n;
                blankAfterNumber = true;
            }
        } else if (c == '/' || c == '.' || c == '-') {
            if (inNumber) { inNumber = false; ++n; }
            if (blankAfterNumber) return false;
            if (n == 3 && c == '.' && !separated && !dotAfter) {
                dotAfter = true;  // the closing dot of some locales' dates
                continue;
            }
            if (separated || n == 0 || n == 3) return false;  // two separators, or one at an edge
            separated = true;
        } else {
            return false;
        }
    }
    if (inNumber) ++n;
    if (n != 3 || separated) return false;
    int y, m, d, yDigits, mDigits, dDigits;
    switch (order) {
        case DateOrder::DayMonthYear: d = value[0]; m = value[1]; y = value[2]; dDigits = digits[0]; mDigits = digits[1]; yDigits = digits[2]; break;
        case DateOrder::YearMonthDay: y = value[0]; m = value[1]; d = value[2]; yDigits = digits[0]; mDigits = digits[1]; dDigits = digits[2]; break;
        default: m = value[0]; d = value[1]; y = value[2]; mDigits = digits[0]; dDigits = digits[1]; yDigits = digits[2]; break;
    }
    if (mDigits > 2 || dDigits > 2) return false;
    if (yDigits <= 2) y += y < 30 ? 2000 : 1900;
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return false;
    *year = y;
    *month = m;
    *day = d;
    return true;
}

std::optional<TimeOfDay> parseTimeOfDay(std::string_view text, std::string_view separator) {
    std::size_t i = 0;
    const auto isBlank = [&](std::size_t at) { return at < text.size() && (text[at] == ' ' || text[at] == '\t'); };
    const auto number = [&]() -> std::optional<int> {
        int v = 0, n = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (++n > 2) return std::nullopt;
            v = v * 10 + (text[i++] - '0');
        }
        if (n == 0) return std::nullopt;
        return v;
    };
    const auto separatorAt = [&] {
        if (i < text.size() && text[i] == ':') {
            ++i;
            return true;
        }
        if (!separator.empty() && text.substr(i, separator.size()) == separator) {
            i += separator.size();
            return true;
        }
        return false;
    };
    while (isBlank(i)) ++i;
    int part[3] = {0, 0, 0};
    int parts = 0;
    do {
        const auto v = number();
        if (!v) return std::nullopt;
        part[parts++] = *v;
    } while (parts < 3 && separatorAt());
    if (parts < 2) return std::nullopt;
    while (isBlank(i)) ++i;
    int half = 0;  // 1 AM, 2 PM
    if (i < text.size() && (text[i] == 'A' || text[i] == 'a' || text[i] == 'P' || text[i] == 'p')) {
        half = text[i] == 'A' || text[i] == 'a' ? 1 : 2;
        ++i;
        if (i < text.size() && (text[i] == 'M' || text[i] == 'm')) ++i;
        while (isBlank(i)) ++i;
    }
    if (i != text.size()) return std::nullopt;
    int hour = part[0];
    if (half) {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour = hour % 12 + (half == 2 ? 12 : 0);
    }
    if (hour > 23 || part[1] > 59 || part[2] > 59) return std::nullopt;
    return TimeOfDay{hour, part[1], part[2]};
}

TimeFormatSettings GetTimeFormatSettings() {
    const LocaleInfo info = currentLocale();
    return {info.hours24, info.leadingZero};
}

void setFixedLocale(const LocaleInfo& info) { PX_UNIT_ID::fixed() = info; }
void resetLocale() { PX_UNIT_ID::fixed().reset(); }

}  // namespace px
