/*
 * A modal form edits one occasion through plain members: the caller fills them, DoModal shows the
 * window, and the members are worth reading back only when it answers 1. The first show runs init,
 * which sets the texts and fills the widgets; from then on readControls and writeControls carry
 * values between widgets and members, and a handler reads before it writes so that typed text
 * survives. OnOK closes the form only when the year and then the whole date pass.
 */
#include "festo/festodetailsdlg.h"

#include "festo/occasionfamily.h"

#include <editorcommon/family.h>
#include <platform/codec.h>
#include <platform/messages.h>
#include <platform/oledate.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cstdlib>

// Texts and values wait for init, since the caller sets the language offset and the other members
// after construction.
CFestoDetailsDlg::CFestoDetailsDlg(QWidget* parent) : QDialog(parent) {
    const QDate today = QDate::currentDate();
    m_nYear = today.year();
    m_nMonth = today.month();
    m_nDay = today.day();

    messageLabel_ = new QLabel(this);
    message_ = new QLineEdit(this);
    dateLabel_ = new QLabel(this);
    picker_ = new QDateEdit(this);
    yearLabel_ = new QLabel(this);
    year_ = new QLineEdit(this);
    typeLabel_ = new QLabel(this);
    type_ = new QComboBox(this);
    recurring_ = new QCheckBox(this);
    ok_ = new QPushButton(this);
    cancel_ = new QPushButton(this);
    year_->setMaxLength(4);
    // CheckYear and OnOK parse this text without an error check, so nothing but digits may get in.
    year_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), year_));
    picker_->setCalendarPopup(false);
    // The picker supplies day and month alone; the year is taken from year_.
    picker_->setDateRange(QDate(2000, 1, 1), QDate(2000, 12, 31));
    messageLabel_->setBuddy(message_);
    dateLabel_->setBuddy(picker_);
    yearLabel_->setBuddy(year_);
    typeLabel_->setBuddy(type_);

    uikit::setControlId(messageLabel_, IDC_MESSAGE_LABEL);
    uikit::setControlId(message_, IDC_MESSAGE);
    uikit::setControlId(dateLabel_, IDC_DATE_LABEL);
    uikit::setControlId(picker_, IDC_DATE);
    uikit::setControlId(yearLabel_, IDC_YEAR_LABEL);
    uikit::setControlId(year_, IDC_YEAR);
    uikit::setControlId(typeLabel_, IDC_TYPE_LABEL);
    uikit::setControlId(type_, IDC_TYPE);
    uikit::setControlId(recurring_, IDC_RECURRING);
    uikit::setControlId(ok_, 1);
    uikit::setControlId(cancel_, 2);

    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, 236, 118);
    du.place(messageLabel_, 7, 7, 222, 9);
    du.place(message_, 7, 17, 222, 13);
    du.place(dateLabel_, 7, 36, 110, 9);
    du.place(picker_, 7, 46, 110, 14);
    du.place(yearLabel_, 124, 36, 60, 9);
    du.place(year_, 124, 46, 40, 13);
    du.place(typeLabel_, 7, 66, 110, 9);
    du.place(type_, 7, 76, 110, 14);
    du.place(recurring_, 124, 78, 105, 10);
    du.place(ok_, 124, 97, 50, 14);
    du.place(cancel_, 179, 97, 50, 14);
    setFixedSize(size());
    ok_->setDefault(true);

    connect(ok_, &QPushButton::clicked, this, &CFestoDetailsDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, [this] { done(2); });
    // The activated signal comes from the user's choice and not from setCurrentIndex, so the
    // writeControls inside OnTypeChanged does not call it again.
    connect(type_, qOverload<int>(&QComboBox::activated), this, [this] { OnTypeChanged(); });
    year_->installEventFilter(this);
}

QString CFestoDetailsDlg::qtext(int id) const {
    return px::cp1252::toQString(festo::FestoText(id, m_nLanguageOffset));
}

// Clearing the flag lets the same object be shown again with new members. Results other than 1,
// such as the 0 of a rejected dialog, become 2.
int CFestoDetailsDlg::DoModal() {
    initialised_ = false;
    const int r = exec();
    return r == 1 ? 1 : 2;
}

void CFestoDetailsDlg::showEvent(QShowEvent* event) {
    // A window can get more than one show event; filling the widgets a second time would wipe out
    // what was typed.
    if (!initialised_) {
        initialised_ = true;
        init();
    }
    QDialog::showEvent(event);
}

