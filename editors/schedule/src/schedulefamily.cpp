/*
 * Fits schedules into the shared import and export dialogs: it supplies their text ids and
 * settings and converts between CSV records and schedules. On import, AutoMap proposes a column
 * mapping, Accept turns down an empty one, and Build leaves finished items in the builder for the
 * caller to read. On export, Entries offers the store's sets and Build flattens the chosen one, so
 * the store's list must be filled before the sheet runs. The variants hold pointers into the
 * store, which has to outlive them.
 */
#include "schedule/schedulefamily.h"

#include "schedule/schedulestrings.h"

#include <Lingua.h>
#include <editorcommon/mapping.h>
#include <planstore/Planstore.h>
#include <storecommon/addin.h>
#include <platform/locale.h>

#include <QDate>
#include <QString>


namespace schedule {

std::string dateText(const px::OleDateTime& at) {
    const auto p = at.parts();
    if (!p) return {};
    return px::formatDate(p->year, p->month, p->day, px::currentLocale());
}

// The last eight ids, 50201 to 50208, are also the header texts that exportScheduleRecords writes,
// so an exported file's header can be matched by name.
std::vector<int> ScheduleImportBuilder::DestinationIds() const {
    std::vector<int> ids;
    for (int id = 50200; id <= 50208; ++id) ids.push_back(id);
    return ids;
}

bool ScheduleImportBuilder::Accept(const std::vector<int>& mapping, QWidget* owner) {
    for (int d : mapping)
        if (d > kIgnore) return true;
    px::family::message(v_, owner, 50009, 50001, px::MsgIcon::Warning);
    return false;
}

void ScheduleImportBuilder::Build(const CsvRecords& data, const std::vector<int>& mapping) {
    // The items hold their texts in separate buffers, so a second Build must free them before the
    // vector is overwritten.
    freeScheduleItems(items);
    // The current moment fills in what a type lacks: today's date for day and time, the present
    // time for date only.
    items = buildScheduleItems(data, mapping, px::OleDateTime::now(), &refused_);
}

std::vector<int> ScheduleImportBuilder::AutoMap(const CCsvRecord& header,
                                                const std::vector<std::string>& destinations) const {
    return mapScheduleHeader(header, destinations);
}

px::family::Variant scheduleImportVariant(CPlanstore& store, int languageOffset, const std::string& iniPath) {
    px::family::Variant v = scheduleVariant(store, languageOffset, iniPath);
    v.ids.wizardCaption = 50012;
    return v;
}

// Both settings are handed out by reference, since the variant stores their addresses and works on
// the store's own strings.
std::string& ImportFileSetting(CPlanstore& store) { return store.m_strSettingE; }
std::string& ExportFileSetting(CPlanstore& store) { return store.m_strSettingF; }

px::family::Variant scheduleVariant(CPlanstore& store, int languageOffset, const std::string& iniPath) {
    px::family::Variant v;
    v.strings = &ScheduleStrings();
    v.languageOffset = languageOffset;
    v.dataType = kScheduleDataType;
    v.iniPath = iniPath;
    v.store = &store;
    v.importFile = &ImportFileSetting(store);
    v.exportFile = &ExportFileSetting(store);
    v.dataSection = "ScheduleImportDataDlg";
    auto& id = v.ids;
    id.ok = 50089;
    id.cancel = 50090;
    id.help = 50092;
    id.chooserTitle = 50099;
    id.chooserPrompt = 50100;
    id.chooserDescription = 50101;
    id.csvSource = 50212;
    id.csvDescription = 50108;
    id.autoTitle = 50088;
    id.autoImport = 50091;
    id.autoExplanation = 50087;
    id.autoDefaultSource = 50136;
    id.autoCheck = 50137;
    id.noneSelected = 50138;
    id.importTitle = 50094;
    id.selectFile = 50058;
    id.openFilter = 50004;
    id.importCaption = 50006;
    id.noFileName = 50007;
    id.notFound = 50007;
    id.cannotRead = 50008;
    id.chooseDestination = 50062;
    id.destination = 50061;
    id.fieldName = 50060;
    id.webNote = 50209;
    // The wizard's caption follows the interface's language like its page titles.
    id.wizardCaption = 50093;
    id.exportTitle = 50093;
    id.exportLabel = 50095;
    id.exportGroup = 50096;
    id.exportDescription = 50213;
    id.exportCaption = 50115;
    id.defaultFile = 50172;
    id.saveAs = 50097;
    id.browse = 50098;
    id.overwrite = 50173;
    id.overwriteCaption = 50115;
    id.writeError = 50174;
    return v;
}

CsvRecords exportScheduleRecords(const CSchList* set, int o) {
    CsvRecords records;
    CCsvRecord header;
    // The header ids follow the order of the eight Add calls below; a new column needs a change in
    // both places.
    for (int id = 50201; id <= 50208; ++id) header.Add(px::csv::quote(ScheduleText(id, o)));
    records.push_back(std::move(header));
    // Without a set the file is just its header line.
    if (!set) return records;
    const CLingua lingua;
    bool firstOfFile = true;
    // A schedule without entries gives no line and leaves firstOfFile set, so the set's name moves
    // to the next schedule's first entry.
    for (const CSchGroup* schedule : set->m_schedules) {
        bool firstOfSchedule = true;
        for (const CSchItem* entry : schedule->m_entries) {
            CCsvRecord line;
            line.Add(firstOfFile ? px::csv::quote(set->m_strName) : std::string());
            line.Add(firstOfFile ? px::csv::quote(set->m_strMemberDescription) : std::string());
            line.Add(firstOfSchedule ? px::csv::quote(schedule->m_strName) : std::string());
            line.Add(px::csv::quote(entry->m_strMessage));
            line.Add(firstOfSchedule ? std::to_string(set->m_nType) : std::string());
            line.Add(set->m_nType != CSchList::DayAndTime ? dateText(entry->m_dtDateTime) : std::string());
            // With a date the day cell stays empty, and the import works the weekday out from the
            // date.
            line.Add(set->m_nType == CSchList::DayAndTime ? std::to_string(entry->m_nDayOfWeek) : std::string());
            line.Add(set->m_nType != CSchList::DateOnly ? lingua.FormatTime(entry->m_dtDateTime) : std::string());
            records.push_back(std::move(line));
            firstOfFile = firstOfSchedule = false;
        }
    }
    return records;
}

std::vector<px::family::ExportBuilder::Entry> ScheduleExportBuilder::Entries() const {
    std::vector<Entry> entries;
    // The set's address travels as an untyped pointer, which Build casts back to the same type.
    for (const CSchList* set : store_.m_scheduleSets) entries.push_back({set->m_strName, set});
    return entries;
}

CsvRecords ScheduleExportBuilder::Build(const std::vector<const void*>& chosen) const {
    // One set makes one file: only the first chosen entry counts, and an empty choice gives the
    // header alone.
    return exportScheduleRecords(chosen.empty() ? nullptr : static_cast<const CSchList*>(chosen.front()), offset_);
}

void runScheduleExport(QWidget* owner, CPlanstore& store, const CSchList* current, int o,
                       const std::string& iniPath) {
    const px::family::Variant v = scheduleVariant(store, o, iniPath);
    ScheduleExportBuilder builder(store, current, o);
    CExportSheet sheet(v, &builder, owner);
    sheet.DoModal();
}

}  // namespace schedule
