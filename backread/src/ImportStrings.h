// The texts of the automatic-import road's progress window and its one message.
#pragma once

#include <string>

namespace backread::importpart {

enum : int {
    IDS_AUTOIMPORT_DATA = 50064,     // "Automatic Import Data"
    IDS_NO_MODES = 50073,            // "No modes have been configured for automatic import.\n"
    IDS_NOTHING_FOUND = 50075,       // "No Automatic Import data was found."
    IDS_PROGRESS_CAPTION = 50099,    // "Automatic Import"
    IDS_PROGRESS_TEXT = 50100,       // "Importing mode data"
};

// The text of id plus the language offset (English where that language lacks it).
std::string Text(int id, int languageOffset);

}  // namespace backread::importpart
