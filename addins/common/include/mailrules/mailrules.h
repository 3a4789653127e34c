#pragma once

// The rules the mail add-ins (Outlook, Outlooklegacy, Mailbook) share. Each add-in links
// this library statically and hides it with its own symbols, so every module keeps its
// own copy and exports only its entries.

#include <string>

namespace mailrules {

// A contact's nineteen numbers, in the order the importers take them.
enum PhoneType {
    kAssistantPhone, kCallbackPhone, kCarPhone, kCellularPhone, kCompanyPhone, kOtherFax,
    kHomePhone, kHome2Phone, kHomeFax, kIsdnPhone, kPager, kPrimaryPhone, kRadioPhone,
    kTelex, kTtyTddPhone, kBusinessPhone, kBusiness2Phone, kBusinessFax, kOtherPhone,
    kPhoneTypeCount
};
// The type text stored with each number ("AS" ... "WF", " " for the other number).
extern const char* const kPhoneTypes[kPhoneTypeCount];

// The closing message of a contact import by hand that left out `count` numbers for
// want of a free kind, in the language of the add-ins' language offset (1000 per
// language: English, French, Spanish, German, Italian; English for any other),
// Windows-1252. Empty when count is 0.
std::string numbersLeftOutText(int count, int languageOffset);

// Alert index 0 .. 15 of a reminder lead time in minutes: the first of 0, 5, 10, 15,
// 30 minutes, 1, 2, 3, 4, 5, 7, 9, 11, 18, 24 hours that is not shorter; 15 beyond.
int alertIndex(int minutes);

// True for a directory address: one holding "/o", "/O" or "/0".
bool isDirectoryAddress(const std::string& address);

// "Name (name@example.org)" gives the text between the first "(" and the first ")"
// after it. Without such a pair (no "(", or a ")" only before it) the text stays as it
// is: nothing is cut at a place that does not close the bracket.
std::string emailInParentheses(const std::string& text);

// "H:mm" (24-hour clock) or "h:mm" of an OLE date; empty for one that is no real moment.
std::string clockText(double when, bool hours24);

// The parts of an appointment's message, each already chosen by the user's settings
// (empty when left out).
struct AppointmentText {
    std::string subject;
    std::string endTime;        // "H:mm": shown as "(-H:mm) "
    std::string allDayMark;
    std::string location;       // shown as "(location) "
    std::string tentativeMark;
    bool endTimeAtEnd = false;  // end time and all-day mark after the subject
    bool locationAtEnd = false;
};

// The message: end time and all-day mark, location, tentative mark, subject, each of the
// first two before or after the subject as chosen; trailing spaces cut.
std::string appointmentMessage(const AppointmentText& parts);

}  // namespace mailrules
