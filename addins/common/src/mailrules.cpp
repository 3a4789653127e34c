#include <mailrules/mailrules.h>

#include <platform/oledate.h>

#include <cstdio>
#include <iterator>

namespace mailrules {

const char* const kPhoneTypes[kPhoneTypeCount] = {
    "AS", "CB", "CR", "C", "CO", "F", "H", "H2", "HF", "IS",
    "P", "PR", "RA", "TX", "TT", "W", "W2", "WF", " "};

int alertIndex(int minutes) {
    static constexpr int kBounds[] = {0, 5, 10, 15, 30, 60, 120, 180, 240, 300, 420, 540, 660, 1080, 1440};
    for (int i = 0; i < static_cast<int>(std::size(kBounds)); ++i)
        if (minutes <= kBounds[i]) return i;
    return 15;
}

bool isDirectoryAddress(const std::string& address) {
    return address.find("/o") != std::string::npos || address.find("/O") != std::string::npos ||
           address.find("/0") != std::string::npos;
}

std::string emailInParentheses(const std::string& text) {
    const auto open = text.find('(');
    if (open == std::string::npos) return text;
    const auto close = text.find(')', open + 1);
    if (close == std::string::npos) return text;
    return text.substr(open + 1, close - open - 1);
}

std::string clockText(double when, bool hours24) {
    const auto p = px::splitOleDate(when);
    if (!p) return {};
    int hour = p->hour;
    if (!hours24) {
        hour %= 12;
        if (hour == 0) hour = 12;
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", hour, p->minute);
    return buffer;
}

std::string appointmentMessage(const AppointmentText& parts) {
    const std::string endPart = parts.endTime.empty() ? "" : "(-" + parts.endTime + ") ";
    const std::string locationPart = parts.location.empty() ? "" : "(" + parts.location + ") ";
    std::string m;
    if (!parts.endTimeAtEnd) m += endPart + parts.allDayMark;
    if (!parts.locationAtEnd) m += locationPart;
    m += parts.tentativeMark + parts.subject + " ";
    if (parts.endTimeAtEnd) m += endPart + parts.allDayMark;
    if (parts.locationAtEnd) m += locationPart;
    while (!m.empty() && m.back() == ' ') m.pop_back();
    return m;
}

}  // namespace mailrules
