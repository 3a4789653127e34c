/*
 * Builds the import options dialogs and carries their choices back to the settings. The base class
 * lays out the automatic-import box, the note and the buttons; each derived constructor then puts
 * its own controls on top. OK runs confirm(), which collects the derived dialog's choices, saves
 * the settings and records the box's state before closing. Cancel goes straight to reject(), so
 * settings and state stay as they were given.
 */
#include "ImportDialogs.h"

#include "MailbookStrings.h"

#include <platform/codec.h>
#include <uikit/controlid.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mailbook {

namespace { namespace PX_UNIT_ID {

QString qtext(int id, int offset) { return px::cp1252::toQString(text(id, offset)); }

// Returns the same pointer, so a control can be created, numbered and stored in one expression.
template <class W>
W* control(W* widget, int id) {
    uikit::setControlId(widget, id);
    return widget;
}

QCheckBox* checkBox(int textId, int offset, int id, std::int32_t state, QWidget* parent) {
    auto* box = control(new QCheckBox(qtext(textId, offset), parent), id);
    box->setChecked(state != 0);
    return box;
}

}}  // namespace

// The settings are held by reference and written on OK, so they must outlive the dialog.
ImportDialog::ImportDialog(COutlookData& settings, int autoImport, int captionId, QWidget* parent)
    : QDialog(parent), settings_(settings), autoImportState_(autoImport) {
    const int offset = settings.m_nLanguageOffset;
    setWindowTitle(PX_UNIT_ID::qtext(captionId, offset));
    auto* layout = new QVBoxLayout(this);
    autoImport_ = PX_UNIT_ID::control(new QCheckBox(px::cp1252::toQString(settings.m_strAutoImportText), this), 1013);
    // Only 1 ticks the box. Any other value shows it empty, yet autoImportState() still returns
    // that value until OK.
    autoImport_->setChecked(autoImport == 1);
    layout->addWidget(autoImport_);
    auto* sole = PX_UNIT_ID::control(new QLabel(PX_UNIT_ID::qtext(IDS_SOLE_SOURCE, offset), this), 1017);
    sole->setWordWrap(true);
    layout->addWidget(sole);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = PX_UNIT_ID::control(new QPushButton(PX_UNIT_ID::qtext(IDS_OK, offset), this), 1);
    ok_->setDefault(true);
    cancel_ = PX_UNIT_ID::control(new QPushButton(PX_UNIT_ID::qtext(IDS_CANCEL, offset), this), 2);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &ImportDialog::confirm);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void ImportDialog::addOwnControls(QWidget* controls) {
    // The cast relies on the layout made in the base constructor. Index 0 means that a second call
    // would land above the first.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, controls);
}

void ImportDialog::confirm() {
    // Has to come before Save(), or the file would get the old choices.
    storeChoices();
    settings_.Save();
    // Set before accept(), so the caller finds it once the dialog has closed.
    autoImportState_ = autoImport_->isChecked() ? 1 : 0;
    accept();
}

ContactImportDialog::ContactImportDialog(COutlookData& settings, int autoImport, QWidget* parent)
    : ImportDialog(settings, autoImport, IDS_CONTACT_CAPTION, parent) {
    setObjectName("ContactImportDialog");
    const int offset = settings.m_nLanguageOffset;
    auto* group = PX_UNIT_ID::control(new QGroupBox(PX_UNIT_ID::qtext(IDS_FIELDS, offset), this), 1018);
    auto* fields = new QVBoxLayout(group);
    email_ = PX_UNIT_ID::checkBox(IDS_EMAIL, offset, 1009, settings.m_nIncludeEmail, group);
    jobTitle_ = PX_UNIT_ID::checkBox(IDS_JOB_TITLE, offset, 1007, settings.m_nIncludeJobTitle, group);
    company_ = PX_UNIT_ID::checkBox(IDS_COMPANY, offset, 1008, settings.m_nIncludeCompany, group);
    address_ = PX_UNIT_ID::checkBox(IDS_ADDRESS, offset, 1015, settings.m_nIncludeAddress, group);
    for (QCheckBox* box : {email_, jobTitle_, company_, address_}) fields->addWidget(box);
    addOwnControls(group);
}

// Writes plain 0 or 1, whatever nonzero value had ticked a box.
void ContactImportDialog::storeChoices() {
    settings_.m_nIncludeEmail = email_->isChecked() ? 1 : 0;
    settings_.m_nIncludeJobTitle = jobTitle_->isChecked() ? 1 : 0;
    settings_.m_nIncludeCompany = company_->isChecked() ? 1 : 0;
    settings_.m_nIncludeAddress = address_->isChecked() ? 1 : 0;
}

// Has no choices of its own, so the empty storeChoices() serves, and OK still saves the settings.
OccasionImportDialog::OccasionImportDialog(COutlookData& settings, int autoImport, QWidget* parent)
    : ImportDialog(settings, autoImport, IDS_OCCASION_CAPTION, parent) {
    setObjectName("OccasionImportDialog");
    auto* label = PX_UNIT_ID::control(new QLabel(PX_UNIT_ID::qtext(IDS_OCCASION_TEXT, settings.m_nLanguageOffset), this), 1035);
    label->setWordWrap(true);
    addOwnControls(label);
}

}  // namespace mailbook
