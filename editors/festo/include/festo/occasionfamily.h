// The Festo module's form of the import/export family: its string table, its variant
// over the occasion store, the mapping page's builder of occasion items, the imported
// occasions as rows of four columns, and the occasions the export writes.
#pragma once

#include <festo/occasioncsv.h>

#include <festostore/Festostore.h>
#include <editorcommon/exportsheet.h>
#include <editorcommon/family.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importsheet.h>

#include <platform/strings.h>

#include <string>
#include <vector>

namespace festo {

inline constexpr int kOccasionCaption = 50000;
inline constexpr int kYes = 50083;
inline constexpr int kNo = 50084;
inline constexpr int kNoDestinations = 50023;
// Ours: the wizards' Back, Next and Finish buttons, which have no number of their own.
inline constexpr int kWizardBack = 50150;
inline constexpr int kWizardNext = 50151;
inline constexpr int kWizardFinish = 50152;

// The module's one table: dialogs and family, five languages.
const px::StringTable& FestoStrings();
std::string FestoText(int id, int languageOffset);
// The text of a type code; "None" for any code outside 1 to 4.
std::string TypeText(int type, int languageOffset);

// The store's unnamed settings words that the module uses, named here once.
inline std::string& ImportFileSetting(CFestostore& store) { return store.m_strSettingE; }
inline std::string& ExportFileSetting(CFestostore& store) { return store.m_strSettingF; }

px::family::Variant OccasionVariant(CFestostore* store, int languageOffset, const std::string& iniPath);

// Opens the help page of a context: the family's (3 to 6) or the module's own (17 the
// occasions dialog, 18 the occasion details).
void ShowHelp(QWidget* owner, int context, int languageOffset);

// Characters of an occasion message the watch keeps (100 unless the device says otherwise).
int OccasionMessageLimit();

// True when the header line is exactly the five heads of our export in one of the five
// languages: such a file writes its dates month first, whatever the locale.
bool IsOccasionExportHeader(const CCsvRecord& header);
// The "No" of every language.
std::vector<std::string> NoWords();

// The mapping page's occasion form; the items are the caller's once Take() hands them
// on, otherwise freed with the builder.
class OccasionImportBuilder : public px::family::ImportBuilder {
public:
    OccasionImportBuilder(const px::family::Variant& variant, int limit) : v_(variant), limit_(limit) {}
    ~OccasionImportBuilder() override { FreeOccasionItems(items_, count_); }
    std::vector<int> DestinationIds() const override;
    bool Accept(const std::vector<int>& mapping, QWidget* owner) override;
    void Header(const CCsvRecord& header) override { ownExport_ = IsOccasionExportHeader(header); }
    void Build(const CsvRecords& data, const std::vector<int>& mapping) override;
    px::csv::Refusal Refused() const override { return refused_; }
    OCCASION_ITEM* Items() const { return items_; }
    int Count() const { return count_; }
    OCCASION_ITEM* Take(int* count);

private:
    px::family::Variant v_;
    int limit_;
    bool ownExport_ = false;
    OCCASION_ITEM* items_ = nullptr;
    int count_ = 0;
    px::csv::Refusal refused_;
};

// Imported occasion items as rows: message, date, type, recurring; sorted by month,
// day and message. The items stay the caller's.
class OccasionImportedItems : public px::family::ImportedItems {
public:
    OccasionImportedItems(CFestostore* store, OCCASION_ITEM* items, int count, int limit, int languageOffset)
        : store_(store), items_(items), count_(items && count > 0 ? count : 0), limit_(limit),
          languageOffset_(languageOffset) {}
    std::vector<Column> Columns() const override;
    std::vector<Row> Rows() const override;
    void Add(int item) override;
    void AddAll(const std::vector<int>& items) override;
    int Limit() const override { return limit_; }

private:
    CFestostore* store_;
    OCCASION_ITEM* items_;
    int count_;
    int limit_;
    int languageOffset_;
};

// Every occasion of the store's list, in its order, and the five columns.
class OccasionExportBuilder : public px::family::ExportBuilder {
public:
    OccasionExportBuilder(const px::family::Variant& variant, CFestostore* store) : v_(variant), store_(store) {}
    std::vector<Entry> Entries() const override;
    CsvRecords Build(const std::vector<const void*>& chosen) const override;

private:
    px::family::Variant v_;
    CFestostore* store_;
};

}  // namespace festo
