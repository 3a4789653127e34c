// One appointment's message, date, time, recurrence, alert and armed flag. The caller
// fills the values, runs the dialog and reads them back after OK; the dialog never
// touches a record.
#pragma once

#include <platform/oledate.h>

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace datebook {

class CAppointmentDetailsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 16;
    enum ControlId {
        IDC_MESSAGE = 1001, IDC_DATE = 1002, IDC_TIME = 1003, IDC_RECURRENCE = 1004,
        IDC_ALERT = 1005, IDC_ARMED = 1006, IDOK_ = 1, IDCANCEL_ = 2,
    };

    CAppointmentDetailsDlg();
    int DoModal();
    // The time picker's display pattern for the user's clock settings.
    static QString TimePattern(bool hours24, bool leadingZero);

    QString m_strCaption;
    int m_nLanguageOffset = 0;
    int m_nLimit = 31;
    std::string m_strMessage;  // Windows-1252
    px::OleDateTime m_date = px::OleDateTime::now();
    px::OleDateTime m_time{0.5, px::DateStatus::Valid};
    int m_nRecurrence = -1;    // index 0..6; -1 none
    int m_nAlert = -1;         // 0..15; -1 none
    int m_nArmed = 0;

    QLineEdit* MessageEdit() const { return message_; }
    QDateEdit* DateEdit() const { return date_; }
    QTimeEdit* TimeEdit() const { return time_; }
    QComboBox* RecurrenceBox() const { return recurrence_; }
    QComboBox* AlertBox() const { return alert_; }
    QCheckBox* ArmedBox() const { return armed_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void init();
    void OnOK();

    bool initialised_ = false;
    QLabel *messageLabel_, *dateLabel_, *timeLabel_, *recurrenceLabel_, *alertLabel_;
    QLineEdit* message_;
    QDateEdit* date_;
    QTimeEdit* time_;
    QComboBox* recurrence_;
    QComboBox* alert_;
    QCheckBox* armed_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace datebook
