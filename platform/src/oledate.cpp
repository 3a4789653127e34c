#include "platform/oledate.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace px {

long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

namespace { namespace PX_UNIT_ID {

// The civil date of a day counted from 1970-01-01; answers its day in the year that
// begins on 1 March (0 is 1 March, 306 is 1 January), from which the day of the
// calendar year follows without a second conversion.
unsigned civilAndMarchDay(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
    return doy;
}

// The same for the days of an OLE date only (years 100 to 9999), in 32-bit steps
// without a branch (Neri and Schneider's Euclidean affine form): every list of the
// watch splits each of its dates at each start. Shifting by whole 400-year eras puts
// every day of that range above zero, so the divisions are unsigned.
unsigned civilAndMarchDayOfOleRange(std::int32_t z, int& y, int& m, int& d) {
    constexpr std::uint32_t kEras = 82;
    constexpr std::uint32_t kShift = 719468 + 146097 * kEras;
    const std::uint32_t n = static_cast<std::uint32_t>(z) + kShift;
    const std::uint32_t centuries = 4 * n + 3;
    const std::uint32_t century = centuries / 146097;
    const std::uint32_t inCentury = centuries % 146097 / 4;
    const std::uint64_t years = std::uint64_t{2939745} * (4 * inCentury + 3);
    const std::uint32_t year = 100 * century + static_cast<std::uint32_t>(years >> 32);
    const std::uint32_t marchDay = static_cast<std::uint32_t>(years) / 2939745 / 4;
    const std::uint32_t monthDay = 2141 * marchDay + 197913;
    const std::uint32_t january = marchDay >= 306;
    y = static_cast<int>(year - 400 * kEras + january);
    m = static_cast<int>((monthDay >> 16) - 12 * january);
    d = static_cast<int>((monthDay & 0xFFFF) / 2141 + 1);
    return marchDay;
}

}}  // namespace

void civilFromDays(long long z, int& y, int& m, int& d) { PX_UNIT_ID::civilAndMarchDay(z, y, m, d); }

namespace { namespace PX_UNIT_ID {

// 30 December 1899 in days from 1 January 1970: a constant, not a call, because
// other libraries' static initialisers make dates before this file's would run.
constexpr long long kEpoch = -25569;

}}  // namespace

namespace { namespace PX_UNIT_ID {

// Here, not through the exported name: a call from this library to it would go through
// the symbol table at every split.
constexpr bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}}  // namespace

bool isLeapYear(int y) { return PX_UNIT_ID::leapYear(y); }

int daysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<double> makeOleDate(int year, int month, int day, int hour, int minute, int second) {
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return std::nullopt;
    const long long days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - PX_UNIT_ID::kEpoch;
    const double frac = (hour * 3600 + minute * 60 + second) / 86400.0;
    // Before the epoch the whole part counts backwards while the time still counts forwards.
    return days >= 0 ? static_cast<double>(days) + frac : static_cast<double>(days) - frac;
}

std::optional<DateParts> splitOleDate(double d) {
    // Every list of the watch splits each of its dates, so this stays in integers:
    // one pass through the calendar, no second conversion for the day of the year.
    if (!(d > kOleBelowMin && d < kOleAboveMax)) return std::nullopt;  // NaN fails both
    // The whole part counts towards zero, the fraction forwards from it; both are exact
    // (a double's fraction is a double).
    long long days = static_cast<long long>(d);
    const double scaled = std::fabs(d - static_cast<double>(days)) * 86400.0;
    // To the nearest second, halves away from zero: scaled is not negative.
    long long secs = static_cast<long long>(scaled);
    if (scaled - static_cast<double>(secs) >= 0.5) ++secs;
    if (secs >= 86400) {
        secs -= 86400;
        ++days;
    }
    DateParts p;
    const unsigned marchDay =
        PX_UNIT_ID::civilAndMarchDayOfOleRange(static_cast<std::int32_t>(days + PX_UNIT_ID::kEpoch), p.year, p.month, p.day);
    if (p.year > 9999) return std::nullopt;  // rounded past the last second
    const auto second = static_cast<std::uint32_t>(secs);
    p.hour = static_cast<int>(second / 3600);
    p.minute = static_cast<int>(second / 60 % 60);
    p.second = static_cast<int>(second % 60);
    // 1899-12-30 was a Saturday; whole weeks added keep the day unsigned.
    p.dayOfWeek = static_cast<int>(static_cast<std::uint32_t>(days + 6 + 7 * 100000) % 7) + 1;
    // January and February end the March year: 1 January is its day 306.
    p.dayOfYear = static_cast<int>(p.month <= 2 ? marchDay - 305 : marchDay + 60 + (PX_UNIT_ID::leapYear(p.year) ? 1 : 0));
    return p;
}

namespace { namespace PX_UNIT_ID {

std::atomic<OleClock> setClock{nullptr};

}}  // namespace

void setOleClock(OleClock clock) { PX_UNIT_ID::setClock = clock; }

double oleNow() {
    if (const OleClock clock = PX_UNIT_ID::setClock) return clock();
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return makeOleDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                       tm.tm_sec > 59 ? 59 : tm.tm_sec)
        .value_or(0.0);
}

OleDateTime OleDateTime::fromParts(int year, int month, int day, int hour, int minute, int second) {
    auto v = makeOleDate(year, month, day, hour, minute, second);
    return v ? OleDateTime{*v, DateStatus::Valid} : OleDateTime{0.0, DateStatus::Invalid};
}

OleDateTime OleDateTime::now() { return OleDateTime{oleNow(), DateStatus::Valid}; }

#define PX_OLE_GETTER(name, field)          \
    int OleDateTime::name() const {         \
        auto p = parts();                   \
        return p ? p->field : -1;           \
    }
PX_OLE_GETTER(year, year)
PX_OLE_GETTER(month, month)
PX_OLE_GETTER(day, day)
PX_OLE_GETTER(hour, hour)
PX_OLE_GETTER(minute, minute)
PX_OLE_GETTER(second, second)
PX_OLE_GETTER(dayOfWeek, dayOfWeek)
PX_OLE_GETTER(dayOfYear, dayOfYear)
#undef PX_OLE_GETTER

}  // namespace px
