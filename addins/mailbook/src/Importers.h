// The two importers' records from a list of persons: contacts for the phone book and
// birthdays and wedding anniversaries for the occasion store. No widgets and no file:
// the run around them (dialog, address book, last-import time) is in ImportRun.h.
#pragma once

#include "WabContact.h"

#include <Lorx.h>
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>

#include <string>
#include <vector>

namespace mailbook {

// Which contact fields go into the records (the four choices of the settings).
struct ContactFields {
    bool company = false;
    bool email = false;
    bool jobTitle = false;
    bool address = false;
};

// The telephone kinds in the order a person's numbers are taken, with their type texts.
struct PhoneKind {
    std::string CWabContact::*field;
    const char* type;
};
const std::vector<PhoneKind>& phoneKinds();

// The e-mail a record carries: none for a directory address ("/o", "/O", "/0"
// inside); the text between the first "(" and the first ")" after it when it holds
// both; otherwise the text as it is.
std::string importedEmail(const std::string& email);

// The notes text: the title and the company (each followed by CR LF, when chosen and
// not empty), then the address when chosen.
std::string notesText(const CWabContact& person, const ContactFields& fields);

// Every person given (an automatic run leaves out the unchanged ones first, by its record).
// The array holds exactly count records (null for none): one to five per person, four
// numbers each, every record naming how many there are and which one it is.
_PHONE_IMPORT_ITEM* buildContactItems(const std::vector<CWabContact>& persons, const ContactFields& fields,
                                      int* count);

// A birthday record (type 1) then an anniversary record (type 2) for each person that
// has the date, yearly, named by the display name.
OCCASION_ITEM* buildOccasionItems(const std::vector<CWabContact>& persons, int* count);

}  // namespace mailbook
