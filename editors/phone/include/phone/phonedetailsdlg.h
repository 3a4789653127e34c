// The phone-number details dialog: one phone line split into the number and its
// extension (a pager's PIN), edited apart and joined again on OK.
#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CPhoneDetailsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplate = 101;
    // F1 opens the dialog's own page, contactdetails.html.
    static constexpr int kHelpContext = 27;

    // number: the caller's text (Windows-1252), replaced on OK.
    CPhoneDetailsDlg(std::string* number, bool pager, QWidget* parent = nullptr);

    int m_nLanguageOffset = 0;

    // 1 (OK) with the joined line in the caller's text, 2 (Cancel) leaving it alone.
    int DoModal();
    // Splits the caller's text into the fields and sets the texts (the first show does it).
    void OnInitDialog();
    void OnOK();

    QLineEdit* NumberEdit() const { return number_; }
    QLineEdit* ExtensionEdit() const { return extension_; }
    QLabel* ExtensionLabel() const { return extensionLabel_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    const std::string& SeparatorWord() const { return separator_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string text(int id) const;

    std::string* numberText_;
    bool pager_;
    bool initialised_ = false;
    std::string separator_;
    QLabel* numberLabel_;
    QLineEdit* number_;
    QLabel* extensionLabel_;
    QLineEdit* extension_;
    QLabel* providerLabel_;
    QComboBox* provider_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
