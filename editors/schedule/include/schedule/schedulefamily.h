// The Schedule module's form of the import/export family: the export lines of one
// schedule set and the Export road of the schedule-sets dialog.
#pragma once

#include <editorcommon/csv.h>
#include <editorcommon/exportsheet.h>
#include <editorcommon/family.h>
#include <editorcommon/importsheet.h>
#include <planstore/ScheduleImportItem.h>
#include <schedule/scheduleimport.h>
#include <platform/oledate.h>

#include <string>
#include <vector>

class CPlanstore;
class CSchList;
class QWidget;

namespace px {
class StringTable;
}

namespace schedule {

inline constexpr int kScheduleDataType = 11;

// The store's remembered import and export file names among the settings it keeps for
// this editor (as the occasion store keeps its own).
std::string& ImportFileSetting(CPlanstore& store);
std::string& ExportFileSetting(CPlanstore& store);

px::family::Variant scheduleVariant(CPlanstore& store, int languageOffset, const std::string& iniPath);

// The header in the interface's language, then one line per entry of the set: the set's
// columns on the file's first entry line, the schedule's on each schedule's first.
CsvRecords exportScheduleRecords(const CSchList* set, int languageOffset);
// A date as the user's locale writes it short; empty for a date that is not valid.
std::string dateText(const px::OleDateTime& at);

class ScheduleExportBuilder : public px::family::ExportBuilder {
public:
    ScheduleExportBuilder(const CPlanstore& store, const CSchList* current, int languageOffset)
        : store_(store), current_(current), offset_(languageOffset) {}
    std::vector<Entry> Entries() const override;
    CsvRecords Build(const std::vector<const void*>& chosen) const override;
    bool SingleChoice() const override { return true; }
    const void* Current() const override { return current_; }

private:
    const CPlanstore& store_;
    const CSchList* current_;
    int offset_;
};

class ScheduleImportBuilder : public px::family::ImportBuilder {
public:
    explicit ScheduleImportBuilder(const px::family::Variant& variant) : v_(variant) {}
    ~ScheduleImportBuilder() override { freeScheduleItems(items); }
    std::vector<int> DestinationIds() const override;
    bool Accept(const std::vector<int>& mapping, QWidget* owner) override;
    void Build(const CsvRecords& data, const std::vector<int>& mapping) override;
    px::csv::Refusal Refused() const override { return refused_; }
    // A header field takes a destination only when it names it exactly, case and all.
    std::vector<int> AutoMap(const CCsvRecord& header, const std::vector<std::string>& destinations) const override;
    std::vector<_SCHEDULE_IMPORT_ITEM> items;

private:
    px::family::Variant v_;
    px::csv::Refusal refused_;
};

// The variant of the import wizard (its own caption).
px::family::Variant scheduleImportVariant(CPlanstore& store, int languageOffset, const std::string& iniPath);

// The store's list must hold the sets while the wizard runs.
void runScheduleExport(QWidget* owner, CPlanstore& store, const CSchList* current, int languageOffset,
                       const std::string& iniPath);

}  // namespace schedule
