// The importers' settings dialogs: 1004 appointments, 1005 contacts, 1006 notes and
// 1007 occasions. Each shows the settings of the instance and the automatic-import box;
// OK stores the choices and saves the settings file, Cancel changes nothing.
#pragma once

#include "Importer.h"
#include "OutlookData.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QVBoxLayout;

namespace outlook {

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    // The state of the automatic-import box after OK.
    int autoImport() const;
    QCheckBox* autoImportBox() const { return autoBox_; }

    // Child controls by their template numbers.
    QWidget* control(int id) const;

    void accept() override;

protected:
    ImportDialog(int titleId, COutlookData& settings, int autoImport, QWidget* parent);
    // Adds the automatic-import box, its note and the buttons below the dialog's own.
    void finishLayout();
    // Takes the controls' states into the settings (before they are saved).
    virtual void store() = 0;

    QCheckBox* addCheck(QVBoxLayout* to, int id, int textId, bool checked);
    std::string txt(int id) const;

    COutlookData& settings_;
    QVBoxLayout* layout_;

private:
    QCheckBox* autoBox_ = nullptr;
};

// Dialog 1004.
class AppointmentDialog : public ImportDialog {
    Q_OBJECT
public:
    AppointmentDialog(COutlookData& settings, int autoImport, QWidget* parent = nullptr);
    static constexpr int kSeriesDays[6] = {7, 14, 21, 30, 60, 90};
    // The combo entry a stored series length shows: the first whose days are not fewer.
    static int seriesIndex(int days);

protected:
    void store() override;

private:
    QRadioButton* series_;
    QRadioButton* single_;
    QComboBox* days_;
    QCheckBox* tentative_;
    QCheckBox* allDay_;
    QCheckBox* markTentative_;
    QCheckBox* location_;
    QComboBox* locationAt_;
    QCheckBox* endTime_;
    QComboBox* endTimeAt_;
};

// Dialog 1005.
class ContactDialog : public ImportDialog {
    Q_OBJECT
public:
    ContactDialog(COutlookData& settings, int autoImport, QWidget* parent = nullptr);

protected:
    void store() override;

private:
    QCheckBox* email_;
    QCheckBox* jobTitle_;
    QCheckBox* company_;
    QCheckBox* address_;
};

// Dialog 1006.
class NoteDialog : public ImportDialog {
    Q_OBJECT
public:
    NoteDialog(COutlookData& settings, int autoImport, QWidget* parent = nullptr);

protected:
    void store() override;

private:
    QCheckBox* colour_;
};

// Dialog 1007.
class OccasionDialog : public ImportDialog {
    Q_OBJECT
public:
    OccasionDialog(COutlookData& settings, int autoImport, QWidget* parent = nullptr);

protected:
    void store() override;

private:
    QCheckBox* contacts_;
    QCheckBox* calendar_;
};

// The dialogs as an importer shows them: modal, over parent; OK gives the box's state.
SettingsDialog appointmentDialog(QWidget* parent);
SettingsDialog contactDialog(QWidget* parent);
SettingsDialog noteDialog(QWidget* parent);
SettingsDialog occasionDialog(QWidget* parent);

}  // namespace outlook
