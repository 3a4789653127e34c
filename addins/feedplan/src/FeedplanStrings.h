// Feedplan's own texts: ids from 1, the other languages at +1000 each.
#pragma once

#include <string>

namespace feedplan {

enum StringId {
    IDS_NAME = 1,
    IDS_DESCRIPTION = 2,
    IDS_WIZARD_TITLE = 3,
    IDS_INVALID_ADDRESS = 4,
    IDS_CAPTION = 5,
    IDS_READ_FAILED = 6,
    IDS_MEMBER_DEFAULT = 7,
    IDS_ENTRIES_FOUND = 8,
    IDS_NOT_A_SCHEDULE = 9,
    IDS_SET_DEFAULT = 10,
    IDS_OPEN_FAILED = 11,
    // Ours: the texts of page 103's two links and the zone question's title.
    IDS_LINK_FINDING = 12,
    IDS_LINK_HELP = 13,
    IDS_ZONE_TITLE = 14,
    IDS_NO_APPLICATION = 29,
    IDS_LINK_FAILED = 32,
    IDS_IMPORT = 34,
    IDS_SET_RADIO = 35,
    IDS_SINGLE_RADIO = 36,
    IDS_SET_NAME_103 = 37,
    IDS_MEMBER = 38,
    IDS_ADDRESS = 39,
    IDS_HOWTO_1 = 40,
    IDS_HOWTO_2 = 41,
    IDS_HOWTO_3 = 42,
    IDS_PASTE = 43,
    IDS_SET_NAME = 44,
    IDS_SCHEDULE_NAME = 45,
    IDS_ANOTHER = 46,
    IDS_ZONE_QUESTION = 47,
    IDS_OK = 48,
    IDS_CANCEL = 49,
};

// The text at id + offset (English where a language lacks it), Windows-1252.
std::string text(int id, int languageOffset);

}  // namespace feedplan
