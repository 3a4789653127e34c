// OLE automation dates: days since 1899-12-30 as a double. Before that day the
// whole part counts backwards and the fraction forwards (-1.25 is 1899-12-29 06:00),
// as Windows does; every date computation of the system goes through this unit.
#pragma once

#include <optional>

namespace px {

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 0;   // 1 = Sunday ... 7 = Saturday, filled by splitOleDate
    int dayOfYear = 0;   // 1 ..., filled by splitOleDate
    bool operator==(const DateParts&) const = default;
};

// Valid values lie strictly between these: 100-01-01 00:00 .. 9999-12-31 23:59:59.
inline constexpr double kOleBelowMin = -657435.0;
inline constexpr double kOleAboveMax = 2958466.0;

// nullopt when the fields do not make a real moment in 100-01-01 .. 9999-12-31.
std::optional<double> makeOleDate(int year, int month, int day, int hour = 0, int minute = 0,
                                  int second = 0);
// Rounds to the nearest second; nullopt when out of range.
std::optional<DateParts> splitOleDate(double d);

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar, and back.
long long daysFromCivil(long long y, unsigned m, unsigned d);
void civilFromDays(long long days, int& y, int& m, int& d);

bool isLeapYear(int year);
int daysInMonth(int year, int month);  // 0 for a month outside 1..12

// Current local time as an OLE date: the system's clock, or the one set below.
double oleNow();
// Sets the clock oleNow reads, for the whole process and every module loaded in it
// (tests move it between runs); null gives the system's clock back.
using OleClock = double (*)();
void setOleClock(OleClock clock);

// The status that COleDateTime values carry next to the double.
enum class DateStatus : int { Valid = 0, Invalid = 1, Null = 2 };

// A date-time as stored: the value and its status, kept exactly as read.
struct OleDateTime {
    double value = 0.0;
    DateStatus status = DateStatus::Valid;

    static OleDateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                 int second = 0);  // status Invalid when the fields are not real
    static OleDateTime now();
    bool valid() const { return status == DateStatus::Valid; }
    std::optional<DateParts> parts() const {
        return valid() ? splitOleDate(value) : std::nullopt;
    }
    int year() const;    // -1 when not valid, as COleDateTime's getters answer
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int dayOfWeek() const;
    int dayOfYear() const;
    bool operator==(const OleDateTime& o) const { return value == o.value && status == o.status; }
    bool operator<(const OleDateTime& o) const { return value < o.value; }
};

}  // namespace px
