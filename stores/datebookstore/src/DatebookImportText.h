// Small helpers of the appointment store's readers.
#pragma once

#include <platform/oledate.h>

#include <string>
#include <string_view>

namespace datebookstore {

// The first n characters, the n characters from pos, the last n characters.
inline std::string_view firstChars(std::string_view s, std::size_t n) { return s.substr(0, n); }
inline std::string_view charsAt(std::string_view s, std::size_t pos, std::size_t n) {
    return pos < s.size() ? s.substr(pos, n) : std::string_view();
}
inline std::string_view lastChars(std::string_view s, std::size_t n) {
    return s.size() > n ? s.substr(s.size() - n) : s;
}

// The first date that is no real moment (an import's NaN, a legacy 31 February) is
// replaced by 1 January 2000 at the given time, or at 00:00 when the time is no real
// time either, so that the record is kept and the user can correct it.
inline double fallbackDate(int hour = 0, int minute = 0) {
    if (auto v = px::makeOleDate(2000, 1, 1, hour, minute)) return *v;
    return *px::makeOleDate(2000, 1, 1);
}

// A date value to store: the value itself when it is a moment, else the fallback.
inline double importDate(double value, bool* replaced) {
    if (px::splitOleDate(value)) return value;
    if (replaced) *replaced = true;
    return fallbackDate();
}

// The message of an imported appointment: white space trimmed on the right, at most
// 100 characters.
inline std::string importMessage(std::string s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    if (s.size() > 100) s.resize(100);
    return s;
}

}  // namespace datebookstore
