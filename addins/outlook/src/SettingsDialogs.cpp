/*
 * Builds four modal settings dialogs on one shared base and moves values between their widgets and
 * a COutlookData that the caller owns. A derived constructor fills its widgets from the settings,
 * then calls finishLayout to close the layout with the shared rows. An OK click runs accept, which
 * calls the derived store, saves the settings and only then closes; Cancel leaves through reject
 * and writes nothing. The factories at the end wrap this in a callable that also hands the
 * automatic-import choice back through an int reference.
 */
#include "SettingsDialogs.h"

#include "OutlookStrings.h"

#include <platform/codec.h>
#include <uikit/controlid.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace outlook {

namespace { namespace PX_UNIT_ID {

// The texts are held in code page 1252 while Qt widgets take Unicode, so the strings shown in
// these dialogs pass through here.
QString q(const std::string& s) { return px::cp1252::toQString(s); }

// Returns a callable, not a dialog: a new D is built on each call and so shows the settings as
// they are at that moment. Only parent is captured, as a pointer, so a non-null one must still
// exist when the callable runs. After a cancel autoImport keeps the caller's value and the result
// is false.
template <class D>
SettingsDialog modal(QWidget* parent) {
    return [parent](COutlookData& settings, int& autoImport) {
        D dialog(settings, autoImport, parent);
        if (dialog.exec() != QDialog::Accepted) return false;
        autoImport = dialog.autoImport();
        return true;
    };
}

}}  // namespace

// The automatic-import box is built here but not placed, because rows appear in the order they are
// added and the derived dialog's own come first. Only a reference to settings is kept, so that
// object must outlive the dialog.
ImportDialog::ImportDialog(int titleId, COutlookData& settings, int autoImport, QWidget* parent)
    : QDialog(parent), settings_(settings), layout_(new QVBoxLayout(this)) {
    setWindowTitle(PX_UNIT_ID::q(txt(titleId)));
    autoBox_ = new QCheckBox(PX_UNIT_ID::q(settings.m_strAutoImportText), this);
    uikit::setControlId(autoBox_, 1013);
    // Just 1 counts as on: a 2 would show a clear box, and OK would then hand back 0.
    autoBox_->setChecked(autoImport == 1);
}

// The language comes from the settings object, so settings_ has to be bound before the first text
// is fetched.
std::string ImportDialog::txt(int id) const { return text(id, settings_.m_nLanguageOffset); }

// The box starts as a child of the dialog; adding it to the layout of a group box makes Qt move it
// under that group box.
QCheckBox* ImportDialog::addCheck(QVBoxLayout* to, int id, int textId, bool checked) {
    auto* box = new QCheckBox(PX_UNIT_ID::q(txt(textId)), this);
    uikit::setControlId(box, id);
    box->setChecked(checked);
    to->addWidget(box);
    return box;
}

