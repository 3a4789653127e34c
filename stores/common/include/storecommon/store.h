// The shape every record store shares, written once: one archive file per mode
// instance in the data folder, load/save/kill, the unreadable-file path, legacy .dat
// migration, importer add-in discovery and the automatic import.
//
// How a store uses it (the phone book as the example):
//
//   class CPhoneData : public CStoreBase {
//   public:
//       CPhoneData()
//           : CStoreBase({"phone", ".bin"}, {&CGroup::classInfo, &CContact::classInfo}, px::addin::kContacts,
//                        {.table = dialbook::strings, .caption = 504, .readError = 505, .writeError = 506}) {}
//       int LoadData(int instance, int loadAddIns, int runAutomaticImport, int offset) {
//           return LoadStandard(instance, loadAddIns, runAutomaticImport, offset);
//       }
//       void CreateNew() {
//           // empty the automatic-import list here if the store's Part says so
//           if (m_contactList.empty())
//               MigrateLegacy({{px::legacy::Kind::PhoneLines,
//                               [this](const std::string& p) { return ImportDatFile(p, &m_contactList); }}});
//           if (m_contactList.empty()) { /* samples */ }
//           SaveData();
//       }
//       void FreeMemory() { px::DestroyObjects(m_contactList); FreeAddInLists(); }
//       void ImportContacts() {
//           RunAutomaticImport<_PHONE_IMPORT_ITEM>(
//               [this](_PHONE_IMPORT_ITEM* items, int n) { AddImportData(items, n, 0); },
//               [](_PHONE_IMPORT_ITEM& it) { px::addin::freeText(it.name, it.nameLength); ... });
//       }
//       // Writes the version word and the fields in the file's order; on load reads
//       // per version and throws px::ArchiveError(NewerVersion) for a file
//       // version word it does not know (UnknownVersion for a record's). The automatic-import list is ar.WriteList(m_autoImportList) /
//       // ar.ReadList(m_autoImportList) (it is empty when a read starts).
//       void Serialize(px::Archive& ar) override;
//   protected:
//       void OnEmptyLists() override { m_contactList.clear(); m_groupList.clear(); }
//       void OnResetHeader() override { /* header fields back to the constructor's */ }
//       void OnCreateNew() override { CreateNew(); }
//       void OnGoodRead() override { if (RemoveDuplicateEntries()) SaveData(); }
//       void OnAutomaticImport() override { ImportContacts(); }
//   };
//
// What the template guarantees (every store gets it without code of its own):
// - A file that cannot be read (corrupt, truncated, an unknown version or record
//   schema, or one that exists but cannot be opened) is never overwritten: it is
//   renamed to "<file>.unreadable" ("<file>.unreadable-2", -3, ... when one exists)
//   and the one warning (ReadErrorText/ReadErrorCaption) names it; the warning for
//   one file (path and bytes) is shown once per run. Everything that
//   read had created is destroyed and the lists start empty before CreateNew.
// - A file of a version this build does not know (a newer program's) is read not at
//   all: it is set aside and named in the warning as an unreadable one, the store
//   stays empty (header as constructed) and the load goes on as after a good read
//   (result 1, automatic import when asked). A damaged file of a known version takes
//   the unreadable path above.
// - SaveData writes a temporary file and renames it over the old one: a failed save
//   leaves the old file as it was, warns (WriteErrorText/Caption) and returns 0.
// - Legacy .dat files are deleted only when every kind of record they hold has been
//   migrated by some store (see legacy.h).
// - The AddIns folder is the program folder + "AddIns", scanned for "*.so".
// - The warnings come from the store's own string table (StoreTexts), in the language
//   of m_nLanguageOffset.
//
// Record lists hold raw pointers that the store owns: free them with
// px::DestroyObjects (which deletes an object listed twice only once).
#pragma once

#include <storecommon/addin.h>
#include <storecommon/addindata.h>
#include <storecommon/archive.h>
#include <storecommon/legacy.h>
#include <storecommon/sortableoblist.h>

#include <platform/paths.h>
#include <platform/strings.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

// The store file of a store: base "phone" and extension ".bin" give "phone.bin" for
// instance 0 and "phone%i.bin" for the others; single gives base + extension always
// ("Main.bin").
struct StoreFileName {
    std::string base;
    std::string extension = ".bin";
    bool single = false;
};

