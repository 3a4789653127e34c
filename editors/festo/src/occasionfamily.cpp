/*
 * Fits occasions into the import and export screens that px::family shares: OccasionVariant
 * gathers the text ids, settings and store those screens work with. On import, Accept checks the
 * chosen mapping, Build turns the records into an item array and Take hands that array on;
 * OccasionImportedItems lists items and adds them to the store. On export, OccasionExportBuilder
 * writes the store's occasions under headings that IsOccasionExportHeader can recognise later. The
 * texts of the five languages lie 1000 ids apart in one table.
 */
#include "festo/occasionfamily.h"

#include <Lorx.h>
#include <editorcommon/mapping.h>
#include <platform/language.h>
#include <storecommon/addin.h>
#include <uikit/help.h>

#include <cstdio>

namespace festo {

std::string FestoText(int id, int languageOffset) { return FestoStrings().get(id, languageOffset); }

// Types 1 to 4 have the ids 50079 to 50082, so type 3 reads 50081. Type 0 and any number out of
// range read 50078.
std::string TypeText(int type, int languageOffset) {
    return FestoText(type >= 1 && type <= 4 ? 50078 + type : 50078, languageOffset);
}

px::family::Variant OccasionVariant(CFestostore* store, int languageOffset, const std::string& iniPath) {
    px::family::Variant v;
    v.strings = &FestoStrings();
    v.languageOffset = languageOffset;
    v.dataType = px::addin::kOccasions;
    v.iniPath = iniPath;
    v.store = store;
    // Without a store the two file settings stay as the Variant made them. With one, the variant
    // holds addresses and no copies, so the settings must outlive it.
    if (store) {
        v.importFile = &ImportFileSetting(*store);
        v.exportFile = &ExportFileSetting(*store);
    }
    v.dataSection = "FestoImportDataDlg";
    auto& id = v.ids;
    id.ok = 50049; id.cancel = 50050; id.help = 50052;
    id.chooserTitle = 50067; id.chooserPrompt = 50068; id.chooserDescription = 50069;
    id.csvSource = 50142; id.csvDescription = 50087;
    id.wizardCaption = 50027; id.importTitle = 50054; id.selectFile = 50029; id.browse = 50066;
    id.openFilter = 50013; id.importCaption = 50020; id.noFileName = 50026; id.notFound = 50021;
    id.cannotRead = 50022; id.chooseDestination = 50030; id.destination = 50031; id.fieldName = 50032;
    id.dataTitle = 50107; id.dataTab = 50108; id.addToMode = 50070; id.close = 50071;
    id.redNote = 50140; id.instruction = 50046; id.nameHeading = 50002; id.none = 0;  // an empty message stays empty
    id.autoTitle = 50048; id.autoImport = 50051; id.autoExplanation = 50047;
    id.autoDefaultSource = 50111; id.autoCheck = 50110; id.noneSelected = 50111;
    id.exportTitle = 50053; id.exportLabel = 50063; id.exportGroup = 50064;
    id.exportDescription = 50143; id.noSelection = 50008; id.exportCaption = 50000;
    id.defaultFile = 50009; id.saveAs = 50065; id.overwrite = 50010; id.overwriteCaption = 50000;
    id.writeError = 50011;
    id.back = kWizardBack;
    id.next = kWizardNext;
    id.finish = kWizardFinish;
    return v;
}

void ShowHelp(QWidget* owner, int context, int languageOffset) {
    // The static's initialiser runs once, on the first call, so both pages are registered before
    // the first showHelp and not again after it.
    static const bool registered = [] {
        uikit::setHelpPage(17, "occasions.html");
        uikit::setHelpPage(18, "occasiondetails.html");
        return true;
    }();
    (void)registered;
    px::family::showHelp(owner, context, languageOffset);
}

int OccasionMessageLimit() {
    std::int32_t limit = 100;  // kept when the device type does not answer
    LorxGetOption(LORX_OPT_OCCASION_TEXT, &limit, 0);
    return limit;
}

// The five headings must match, in order, within a single language; a mix of languages fails.
// Index k + 1 passes over the first destination, as OccasionExportBuilder::Build does when it
// writes the headings, so a change of their order has to reach both.
bool IsOccasionExportHeader(const CCsvRecord& header) {
    if (header.GetCount() != 5) return false;
    for (int language = 0; language < 5; ++language) {
        bool all = true;
        for (int k = 0; k < 5 && all; ++k)
            all = px::csvmap::trimmed(header.Text(k)) ==
                  FestoStrings().get(kDestinationIds[k + 1] + 1000 * language);
        if (all) return true;
    }
    return false;
}

// Collects the word for No in the five languages, since a file may come from another language than
// the one now set. An empty text is left out, or an empty field would equal one of the words.
std::vector<std::string> NoWords() {
    std::vector<std::string> words;
    for (int language = 0; language < 5; ++language) {
        const std::string w = FestoStrings().get(kNo + 1000 * language);
        if (!w.empty()) words.push_back(w);
    }
    return words;
}

std::vector<int> OccasionImportBuilder::DestinationIds() const {
    return std::vector<int>(std::begin(kDestinationIds), std::end(kDestinationIds));
}

// One column with a real destination is enough. An empty mapping, or one with nothing above
// kIgnore, brings the warning and is refused.
bool OccasionImportBuilder::Accept(const std::vector<int>& mapping, QWidget* owner) {
    for (int d : mapping)
        if (d > kIgnore) return true;
    px::family::message(v_, owner, kNoDestinations, kOccasionCaption, px::MsgIcon::Warning);
    return false;
}

void OccasionImportBuilder::Build(const CsvRecords& data, const std::vector<int>& mapping) {
    // A second Build would otherwise leak the array of the first. The pointer is cleared at once
    // because the freed array must not be reached through it.
    FreeOccasionItems(items_, count_);
    items_ = nullptr;
    ImportRules rules;
    rules.limit = limit_;
    // Files with our own headings have their dates read month first whatever the locale; for
    // others the locale decides. 04/07 is thus 7 April in our own export, but may be 4 July
    // elsewhere.
    rules.order = ownExport_ ? px::DateOrder::MonthDayYear : DayMonthOrder(px::currentLocale());
    rules.noWords = NoWords();
    count_ = BuildOccasionItems(data, mapping, rules, &items_, &refused_);
}

// Passes ownership to the caller. The builder is left with null and 0, so a later Build has no
// hold on the array given away.
OCCASION_ITEM* OccasionImportBuilder::Take(int* count) {
    *count = count_;
    OCCASION_ITEM* items = items_;
    items_ = nullptr;
    count_ = 0;
    return items;
}

// The order has to agree with Rows: the message comes first, then the cells for date, type and
// recurring.
std::vector<px::family::ImportedItems::Column> OccasionImportedItems::Columns() const {
    return {{50002, 160}, {50003, 100}, {50076, 170}, {50085, 115}};
}

std::vector<px::family::ImportedItems::Row> OccasionImportedItems::Rows() const {
    std::vector<Row> rows;
    for (int i = 0; i < count_; ++i) {
        const OCCASION_ITEM& it = items_[i];
        const std::string message = px::addin::itemText(it.text, it.textLength);
        const auto parts = px::splitOleDate(it.date);
        // The key puts month and day before the message, so comparing keys as text gives calendar
        // order without the year: 4 July with "Party" gives "0704Party". A date that cannot be
        // split keeps "0000", which comes before any real day, and shows an empty date cell.
        char key[8] = "0000";
        std::string date;
        if (parts) {
            std::snprintf(key, sizeof key, "%02d%02d", parts->month, parts->day);
            if (it.ignoreYear) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "%02d/%02d", parts->month, parts->day);
                date = buf;
            } else {
                date = FormatLocaleDate(parts->year, parts->month, parts->day);
            }
        }
        Row row{message, std::string(key) + message, i, {}};
        row.cells = {date, TypeText(it.type, languageOffset_), it.recurring ? "1" : "0"};
        rows.push_back(std::move(row));
    }
    return rows;
}

