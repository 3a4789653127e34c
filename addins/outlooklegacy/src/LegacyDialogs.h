// The settings dialogs of interactive runs: 1004 appointments, 1005 contacts, 1006
// notes and 1007 occasions. Each shows the mode's settings and the automatic-import
// state; OK stores the choices, saves the settings file and takes the box's state.
#pragma once

#include "OutlookData.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QVBoxLayout;

namespace outlooklegacy {

class LegacyDialog : public QDialog {
    Q_OBJECT
public:
    // The automatic-import state after OK (as it came in until then).
    int AutoImport() const { return autoImport_; }
    QCheckBox* autoImportBox() const { return autoBox_; }

protected:
    LegacyDialog(COutlookData& data, int autoImport, int captionId, const std::string& autoText,
                 QWidget* parent);
    // The dialog's own controls go here, above the automatic-import box.
    QVBoxLayout* body() const { return body_; }
    QString qtext(int id) const;
    // Puts the controls' state into the settings.
    virtual void Store() {}
    COutlookData& data_;

private:
    void OnOK();
    QVBoxLayout* body_;
    QCheckBox* autoBox_;
    int autoImport_;
};

class AppointmentDialog : public LegacyDialog {
    Q_OBJECT
public:
    AppointmentDialog(COutlookData& data, int autoImport, QWidget* parent = nullptr);
    QComboBox* seriesDays() const { return series_; }

private:
    void Store() override;
    QComboBox* series_;
    QCheckBox* tentative_;
    QCheckBox* allDay_;
    QCheckBox* markTentative_;
    QCheckBox* location_;
    QComboBox* locationAt_;
    QCheckBox* endTime_;
    QComboBox* endTimeAt_;
};

class ContactDialog : public LegacyDialog {
    Q_OBJECT
public:
    ContactDialog(COutlookData& data, int autoImport, QWidget* parent = nullptr);

private:
    void Store() override;
    QCheckBox* email_;
    QCheckBox* jobTitle_;
    QCheckBox* company_;
    QCheckBox* address_;
};

class NoteDialog : public LegacyDialog {
    Q_OBJECT
public:
    NoteDialog(COutlookData& data, int autoImport, QWidget* parent = nullptr);

private:
    void Store() override;
    QCheckBox* colour_;
};

class OccasionDialog : public LegacyDialog {
    Q_OBJECT
public:
    OccasionDialog(COutlookData& data, int autoImport, QWidget* parent = nullptr);
};

// Shows the dialog of the data type: true on OK (the settings then saved and
// autoImport set to the box's state); false on Cancel or for a type without one.
bool askSettings(int dataType, COutlookData& data, int& autoImport, QWidget* parent);

}  // namespace outlooklegacy
