// The details of one schedule entry: its message and, as the set's type has it, the day,
// the date and the time. The caller fills the values before exec() and reads them after
// OK; the dialog changes no record.
#pragma once

#include <platform/oledate.h>

#include <QDialog>

#include <string>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

class CScheduleEntryDlg : public QDialog {
public:
    static constexpr int kHelpContext = 12;

    explicit CScheduleEntryDlg(QWidget* parent = nullptr);
    int exec() override;
    void accept() override;

    std::string m_strMessage;     // at most 100 characters
    int m_nDayOfWeek = -1;        // 0 Sunday .. 6 Saturday
    px::OleDateTime m_dtDate;     // the date part counts
    px::OleDateTime m_dtTime;     // the time part counts
    int m_nSetType = 3;           // 1 Date Only, 2 Day and Time, anything else Date and Time
    int m_nLanguageOffset = 0;
    std::string m_strTitle;

    // The time picker's pattern for the user's clock settings.
    static QString TimePattern(bool hours24, bool leadingZero);

    QLineEdit* MessageEdit() const { return message_; }
    QComboBox* DayBox() const { return day_; }
    QDateEdit* DateEdit() const { return date_; }
    QTimeEdit* TimeEdit() const { return time_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutForType(int type);

    QLabel* messageLabel_;
    QLineEdit* message_;
    QLabel* dayLabel_;
    QComboBox* day_;
    QLabel* dateLabel_;
    QDateEdit* date_;
    QLabel* timeLabel_;
    QTimeEdit* time_;
    QFrame* line_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
