// The Phone module's form of the import/export family: its texts, its variant over the
// phone book, the mapping page's builder of contact items, the imported contacts as
// rows, and the contacts the export offers.
#pragma once

#include <phone/contactcsv.h>

#include <dialbook/PhoneData.h>
#include <editorcommon/exportsheet.h>
#include <editorcommon/family.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importsheet.h>

#include <platform/strings.h>

#include <string>
#include <vector>

namespace phone {

// Our id for the mapping page's message, which has no number of its own.
inline constexpr int kNoPhoneDestinations = 50330;
inline constexpr int kContactCaption = 50036;
// Ours too: the wizards' Back, Next and Finish buttons.
inline constexpr int kWizardBack = 50331;
inline constexpr int kWizardNext = 50332;
inline constexpr int kWizardFinish = 50333;

// The family's texts in five languages, added to the module's table.
void AddFamilyStrings(px::StringTable& table);
const px::StringTable& ContactStrings();

// The phone book's unnamed settings words that the family uses, named here once.
inline std::string& ImportFileSetting(CPhoneData& store) { return store.m_strSettingF; }
inline std::string& ExportFileSetting(CPhoneData& store) { return store.m_strSettingH; }

px::family::Variant ContactVariant(CPhoneData* store, int languageOffset, const std::string& iniPath,
                                   const px::StringTable& strings = ContactStrings());

// Characters of a contact name the watch keeps (100 unless the device says otherwise).
int ContactNameLimit();

// The mapping page's contact form; the items are the caller's once Take() hands them on,
// otherwise freed with the builder.
class ContactImportBuilder : public px::family::ImportBuilder {
public:
    explicit ContactImportBuilder(const px::family::Variant& variant) : v_(variant) {}
    ~ContactImportBuilder() override { FreeImportItems(items_, count_); }
    std::vector<int> DestinationIds() const override;
    bool Accept(const std::vector<int>& mapping, QWidget* owner) override;
    void Build(const CsvRecords& data, const std::vector<int>& mapping) override;
    _PHONE_IMPORT_ITEM* Items() const { return items_; }
    int Count() const { return count_; }
    // Hands the items to the caller, who frees them with FreeImportItems.
    _PHONE_IMPORT_ITEM* Take(int* count);

private:
    px::family::Variant v_;
    _PHONE_IMPORT_ITEM* items_ = nullptr;
    int count_ = 0;
};

// Imported contact items as rows: an item whose part number (source id) is 0 gets a row;
// adding it adds its further parts, found by its key text, in part order. The items stay
// the caller's.
class ContactImportedItems : public px::family::ImportedItems {
public:
    ContactImportedItems(CPhoneData* store, _PHONE_IMPORT_ITEM* items, int count, int limit)
        : store_(store), items_(items), count_(items && count > 0 ? count : 0), limit_(limit) {}
    std::vector<Row> Rows() const override;
    void Add(int item) override;
    int Limit() const override { return limit_; }

private:
    CPhoneData* store_;
    _PHONE_IMPORT_ITEM* items_;
    int count_;
    int limit_;
};

// The contacts of the store's link list, by name, and the 22 export columns.
class ContactExportBuilder : public px::family::ExportBuilder {
public:
    explicit ContactExportBuilder(const px::family::Variant& variant, CPhoneData* store)
        : v_(variant), store_(store) {}
    std::vector<Entry> Entries() const override;
    CsvRecords Build(const std::vector<const void*>& chosen) const override;

private:
    px::family::Variant v_;
    CPhoneData* store_;
};

}  // namespace phone
