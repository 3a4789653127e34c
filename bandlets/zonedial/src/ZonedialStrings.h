// The plug-in's own texts: ids 103 to 128, the other languages at +1000 each.
#pragma once

#include <string>

namespace zonedial {

enum StringId {
    IDS_CAPTION = 103,
    IDS_COL_NAME = 108,
    IDS_COL_DST = 110,
    IDS_COL_TIME = 111,
    IDS_COL_DATE = 112,
    IDS_YES = 113,
    IDS_NO = 114,
    IDS_IN_DST = 115,
    IDS_MENU_EDIT = 116,
    IDS_MENU_RESET = 117,
    IDS_MENU_RESET_ALL = 118,
    IDS_SELECT = 119,
    IDS_CANCEL = 120,
    IDS_OK = 121,
    IDS_EDIT = 122,
    IDS_RESET_ALL = 123,
    IDS_INCLUDE = 124,
    IDS_DETAILS_NAME = 126,
    IDS_DETAILS_CAPTION = 127,
    // Ours: a failed save is reported, and the choices stay in the dialog.
    IDS_SAVE_FAILED = 128,
};

// The text at id + offset (English where a language lacks it), Windows-1252.
std::string text(int id, int languageOffset);

}  // namespace zonedial
