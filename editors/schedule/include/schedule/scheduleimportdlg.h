// The schedule form of the imported-data dialog: one row per schedule of the imported
// items (scheduleimport.h groups them), the set name and type above the list, "Show
// Entries" for one row, and the warning line for a schedule longer than the watch
// keeps. The entries of a row show in CScheduleEntriesDlg.
#pragma once

#include <editorcommon/family.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/recordlist.h>
#include <planstore/ScheduleImportItem.h>
#include <schedule/scheduleimport.h>

#include <QDialog>
#include <QPoint>
#include <QSize>

#include <string>
#include <vector>

class QTreeView;
class CPlanstore;
class QPushButton;

namespace schedule {

// The imported-data dialog's variant: the family's texts of this module, no "<None>"
// text for an empty schedule name.
px::family::Variant scheduleDataVariant(CPlanstore& store, int languageOffset, const std::string& iniPath);

// The type's name as the lists show it; empty for a value that is no type.
std::string typeText(int type, int languageOffset);
// The day's name: 1 Monday .. 6 Saturday, any other value Sunday.
std::string dayText(int dayOfWeek, int languageOffset);

// The items stay the caller's; grouping rewrites their set and schedule names.
class ScheduleImportedItems : public px::family::ImportedItems {
public:
    ScheduleImportedItems(CPlanstore& store, _SCHEDULE_IMPORT_ITEM* items, int count, int languageOffset);
    std::vector<Column> Columns() const override;
    std::vector<Row> Rows() const override;
    // Adds every item of the row, in its order, to the store one by one (not saved).
    void Add(int row) override;
    // The rows are schedules: no name is too long for the watch, every row is drawn in
    // the normal colours (the warning line tells of schedules with too many entries).
    int Limit() const override { return 0; }
    int LimitColumn() const override { return -1; }
    std::vector<Fact> Facts() const override;
    int DetailsButton() const override { return 50084; }
    void ShowDetails(int row, QWidget* owner) override;
    bool NoteShown() const override { return grouping_.overLimit; }

    const ScheduleGrouping& Grouping() const { return grouping_; }
    int m_nAdded = 0;          // 1 once an item was added
    int m_nTaken = 0;          // 1 once the first item was added
    std::string m_strTakenSet;  // the set name of that item

private:
    CPlanstore& store_;
    _SCHEDULE_IMPORT_ITEM* items_;
    int offset_;
    ScheduleGrouping grouping_;
};

}  // namespace schedule

// The entries of one imported schedule, in the order its type sorts them; the row keeps
// that order, so adding it afterwards files them so.
class CScheduleEntriesDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplate = 2013;
    explicit CScheduleEntriesDlg(QWidget* parent = nullptr);
    int exec() override;
    void OnInitDialog();

    int m_nLanguageOffset = 0;
    const _SCHEDULE_IMPORT_ITEM* m_pItems = nullptr;
    std::vector<int>* m_pRow = nullptr;

    QTreeView* List() const { return list_; }
    QPushButton* OkButton() const { return ok_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVariant rowCell(const _SCHEDULE_IMPORT_ITEM& item, int column, int role) const;

    QTreeView* list_;
    px::module::RecordListModel<const _SCHEDULE_IMPORT_ITEM>* model_;
    bool hasDate_ = true;  // the columns the schedule's type shows after the day
    bool hasTime_ = true;
    QPushButton* ok_;
    QSize templateSize_;
    QSize listSize_;
    QPoint okPlace_;
};
