// Mailbook's own texts, at their English ids; the other languages at +1000 each.
#pragma once

#include <string>
#include <vector>

namespace mailbook {

enum StringId {
    IDS_NAME = 50000,
    IDS_IMPORT_CONTACTS = 50003,
    IDS_EXPORT_CONTACTS = 50006,
    IDS_IMPORT_OCCASIONS = 50007,
    IDS_EXPORT_OCCASIONS = 50008,
    IDS_UNKNOWN_VERSION = 50049,
    IDS_WRITE_ERROR = 50050,
    IDS_AUTO_IMPORT = 50068,
    IDS_SOLE_SOURCE = 50069,
    IDS_OK = 50071,
    IDS_CANCEL = 50072,
    IDS_CONTACT_CAPTION = 50073,
    IDS_EMAIL = 50074,
    IDS_JOB_TITLE = 50075,
    IDS_COMPANY = 50076,
    IDS_ADDRESS = 50077,
    IDS_OCCASION_TEXT = 50080,
    IDS_OCCASION_CAPTION = 50082,
    IDS_CAPTION_OLVARI = 50086,
    IDS_CAPTION_PACEFIELD = 50087,
    IDS_AUTO_IMPORT_PACEFIELD = 50088,
    IDS_FIELDS = 50109,
    // Ours: where to name the address book when none is found, and a reading that
    // broke off.
    IDS_NO_ADDRESS_BOOK = 50120,
    IDS_READ_FAILED = 50121,
    // A folder is set for the address book but cannot be opened: it is named.
    IDS_ADDRESS_BOOK_GONE = 50122,
};

// The text at id + offset (English where a language lacks it), Windows-1252.
std::string text(int id, int languageOffset);

// The text with "%1", "%2", ... replaced by the values in order (a number without a
// value leaves nothing).
std::string fill(std::string format, const std::vector<std::string>& values);

}  // namespace mailbook
