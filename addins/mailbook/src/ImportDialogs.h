// The two settings dialogs of an interactive import: 1005 for contacts (the fields to
// include) and 1007 for occasions. OK saves the settings file; the automatic-import
// box's state is the dialog's answer to the caller's automatic-import question.
#pragma once

#include "MailbookSettings.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace mailbook {

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    QCheckBox* autoImportBox() const { return autoImport_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The box's state once OK was pressed (the state given before that).
    int autoImportState() const { return autoImportState_; }

protected:
    ImportDialog(COutlookData& settings, int autoImport, int captionId, QWidget* parent);
    // The dialog's own controls go above the automatic-import box.
    void addOwnControls(QWidget* controls);
    // OK: the dialog's choices into the settings, before they are saved.
    virtual void storeChoices() {}
    COutlookData& settings_;

private:
    void confirm();

    QCheckBox* autoImport_;
    QPushButton* ok_;
    QPushButton* cancel_;
    int autoImportState_;
};

// Dialog 1005.
class ContactImportDialog : public ImportDialog {
    Q_OBJECT
public:
    enum { IDD = 1005 };
    ContactImportDialog(COutlookData& settings, int autoImport, QWidget* parent = nullptr);
    QCheckBox* emailBox() const { return email_; }
    QCheckBox* jobTitleBox() const { return jobTitle_; }
    QCheckBox* companyBox() const { return company_; }
    QCheckBox* addressBox() const { return address_; }

private:
    void storeChoices() override;
    QCheckBox* email_;
    QCheckBox* jobTitle_;
    QCheckBox* company_;
    QCheckBox* address_;
};

// Dialog 1007.
class OccasionImportDialog : public ImportDialog {
    Q_OBJECT
public:
    enum { IDD = 1007 };
    OccasionImportDialog(COutlookData& settings, int autoImport, QWidget* parent = nullptr);
};

}  // namespace mailbook
