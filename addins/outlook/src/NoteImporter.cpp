/*
 * Turns the notes folder into import items, one for each note that is new or changed. Run() builds
 * the final text of each note first and notes its fingerprint, then drops the notes that takes()
 * refuses and copies the rest into an array the importer owns until release().
 */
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
    // The range check keeps IDS_BLUE + color among the colour texts; a note with another colour
    // gets its plain body.
    if (!s.m_nColorPrefix || note.color < mail::kNoteBlue || note.color > mail::kNoteWhite) return note.body;
    std::string prefixed = "(";
    prefixed += text(IDS_BLUE + note.color, s.m_nLanguageOffset);
    prefixed += ") ";
    prefixed += note.body;
    return prefixed;
}

int NoteImporter::Run(int instance, bool interactive) {
    clear();
    if (!begin(kNotesImport, instance, interactive, noteDialog(env_.parent))) return 0;
    Items<mail::Note> items;
    try {
        const std::optional<Namespace> mapi = openNamespace();
        if (!mapi) return 0;
        items = mapi->GetDefaultFolder(kNotesFolder).Notes();
    } catch (const ComError&) {
        return 0;
    }
    tellCut(items.complete(), interactive);
    std::vector<std::pair<const mail::Note*, std::string>> read;
    for (int i = 1; i <= items.Count(); ++i) {
        if (const mail::Note* n = items.Item(i)) {
            read.emplace_back(n, noteText(*n, settings_));
            // The fingerprint includes the colour prefix, so switching that setting changes it for
            // the notes concerned.
            note(n->entryId, mailrules::Fingerprint().of(read.back().second));
        }
    }
    std::erase_if(read, [&](const auto& r) { return !takes(r.first->entryId); });
    // With nothing to hand over, the run is still closed through finish(), but no array is made.
    if (read.empty()) {
        finish(items.complete());
        return 0;
    }
    m_nCount = static_cast<int>(read.size());
    m_pItems = px::addin::newItems<_NOTE_IMPORT_ITEM>(m_nCount);
    for (int i = 0; i < m_nCount; ++i) {
        _NOTE_IMPORT_ITEM& item = m_pItems[i];
        item.ordinal = 0;
        item.text = px::addin::newText(read[i].second, &item.textLength);
        item.key = px::addin::newText(read[i].first->entryId, &item.keyLength);
    }
    finish(items.complete());
    return 1;
}

}  // namespace outlook
