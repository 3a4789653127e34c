// Content lines of the text formats that calendars and address books are kept in
// (iCalendar, vCard): "NAME;PARAM=x;PARAM=y:value", long lines folded onto lines that
// begin with a blank. Views returned point into the text given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace px::contentline {

// CR LF to LF, then every LF followed by a blank or a tab goes with that one blank.
std::string unfold(std::string_view text);
// The same into out (replaced; its room kept for the next file). dropBlankLines first
// leaves out every line of nothing but blanks, tabs and CRs, as if it were not there.
void unfold(std::string_view text, std::string& out, bool dropBlankLines = false);
// The value of a property line: the text after its first colon outside double quotes
// (parameters may quote colons); empty without one.
std::string_view propertyValue(std::string_view line);
// \, \; \" and \\ to the character, \n and \N to `newline`, \r and \t to a blank.
std::string unescape(std::string_view text, std::string_view newline = " ");
// The same as a view: of the text itself when it holds no backslash, else of storage.
std::string_view unescaped(std::string_view text, std::string& storage, std::string_view newline = " ");

struct Line {
    std::string_view name;    // without a group prefix ("item1."); as written
    std::string_view params;  // after the name's ';', up to the value's colon; may be empty
    std::string_view value;
    bool hasValue = false;    // a colon was found
};
Line split(std::string_view line);

// A parameter's value (double quotes removed) or empty; the first of its name. Names
// compare without regard to case.
std::string_view param(std::string_view params, std::string_view name);
// Whether the parameters hold the token (as a bare parameter, "CELL", or inside a
// TYPE list, "TYPE=work,cell" or "TYPE=\"work,cell\""), without regard to case.
bool hasType(std::string_view params, std::string_view token);
// Every token hasType looks at, in order (quotes removed, case as written): for a line
// whose types are matched against many tokens.
std::vector<std::string_view> types(std::string_view params);
// The same into out (replaced), for a reader that keeps one list for every line.
void types(std::string_view params, std::vector<std::string_view>& out);

bool equalsNoCase(std::string_view a, std::string_view b);

// Dates and times in values are fixed-width runs of digits: "20240131T103000".
// Inline: every date and time value asks several times.
inline bool isDigits(std::string_view s) {  // not empty, '0' to '9' only
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
inline int digitsValue(std::string_view s) {  // of a run isDigits accepted, at most 9 long
    int n = 0;
    for (char c : s) n = n * 10 + (c - '0');
    return n;
}

}  // namespace px::contentline
