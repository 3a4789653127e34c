// Spans of time on OLE dates: adding days and comparing moments.
//
// An OLE date's double is not a straight time line before 1899-12-30 (-1.25 is later
// than -1.5, and -1.25 + 2 is not two days later), so plain double arithmetic moves
// or orders such dates wrongly. Here every moment becomes whole seconds on one
// straight line first, which also makes boundaries ("now < date <= end") exact.
#pragma once

#include <platform/oledate.h>

#include <cmath>
#include <optional>

namespace px {

// Days since 1899-12-30 on a straight line (fraction always forwards).
inline double oleToLinear(double v) {
    if (v >= 0) return v;
    const double whole = std::ceil(v);  // towards zero
    return whole + (whole - v);
}

// The inverse of oleToLinear.
inline double linearToOle(double linear) {
    if (linear >= 0) return linear;
    const double whole = std::floor(linear);
    return whole - (linear - whole);
}

// Whole seconds since 1899-12-30 00:00 of a valid date in range; nullopt otherwise.
inline std::optional<long long> oleSeconds(const OleDateTime& d) {
    if (!d.valid() || !std::isfinite(d.value) || d.value <= kOleBelowMin || d.value >= kOleAboveMax)
        return std::nullopt;
    return std::llround(oleToLinear(d.value) * 86400.0);
}

// The moment at seconds since 1899-12-30 00:00; Invalid when out of range.
inline OleDateTime oleFromSeconds(long long seconds) {
    const long long days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const long long rest = seconds - days * 86400;  // 0 .. 86399
    const double v = linearToOle(static_cast<double>(days) + static_cast<double>(rest) / 86400.0);
    if (!(v > kOleBelowMin && v < kOleAboveMax)) return OleDateTime{0.0, DateStatus::Invalid};
    return OleDateTime{v, DateStatus::Valid};
}

// d plus a number of whole days (negative goes back); Invalid when d is not valid or
// the result leaves the range.
inline OleDateTime addDays(const OleDateTime& d, long long days) {
    const auto s = oleSeconds(d);
    if (!s) return OleDateTime{0.0, DateStatus::Invalid};
    return oleFromSeconds(*s + days * 86400);
}

// The same day at 00:00:00; Invalid when d is not valid.
inline OleDateTime dateOnly(const OleDateTime& d) {
    const auto p = d.parts();
    if (!p) return OleDateTime{0.0, DateStatus::Invalid};
    return OleDateTime::fromParts(p->year, p->month, p->day);
}

}  // namespace px
