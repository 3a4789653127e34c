// The note importer (data type 7): the default notes folder as note import records,
// each optionally headed by the note's colour.
#pragma once

#include "Importer.h"

#include <notestore/NoteImportItem.h>
#include <storecommon/addin.h>

#include <string>

namespace outlook {

class NoteImporter : public ImporterBase {
public:
    using ImporterBase::ImporterBase;
    ~NoteImporter() override;

    // 1 with the notes; 0 on Cancel, without a client or its notes, on an error from it,
    // and when no note was selected (the last-import time then stays). A folder read only
    // part-way gives what was read and keeps the last-import time.
    int Run(int instance, bool interactive);

    _NOTE_IMPORT_ITEM* m_pItems = nullptr;
    int m_nCount = 0;
    void release() {
        m_pItems = nullptr;
        m_nCount = 0;
    }

    // The text of a note under the settings: "(YEL) " before the body when asked.
    static std::string noteText(const px::mail::Note& note, const COutlookData& settings);

private:
    void clear();
};

}  // namespace outlook