// The texts every store shows alike, kept once in the template's table; a store
// names them by these ids wherever it names one of its own (StoreTexts, Warn).
namespace px::store {
enum SharedText {
    kWriteErrorText = 9003,      // "Error writing to the data file."
    kReplacedDatesText = 9004,   // dates that do not form a real day were replaced
    kOpenErrorText = 9005,       // "Error opening data file."
    kDamagedFileText = 9006,     // "Unknown version or corrupt data file."
};
constexpr bool isSharedText(int id) { return id >= 9000 && id < 9100; }
// A shared text in the language of offset.
std::string sharedText(int id, int languageOffset);
}  // namespace px::store

// A store's warnings as ids of its own string table (or shared ones, above): the
// caption of every warning the store shows, the text for a file that cannot be read
// and the one for a failed save.
struct StoreTexts {
    const px::StringTable& (*table)() = nullptr;
    int caption = 0;
    int readError = 0;
    int writeError = 0;
};

namespace px::store {
// Takes the records of a read one at a time (CStoreBase::LoadTaking).
template <class T>
class RecordTaker {
public:
    virtual void Take(const T& record) = 0;

protected:
    ~RecordTaker() = default;
};
}  // namespace px::store

class CStoreBase {
public:
    virtual ~CStoreBase();  // destroys what is left in the add-in lists; records are the store's
    CStoreBase(const CStoreBase&) = delete;
    CStoreBase& operator=(const CStoreBase&) = delete;

    // data folder = folder + "/" (callers pass it without a trailing separator).
    void SetDataPath(const std::string& folder);
    // 1 when written; 0 (after the store's warning) when it could not be, the old
    // file then being left as it was.
    virtual int SaveData();
    // Deletes that instance's file in folder; errors are ignored.
    void KillData(const std::string& folder, int instance) const;
    // Size in bytes of that instance's file in the data folder; kInvalidSize without one.
    unsigned long GetDBSize(int instance) const;
    static constexpr unsigned long kInvalidSize = 0xFFFFFFFFUL;

    // The automatic-import list holds at most one add-in.
    // Add: 0 when one of the same name (exact) is listed already (addIn stays the
    // caller's); otherwise the list is emptied, the store takes addIn and returns 1.
    int AddAutoImportAddIn(CAddInData* addIn);
    // Empties the list; 1 when one of them had addIn's name.
    int RemoveAutoImportAddIn(CAddInData* addIn);
    // The hold of the add-in's automatic import for the store's data type and
    // instance (closed without an add-in or its library).
    px::addin::ImportHold OpenAutoImportHold(const CAddInData* addIn) const {
        if (!addIn) return {};
        return px::addin::ImportHold(*addIn, dataType_, m_nInstance, m_strDataPath);
    }
    // Runs the hold's automatic import: 1 with items and count set, 0 without an
    // add-in, its library or its export. The stores that keep one list use this one; the
    // appointment store's add-ins also take its full list, through its own. The hold
    // is confirmed by the caller once the items are in the saved store.
    template <class Item>
    int RunAutoImportFunction(px::addin::ImportHold& hold, Item** items, int* count) {
        return hold.automaticImport(items, count);
    }
    // Fill m_availableAddIns / m_availableAutoImportAddIns from the AddIns folder for
    // the store's data type.
    void LoadAvailableAddins();
    void LoadAvailableAutoImportAddins();

    virtual void Serialize(px::Archive& ar) = 0;

    // Runs load (the store's own LoadData, without add-ins or an automatic import) with
    // the records of the file's list of Ts handed to taker as they are read, each
    // destroyed before the next is made, instead of being kept in that list: what needs
    // only a part of each record (the measure of a send) never holds them all. The list
    // keeps whatever else the load puts there (a new store's records). *repeats: the
    // entries of the file's list that repeated a record already handed over (a whole
    // load drops them and saves the file). Until its next load the store does not hold
    // what its file does, so it never writes the file (SaveData answers 0).
    template <class T, class Load>
    auto LoadTaking(px::store::RecordTaker<T>& taker, std::size_t* repeats, Load load) {
        taking_ = Taking{&taker, &typeid(T), 0, 0};
        struct Done {
            Taking& taking;
            ~Done() { taking = Taking{}; }
        } done{taking_};
        auto result = load();
        if (repeats) *repeats = taking_.repeats;
        return result;
    }