// Comes last in a derived constructor: a widget added to layout_ afterwards would land below the
// buttons.
void ImportDialog::finishLayout() {
    layout_->addSpacing(fontMetrics().height() / 2);
    layout_->addWidget(autoBox_);
    auto* note = new QLabel(PX_UNIT_ID::q(txt(IDS_SOLE_SOURCE)), this);
    uikit::setControlId(note, 1017);
    layout_->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(PX_UNIT_ID::q(txt(IDS_OK)), this);
    uikit::setControlId(ok, 1);
    ok->setDefault(true);
    auto* cancel = new QPushButton(PX_UNIT_ID::q(txt(IDS_CANCEL)), this);
    uikit::setControlId(cancel, 2);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout_->addLayout(buttons);
    // accept is virtual, so the click reaches ImportDialog::accept and the choices are stored
    // before the dialog closes.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int ImportDialog::autoImport() const { return autoBox_->isChecked() ? 1 : 0; }

// Searches the whole tree of children, since many controls sit inside group boxes, and gives null
// when no child carries the number.
QWidget* ImportDialog::control(int id) const {
    for (QWidget* w : findChildren<QWidget*>())
        if (uikit::controlId(w) == id) return w;
    return nullptr;
}

// The order matters: store fills the settings that Save writes, and closing comes last, so exec
// returns Accepted only after both have run.
void ImportDialog::accept() {
    store();
    settings_.Save();
    QDialog::accept();
}

// Dialog 1004.

int AppointmentDialog::seriesIndex(int days) {
    for (int i = 0; i < 5; ++i)
        if (days <= kSeriesDays[i]) return i;
    return 5;
}

AppointmentDialog::AppointmentDialog(COutlookData& s, int autoImport, QWidget* parent)
    : ImportDialog(IDS_APPOINTMENT_TITLE, s, autoImport, parent) {
    setObjectName("AppointmentDialog");
    auto* recurring = new QGroupBox(PX_UNIT_ID::q(txt(IDS_RECURRING_GROUP)), this);
    auto* recurringLayout = new QVBoxLayout(recurring);
    auto* seriesRow = new QHBoxLayout;
    series_ = new QRadioButton(PX_UNIT_ID::q(txt(IDS_SERIES)), recurring);
    uikit::setControlId(series_, 1020);
    days_ = new QComboBox(recurring);
    uikit::setControlId(days_, 1026);
    // The combo index is the only link to kSeriesDays, so the text ids from IDS_DAYS_7 to
    // IDS_DAYS_7 + 5 must stay consecutive and in the order of that array.
    for (int i = 0; i < 6; ++i) days_->addItem(PX_UNIT_ID::q(txt(IDS_DAYS_7 + i)));
    days_->setCurrentIndex(seriesIndex(s.m_wSeriesDays));
    seriesRow->addWidget(series_);
    seriesRow->addWidget(days_);
    seriesRow->addStretch();
    recurringLayout->addLayout(seriesRow);
    auto* seriesNote = new QLabel(PX_UNIT_ID::q(txt(IDS_SERIES_NOTE)), recurring);
    // The indent is taken from the radio button's height, so it grows with the font.
    seriesNote->setContentsMargins(series_->sizeHint().height(), 0, 0, 0);
    recurringLayout->addWidget(seriesNote);
    // Both radio buttons have the same parent, which makes Qt treat them as exclusive; checking
    // one of them is enough to set the pair.
    single_ = new QRadioButton(PX_UNIT_ID::q(txt(IDS_SINGLE)), recurring);
    uikit::setControlId(single_, 1021);
    recurringLayout->addWidget(single_);
    (s.m_nRecurringAsSingle ? single_ : series_)->setChecked(true);
    layout_->addWidget(recurring);

    auto* include = new QGroupBox(PX_UNIT_ID::q(txt(IDS_INCLUDE_GROUP)), this);
    auto* includeLayout = new QVBoxLayout(include);
    tentative_ = addCheck(includeLayout, 1029, IDS_TENTATIVE, s.m_nIncludeTentative);
    allDay_ = addCheck(includeLayout, 1005, IDS_ALL_DAY_EVENTS, s.m_nIncludeAllDay);
    layout_->addWidget(include);

    auto* show = new QGroupBox(PX_UNIT_ID::q(txt(IDS_SHOW_IN_MESSAGE)), this);
    auto* showLayout = new QVBoxLayout(show);
    markTentative_ = addCheck(showLayout, 1004, IDS_MARK_TENTATIVE, s.m_nMarkTentative);
    // Index 0 is the beginning and 1 the end. store compares the index with 1, so the order of the
    // two items must not change.
    auto placeCombo = [&](int id, int selected) {
        auto* combo = new QComboBox(show);
        uikit::setControlId(combo, id);
        combo->addItem(PX_UNIT_ID::q(txt(IDS_AT_BEGINNING)));
        combo->addItem(PX_UNIT_ID::q(txt(IDS_AT_END)));
        combo->setCurrentIndex(selected ? 1 : 0);
        return combo;
    };
    auto row = [&](QCheckBox* box, QComboBox* combo) {
        auto* line = new QHBoxLayout;
        line->addWidget(box);
        line->addStretch();
        line->addWidget(combo);
        showLayout->addLayout(line);
    };
    location_ = new QCheckBox(PX_UNIT_ID::q(txt(IDS_LOCATION)), show);
    uikit::setControlId(location_, 1003);
    location_->setChecked(s.m_nShowLocation);
    locationAt_ = placeCombo(1033, s.m_nLocationAtEnd);
    row(location_, locationAt_);
    endTime_ = new QCheckBox(PX_UNIT_ID::q(txt(IDS_END_TIME)), show);
    uikit::setControlId(endTime_, 1001);
    endTime_->setChecked(s.m_nShowEndTime);
    endTimeAt_ = placeCombo(1034, s.m_nEndTimeAtEnd);
    row(endTime_, endTimeAt_);
    layout_->addWidget(show);
    finishLayout();
}

void AppointmentDialog::store() {
    settings_.m_nRecurringAsSingle = single_->isChecked() ? 1 : 0;
    // A length between two entries is rounded up by OK even if the combo was not touched: 25 shows
    // as 30 days and is stored as 30, and 365 comes back as 90. The max keeps a combo with no
    // selection, whose index is -1, from reading before the array.
    settings_.m_wSeriesDays = static_cast<std::uint16_t>(kSeriesDays[std::max(0, days_->currentIndex())]);
    settings_.m_nIncludeTentative = tentative_->isChecked();
    settings_.m_nIncludeAllDay = allDay_->isChecked();
    settings_.m_nMarkTentative = markTentative_->isChecked();
    settings_.m_nShowLocation = location_->isChecked();
    settings_.m_nLocationAtEnd = locationAt_->currentIndex() == 1;
    // The one box stands for both: the end time, and the mark of the all-day events that
    // have none.
    settings_.m_nShowEndTime = settings_.m_nMarkAllDay = endTime_->isChecked();
    settings_.m_nEndTimeAtEnd = endTimeAt_->currentIndex() == 1;
}

// Dialog 1005.

ContactDialog::ContactDialog(COutlookData& s, int autoImport, QWidget* parent)
    : ImportDialog(IDS_CONTACT_TITLE, s, autoImport, parent) {
    setObjectName("ContactDialog");
    auto* fields = new QGroupBox(PX_UNIT_ID::q(txt(IDS_FIELDS_GROUP)), this);
    auto* fieldsLayout = new QVBoxLayout(fields);
    email_ = addCheck(fieldsLayout, 1009, IDS_EMAIL, s.m_nIncludeEmail);
    jobTitle_ = addCheck(fieldsLayout, 1007, IDS_JOB_TITLE, s.m_nIncludeJobTitle);
    company_ = addCheck(fieldsLayout, 1008, IDS_COMPANY, s.m_nIncludeCompany);
    address_ = addCheck(fieldsLayout, 1015, IDS_ADDRESS, s.m_nIncludeAddress);
    layout_->addWidget(fields);
    finishLayout();
}

void ContactDialog::store() {
    settings_.m_nIncludeEmail = email_->isChecked();
    settings_.m_nIncludeJobTitle = jobTitle_->isChecked();
    settings_.m_nIncludeCompany = company_->isChecked();
    settings_.m_nIncludeAddress = address_->isChecked();
    // Here the automatic-import choice goes into the saved settings as well; the other three
    // dialogs hand it back only through autoImport.
    settings_.m_nFlags[2] = autoImport();
}

// Dialog 1006.

NoteDialog::NoteDialog(COutlookData& s, int autoImport, QWidget* parent)
    : ImportDialog(IDS_NOTE_TITLE, s, autoImport, parent) {
    setObjectName("NoteDialog");
    // With no group box around it, the check box goes straight into the dialog's main layout.
    colour_ = addCheck(layout_, 1010, IDS_COLOR_PREFIX, s.m_nColorPrefix);
    auto* security = new QLabel(PX_UNIT_ID::q(txt(IDS_SECURITY_NOTE)), this);
    uikit::setControlId(security, 1035);
    // Without wrapping, this sentence would have to fit on one line and would set the dialog's
    // minimum width.
    security->setWordWrap(true);
    layout_->addWidget(security);
    finishLayout();
}

void NoteDialog::store() { settings_.m_nColorPrefix = colour_->isChecked(); }

// Dialog 1007.

OccasionDialog::OccasionDialog(COutlookData& s, int autoImport, QWidget* parent)
    : ImportDialog(IDS_OCCASION_TITLE, s, autoImport, parent) {
    setObjectName("OccasionDialog");
    contacts_ = addCheck(layout_, 1011, IDS_FROM_CONTACTS, s.m_nOccasionsFromContacts);
    calendar_ = addCheck(layout_, 1012, IDS_FROM_CALENDAR, s.m_nOccasionsFromCalendar);
    finishLayout();
}

void OccasionDialog::store() {
    settings_.m_nOccasionsFromContacts = contacts_->isChecked();
    settings_.m_nOccasionsFromCalendar = calendar_->isChecked();
}

// Nothing is shown yet: the dialog appears when the returned callable is run.
SettingsDialog appointmentDialog(QWidget* parent) { return PX_UNIT_ID::modal<AppointmentDialog>(parent); }
SettingsDialog contactDialog(QWidget* parent) { return PX_UNIT_ID::modal<ContactDialog>(parent); }
SettingsDialog noteDialog(QWidget* parent) { return PX_UNIT_ID::modal<NoteDialog>(parent); }
SettingsDialog occasionDialog(QWidget* parent) { return PX_UNIT_ID::modal<OccasionDialog>(parent); }

}  // namespace outlook
