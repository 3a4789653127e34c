// The notes marked to send, cut to the watch's text length, then the unused entries.
#include "Builders.h"

#include "Organiser.h"
#include "../TransferInternal.h"

#include <notestore/Notestore.h>

namespace transfer {

// Turns notes marked to send into device items, and follows them with blank entries and the
// application record. Build walks a loaded store and then calls finish, while AsRead takes notes
// one at a time; both go through queue, so they select and cut notes alike. The text buffer
// belongs to the caller and is overwritten by the next queued note.
bool NoteBuilder::queue(const BuildContext& c, BYTE slot, int limit, const CNote& note, std::string& text) {
    if (!note.m_nSend) return false;
    leftInto(text, note.m_strText, limit);
    blankControls(text);
    LORX_NOTE_ITEM item{};
    item.ordinal = static_cast<uint16_t>(note.m_nOrdinal);
    item.text = textOf(text);
    item.textLength = static_cast<int32_t>(text.size());
    item.orderFlag = static_cast<BYTE>(note.m_nSend);
    c.lorx->AddItem(LORX_ITEM_NOTE, slot, &item);
    return true;
}

void NoteBuilder::finish(const BuildContext& c, const BuildTarget& t, const CNotestore& store) {
    std::string blank = blankEntry(t.modes);
    // A negative count adds nothing; the blank entries share one text and ordinal 0.
    for (int i = 0; i < unusedEntries(store.m_nUnusedEntries); ++i) {
        LORX_NOTE_ITEM item{};
        item.ordinal = 0;
        item.text = textOf(blank);
        item.textLength = static_cast<int32_t>(blank.size());
        item.orderFlag = 0;
        c.lorx->AddItem(LORX_ITEM_NOTE, t.slot, &item);
    }
    c.lorx->AddApp(LORX_ITEM_NOTE, t.slot, t.mode->m_nProtected, AppName(t.mode).c_str());
}

void NoteBuilder::Build(const BuildContext& c, const BuildTarget& t, CNotestore* store) {
    const int limit = c.option(LORX_OPT_NOTE_TEXT);
    // One buffer serves every note: the device link copies what it is given.
    std::string text;
    // The list may hold null pointers, which are skipped.
    for (const CNote* note : store->m_noteList)
        if (note) queue(c, t.slot, limit, *note, text);
    finish(c, t, *store);
}

NoteBuilder::AsRead::AsRead(const BuildContext& c, const BuildTarget& t)
    : TakenAsRead(c, t), limit_(c.option(LORX_OPT_NOTE_TEXT)) {}

void NoteBuilder::AsRead::Take(const CNote& note) {
    ++taken_;
    // queue's result adds 1 only for a note that was sent, so count_ can stay below taken_.
    count_ += queue(c_, t_.slot, limit_, note, text_);
}

}  // namespace transfer
