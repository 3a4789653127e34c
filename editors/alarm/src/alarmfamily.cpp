/*
 * Adapts the alarm store to the shared import and export dialogs. Each of the three run functions
 * first builds a Variant, which carries text ids and pointers into the store, and hands it to the
 * dialogs. An import has two roads, a CSV wizard and an add-in, and both end in showImported,
 * where the user picks the rows that go into the store. The rows are read from an ALARM_ITEM array
 * that must stay alive until that dialog is closed. An export has one entry, the whole store.
 */
#include "alarm/alarmfamily.h"

#include "alarm/alarmdlg.h"
#include "alarm/alarmstrings.h"

#include <Lingua.h>
#include <alarmstore/Alarmstore.h>
#include <editorcommon/addinimport.h>
#include <editorcommon/autoimportdlg.h>
#include <editorcommon/importtypedlg.h>
#include <editorcommon/mapping.h>
#include <platform/codec.h>
#include <platform/locale.h>
#include <Lorx.h>
#include <storecommon/addin.h>

#include <QString>


namespace px::alarm {

namespace { namespace PX_UNIT_ID {

// The last four ids also head the exported columns in exportAlarmRecords, so an export carries the
// field names that the import offers as destinations.
constexpr int kDestinationIds[kDestinations] = {50046, 50047, 50048, 50049, 50050};
constexpr int kNoDestination = 50057;

}}  // namespace

// The variant keeps bare pointers to the store and to its two file name strings, so the store must
// outlive it and everything built on it.
px::family::Variant alarmVariant(CAlarmstore& store, int languageOffset, const std::string& iniPath) {
    px::family::Variant v;
    v.strings = &strings();
    v.languageOffset = languageOffset;
    v.dataType = kAlarmDataType;
    v.iniPath = iniPath;
    v.store = &store;
    v.importFile = &store.m_strImportFile;
    v.exportFile = &store.m_strExportFile;
    v.dataSection = "AlarmImportDataDlg";
    // The downloaded file is kept: the remembered import file names it.
    v.deleteDownloadAfterRead = false;
    auto& id = v.ids;
    id.ok = IDS_OK;
    id.cancel = IDS_CANCEL;
    id.help = IDS_HELP;
    // The chooser's help is the import page (context 3, the family's), which explains the
    // choice it offers.
    id.chooserTitle = 50158;
    id.chooserPrompt = 50159;
    id.chooserDescription = 50160;
    id.csvSource = 50182;
    id.csvDescription = 50106;
    id.wizardCaption = 50060;
    id.importTitle = 50066;
    id.selectFile = 50068;
    id.browse = 50157;
    id.openFilter = 50040;
    id.importCaption = 50105;
    id.noFileName = 50059;
    id.notFound = 50055;
    id.cannotRead = 50056;
    id.chooseDestination = 50072;
    id.destination = 50071;
    id.fieldName = 50070;
    id.dataTitle = 50128;
    id.dataTab = 50129;
    id.addToMode = 50161;
    id.close = 50162;
    id.redNote = 50179;
    id.instruction = 50065;
    id.nameHeading = IDS_HEAD_MESSAGE;
    id.none = 0;  // an empty message shows empty
    id.autoTitle = 50135;
    id.autoImport = IDS_IMPORT_BUTTON;
    id.autoExplanation = 50134;
    id.autoDefaultSource = 50130;
    id.autoCheck = 50131;
    id.noneSelected = 50132;
    id.exportTitle = 50153;
    id.exportLabel = 50154;
    id.exportGroup = 50155;
    id.exportDescription = 50183;
    id.noSelection = 50051;
    id.exportCaption = IDS_CAPTION;
    id.defaultFile = 50052;
    id.saveAs = 50156;
    id.overwrite = 50053;
    id.overwriteCaption = IDS_CAPTION;
    id.writeError = 50054;
    return v;
}

// Puts the header record first and then one record for each alarm in list order: message, time,
// recurrence, status. Recurrence and status go out as their stored numbers, not as words, so an
// armed alarm is written as 3.
CsvRecords exportAlarmRecords(const CAlarmstore& store, int o) {
    CsvRecords records;
    CCsvRecord header;
    for (int id : {50047, 50048, 50049, 50050}) header.Add(px::csv::quote(text(id, o)));
    records.push_back(std::move(header));
    const CLingua lingua;
    for (const CAlarm* a : store.m_alarmList) {
        CCsvRecord line;
        line.Add(px::csv::quote(a->m_strMessage));
        line.Add(px::csv::quote(lingua.FormatTime(a->m_time)));
        line.Add(px::csv::quote(std::to_string(a->m_nRecurrence)));
        line.Add(px::csv::quote(std::to_string(a->m_nStatus)));
        records.push_back(std::move(line));
    }
    return records;
}

// ---- import builder

std::vector<int> AlarmImportBuilder::DestinationIds() const {
    return {std::begin(PX_UNIT_ID::kDestinationIds), std::end(PX_UNIT_ID::kDestinationIds)};
}

// One column with a real destination is enough. If all of them are ignored, or the mapping is
// empty, the user gets a warning and the answer is false.
bool AlarmImportBuilder::Accept(const std::vector<int>& mapping, QWidget* owner) {
    for (int d : mapping)
        if (d > kIgnore) return true;
    px::family::message(v_, owner, PX_UNIT_ID::kNoDestination, IDS_CAPTION, px::MsgIcon::Warning);
    return false;
}

void AlarmImportBuilder::Build(const CsvRecords& data, const std::vector<int>& mapping) {
    // A second Build replaces the items of the first, so those are freed before the vector is
    // overwritten and the pointers to their texts are lost.
    freeAlarmItems(items);
    items = buildAlarmItems(data, mapping, limit_, &refused_);
}

// ---- imported rows

std::vector<px::family::ImportedItems::Column> AlarmImportedItems::Columns() const {
    // Heading id and width of each column. The order must match the texts that Rows puts into a
    // row: status, message, time, recurrence.
    return {{IDS_HEAD_STATUS, 95}, {IDS_HEAD_MESSAGE, 80}, {IDS_HEAD_TIME, 70}, {IDS_HEAD_RECURRENCE, 90}};
}

// Rows sets picture 1 for a disarmed alarm and 0 for any other, which gives 152 and 151 here.
QPixmap AlarmImportedItems::Picture(int n) const { return alarmPicture(n == 1 ? 152 : 151); }

std::vector<px::family::ImportedItems::Row> AlarmImportedItems::Rows() const {
    std::vector<Row> rows;
    const CLingua lingua;
    // A null item array gives no rows, whatever the count says.
    for (int i = 0; items_ && i < count_; ++i) {
        const ALARM_ITEM& item = items_[i];
        const std::string message = px::addin::itemText(item.message, item.messageLength);
        const bool disarmed = item.code1 == CAlarm::kDisarmed;
        // An item carries only hour and minute. The date is a filler that completes the date-time
        // value: hour 18 and minute 30 become 18:30 on 1 January 2000.
        const std::string time =
            lingua.FormatTime(px::OleDateTime::fromParts(2000, 1, 1, item.hour, item.minute, 0));
        // The index i is the position in items_, the numbering that Add expects.
        Row row{text(disarmed ? IDS_DISARMED : IDS_ARMED, offset_), message, i,
                {message, time, recurrenceText(item.code2, offset_)}};
        row.picture = disarmed ? 1 : 0;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Changes the status on a copy, so the item in the array keeps its imported code and adding it
// again starts from the same value. The copy shares the message pointer with the array, which
// still owns the text. An index out of range is ignored.
void AlarmImportedItems::Add(int index) {
    if (!items_ || index < 0 || index >= count_) return;
    ALARM_ITEM item = items_[index];
    item.code1 = importedStatus(item.code1);
    store_.AddImportData(&item, 1, 0);
}

void AlarmImportedItems::AddAll(const std::vector<int>& indexes) {
    // One call for the lot, so the store's work after an add runs once.
    std::vector<ALARM_ITEM> batch = px::family::batchOf(items_, count_, indexes);
    // The batch holds copies, so this mapping leaves items_ as imported, just as in Add.
    for (ALARM_ITEM& item : batch) item.code1 = importedStatus(item.code1);
    store_.AddImportData(batch.data(), static_cast<int>(batch.size()), 0);
}

// ---- export builder

std::vector<px::family::ExportBuilder::Entry> AlarmExportBuilder::Entries() const {
    return {{text(50051, offset_), &store_}};
}

// The selection is not looked at, since Entries offers nothing but the whole store.
CsvRecords AlarmExportBuilder::Build(const std::vector<const void*>&) const {
    return exportAlarmRecords(store_, offset_);
}

// ---- roads

namespace { namespace PX_UNIT_ID {

// Shows the items and tells whether any were added. It borrows the array; freeing it stays with
// the caller.
bool showImported(QWidget* owner, const px::family::Variant& v, CAlarmstore& store, ALARM_ITEM* items, int count,
                  int offset, int limit) {
    AlarmImportedItems rows(store, items, count, offset, limit);
    CImportDataDlg dlg(v, &rows, owner);
    dlg.exec();
    return dlg.m_nAdded != 0;
}

}}  // namespace

// Returns true when alarms were added or the add-in road changed the source, and false when the
// user gives up before that.
bool runAlarmImport(QWidget* owner, CAlarmstore& store, int o, const std::string& iniPath, int limit) {
    const px::family::Variant v = alarmVariant(store, o, iniPath);
    CImportTypeDlg chooser(v, owner);
    const int r = chooser.DoModal();
    if (r < 0) return false;
    // Zero is the CSV source. A positive number goes on to importFromAddIn as the chosen add-in.
    if (r == 0) {
        AlarmImportBuilder builder(v, limit);
        CImportSheet sheet(v, &builder, owner);
        if (sheet.DoModal() != CImportSheet::ID_WIZFINISH) return false;
        // The rows point into builder.items, so the builder has to live until this dialog has
        // closed.
        return PX_UNIT_ID::showImported(owner, v, store, builder.items.data(), static_cast<int>(builder.items.size()), o,
                            limit);
    }
    ALARM_ITEM* items = nullptr;
    int count = 0;
    px::family::AddInImport road;
    {
        // The block ends the wait object before the rows are shown, so it covers the add-in's run
        // and not the user's choosing.
        px::family::WaitCursor wait;
        road = px::family::importFromAddIn(&store, r, kAlarmDataType, owner, &items, &count);
    }
    if (!road.result) return false;
    const bool added = PX_UNIT_ID::showImported(owner, v, store, items, count, o, limit);
    // Comes after the dialog, which reads its rows from these items.
    px::addin::freeImportItems(items, count);
    return added || road.sourceChanged;
}

// Takes the store as non-const because the variant needs a pointer to its export file name.
void runAlarmExport(QWidget* owner, CAlarmstore& store, int o, const std::string& iniPath) {
    const px::family::Variant v = alarmVariant(store, o, iniPath);
    AlarmExportBuilder builder(store, o);
    CExportSheet sheet(v, &builder, owner);
    sheet.DoModal();
}

// Gives back two answers: the return value tells whether a setting changed, and importRequested
// whether the user pressed Import. The import is not started here; that is left to the caller.
bool runAlarmAutoImport(QWidget* owner, CAlarmstore& store, int o, const std::string& iniPath,
                        bool& importRequested) {
    const px::family::Variant v = alarmVariant(store, o, iniPath);
    CAutoImportDlg dlg(v, owner);
    dlg.DoModal();
    importRequested = dlg.m_nImportRequested != 0;
    return dlg.m_nChanged != 0;
}

}  // namespace px::alarm
