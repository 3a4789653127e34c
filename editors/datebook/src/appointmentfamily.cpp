/*
 * Fits appointments into the import and export dialogs of px::family. A variant carries the string
 * ids, the store and the file settings that the builders and the item list work from. On import
 * the builder turns CSV data into an item array and gives it up through Take; the item list shows
 * such an array in date order and adds chosen items to the store by their index. Two further
 * functions find and remove imported appointments that an add-in no longer lists. Export writes
 * the whole store under one entry.
 */
#include "datebook/appointmentfamily.h"

#include "datebook/datebookstrings.h"
#include "pictures.h"

#include <Lingua.h>

#include <Lorx.h>
#include <datebookstore/DatebookImportItem.h>
#include <storecommon/addin.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace datebook {

// The variant holds pointers to the string table, the store and the two file settings instead of
// copies, so all of them must outlive it. Without a store the file settings keep the variant's
// defaults.
px::family::Variant AppointmentVariant(CDatebookstore* store, int languageOffset, const std::string& iniPath) {
    px::family::Variant v;
    v.strings = &Strings();
    v.languageOffset = languageOffset;
    v.dataType = px::addin::kAppointments;
    v.iniPath = iniPath;
    v.store = store;
    if (store) {
        v.importFile = &ImportFileSetting(*store);
        v.exportFile = &ExportFileSetting(*store);
    }
    v.dataSection = "DatebookImportDataDlg";
    auto& id = v.ids;
    id.ok = 50145, id.cancel = 50144, id.help = 50149;
    id.chooserTitle = 50146, id.chooserPrompt = 50147, id.chooserDescription = 50148;
    id.csvSource = 50195, id.csvDescription = 50084;
    id.wizardCaption = 50032, id.importTitle = 50166, id.selectFile = 50034, id.browse = 50163;
    id.openFilter = 50017, id.importCaption = 50030, id.noFileName = 50029, id.notFound = 50031;
    id.cannotRead = 50025, id.chooseDestination = 50035, id.destination = 50036, id.fieldName = 50037;
    id.dataTitle = 50126, id.dataTab = 50127, id.addToMode = 50052, id.close = 50053;
    id.redNote = 50193, id.instruction = 50051, id.nameHeading = 50002, id.none = 50002;
    id.autoTitle = 50152, id.autoImport = 50153, id.autoExplanation = 50151;
    id.autoDefaultSource = 50138, id.autoCheck = 50139, id.noneSelected = 5014;
    id.exportTitle = 50165, id.exportLabel = 50161, id.exportGroup = 50162;
    id.exportDescription = 50196, id.noSelection = 50010, id.exportCaption = 50000;
    id.defaultFile = 50011, id.saveAs = 50164, id.overwrite = 50012, id.overwriteCaption = 50000;
    id.writeError = 50013;
    id.back = kWizardBack, id.next = kWizardNext, id.finish = kWizardFinish;
    return v;
}

int MessageLimit() {
    std::int32_t limit = 31;  // kept when the device type does not answer
    // A call that fails or yields zero or less falls back to 31, even if it has written to limit.
    if (LorxGetOption(1, &limit, 0) != 0 || limit <= 0) limit = 31;
    return limit;
}

// Import and export both take their status words from here, so an exported armed status is
// recognised on import only where the language gives the same word.
Words WordsFor(int languageOffset) {
    return {Strings().get(50108, languageOffset), Strings().get(50110, languageOffset)};
}

// The position in the list is the destination number, counted from 0. The export headers use the
// same id arithmetic, from kMessage on.
std::vector<int> AppointmentImportBuilder::DestinationIds() const {
    std::vector<int> ids;
    for (int d = 0; d < kDestinationCount; ++d) ids.push_back(kFirstDestinationString + d);
    return ids;
}

// One mapped column is enough to go on; rows whose date or time does not read are dropped later,
// in BuildImportItems.
bool AppointmentImportBuilder::Accept(const std::vector<int>& mapping, QWidget* owner) {
    for (int d : mapping)
        if (d > kIgnore) return true;
    px::family::message(v_, owner, 50026, 50000, px::MsgIcon::Warning);
    return false;
}

void AppointmentImportBuilder::Build(const CsvRecords& data, const std::vector<int>& mapping) {
    // Build can run again with another mapping, so the earlier array is freed first, while count_
    // still holds its length.
    FreeImportItems(items_, count_);
    items_ = nullptr;
    count_ = BuildImportItems(data, mapping, limit_, WordsFor(v_.languageOffset), px::currentLocale(), &items_,
                              &refused_);
}

_DATEBOOK_IMPORT_ITEM* AppointmentImportBuilder::Take(int* count) {
    *count = count_;
    // Ownership passes to the caller. With the members cleared, a second Take gives null and 0,
    // and the next Build does not free the array already handed out.
    _DATEBOOK_IMPORT_ITEM* items = items_;
    items_ = nullptr;
    count_ = 0;
    return items;
}

