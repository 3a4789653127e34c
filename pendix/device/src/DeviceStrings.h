// The texts of the device check and the imported-data refresh.
#pragma once

#include <string>

namespace pendix::devicepart {

enum : int {
    IDS_IMPORT_CAPTION = 50169,  // "Automatic Import"
    IDS_IMPORT_TEXT = 50170,     // "Importing mode data"
};

// The text of id plus the language offset (English where that language lacks it).
std::string Text(int id, int languageOffset);

}  // namespace pendix::devicepart
