// The read-back module's small dialogs and the bar of its progress window: where the
// workouts go, the entries of one imported schedule, the laps of one workout.
#pragma once

#include <backread/Gather.h>

#include <editorcommon/colorlistview.h>
#include <editorcommon/recordlist.h>
#include <planstore/ScheduleImportItem.h>
#include <uikit/percentbar.h>

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace backread {

// The progress window's bar: a sunken frame round the kit's bar, the number or a text
// of the caller's in it, and the tooltip "Progress".
class CProgressBar : public CPercentBar {
    Q_OBJECT
public:
    explicit CProgressBar(int languageOffset, QWidget* parent = nullptr);
    // An empty text shows the percentage itself.
    void SetPos(int percent, const QString& text = QString());

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Asks where the workouts go: the training-log product or CSV files.
class CChronoDestDlg : public QDialog {
    Q_OBJECT
public:
    explicit CChronoDestDlg(int languageOffset, QWidget* parent = nullptr);
    // 1 the training-log product, 0 CSV; read after OK.
    int Choice() const;

    QRadioButton* TrainingLog() const { return trainingLog_; }
    QRadioButton* Csv() const { return csv_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    QLabel* prompt_;
    QRadioButton* trainingLog_;
    QRadioButton* csv_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// An OLE date's day in the user's short date form, and its time of day as the user reads
// it; "" for a value that is no date (the watch's "no date" among them).
QString dateText(double date);
QString timeText(double date);

// The weekday of an imported schedule entry (1 Monday .. 6 Saturday, else Sunday) and
// its date and time columns by the set's type, as the lists show them.
QString weekdayText(int dayOfWeek, int languageOffset);
std::vector<QString> scheduleDateColumns(const _SCHEDULE_IMPORT_ITEM& entry);
// The column heads (string ids and widths) of a schedule's entries by the set's type.
std::vector<std::pair<int, int>> scheduleColumns(int setType);

// The entries of one schedule, in the order the add-in gave them.
class CScheduleEntriesDlg : public QDialog {
    Q_OBJECT
public:
    CScheduleEntriesDlg(int languageOffset, const std::vector<_SCHEDULE_IMPORT_ITEM>& entries,
                        QWidget* parent = nullptr);
    ~CScheduleEntriesDlg() override;
    CColorListView* List() const { return list_; }
    QPushButton* OkButton() const { return ok_; }

private:
    std::vector<_SCHEDULE_IMPORT_ITEM> entries_;  // the rows' (their texts stay the add-in's)
    px::module::RecordListModel<_SCHEDULE_IMPORT_ITEM>* model_;
    CColorListView* list_;
    QPushButton* ok_;
};

// The laps of one workout: lap number, lap time and split time.
class CWorkoutSplitsDlg : public QDialog {
    Q_OBJECT
public:
    CWorkoutSplitsDlg(int languageOffset, const Workout& workout, QWidget* parent = nullptr);
    ~CWorkoutSplitsDlg() override;
    QTreeView* List() const { return list_; }
    QPushButton* OkButton() const { return ok_; }

private:
    std::vector<std::vector<std::string>> laps_;  // the rows', from lapRows
    px::module::RecordListModel<std::vector<std::string>>* model_;
    QTreeView* list_;
    QPushButton* ok_;
};

// The lap rows of a workout: lap number, lap time, split time (the first lap measured
// from nought).
std::vector<std::vector<std::string>> lapRows(const Workout& workout);

}  // namespace backread
