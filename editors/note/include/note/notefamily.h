// The Note module's form of the import/export family and what its dialogs share: the
// texts, the variant over the note store, the CSV builder of note items, the imported
// notes as rows, the export's one column, and the legacy note files' search.
#pragma once

#include <editorcommon/exportsheet.h>
#include <editorcommon/family.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importsheet.h>

#include <notestore/Notestore.h>
#include <platform/strings.h>

#include <functional>
#include <string>
#include <vector>

namespace note {

// Our ids for texts that have no number of their own.
inline constexpr int kCsvFileEntry = 50119;     // page 1: the CSV entry
inline constexpr int kLegacyFileEntry = 50120;  // page 1: the legacy file entry
inline constexpr int kWizardBack = 50121;
inline constexpr int kWizardNext = 50122;
inline constexpr int kWizardFinish = 50123;
inline constexpr int kNoneText = 50124;
inline constexpr int kNoSelection = 50125;
inline constexpr int kMessageLabel = 50126;
inline constexpr int kAllNotes = 109;

// Help contexts of the main and details dialogs.
inline constexpr int kMainHelp = 20;
inline constexpr int kDetailsHelp = 21;
// Opens the page of one of the module's help contexts (the family's pages too).
void ShowHelp(QWidget* owner, int context, int languageOffset);

// The module's texts in five languages.
const px::StringTable& NoteStrings();
inline std::string text(int id, int offset) { return NoteStrings().get(id, offset); }
QString qtext(int id, int offset);

// The note store's unnamed settings words that the module uses, named here once.
inline int& LastSourceSetting(CNotestore& s) { return s.m_nSettingB; }       // 0 CSV, 1 legacy, n+1 add-in n
inline int& LegacyChoiceSetting(CNotestore& s) { return s.m_nSettingC; }     // 0 found files, 1 typed
inline std::string& CsvFileSetting(CNotestore& s) { return s.m_strSettingD; }
inline std::string& LegacyFileSetting(CNotestore& s) { return s.m_strSettingF; }
inline std::string& ExportFileSetting(CNotestore& s) { return s.m_strSettingG; }
inline int& SendColumnWidthSetting(CNotestore& s) { return s.m_nSettingH; }
inline int& NoteColumnWidthSetting(CNotestore& s) { return s.m_nSettingI; }

px::family::Variant NoteVariant(CNotestore* store, int languageOffset, const std::string& iniPath);

// Characters of a note the watch keeps (100 unless the device says otherwise).
int NoteTextLimit();

// Builds the import items of the mapping page: the field mapped to "Note" (the last one
// when several are), trimmed; blank texts skipped; cut to limit + 1 characters.
_NOTE_IMPORT_ITEM* BuildNoteItems(const CsvRecords& data, const std::vector<int>& mapping, int limit,
                                  int* count);
void FreeNoteItems(_NOTE_IMPORT_ITEM* items, int count);

class NoteImportBuilder : public px::family::ImportBuilder {
public:
    NoteImportBuilder(const px::family::Variant& variant, int limit) : v_(variant), limit_(limit) {}
    ~NoteImportBuilder() override { FreeNoteItems(items_, count_); }
    std::vector<int> DestinationIds() const override;
    bool Accept(const std::vector<int>& mapping, QWidget* owner) override;
    void Build(const CsvRecords& data, const std::vector<int>& mapping) override;
    int Count() const { return count_; }
    _NOTE_IMPORT_ITEM* Items() const { return items_; }
    // Hands the items to the caller, who frees them with FreeNoteItems.
    _NOTE_IMPORT_ITEM* Take(int* count);

private:
    px::family::Variant v_;
    int limit_;
    _NOTE_IMPORT_ITEM* items_ = nullptr;
    int count_ = 0;
};

// Imported notes as rows; the items stay the caller's.
class NoteImportedItems : public px::family::ImportedItems {
public:
    NoteImportedItems(CNotestore* store, _NOTE_IMPORT_ITEM* items, int count, int limit)
        : store_(store), items_(items), count_(items && count > 0 ? count : 0), limit_(limit) {}
    std::vector<Row> Rows() const override;
    void Add(int item) override;
    int Limit() const override { return limit_; }
    int NameWidth() const override { return 510; }  // notes are longer than names

private:
    CNotestore* store_;
    _NOTE_IMPORT_ITEM* items_;
    int count_;
    int limit_;
};

// The export's one entry ("All notes in the list") and its one column.
class NoteExportBuilder : public px::family::ExportBuilder {
public:
    NoteExportBuilder(const px::family::Variant& variant, CNotestore* store) : v_(variant), store_(store) {}
    std::vector<Entry> Entries() const override;
    CsvRecords Build(const std::vector<const void*>& chosen) const override;

private:
    px::family::Variant v_;
    CNotestore* store_;
};

// Where the legacy page looks for note data files. Tests replace the roots.
struct LegacySearch {
    std::vector<std::string> driveRoots;     // local, fixed disks' mount points
    std::vector<std::string> programFolders; // the program-files folders
};
// The mount points of the local, fixed disks and the program-files folders of this machine.
LegacySearch DefaultLegacySearch();
// The same from the text of /proc/self/mounts, a test of a device for a fixed disk, and
// the program-files folder the settings name (empty: "Program Files" on each disk).
LegacySearch LegacySearchFrom(const std::string& mounts, const std::function<bool(const std::string&)>& fixed,
                              const std::string& programFilesDir);
void SetLegacySearch(const LegacySearch* search);  // null: the machine's
LegacySearch CurrentLegacySearch();
// The readable note data files under the roots, each listed once.
std::vector<std::string> FindLegacyFiles(const LegacySearch& search);

}  // namespace note
