// The Sounds module's texts in five languages (ids plus the language offset).
#pragma once

#include <string>

class QString;

namespace sounds {

enum StringId {
    IDS_NO_SOUND_FILES = 50003,
    IDS_STOP = 50005,
    IDS_PLAY = 50006,
    IDS_PREVIEW_HINT = 50007,
    IDS_TITLE = 50009,
    IDS_OK = 50010,
    IDS_HELP = 50011,
    IDS_CANCEL = 50012,
};

std::string text(int id, int languageOffset);
QString qtext(int id, int languageOffset);

}  // namespace sounds