    // "phone.bin" / "phone3.bin".
    std::string FileName(int instance) const;
    // The current instance's file in the data folder (an existing file is found
    // without regard to case, as files copied from Windows may be spelled otherwise).
    std::string DataFilePath() const { return FilePathIn(m_strDataPath, m_nInstance); }
    std::string FilePathIn(const std::string& folder, int instance) const;
    // Whether the instance's file, as its bytes are now, held an automatic-import
    // add-in when a store of this process last read it whole; nothing when no read of
    // these bytes is known. Start-up asks this of files the measuring pass has just
    // read, rather than loading each store once more.
    std::optional<bool> KnownAutoImportAddIn(int instance) const;
    // What a read of the file at path found of its add-in, as a whole read leaves it
    // (nothing when none is known), and the same told from elsewhere: a measure kept
    // from an earlier run stands for a read of the same bytes (seen: what that read
    // saw, its stamp only when it had settled by then), so start-up needs neither
    // load. `Forget…` drops all that is known, as a new process starts.
    static std::optional<bool> SeenAutoImportAddIn(const std::string& path, const px::paths::Digest& digest);
    static void NoteAutoImportAddIn(const std::string& path, const px::paths::Seen& seen, bool hasAddIn);
    static void ForgetSeenAutoImportAddIns();
    // What the store's last load found of its file when it read the file whole: the
    // file's stamp from before the read, and what a look at the same bytes sees (their
    // digest, the stamp when it had settled by the read). Nothing after a load that did
    // not read its file (missing, unreadable).
    struct FileRead {
        std::optional<px::paths::Stamp> stamp;
        px::paths::Seen seen;
    };
    const std::optional<FileRead>& LastFileRead() const { return lastFileRead_; }

    // Common members (modules read them directly).
    std::string m_strDataPath;   // ends with '/'
    int m_nInstance = 0;
    int m_nLanguageOffset = 0;
    CObjectList<CAddInData> m_autoImportList;             // saved in the store file
    CObjectList<CAddInData> m_availableAddIns;            // not saved
    CObjectList<CAddInData> m_availableAutoImportAddIns;  // not saved

protected:
    // records: the record classes the store's file holds (the only ones its reads
    // create; a store with add-ins has CAddInData added for its automatic-import list).
    // dataType: the add-in data type code (0 for stores without add-ins). A store that
    // passes no texts overrides the four warning texts below.
    CStoreBase(StoreFileName file, px::ClassTable records, int dataType, StoreTexts texts = {});
    int DataType() const { return dataType_; }

    // The text at id of the store's table (or the shared one) in the language of
    // m_nLanguageOffset; "" for a store without a table.
    std::string Text(int id) const;
    // The same in the language of another offset (0 to 4000).
    std::string TextIn(int id, int languageOffset) const;
    // Shows the text at id under the store's caption, as a warning.
    void Warn(int id) const;

    // The template's LoadData: keep instance and offset; scan add-ins when asked;
    // empty the lists; missing file -> OnCreateNew, result 0; unreadable file ->
    // warning, OnCreateNew and return 0 at once (no automatic import); good read or a
    // file of an unknown version (warning, nothing read) -> OnGoodRead, result 1; then
    // OnAutomaticImport when asked, and OnLoaded.
    int LoadStandard(int instance, int loadAddIns, int runAutomaticImport, int languageOffset);

    // The read step alone, for stores whose LoadData differs. Empties the lists, then
    // reads the current instance's file. Unreadable or UnknownVersion: lists emptied
    // again, header reset, file kept aside and the warning shown before this returns.
    enum class ReadResult { Read, Missing, Unreadable, UnknownVersion };
    ReadResult ReadDataFile();
    // After the fresh contents of an Unreadable read were made: a later save over a
    // damaged file that could not be set aside warns again (see SaveData).
    void EndUnreadableLoad();

    // Reads one of Serialize's record lists: into list, or, while LoadTaking runs with
    // a taker of Ts, each record to the taker as it is read (the list stays as it was).
    template <class T>
    void ReadRecords(px::Archive& ar, CObjectList<T>& list) {
        if (!taking_.taker || *taking_.type != typeid(T)) {
            ar.ReadList(list);
            return;
        }
        auto* const taker = static_cast<px::store::RecordTaker<T>*>(taking_.taker);
        taking_.repeats += ar.ReadListEach<T>([&](T* record) {
            const std::unique_ptr<T> taken(record);
            ++taking_.handedOver;
            taker->Take(*taken);
        });
    }

