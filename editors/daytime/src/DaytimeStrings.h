// The Daytime module's texts in five languages (ids plus the language offset).
#pragma once

#include <string>

// Declared only, so users of the ids or text() compile without Qt; a caller of qtext() includes
// QString itself.
class QString;

namespace daytime {

enum StringId {
    IDS_TAB1 = 50000,
    IDS_TAB2 = 50001,
    IDS_TITLE = 50003,
    IDS_TAB3 = 50005,
    IDS_FOLLOW = 50007,
    IDS_IN_DAYLIGHT = 50008,
    IDS_FORMAT = 50009,
    IDS_DISPLAY = 50010,
    IDS_TIME = 50011,
    IDS_DATE = 50012,
    IDS_DAY_OF_WEEK = 50014,
    IDS_WEEK_NUMBER = 50015,
    IDS_FIRST_DAY = 50016,
    IDS_OK = 50017,
    IDS_CANCEL = 50018,
    IDS_HELP = 50019,
    IDS_SUNDAY = 50022,
    IDS_MONDAY = 50023,
    IDS_12_HOUR = 50024,
    IDS_24_HOUR = 50025,
    IDS_MDY = 50026,
    IDS_DMY = 50027,
    IDS_YMD = 50028,
};

// The offset is the language's number times 1000, so 3000 asks for German; the bytes returned are
// Windows-1252.
std::string text(int id, int languageOffset);
QString qtext(int id, int languageOffset);

}  // namespace daytime