void CFestoDetailsDlg::init() {
    message_->setMaxLength(m_nLimit > 0 ? m_nLimit : 31);
    type_->clear();
    // The order of the entries is the type code: 50078 is index 0 and 50082 is index 4.
    for (int id = 50078; id <= 50082; ++id) type_->addItem(qtext(id));
    setWindowTitle(px::cp1252::toQString(m_strTitle));
    messageLabel_->setText(qtext(50055));
    yearLabel_->setText(qtext(50131));
    typeLabel_->setText(qtext(50057));
    recurring_->setText(qtext(50059));
    ok_->setText(qtext(50049));
    cancel_->setText(qtext(50050));
    writeControls();
    // This reads the widgets back into the members, so it has to follow writeControls; before it,
    // the empty widgets would overwrite the caller's values.
    OnTypeChanged();
    // The picker shows the year 2000, a leap year, so 29 February can be shown.
    const std::string format = festo::PickerFormat(m_shortDate);
    picker_->setDisplayFormat(QString::fromStdString(format));
    dateLabel_->setText(qtext(50056) + " (" + px::cp1252::toQString(px::cp1252::lower(format)) + ")");
    // The day is cut to the length of its month in 2000: month 2 with day 31 shows the 29th. A
    // month outside 1 to 12 gives an invalid date and 1 January is shown.
    const QDate shown(2000, m_nMonth, std::min(m_nDay, QDate(2000, m_nMonth, 1).daysInMonth()));
    picker_->setDate(shown.isValid() ? shown : QDate(2000, 1, 1));
    if (m_nIgnoreYear) year_->clear();
    // The message opens selected, so typing replaces the default text instead of adding to it.
    message_->setFocus();
    message_->selectAll();
}

void CFestoDetailsDlg::readControls() {
    m_strMessage = px::cp1252::fromQString(message_->text());
    m_nType = type_->currentIndex() < 0 ? 0 : type_->currentIndex();
    m_nRecurring = recurring_->isChecked() ? 1 : 0;
    m_strYear = px::cp1252::fromQString(year_->text());
}

void CFestoDetailsDlg::writeControls() {
    message_->setText(px::cp1252::toQString(m_strMessage));
    type_->setCurrentIndex(m_nType >= 0 && m_nType <= 4 ? m_nType : 0);
    recurring_->setChecked(m_nRecurring != 0);
    year_->setText(px::cp1252::toQString(m_strYear));
}

// Types 1 and 2 force the recurring mark and lock its box; another type unlocks the box and leaves
// the tick as it stands.
void CFestoDetailsDlg::OnTypeChanged() {
    readControls();
    const bool yearly = m_nType == 1 || m_nType == 2;
    if (yearly) m_nRecurring = 1;
    recurring_->setEnabled(!yearly);
    writeControls();
}

// Answers true when the year had to be corrected, and OnOK then stays open. An empty year passes
// as "no year"; "45" becomes "100", "2150" becomes "2099" and "1985" is kept.
bool CFestoDetailsDlg::CheckYear() {
    readControls();
    if (m_strYear.empty()) return false;
    const int n = static_cast<int>(std::strtol(m_strYear.c_str(), nullptr, 10));  // digits only, at most four
    if (n >= 100 && n <= 2099) return false;
    px::showMessage(festo::FestoText(50132, m_nLanguageOffset), festo::FestoText(50000, m_nLanguageOffset),
                    px::MsgButtons::Ok, px::MsgIcon::Information, this);
    m_strYear = n < 100 ? "100" : "2099";
    writeControls();
    return true;
}

void CFestoDetailsDlg::OnOK() {
    // The message box in CheckYear can take the focus from year_; the flag stops the event filter
    // from checking a second time.
    inOk_ = true;
    readControls();
    if (CheckYear()) {
        inOk_ = false;
        return;
    }
    const QDate picked = picker_->date();
    // Without a year the date is kept in 2000, where 29 February exists, and the occasion becomes
    // recurring.
    int year = 2000;
    if (m_strYear.empty()) {
        m_nIgnoreYear = 1;
        m_nRecurring = 1;
    } else {
        year = static_cast<int>(std::strtol(m_strYear.c_str(), nullptr, 10));
        m_nIgnoreYear = 0;
    }
    // The picker tested the day against 2000 only, so 29 February with 2023 typed gets as far as
    // this test.
    if (!px::makeOleDate(year, picked.month(), picked.day())) {
        px::showMessage(festo::FestoText(50139, m_nLanguageOffset), festo::FestoText(50000, m_nLanguageOffset),
                        px::MsgButtons::Ok, px::MsgIcon::Information, this);
        writeControls();
        inOk_ = false;
        return;
    }
    m_nYear = year;
    m_nMonth = picked.month();
    m_nDay = picked.day();
    writeControls();
    inOk_ = false;
    done(1);
}

void CFestoDetailsDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        festo::ShowHelp(this, kHelpContext, m_nLanguageOffset);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CFestoDetailsDlg::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the year corrects it at once, unless OK is checking it anyway.
    if (watched == year_ && event->type() == QEvent::FocusOut && !inOk_ && isVisible()) CheckYear();
    return QDialog::eventFilter(watched, event);
}
