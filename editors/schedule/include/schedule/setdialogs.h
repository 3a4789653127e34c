// The small dialogs over one schedule set: its details (name, type, watch label), the
// rename of its description and label, and a schedule's name. The caller fills the
// values before exec() and reads them after OK; the dialogs change no record.
#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CScheduleSetDlg : public QDialog {
public:
    explicit CScheduleSetDlg(QWidget* parent = nullptr);
    int exec() override;
    void accept() override;

    std::string m_strName;               // at most 100 characters
    std::string m_strMemberDescription;  // at most 9, in upper case
    int m_nType = -1;                    // the set type minus 1; -1 gives type 0
    int m_nLanguageOffset = 0;

    QLineEdit* NameEdit() const { return name_; }
    QLineEdit* LabelEdit() const { return label_; }
    QComboBox* TypeBox() const { return type_; }

private:
    QLabel* typeLabel_;
    QComboBox* type_;
    QLabel* nameLabel_;
    QLineEdit* name_;
    QLabel* labelLabel_;
    QLineEdit* label_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

class CSetLabelDlg : public QDialog {
public:
    explicit CSetLabelDlg(QWidget* parent = nullptr);
    int exec() override;
    void accept() override;

    std::string m_strDescription;  // at most 100 characters
    std::string m_strLabel;        // at most 10, in upper case
    int m_nLanguageOffset = 0;

    QLineEdit* DescriptionEdit() const { return description_; }
    QLineEdit* LabelEdit() const { return label_; }

private:
    QLabel* labelLabel_;
    QLineEdit* label_;
    QLabel* descriptionLabel_;
    QLineEdit* description_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

class CScheduleNameDlg : public QDialog {
public:
    explicit CScheduleNameDlg(QWidget* parent = nullptr);
    int exec() override;
    void accept() override;

    std::string m_strName;  // at most 100 characters
    int m_nLanguageOffset = 0;

    QLineEdit* NameEdit() const { return name_; }

private:
    QLineEdit* name_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
