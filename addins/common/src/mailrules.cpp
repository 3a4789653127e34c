/*
 * Stateless helpers that turn mail and calendar values into indexes and display text. Each
 * function works from its arguments alone and none calls another, so they can be used in any
 * order. Input that yields no text gives an empty string, and an address without a pair of
 * parentheses comes back unchanged.
 */
#include <mailrules/mailrules.h>

#include <platform/codec.h>
#include <platform/oledate.h>

#include <cstdio>
#include <iterator>

namespace mailrules {

const char* const kPhoneTypes[kPhoneTypeCount] = {
    "AS", "CB", "CR", "C", "CO", "F", "H", "H2", "HF", "IS",
    "P", "PR", "RA", "TX", "TT", "W", "W2", "WF", " "};

int alertIndex(int minutes) {
    // Inclusive upper bounds in ascending order, so the first match is the tightest: 16 passes 15
    // and stops at 30, index 4. Negative minutes give 0.
    static constexpr int kBounds[] = {0, 5, 10, 15, 30, 60, 120, 180, 240, 300, 420, 540, 660, 1080, 1440};
    for (int i = 0; i < static_cast<int>(std::size(kBounds)); ++i)
        if (minutes <= kBounds[i]) return i;
    // One past the last index, so it must grow with the table.
    return 15;
}

bool isDirectoryAddress(const std::string& address) {
    return address.find("/o") != std::string::npos || address.find("/O") != std::string::npos ||
           address.find("/0") != std::string::npos;
}

std::string emailInParentheses(const std::string& text) {
    const auto open = text.find('(');
    if (open == std::string::npos) return text;
    // Searching from after the "(" ignores an earlier ")": "a)b(c)d" gives "c".
    const auto close = text.find(')', open + 1);
    if (close == std::string::npos) return text;
    return text.substr(open + 1, close - open - 1);
}

std::string clockText(double when, bool hours24) {
    const auto p = px::splitOleDate(when);
    if (!p) return {};
    int hour = p->hour;
    if (!hours24) {
        // Hours 0 and 12 both become 0 here and then 12, so 0:30 reads "12:30" and 18:05 reads
        // "6:05".
        hour %= 12;
        if (hour == 0) hour = 12;
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", hour, p->minute);
    return buffer;
}

std::string appointmentMessage(const AppointmentText& parts) {
    // Each optional part brings its own trailing space, so an empty one leaves no gap. Subject
    // "Lunch", end "11:00" and location "Room", both at the end and without marks, give "Lunch
    // (-11:00) (Room)".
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

std::string numbersLeftOutText(int count, int languageOffset) {
    if (count <= 0) return {};
    // The count stands apart, so no language needs a plural of its own.
    static const char* const kTexts[] = {
        "Phone numbers not imported: %1. Their contacts had no free place left for a number "
        "of that kind.",
        "Numéros de téléphone non importés : %1. Leurs contacts n'avaient plus de place "
        "libre pour un numéro de ce type.",
        "Números de teléfono no importados: %1. Sus contactos no tenían ningún lugar libre "
        "para un número de ese tipo.",
        "Nicht importierte Telefonnummern: %1. Bei ihren Kontakten war kein Platz für eine "
        "Nummer dieser Art mehr frei.",
        "Numeri di telefono non importati: %1. I loro contatti non avevano più posto libero "
        "per un numero di quel tipo.",
    };
    // 3000 picks entry 3; a negative offset or 9000 falls back to English. The limit of 5000
    // matches the five texts.
    const int language = languageOffset >= 0 && languageOffset < 5000 ? languageOffset / 1000 : 0;
    std::string text = px::cp1252::fromUtf8(kTexts[language]);
    // Every text must contain "%1", or replace throws on npos.
    text.replace(text.find("%1"), 2, std::to_string(count));
    return text;
}

}  // namespace mailrules
