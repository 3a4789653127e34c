// Stands in for the read-back module: records its arguments and, when the data come
// from the watch, the notes the read-back found modified, as the real module would
// take them at this moment.
#include "record.h"

#include <Lorx.h>
#include <corestore/Corestore.h>

#include <cstring>

TEST_EXPORT int BackreadShow(const char* dataFolder, CCorestore* host, int* fromWatch, int* quiet) {
    std::string line = "BackreadShow|" + std::string(dataFolder) + "|" + std::to_string(host->m_nCurrentInstance) +
                       "|" + std::to_string(*fromWatch) + "|" + std::to_string(*quiet) + "|";
    if (*fromWatch) {
        for (int slot = 0; slot < 14; ++slot) {
            int cursor = LORX_CURSOR_FIRST_MODIFIED;
            for (;;) {
                char text[LORX_TEXT_MAX + 1] = {};
                char* p = text;
                int ordinal = 0, flag = 0, modified = 0;
                if (LorxGetNoteItem(static_cast<BYTE>(slot), &ordinal, &p, &flag, &modified, cursor) != 0) break;
                line += std::string(text, strnlen(text, LORX_TEXT_MAX)) + ";";
                cursor = LORX_CURSOR_NEXT_MODIFIED;
            }
        }
    }
    recordCall(line);
    return 1;
}
