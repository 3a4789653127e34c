// The Datebook module's form of the import/export family: its variant over the
// appointment store, the mapping page's builder of appointment items, the imported
// appointments as rows, the appointments the export offers, and the pass that drops
// imported appointments their add-in no longer holds.
#pragma once

#include <datebook/appointmentcsv.h>

#include <datebookstore/Datebookstore.h>
#include <editorcommon/exportsheet.h>
#include <editorcommon/family.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importsheet.h>

#include <string>
#include <vector>

namespace datebook {

// The store's unnamed settings words that this module uses, named here once.
inline std::string& ImportFileSetting(CDatebookstore& store) { return store.m_strSettingD; }
inline std::string& ExportFileSetting(CDatebookstore& store) { return store.m_strSettingE; }
inline int* ColumnWidthSettings(CDatebookstore& store) { return store.m_nSettingA; }

px::family::Variant AppointmentVariant(CDatebookstore* store, int languageOffset, const std::string& iniPath);

// The longest message the watch keeps (option 1; 31 when the device does not say).
int MessageLimit();

// The interface language's state words.
Words WordsFor(int languageOffset);

class AppointmentImportBuilder : public px::family::ImportBuilder {
public:
    AppointmentImportBuilder(const px::family::Variant& variant, int limit) : v_(variant), limit_(limit) {}
    ~AppointmentImportBuilder() override { FreeImportItems(items_, count_); }
    std::vector<int> DestinationIds() const override;
    bool Accept(const std::vector<int>& mapping, QWidget* owner) override;
    void Build(const CsvRecords& data, const std::vector<int>& mapping) override;
    px::csv::Refusal Refused() const override { return refused_; }
    _DATEBOOK_IMPORT_ITEM* Items() const { return items_; }
    int Count() const { return count_; }
    // Hands the items to the caller, who frees them with FreeImportItems.
    _DATEBOOK_IMPORT_ITEM* Take(int* count);

private:
    px::family::Variant v_;
    int limit_;
    _DATEBOOK_IMPORT_ITEM* items_ = nullptr;
    int count_ = 0;
    px::csv::Refusal refused_;
};

// Imported appointments as rows, earlier first; each is added alone, matched against
// the store's appointments only when it came from an add-in.
class AppointmentImportedItems : public px::family::ImportedItems {
public:
    AppointmentImportedItems(const px::family::Variant& variant, CDatebookstore* store,
                             _DATEBOOK_IMPORT_ITEM* items, int count, int limit, bool fromAddIn)
        : v_(variant), store_(store), items_(items), count_(items && count > 0 ? count : 0),
          limit_(limit), fromAddIn_(fromAddIn) {}
    std::vector<Row> Rows() const override;
    void Add(int item) override;
    void AddAll(const std::vector<int>& items) override;
    int Limit() const override { return limit_; }
    // Status, Message, Date, Time, Recurrence, Alert; the message is the red one.
    std::vector<Column> Columns() const override;
    int LimitColumn() const override { return 1; }
    QPixmap Picture(int n) const override;

private:
    px::family::Variant v_;
    CDatebookstore* store_;
    _DATEBOOK_IMPORT_ITEM* items_;
    int count_;
    int limit_;
    bool fromAddIn_;
};

// After an add-in import: what the store's rule removes (CDatebookstore::UnlistedImports,
// every item being offered again), or every imported appointment when the add-in gave
// none. Only an add-in holds the whole list of what it brought, so a wizard import never
// asks.
std::vector<CDatebook*> StaleImported(const CDatebookstore& store, const _DATEBOOK_IMPORT_ITEM* items, int count);
// Deletes those appointments; the number deleted. An emptied source cannot be told from
// a user who deleted everything there: the caller asks first.
int RemoveStaleImported(CDatebookstore& store, const _DATEBOOK_IMPORT_ITEM* items, int count);

class AppointmentExportBuilder : public px::family::ExportBuilder {
public:
    AppointmentExportBuilder(const px::family::Variant& variant, CDatebookstore* store)
        : v_(variant), store_(store) {}
    std::vector<Entry> Entries() const override;
    CsvRecords Build(const std::vector<const void*>& chosen) const override;

private:
    px::family::Variant v_;
    CDatebookstore* store_;
};

}  // namespace datebook
