// The notes marked to send, cut to the watch's text length, then the unused entries.
#include "Builders.h"

#include "Organiser.h"
#include "../TransferInternal.h"

#include <notestore/Notestore.h>

namespace transfer {

void NoteBuilder::Build(const BuildContext& c, const BuildTarget& t, CNotestore* store) {
    const BYTE slot = t.slot;
    CCorestore* modes = t.modes;
    const int limit = c.option(LORX_OPT_NOTE_TEXT);
    // One buffer serves every note: the device link copies what it is given.
    std::string text;
    for (CNote* note : store->m_noteList) {
        if (!note || !note->m_nSend) continue;
        leftInto(text, note->m_strText, limit);
        blankControls(text);
        LORX_NOTE_ITEM item{};
        item.ordinal = static_cast<uint16_t>(note->m_nOrdinal);
        item.text = textOf(text);
        item.textLength = static_cast<int32_t>(text.size());
        item.orderFlag = static_cast<BYTE>(note->m_nSend);
        c.lorx->AddItem(LORX_ITEM_NOTE, slot, &item);
    }
    std::string blank = blankEntry(modes);
    for (int i = 0; i < unusedEntries(store->m_nUnusedEntries); ++i) {
        LORX_NOTE_ITEM item{};
        item.ordinal = 0;
        item.text = textOf(blank);
        item.textLength = static_cast<int32_t>(blank.size());
        item.orderFlag = 0;
        c.lorx->AddItem(LORX_ITEM_NOTE, slot, &item);
    }
    c.lorx->AddApp(LORX_ITEM_NOTE, slot, t.mode->m_nProtected, AppName(t.mode).c_str());
}

}  // namespace transfer
