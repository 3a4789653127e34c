// The Schedule module's form of the import/export family: the export lines of one
// schedule set and the Export road of the schedule-sets dialog.
#pragma once

#include <editorcommon/csv.h>
#include <editorcommon/exportsheet.h>
#include <editorcommon/family.h>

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

// The store's list must hold the sets while the wizard runs.
void runScheduleExport(QWidget* owner, CPlanstore& store, const CSchList* current, int languageOffset,
                       const std::string& iniPath);

}  // namespace schedule
