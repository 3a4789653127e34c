// The main program's own string table (English ids; French, Spanish, German and Italian
// at +1000 .. +4000). The parts of the program built beside the main window add their
// texts to the same table when they are installed (see parts.h).
#pragma once

#include <platform/strings.h>

#include <string>

namespace pendix {

px::StringTable& strings();

// The text of id plus the language offset (English when that language lacks it).
std::string LoadString(int id, int languageOffset);

// Ids of the program's texts.
enum StringId : int {
    IDS_DATAPATH_ERROR = 50018,
    IDS_COLUMN_MODE = 50019,
    IDS_MODULE_MISSING = 50020,
    IDS_TOD_REQUIRED = 50030,
    IDS_TIP_OPEN = 50031,
    IDS_TIP_MOVE_UP = 50032,
    IDS_TIP_SEND = 50033,
    IDS_TIP_EDIT = 50034,
    IDS_TIP_MOVE_DOWN = 50035,
    IDS_TIP_ADD = 50036,
    IDS_MENU_RENAME = 50083,
    IDS_MENU_DELETE = 50084,
    IDS_MENU_EDIT = 50086,
    IDS_MEMORY_USAGE = 50087,
    IDS_COLUMN_IN_WATCH = 50088,
    IDS_COLUMN_SEND_DATA = 50089,
    IDS_MENU_PROPERTIES = 50090,
    IDS_DELETE_QUESTION = 50101,
    IDS_USED_MEMORY = 50111,
    IDS_TIP_REFRESH = 50132,
    IDS_MENU_SEND_DATA = 50133,
    IDS_NO_DATA_TO_EDIT = 50134,
    IDS_TIP_IN_WATCH = 50137,
    IDS_TIP_SEND_DATA = 50138,
    IDS_DELETE_CAPTION = 50171,
    IDS_MENU_FILE = 50216,
    IDS_MENU_FILE_EDIT = 50217,
    IDS_MENU_FILE_SEND = 50218,
    IDS_MENU_FILE_REFRESH = 50219,
    IDS_MENU_FILE_PROPERTIES = 50220,
    IDS_MENU_FILE_CLOSE = 50221,
    IDS_MENU_TOOLS = 50222,
    IDS_MENU_TOOLS_ADD = 50223,
    IDS_MENU_TOOLS_OPTIONS = 50224,
    IDS_MENU_HELP = 50225,
    IDS_MENU_HELP_SOFTWARE = 50226,
    IDS_MENU_HELP_WATCH = 50227,
    IDS_MENU_HELP_SUPPORT = 50229,
    IDS_MENU_HELP_UPDATES = 50232,
    IDS_SEND = 50249,
    IDS_DATA_IN_USE = 50910,
    IDS_CHRONO_FROM_WATCH = 50911,
};

}  // namespace pendix
