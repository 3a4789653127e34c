/*
 * Builds the settings dialogs of an interactive run from the settings object and writes the
 * choices back on OK. The base constructor lays out the frame, with an empty body above the
 * automatic-import box and the buttons; each derived constructor then fills that body from the
 * current settings. The dialogs work on the caller's settings by reference and change them only
 * when OnOK calls the derived Store, so Cancel leaves both settings and file as they were.
 * askSettings picks the dialog by data type, runs it modally and hands back the box's state.
 */
#include "LegacyDialogs.h"

#include "LegacyStrings.h"

#include <platform/codec.h>
#include <storecommon/addin.h>
#include <uikit/controlid.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace outlooklegacy {

namespace { namespace PX_UNIT_ID {

// The day counts by list position. They must stay in step with the strings IDS_DAYS_7 to
// IDS_DAYS_90 and with the index ladder in the AppointmentDialog constructor, because Store turns
// the chosen index back into days through this table.
constexpr int kSeriesDays[] = {7, 14, 21, 30, 60, 90};

// Returns the widget with its own type, so that creating it, numbering it and keeping the typed
// pointer fit in one expression.
template <class W>
W* withId(W* widget, int id) {
    uikit::setControlId(widget, id);
    return widget;
}

}}  // namespace

// The settings must outlive the dialog, as only a reference is kept. data_ is bound in the
// initialiser list because qtext reads the language offset from it in the body.
LegacyDialog::LegacyDialog(COutlookData& data, int autoImport, int captionId, const std::string& autoText,
                           QWidget* parent)
    : QDialog(parent), data_(data), autoImport_(autoImport) {
    setWindowTitle(qtext(captionId));
    auto* layout = new QVBoxLayout(this);
    // The body joins the layout while still empty: derived constructors run after this one, and
    // what they add must still land above the box and the buttons.
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
    autoBox_ = PX_UNIT_ID::withId(new QCheckBox(px::cp1252::toQString(autoText), this), 1013);
    // Only the value 1 ticks the box; with any other value it starts clear, and an OK without
    // touching it gives 0.
    autoBox_->setChecked(autoImport == 1);
    layout->addWidget(autoBox_);
    auto* sole = PX_UNIT_ID::withId(new QLabel(qtext(IDS_SOLE_SOURCE), this), 1017);
    sole->setWordWrap(true);
    layout->addWidget(sole);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = PX_UNIT_ID::withId(new QPushButton(qtext(IDS_OK), this), 1);
    auto* cancel = PX_UNIT_ID::withId(new QPushButton(qtext(IDS_CANCEL), this), 2);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &LegacyDialog::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString LegacyDialog::qtext(int id) const {
    return px::cp1252::toQString(text(id, data_.m_brand.languageOffset));
}

// Store comes first so that Save writes the new choices. autoImport_ must be set before the dialog
// closes, because askSettings reads it once exec has returned.
void LegacyDialog::OnOK() {
    Store();
    autoImport_ = autoBox_->isChecked() ? 1 : 0;
    data_.Save();  // a failed save has warned; the import goes on
    accept();
}

AppointmentDialog::AppointmentDialog(COutlookData& data, int autoImport, QWidget* parent)
    : LegacyDialog(data, autoImport, IDS_APPOINTMENT_CAPTION, data.m_brand.autoImportText, parent) {
    auto* recurring = PX_UNIT_ID::withId(new QGroupBox(qtext(IDS_RECURRING_GROUP), this), 1019);
    auto* recurringLayout = new QHBoxLayout(recurring);
    auto* seriesLabel = PX_UNIT_ID::withId(new QLabel(qtext(IDS_SERIES), recurring), 1025);
    recurringLayout->addWidget(seriesLabel);
    series_ = PX_UNIT_ID::withId(new QComboBox(recurring), 1026);
    seriesLabel->setBuddy(series_);  // its mnemonic chooses how many days
    // Counts through the string ids, so the six must be consecutive and in ascending order of
    // days.
    for (int id = IDS_DAYS_7; id <= IDS_DAYS_90; ++id) series_->addItem(qtext(id));
    const int days = data.m_seriesDays;
    // A stored number that is not in the list moves up to the next entry, and anything above 60
    // shows as 90: 10 selects index 1 (14 days), 45 selects index 4 (60 days). OK then stores the
    // listed number, so 10 becomes 14.
    series_->setCurrentIndex(days <= 7 ? 0 : days <= 14 ? 1 : days <= 21 ? 2 : days <= 30 ? 3 : days <= 60 ? 4 : 5);
    recurringLayout->addWidget(series_);
    recurringLayout->addStretch();
    body()->addWidget(recurring);

    auto* include = PX_UNIT_ID::withId(new QGroupBox(qtext(IDS_INCLUDE_GROUP), this), 1028);
    auto* includeLayout = new QVBoxLayout(include);
    tentative_ = PX_UNIT_ID::withId(new QCheckBox(qtext(IDS_TENTATIVE_APPOINTMENTS), include), 1029);
    allDay_ = PX_UNIT_ID::withId(new QCheckBox(qtext(IDS_ALL_DAY_EVENTS), include), 1005);
    tentative_->setChecked(data.m_includeTentative != 0);
    allDay_->setChecked(data.m_includeAllDay != 0);
    includeLayout->addWidget(tentative_);
    includeLayout->addWidget(allDay_);
    body()->addWidget(include);

    auto* show = PX_UNIT_ID::withId(new QGroupBox(qtext(IDS_SHOW_IN_MESSAGE), this), 1016);
    auto* showLayout = new QGridLayout(show);
    markTentative_ = PX_UNIT_ID::withId(new QCheckBox(qtext(IDS_MARK_TENTATIVE), show), 1004);
    markTentative_->setChecked(data.m_markTentative != 0);
    showLayout->addWidget(markTentative_, 0, 0, 1, 2);
    // Makes a beginning/end list. Index 1 means "at end", which is what Store tests for, so the
    // two entries must keep this order.
    auto placement = [this, show](int id, int atEnd) {
        auto* combo = PX_UNIT_ID::withId(new QComboBox(show), id);
        combo->addItem(qtext(IDS_AT_BEGINNING));
        combo->addItem(qtext(IDS_AT_END));
        combo->setCurrentIndex(atEnd ? 1 : 0);
        return combo;
    };
    location_ = PX_UNIT_ID::withId(new QCheckBox(qtext(IDS_LOCATION), show), 1003);
    location_->setChecked(data.m_showLocation != 0);
    locationAt_ = placement(1033, data.m_locationAtEnd);
    showLayout->addWidget(location_, 1, 0);
    showLayout->addWidget(locationAt_, 1, 1);
    endTime_ = PX_UNIT_ID::withId(new QCheckBox(qtext(IDS_END_TIME), show), 1001);
    // The box opens from m_showEndTime alone, though Store writes its state to m_markAllDay as
    // well.
    endTime_->setChecked(data.m_showEndTime != 0);
    endTimeAt_ = placement(1034, data.m_endTimeAtEnd);
    showLayout->addWidget(endTime_, 2, 0);
    showLayout->addWidget(endTimeAt_, 2, 1);
    body()->addWidget(show);
}

void AppointmentDialog::Store() {
    COutlookData& d = data_;
    // An empty selection has index -1 in Qt; the max turns it into the first entry, 7 days,
    // instead of reading before the table.
    d.m_seriesDays = static_cast<std::uint16_t>(PX_UNIT_ID::kSeriesDays[std::max(0, series_->currentIndex())]);
    d.m_includeTentative = tentative_->isChecked();
    d.m_includeAllDay = allDay_->isChecked();
    d.m_markTentative = markTentative_->isChecked();
    d.m_showLocation = location_->isChecked();
    d.m_locationAtEnd = locationAt_->currentIndex() == 1;
    // One box for the end time and the all-day mark.
    d.m_showEndTime = d.m_markAllDay = endTime_->isChecked();
    d.m_endTimeAtEnd = endTimeAt_->currentIndex() == 1;
}

ContactDialog::ContactDialog(COutlookData& data, int autoImport, QWidget* parent)
    : LegacyDialog(data, autoImport, IDS_CONTACT_CAPTION, data.m_brand.autoImportText, parent) {
    auto* fields = PX_UNIT_ID::withId(new QGroupBox(qtext(IDS_FIELDS_GROUP), this), 1018);
    auto* layout = new QVBoxLayout(fields);
    // Adds one check box to the group and returns it for Store to read later. The order of the
    // calls below is the order on screen.
    auto box = [&](int textId, int id, std::int32_t value) {
        auto* b = PX_UNIT_ID::withId(new QCheckBox(qtext(textId), fields), id);
        b->setChecked(value != 0);
        layout->addWidget(b);
        return b;
    };
    email_ = box(IDS_EMAIL, 1009, data.m_includeEmail);
    jobTitle_ = box(IDS_JOB_TITLE, 1007, data.m_includeJobTitle);
    company_ = box(IDS_COMPANY, 1008, data.m_includeCompany);
    address_ = box(IDS_ADDRESS, 1015, data.m_includeAddress);
    body()->addWidget(fields);
}

void ContactDialog::Store() {
    data_.m_includeEmail = email_->isChecked();
    data_.m_includeJobTitle = jobTitle_->isChecked();
    data_.m_includeCompany = company_->isChecked();
    data_.m_includeAddress = address_->isChecked();
}

NoteDialog::NoteDialog(COutlookData& data, int autoImport, QWidget* parent)
    : LegacyDialog(data, autoImport, IDS_NOTE_CAPTION, data.m_brand.autoImportText, parent) {
    colour_ = PX_UNIT_ID::withId(new QCheckBox(qtext(IDS_PREPEND_COLOUR), this), 1010);
    colour_->setChecked(data.m_colourPrefix != 0);
    body()->addWidget(colour_);
}

void NoteDialog::Store() { data_.m_colourPrefix = colour_->isChecked(); }

// Has no Store of its own: OK leaves the settings' values alone but still saves the file and takes
// the box's state.
OccasionDialog::OccasionDialog(COutlookData& data, int autoImport, QWidget* parent)
    : LegacyDialog(data, autoImport, IDS_OCCASION_CAPTION, data.m_brand.occasionAutoImportText, parent) {
    body()->addWidget(PX_UNIT_ID::withId(new QLabel(qtext(IDS_OCCASION_EXPLANATION), this), 1035));
}

// The dialog is owned here, not by the parent, so it is gone on return whichever button closed it.
bool askSettings(int dataType, COutlookData& data, int& autoImport, QWidget* parent) {
    std::unique_ptr<LegacyDialog> dialog;
    switch (dataType) {
        case px::addin::kAppointments: dialog = std::make_unique<AppointmentDialog>(data, autoImport, parent); break;
        case px::addin::kContacts: dialog = std::make_unique<ContactDialog>(data, autoImport, parent); break;
        case px::addin::kNotes: dialog = std::make_unique<NoteDialog>(data, autoImport, parent); break;
        case px::addin::kOccasions: dialog = std::make_unique<OccasionDialog>(data, autoImport, parent); break;
        default: return false;
    }
    // Leaving here on Cancel keeps the caller's autoImport as it came in.
    if (dialog->exec() != QDialog::Accepted) return false;
    autoImport = dialog->AutoImport();
    return true;
}

}  // namespace outlooklegacy
