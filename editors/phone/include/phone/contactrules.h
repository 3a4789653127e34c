// The contacts dialog's rules that need no window: the list order, which characters of
// name, e-mail and address the watch will not keep, and the address as one text.
#pragma once

#include <dialbook/Contact.h>

#include <string>
#include <vector>

namespace phone {

// Phone type codes run from 0 (no type) to 18 (Work Fax); the combo boxes list them in
// code order.
inline constexpr int kPhoneTypeCount = 19;
// Ids of the type names, by code.
extern const int kPhoneTypeStrings[kPhoneTypeCount];

// The list order. Direction 1 lists names from A to Z (as the language of the offset
// sorts them, case ignored: px::module::UpperKey), on
// column 0 the contacts to send first; direction 0 is the reverse. Equal names are
// ordered by the type code of the first phone. Equal records keep their order.
// Column 0 sorts by the send mark, then the name; column 1 by the name.
void SortContacts(std::vector<CContact*>& rows, int column, int direction, int languageOffset = 0);

// Whether a goes before b in that order (a strict ordering).
bool ContactBefore(const CContact& a, const CContact& b, int column, int direction, int languageOffset = 0);

// Where the grey part of a field starts, as a position of the field (a CR LF counts as
// one position), or -1 when the watch keeps the whole text.
// The name: characters beyond the name limit.
int NameGreyStart(const std::string& name, int nameLimit);
// The e-mail, which the watch puts after the name and two characters, within 100.
int EmailGreyStart(const std::string& name, const std::string& email);
// The address, after name, e-mail and four characters, within 100. Tabs and lone CR or
// LF before the limit are not counted and move it one position further.
int AddressGreyStart(const std::string& name, const std::string& email, const std::string& address);

// A byte index of a text as a position of the field that shows it (a CR LF is one).
int FieldPosition(const std::string& text, int byteIndex);

// The address of a contact as the field shows it: line 1, CR LF, line 2, CR LF, line 3,
// with trailing white space removed.
std::string JoinAddress(const CContact& c);
// The field's text into the three lines: split at the first two CR LF pairs; the rest,
// line breaks and all, is line 3.
void SplitAddress(const std::string& text, CContact& c);

}  // namespace phone
