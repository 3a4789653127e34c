// The occasion details dialog: message, day and month (a picker showing the year 2000,
// so 29 February can be chosen), an optional year, the type and the recurring flag.
#pragma once

#include <festo/occasioncsv.h>

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class CFestoDetailsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18;
    enum : int {
        IDC_MESSAGE = 1001, IDC_DATE = 1002, IDC_TYPE = 1004, IDC_RECURRING = 1008,
        IDC_MESSAGE_LABEL = 1024, IDC_DATE_LABEL = 1025, IDC_TYPE_LABEL = 1026,
        IDC_YEAR_LABEL = 1027, IDC_YEAR = 1028,
    };

    explicit CFestoDetailsDlg(QWidget* parent = nullptr);

    // 1 for OK, 2 for Cancel.
    int DoModal();

    // Set by the caller before DoModal; read back after OK.
    std::string m_strTitle;
    std::string m_strMessage;
    int m_nType = 0;
    int m_nRecurring = 0;
    std::string m_strYear;
    int m_nIgnoreYear = 0;
    int m_nLimit = 31;
    int m_nYear = 2000, m_nMonth = 1, m_nDay = 1;  // the date; its time is 0:00
    int m_nLanguageOffset = 0;
    festo::ShortDate m_shortDate;

    void OnOK();
    // The year check; true when it showed its message and corrected the year.
    bool CheckYear();
    void OnTypeChanged();

    QLineEdit* MessageEdit() const { return message_; }
    QDateEdit* Picker() const { return picker_; }
    QLineEdit* YearEdit() const { return year_; }
    QComboBox* TypeBox() const { return type_; }
    QCheckBox* RecurringBox() const { return recurring_; }
    QLabel* DateLabel() const { return dateLabel_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void init();
    void readControls();
    void writeControls();
    QString qtext(int id) const;

    bool initialised_ = false;
    bool inOk_ = false;
    QLabel* messageLabel_;
    QLineEdit* message_;
    QLabel* dateLabel_;
    QDateEdit* picker_;
    QLabel* yearLabel_;
    QLineEdit* year_;
    QLabel* typeLabel_;
    QComboBox* type_;
    QCheckBox* recurring_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
