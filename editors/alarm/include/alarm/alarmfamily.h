// The Alarm module's form of the import/export family: the mapping destinations, CSV
// lines to alarm items, the imported-data rows, the export lines, and the three roads
// the main dialog runs (import, export, automatic-import source).
#pragma once

#include <Lorx.h>
#include <alarm/alarmcsv.h>
#include <editorcommon/csv.h>
#include <editorcommon/exportsheet.h>
#include <editorcommon/family.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importsheet.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class CAlarmstore;
class QWidget;

namespace px::alarm {

inline constexpr int kAlarmDataType = 5;

px::family::Variant alarmVariant(CAlarmstore& store, int languageOffset, const std::string& iniPath);

// The export lines: the header in the interface's language, then one line per alarm in
// the store's order, every field quoted.
CsvRecords exportAlarmRecords(const CAlarmstore& store, int languageOffset);

class AlarmImportBuilder : public px::family::ImportBuilder {
public:
    AlarmImportBuilder(const px::family::Variant& variant, int limit) : v_(variant), limit_(limit) {}
    ~AlarmImportBuilder() override { freeAlarmItems(items); }
    std::vector<int> DestinationIds() const override;
    bool Accept(const std::vector<int>& mapping, QWidget* owner) override;
    void Build(const CsvRecords& data, const std::vector<int>& mapping) override;
    px::csv::Refusal Refused() const override { return refused_; }
    std::vector<ALARM_ITEM> items;

private:
    px::family::Variant v_;
    int limit_;
    px::csv::Refusal refused_;
};

class AlarmImportedItems : public px::family::ImportedItems {
public:
    AlarmImportedItems(CAlarmstore& store, ALARM_ITEM* items, int count, int languageOffset, int limit)
        : store_(store), items_(items), count_(count), offset_(languageOffset), limit_(limit) {}
    std::vector<Row> Rows() const override;
    void Add(int item) override;
    void AddAll(const std::vector<int>& items) override;
    int Limit() const override { return limit_; }
    std::vector<Column> Columns() const override;
    int LimitColumn() const override { return 1; }
    QPixmap Picture(int n) const override;

private:
    CAlarmstore& store_;
    ALARM_ITEM* items_;
    int count_;
    int offset_;
    int limit_;
};

class AlarmExportBuilder : public px::family::ExportBuilder {
public:
    AlarmExportBuilder(const CAlarmstore& store, int languageOffset) : store_(store), offset_(languageOffset) {}
    std::vector<Entry> Entries() const override;
    CsvRecords Build(const std::vector<const void*>& chosen) const override;

private:
    const CAlarmstore& store_;
    int offset_;
};

// The Import command after the list order went into the store: true when alarms were
// added or the automatic-import source changed.
bool runAlarmImport(QWidget* owner, CAlarmstore& store, int languageOffset, const std::string& iniPath,
                    int limit);
void runAlarmExport(QWidget* owner, CAlarmstore& store, int languageOffset, const std::string& iniPath);
// The automatic-import dialog: true when the source changed; importRequested when the
// user pressed Import.
bool runAlarmAutoImport(QWidget* owner, CAlarmstore& store, int languageOffset, const std::string& iniPath,
                        bool& importRequested);

}  // namespace px::alarm