    // The legacy step of CreateNew (see px::legacy::migrate); saves with SaveData.
    int MigrateLegacy(const std::vector<px::legacy::Reader>& readers);

    // Destroys every descriptor of the three add-in lists and empties them.
    void FreeAddInLists();

    // The automatic-import source: the first descriptor of the list, the others being
    // taken out of it; null when the list is empty.
    CAddInData* AutoImportSource();

    // The download count where a store counts its records marked for sending
    // (m_nSend), plus the entries the watch keeps free for new ones.
    template <class List>
    static int CountMarkedForSending(const List& records, int unusedEntries = 0) {
        int n = 0;
        for (const auto* record : records)
            if (record->m_nSend) ++n;
        return n + unusedEntries;
    }

    // The standard automatic import: source, its hold, add(items, count) on a result
    // of 1 (merging without saving), one save, and only when that save succeeded the
    // add-in is told (its last-import time moves); then the items are freed
    // (freeTexts(item) frees one item's texts).
    template <class Item, class Add, class FreeTexts>
    void RunAutomaticImport(Add add, FreeTexts freeTexts) {
        px::addin::ImportHold hold = OpenAutoImportHold(AutoImportSource());
        Item* items = nullptr;
        int count = 0;
        if (!CStoreBase::RunAutoImportFunction(hold, &items, &count)) return;
        if (count < 0) count = 0;
        add(items, count);
        px::addin::freeImportItems(items, count, freeTexts);
        if (SaveData()) hold.confirm();
    }

    // Hooks.
    // Empty every record list, pointers only (before a read, and after a failed one
    // whose objects the archive destroys).
    virtual void OnEmptyLists() = 0;
    // After a failed read: the header fields back to the constructor's values.
    virtual void OnResetHeader() {}
    // CreateNew with the store's own arguments.
    virtual void OnCreateNew() {}
    // After a good read (duplicate removal and the like).
    virtual void OnGoodRead() {}
    // The store's automatic import (ImportContacts, ImportNotes, ...).
    virtual void OnAutomaticImport() {}
    // The end of a load whose file was read or missing (never after an unreadable one).
    virtual void OnLoaded() {}
    // The store's warnings, already localised with m_nLanguageOffset; by default the
    // texts of the store's StoreTexts.
    virtual std::string ReadErrorText() const;
    virtual std::string ReadErrorCaption() const;
    virtual std::string WriteErrorText() const;
    virtual std::string WriteErrorCaption() const;

private:
    // While LoadTaking runs: its taker (a RecordTaker<*type>) and what the read gave it.
    struct Taking {
        void* taker = nullptr;
        const std::type_info* type = nullptr;
        std::size_t handedOver = 0;
        std::size_t repeats = 0;
    };
    Taking taking_;
    // The last read handed records over: the store holds only part of its file.
    bool holdsPart_ = false;
    std::optional<FileRead> lastFileRead_;

    void retire(CAddInData* addIn);
    // bytes: the file's contents; null when it could not be opened.
    void keepUnreadable(const std::string& path, const std::string* bytes);

    StoreFileName file_;
    px::ClassTable classes_;
    int dataType_;
    StoreTexts texts_;
    // Descriptors taken out of the automatic-import list: editors may still point at
    // them, so they live until FreeAddInLists.
    std::vector<CAddInData*> retired_;
    // A file that could not be read nor set aside: never written over.
    std::string protectedPath_;
    // Set while the load that warned about protectedPath_ makes fresh contents: their
    // save is refused without a second warning.
    bool quietRefusal_ = false;
};

// The template's own texts (the note on the kept file), in the five languages.
namespace px::store {
// "The unreadable file was kept as \"<path>\"." in the language of offset.
std::string keptFileNote(const std::string& keptPath, int languageOffset);
// "The unreadable file \"<path>\" could not be set aside; it will not be overwritten."
std::string notKeptNote(const std::string& path, int languageOffset);
// True the first time a file key is given in this run: a damaged file is named in a
// warning once, however often its store is loaded.
bool firstWarningFor(const std::string& fileKey);
// Renames a file that cannot be read to "<path>.unreadable" (or "-2", "-3", ... when
// that name is taken) so that nothing writes over it. Answers the new name, or ""
// when it could not be moved (the caller must then not write over path).
std::string setAside(const std::string& path);
}  // namespace px::store
