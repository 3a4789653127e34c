// The two small dialogs of the Send Data road: the modes that have no data to send,
// and the modes that over-commit a watch resource.
#pragma once

#include <QDialog>

#include <string>

class CMain;
class QLabel;
class QPushButton;
class QTreeWidget;

// "The following modes have no data selected...": Yes (OK) takes them out of the
// watch, No (or closing) leaves everything as it was.
class CNoDataDlg : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 285, IDC_HEAD = 1109, IDC_QUESTION = 1121, IDC_LIST = 1089 };

    explicit CNoDataDlg(QWidget* parent = nullptr);

    // The caller sets these before DoModal.
    const CMain* m_pModes = nullptr;  // copies, in list order
    int m_nModeCount = 0;
    int m_nLanguageOffset = 0;

    // QDialog::Accepted for Yes, Rejected otherwise.
    int DoModal();
    // Fills the dialog from the members (DoModal calls it).
    void OnInitDialog();

    QPushButton* m_yes;
    QPushButton* m_no;
    QLabel* m_head;
    QLabel* m_question;
    QTreeWidget* m_list;
};

// "The following modes, selected to be in the watch, exceed the maximum of ...".
class COverCapacityDlg : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 284, IDC_HEAD = 1109, IDC_ADVICE = 1127, IDC_LIST = 1089 };

    explicit COverCapacityDlg(QWidget* parent = nullptr);

    std::string m_strHeading;
    int m_nLanguageOffset = 0;
    int m_nKind = 0;          // resource kind 0 to 7
    std::string m_strName;    // the resource's name
    int m_nBudget = 0;
    const CMain* m_pModes = nullptr;
    int m_nModeCount = 0;

    int DoModal();
    // Fills the dialog; false when a Bandlet's parameter file could not be read again
    // (the message has been shown and the dialog is to close with OK).
    bool OnInitDialog();

    QPushButton* m_ok;
    QLabel* m_advice;
    QTreeWidget* m_list;
    QLabel* m_head;
};
