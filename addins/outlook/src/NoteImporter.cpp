#include "NoteImporter.h"

#include "OutlookStrings.h"
#include "SettingsDialogs.h"

#include <vector>

namespace outlook {

namespace mail = px::mail;

NoteImporter::~NoteImporter() { clear(); }

void NoteImporter::clear() {
    px::addin::freeImportItems(m_pItems, m_nCount);
    release();
}

std::string NoteImporter::noteText(const mail::Note& note, const COutlookData& s) {
    if (s.m_nColorPrefix && note.color >= mail::kNoteBlue && note.color <= mail::kNoteWhite)
        return "(" + text(IDS_BLUE + note.color, s.m_nLanguageOffset) + ") " + note.body;
    return note.body;
}

int NoteImporter::Run(int instance, bool interactive) {
    clear();
    if (!begin(kNotesImport, instance, interactive, noteDialog(env_.parent))) return 0;
    const double now = env_.clock();
    Items<mail::Note> items;
    try {
        const std::optional<Namespace> mapi = openNamespace();
        if (!mapi) return 0;
        items = mapi->GetDefaultFolder(kNotesFolder).Notes();
    } catch (const ComError&) {
        return 0;
    }
    tellCut(items.complete(), interactive);
    std::vector<const mail::Note*> selected;
    for (int i = 1; i <= items.Count(); ++i) {
        const mail::Note* note = items.Item(i);
        if (note && changedSince(*note, kNotesImport)) selected.push_back(note);
    }
    if (selected.empty()) {
        finish(kNotesImport, now, items.complete());
        return 0;
    }
    m_nCount = static_cast<int>(selected.size());
    m_pItems = px::addin::newItems<_NOTE_IMPORT_ITEM>(m_nCount);
    for (int i = 0; i < m_nCount; ++i) {
        _NOTE_IMPORT_ITEM& item = m_pItems[i];
        item.ordinal = 0;
        item.text = px::addin::newText(noteText(*selected[i], settings_), &item.textLength);
        item.key = px::addin::newText(selected[i]->entryId, &item.keyLength);
    }
    finish(kNotesImport, now, items.complete());
    return 1;
}

}  // namespace outlook
