// Edits the text of one note; the caller copies the text back on OK.
#pragma once

#include <QDialog>
#include <QString>

#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class CNoteDetailsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CNoteDetailsDlg(QWidget* parent = nullptr);

    // QDialog::Accepted (IDOK) or Rejected.
    int DoModal();
    // Runs once before the dialog shows (DoModal and show() both come here).
    void OnInitDialog();

    int m_nLanguageOffset = 0;
    int m_nTextLimit = 256;  // characters
    std::string m_strTitle;  // Windows-1252
    std::string m_strText;   // Windows-1252; read back after OK

    QPlainTextEdit* Edit() const { return edit_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    void accept() override;  // OK: the text is read from the edit

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void enforceLimit();

    QLabel* label_;
    QPlainTextEdit* edit_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool initialised_ = false;
    QString shown_;  // the text as it stood within the limit before the last change
};
