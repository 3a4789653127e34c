#include "phone/contactfamily.h"

#include <Lorx.h>
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>

namespace phone {

px::family::Variant ContactVariant(CPhoneData* store, int languageOffset, const std::string& iniPath,
                                   const px::StringTable& strings) {
    px::family::Variant v;
    v.strings = &strings;
    v.languageOffset = languageOffset;
    v.dataType = px::addin::kContacts;
    v.iniPath = iniPath;
    v.store = store;
    if (store) {
        v.importFile = &ImportFileSetting(*store);
        v.exportFile = &ExportFileSetting(*store);
    }
    v.dataSection = "ContactImportDataDlg";
    v.ids.back = kWizardBack;
    v.ids.next = kWizardNext;
    v.ids.finish = kWizardFinish;
    return v;
}

int ContactNameLimit() {
    std::int32_t limit = 100;  // kept when the device type does not answer
    LorxGetOption(3, &limit, 0);
    return limit;
}

std::vector<int> ContactImportBuilder::DestinationIds() const {
    std::vector<int> ids;
    for (const auto& d : kDestinations) ids.push_back(d.stringId);
    return ids;
}

bool ContactImportBuilder::Accept(const std::vector<int>& mapping, QWidget* owner) {
    for (int d : mapping)
        if (d > kDestName) return true;
    px::family::message(v_, owner, kNoPhoneDestinations, kContactCaption, px::MsgIcon::Warning);
    return false;
}

void ContactImportBuilder::Build(const CsvRecords& data, const std::vector<int>& mapping) {
    FreeImportItems(items_, count_);
    items_ = nullptr;
    count_ = BuildImportItems(data, mapping, &items_);
}

_PHONE_IMPORT_ITEM* ContactImportBuilder::Take(int* count) {
    *count = count_;
    _PHONE_IMPORT_ITEM* items = items_;
    items_ = nullptr;
    count_ = 0;
    return items;
}

std::vector<px::family::ImportedItems::Row> ContactImportedItems::Rows() const {
    std::vector<Row> rows;
    for (int i = 0; i < count_; ++i) {
        const _PHONE_IMPORT_ITEM& it = items_[i];
        if (it.sourceId != 0) continue;
        const std::string name = px::addin::itemText(it.name, it.nameLength);
        rows.push_back({name, name, i});
    }
    return rows;
}

void ContactImportedItems::Add(int index) {
    if (!store_ || index < 0 || index >= count_) return;
    _PHONE_IMPORT_ITEM* item = &items_[index];
    store_->AddImportData(item, 1, 0);
    if (item->partCount == 1) return;
    const std::string key = px::addin::itemText(item->externalId, item->externalIdLength);
    if (key.empty()) return;
    // Part numbers are below the item count however large the stated part count.
    const int parts = std::min(item->partCount, count_);
    for (int part = 1; part < parts; ++part)
        for (int j = 0; j < count_; ++j)
            if (items_[j].sourceId == part &&
                px::addin::itemText(items_[j].externalId, items_[j].externalIdLength) == key)
                store_->AddImportData(&items_[j], 1, 0);
}

std::vector<px::family::ExportBuilder::Entry> ContactExportBuilder::Entries() const {
    std::vector<Entry> entries;
    if (!store_) return entries;
    for (const CContact* c : store_->m_linkList)
        if (c) entries.push_back({c->m_strDisplayName, c});
    return entries;
}

CsvRecords ContactExportBuilder::Build(const std::vector<const void*>& chosen) const {
    std::vector<const CContact*> contacts;
    for (const void* p : chosen) contacts.push_back(static_cast<const CContact*>(p));
    std::vector<std::string> headers;
    for (int k = 1; k <= kExportColumns; ++k) headers.push_back(v_.text(kDestinations[k].stringId));
    return ExportRecords(contacts, headers);
}

}  // namespace phone
