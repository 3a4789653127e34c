// The details of one alarm: message, armed, time of day and recurrence. The caller fills
// the members, runs the dialog and takes them back after OK; the dialog touches no record.
#pragma once

#include <platform/oledate.h>

#include <QDialog>
#include <QString>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace px::alarm {

enum DetailsControl {
    IDC_ARMED = 1035,
    IDC_STATUS_LABEL = 1044,
    IDC_RECURRENCE_LABEL = 1026,
    IDC_RECURRENCE = 1029,
    IDC_TIME = 1027,
    IDC_TIME_LABEL = 1025,
    IDC_MESSAGE_LABEL = 1018,
    IDC_MESSAGE = 1016,
};
inline constexpr int kDetailsHelpContext = 14;
inline constexpr int kRecurrenceChoices = 10;

// The picker's display format for the user's clock: 24 hours or 12, with or without a
// leading zero.
QString timePickerFormat(bool hours24, bool leadingZero);

class CAlarmDetailsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAlarmDetailsDlg(QWidget* parent = nullptr);

    int DoModal();  // 1 OK, 2 Cancel
    void OnOK();

    std::string m_strMessage;      // Windows-1252
    px::OleDateTime m_time;        // hour and minute edited
    int m_nRecurrence = -1;        // code minus 1; -1 none
    int m_nArmed = 0;
    std::string m_strCaption;
    int m_nLanguageOffset = 0;
    int m_nMaxMessage = 100;

    QLineEdit* MessageEdit() const { return message_; }
    QCheckBox* ArmedCheck() const { return armed_; }
    QTimeEdit* TimeEdit() const { return time_; }
    QComboBox* RecurrenceList() const { return recurrence_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void init();

    bool initialised_ = false;
    QCheckBox* armed_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QLabel* statusLabel_;
    QLabel* recurrenceLabel_;
    QComboBox* recurrence_;
    QTimeEdit* time_;
    QLabel* timeLabel_;
    QLabel* messageLabel_;
    QLineEdit* message_;
};

}  // namespace px::alarm
