// The import-type chooser: the CSV file (entry 0) or one of the store's import add-ins
// (entry k for add-in k, counted from 1). It remembers the last choice per data type in
// section [Import] of the settings file.
#pragma once

#include <editorcommon/family.h>

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class CImportTypeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CImportTypeDlg(const px::family::Variant& variant, QWidget* parent = nullptr);

    // The chosen entry's index; -1 for Cancel or no selection.
    int DoModal();

    void FillAddInList();
    void OnSelChangeSource();
    void OnOK();
    void OnHelp();

    QListWidget* SourceList() const { return list_; }
    QLabel* Description() const { return description_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* HelpButton() const { return help_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;  // Cancel, Escape and the close box all answer -1

private:
    void init();

    px::family::Variant v_;
    bool initialised_ = false;
    QLabel* prompt_;
    QLabel* descriptionLabel_;
    QListWidget* list_;
    QLabel* description_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* help_;
};
