// The automatic-import dialog: switches the mode's automatic import from its current
// source on or off, or goes on to the import (Import...).
#pragma once

#include <editorcommon/family.h>

#include <QDialog>

class CAddInData;
class QCheckBox;
class QLabel;
class QPushButton;

class CAutoImportDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAutoImportDlg(const px::family::Variant& variant, QWidget* parent = nullptr);

    int DoModal();
    void OnOK();
    void OnImport();

    int m_nChanged = 0;          // 1 when the store's automatic-import list changed
    int m_nImportRequested = 0;  // 1 when the user pressed Import...
    CAddInData* CurrentSource() const { return current_; }

    QCheckBox* CheckBox() const { return check_; }
    QLabel* Explanation() const { return explanation_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* ImportButton() const { return import_; }
    QPushButton* HelpButton() const { return help_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void init();
    void apply();

    px::family::Variant v_;
    bool initialised_ = false;
    CAddInData* current_ = nullptr;
    int initialState_ = 0;
    QCheckBox* check_;
    QLabel* explanation_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* import_;
    QPushButton* help_;
};