void OccasionImportedItems::Add(int index) {
    // An index outside the array or a missing store makes this a silent no-op.
    if (!store_ || index < 0 || index >= count_) return;
    store_->AddImportData(&items_[index], 1, 0);
}

void OccasionImportedItems::AddAll(const std::vector<int>& indexes) {
    if (!store_) return;
    // One call for the lot, so the store's work after an add runs once.
    std::vector<OCCASION_ITEM> batch = px::family::batchOf(items_, count_, indexes);
    store_->AddImportData(batch.data(), static_cast<int>(batch.size()), 0);
}

std::vector<px::family::ExportBuilder::Entry> OccasionExportBuilder::Entries() const {
    return {{v_.text(50008), store_}};
}

// The selection passed in is ignored: the store's whole list is exported, and without a store the
// list stays empty. The pointers are borrowed from the store, which has to stay alive during the
// call. The headings start at index 1, as IsOccasionExportHeader expects.
CsvRecords OccasionExportBuilder::Build(const std::vector<const void*>&) const {
    std::vector<const CFesto*> occasions;
    if (store_)
        for (const CFesto* f : store_->m_occasions) occasions.push_back(f);
    std::vector<std::string> heads;
    for (int k = 1; k < kDestinationCount; ++k) heads.push_back(v_.text(kDestinationIds[k]));
    return ExportOccasionRecords(occasions, heads, v_.text(kYes), v_.text(kNo));
}

}  // namespace festo
