// The Alarm module's form of the import/export family: the mapping destinations, CSV
// lines to alarm items, the imported-data rows, the export lines, and the three roads
// the main dialog runs (import, export, automatic-import source).
#pragma once

#include <Lorx.h>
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

// Destination indexes of the mapping page.
enum Destination { kIgnore = 0, kMessage, kTime, kRecurrence, kStatus, kDestinations };

px::family::Variant alarmVariant(CAlarmstore& store, int languageOffset, const std::string& iniPath);

// A time of day as the locale writes it ("7:05", "07:05", "7:05 PM", with the locale's
// separator or a colon, seconds allowed): hour and minute; nullopt when it is not one.
std::optional<std::pair<int, int>> parseTimeOfDay(const std::string& text);

// The leading decimal number of a text (blanks and a sign allowed before it); 0 without one.
int leadingNumber(const std::string& text);

// Alarm items from the data lines: ordinal 0, the message cut to limit + 1 characters
// (a heap copy the item owns), status and recurrence codes as the texts begin, hour and
// minute. Lines whose four texts are empty, or whose time is no time of day, are skipped.
std::vector<ALARM_ITEM> buildAlarmItems(const CsvRecords& data, const std::vector<int>& mapping, int limit);
void freeAlarmItems(std::vector<ALARM_ITEM>& items);

// The status an imported alarm is stored with: what its row shows (1 disarmed, anything
// else armed), never the unused-entry code.
int importedStatus(int code);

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
    std::vector<ALARM_ITEM> items;

private:
    px::family::Variant v_;
    int limit_;
};

class AlarmImportedItems : public px::family::ImportedItems {
public:
    AlarmImportedItems(CAlarmstore& store, ALARM_ITEM* items, int count, int languageOffset, int limit)
        : store_(store), items_(items), count_(count), offset_(languageOffset), limit_(limit) {}
    std::vector<Row> Rows() const override;
    void Add(int item) override;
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
                    int instance, int limit);
void runAlarmExport(QWidget* owner, CAlarmstore& store, int languageOffset, const std::string& iniPath);
// The automatic-import dialog: true when the source changed; importRequested when the
// user pressed Import.
bool runAlarmAutoImport(QWidget* owner, CAlarmstore& store, int languageOffset, const std::string& iniPath,
                        bool& importRequested);

}  // namespace px::alarm
