// The Option module's texts in five languages (ids plus the language offset).
#pragma once

#include <string>

// A forward declaration is enough for a return type; code that calls qtext() must include
// <QString> itself.
class QString;

namespace option {

// The values are the lookup keys, so they must stay distinct, and a new id needs a row in each
// language block.
enum StringId {
    IDS_TAB_NIGHT = 50002,
    IDS_TAB_PASSWORD = 50004,
    IDS_TAB_SOUNDS = 50005,
    IDS_TAB_OTHER = 50006,
    IDS_NO_SOUNDS_MODULE = 50008,
    IDS_PROTECTED_MODES = 50009,
    IDS_PASSWORD = 50010,
    IDS_CHIME_STATUS = 50011,
    IDS_CHIME_ON = 50012,
    IDS_CHIME_OFF = 50013,
    IDS_BUTTON_BEEP = 50014,
    IDS_SELECT_SOUND_SET = 50015,
    IDS_NIGHT_STATUS = 50016,
    IDS_NIGHT_ON = 50017,
    IDS_NIGHT_OFF = 50018,
    IDS_HOLD = 50019,
    IDS_INTERNATIONAL = 50020,
    IDS_OK = 50021,
    IDS_HELP = 50022,
    IDS_CANCEL = 50023,
    IDS_DISABLED = 50024,
    IDS_OFF = 50025,
    IDS_ON = 50026,
    IDS_AUTO = 50027,
};

// Yields Windows-1252 bytes, not UTF-8; qtext() gives the decoded form.
std::string text(int id, int languageOffset);
QString qtext(int id, int languageOffset);

}  // namespace option