std::vector<px::family::ImportedItems::Row> AppointmentImportedItems::Rows() const {
    // Indexes are sorted, not items, so each row keeps its item's place in items_, which Add and
    // AddAll expect. Items at the same moment stay in file order.
    std::vector<int> order;
    for (int i = 0; i < count_; ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return items_[a].dateTime < items_[b].dateTime; });
    const px::LocaleInfo locale = px::currentLocale();
    std::vector<Row> rows;
    // The family's list sorts by the key: a zero-padded rank keeps the date order.
    int rank = 0;
    for (int i : order) {
        const _DATEBOOK_IMPORT_ITEM& it = items_[i];
        const std::string message = px::addin::itemText(it.message, it.messageLength);
        const px::OleDateTime at{it.dateTime, px::DateStatus::Valid};
        const bool armed = it.status == 3;
        const int recurrence = RecurrenceIndex(it.recurrence);
        Row row{v_.text(armed ? 50108 : 50110), {}, i};
        char key[16];
        // Rank 12 becomes 000000012; without the zeros, 10 would sort before 2 as text.
        std::snprintf(key, sizeof key, "%09d", rank++);
        row.sortKey = key;
        // An unknown recurrence shows the first recurrence text. Alert 5 shows string 50070, and
        // an alert outside 1 to 15 shows string 50081.
        row.cells = {message, FormatDate(at, locale), CLingua().FormatTime(at),
                     v_.text(50059 + (recurrence < 0 ? 0 : recurrence)),
                     v_.text(it.alert >= 1 && it.alert <= 15 ? 50065 + it.alert : 50081)};
        row.picture = armed ? 1 : 0;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The first column is for the armed or disarmed word, the other five for the cells in the order
// Rows fills them, so the two must change together.
std::vector<px::family::ImportedItems::Column> AppointmentImportedItems::Columns() const {
    return {{50106, 75}, {50002, 155}, {50003, 75}, {50005, 65}, {50014, 85}, {50015, 115}};
}

QPixmap AppointmentImportedItems::Picture(int n) const { return AppointmentStateIcon(n == 1); }

void AppointmentImportedItems::Add(int index) {
    // The index counts in items_, not in the displayed order; one out of range is ignored.
    if (!store_ || index < 0 || index >= count_) return;
    store_->AddImportData(&items_[index], 1, 0, fromAddIn_ ? 1 : 0);
}

void AppointmentImportedItems::AddAll(const std::vector<int>& indexes) {
    if (!store_) return;
    // One call for the lot: the store tidies its list once, not after every item.
    std::vector<_DATEBOOK_IMPORT_ITEM> batch = px::family::batchOf(items_, count_, indexes);
    store_->AddImportData(batch.data(), static_cast<int>(batch.size()), 0, fromAddIn_ ? 1 : 0);
}

std::vector<CDatebook*> StaleImported(const CDatebookstore& store, const _DATEBOOK_IMPORT_ITEM* items, int count) {
    // By hand the add-in gives every item it holds and no record of what it brought: an
    // imported appointment whose identity (its source id) no item names is stale, asked
    // about before it goes, and one the items bring at another moment (the store's rule,
    // every item being offered again). Never by text. An add-in that holds nothing leaves
    // every imported appointment unlisted.
    std::vector<CDatebook*> stale;
    if (count < 1 || !items) {
        for (CDatebook* record : store.m_appointments)
            if (record && !record->m_strSourceId.empty()) stale.push_back(record);
        return stale;
    }
    // One item without a source id makes every missing id uncertain, so nothing is called stale.
    for (int i = 0; i < count; ++i)
        if (items[i].sourceIdLength < 1 || !items[i].sourceId) return stale;  // the list names not every one
    std::set<std::string> listed;
    for (int i = 0; i < count; ++i) {
        const std::string id = px::addin::itemText(items[i].sourceId, items[i].sourceIdLength);
        listed.insert(id);
        // An occurrence an earlier version kept under its series' id alone is listed too.
        listed.insert(id.substr(0, id.find(datebookstore::kOccurrenceMark)));
    }
    const std::vector<CDatebook*> elsewhere = store.UnlistedImports(items, count, items, count);
    const std::set<const CDatebook*> moved(elsewhere.begin(), elsewhere.end());
    // Keeps a record that the store lists twice from being returned twice.
    std::set<const CDatebook*> seen;
    for (CDatebook* record : store.m_appointments)
        if (record && !record->m_strSourceId.empty() && seen.insert(record).second &&
            (moved.count(record) || !listed.count(record->m_strSourceId)))
            stale.push_back(record);
    return stale;
}

int RemoveStaleImported(CDatebookstore& store, const _DATEBOOK_IMPORT_ITEM* items, int count) {
    const std::vector<CDatebook*> stale = StaleImported(store, items, count);
    if (stale.empty()) return 0;
    // A set, so that each record is deleted and counted once.
    const std::set<CDatebook*> gone(stale.begin(), stale.end());
    auto& list = store.m_appointments;
    for (auto it = list.begin(); it != list.end();) {
        if (gone.count(*it)) it = list.erase(it);
        else ++it;
    }
    // The records go only after no list entry points to them; pointers held elsewhere, such as in
    // a view's rows, dangle from here on.
    for (CDatebook* record : gone) delete record;
    return static_cast<int>(gone.size());
}

std::vector<px::family::ExportBuilder::Entry> AppointmentExportBuilder::Entries() const {
    // One entry stands for every appointment, in the store's order.
    return {{v_.text(50010), store_}};
}

// The selection is ignored, since the one entry stands for the whole store. Without a store the
// result is the header record alone; null entries are skipped by ExportRecords.
CsvRecords AppointmentExportBuilder::Build(const std::vector<const void*>&) const {
    std::vector<const CDatebook*> list;
    if (store_)
        for (const CDatebook* a : store_->m_appointments) list.push_back(a);
    std::vector<std::string> headers;
    // The order of the destinations must match the order in which ExportRecords adds its cells.
    for (int d = kMessage; d < kDestinationCount; ++d) headers.push_back(v_.text(kFirstDestinationString + d));
    return ExportRecords(list, headers, WordsFor(v_.languageOffset), px::currentLocale());
}

}  // namespace datebook
