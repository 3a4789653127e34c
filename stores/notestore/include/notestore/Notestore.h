// The note store library (Notestore.so): the notes of one Note mode instance,
// "Note.bin" / "Note%i.bin" in the data folder, on the shared store template.
#pragma once

#include <notestore/Note.h>
#include <notestore/NoteImportItem.h>
#include <storecommon/store.h>

#include <cstdint>
#include <string>

class CNotestore : public CStoreBase {
public:
    static constexpr std::uint16_t kVersion = 3;

    CNotestore();
    ~CNotestore() override;

    // minimum: fewer notes than this in a new store get the two samples (the main
    // program and the read-back module pass 10, the Note editor 1). 1 when the file
    // was read, 0 when the store was made anew.
    int LoadData(unsigned long minimum, int instance, int loadAddIns, int runAutomaticImport,
                 int languageOffset);
    // Legacy notes of the data folder, then the samples below the minimum; always saved.
    void CreateNew(unsigned long minimum);
    void FreeMemory();

    // Reads [Notes] Note000, Note001, ... of a legacy file into new notes numbered
    // from GetNextOrdinal; the number read, -1 when the path is empty or the file
    // cannot be read.
    int ImportDatFile(const std::string& path);

    // Merges import items: by the watch ordinal when the item has one, else by the
    // import key; a new note for an unmatched item with text. Texts are cut to the
    // watch's note length. Saved when save is non-zero. Nothing is deleted.
    void AddImportData(_NOTE_IMPORT_ITEM* items, int count, int save);
    void ImportNotes();

    // Notes marked to send plus the unused entries.
    int GetDownloadCount() const;
    // The highest ordinal plus 1, at least 1.
    unsigned long GetNextOrdinal() const;

    void Serialize(px::Archive& ar) override;

    std::uint16_t m_wVersion = kVersion;
    // Settings kept for the Note editor; the store writes and reads them unchanged.
    int m_nSettingA = 1;
    CObjectList<CNote> m_noteList;   // owned; list order is file and watch order
    int m_nUnusedEntries = 10;       // blank notes sent after the real ones
    int m_nSettingB = 0;
    int m_nSettingC = 0;
    std::string m_strSettingD;
    int m_nSettingE = 0;
    std::string m_strSettingF;
    std::string m_strSettingG;
    int m_nSettingH = 0;
    int m_nSettingI = 0;

protected:
    void OnEmptyLists() override { m_noteList.clear(); }
    void OnResetHeader() override { resetHeader(); }
    // A store made anew starts from the default header, not from what an earlier
    // load of another instance left in this object.
    void OnCreateNew() override {
        resetHeader();
        CreateNew(createMinimum_);
    }
    void OnAutomaticImport() override { ImportNotes(); }

private:
    void resetHeader();
    unsigned long createMinimum_ = 1;
};

// Called once by every program or module before it uses the store classes. Returns
// null: there is no application object here.
extern "C" void* NotestoreInitDLL();
