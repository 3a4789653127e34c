/*
 * Runs the modal form on which one appointment's values are edited. The constructor lays out the
 * controls without words or values; the caller then sets the public members and calls DoModal. The
 * first show copies those members into the controls, and OnOK copies the controls back and
 * accepts. Leaving by Cancel skips that copy, so the members keep what the caller put there. List
 * positions travel as plain indexes, with -1 for a code the lists do not hold.
 */
#include "AppointmentDetailsDlg.h"

#include "datebook/datebookstrings.h"

#include <editorcommon/moduledialog.h>
#include <platform/codec.h>
#include <platform/locale.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace datebook {


CAppointmentDetailsDlg::CAppointmentDetailsDlg() : QDialog(nullptr) {
    uikit::DialogUnits::forWidget(this).setClientSize(this, 220, 140);
    messageLabel_ = uikit::place(this, new QLabel(this), 0, 7, 7, 206, 9);
    message_ = uikit::place(this, new QLineEdit(this), IDC_MESSAGE, 7, 17, 206, 13);
    dateLabel_ = uikit::place(this, new QLabel(this), 0, 7, 35, 100, 9);
    date_ = uikit::place(this, new QDateEdit(this), IDC_DATE, 7, 45, 100, 13);
    timeLabel_ = uikit::place(this, new QLabel(this), 0, 113, 35, 100, 9);
    time_ = uikit::place(this, new QTimeEdit(this), IDC_TIME, 113, 45, 100, 13);
    recurrenceLabel_ = uikit::place(this, new QLabel(this), 0, 7, 63, 100, 9);
    recurrence_ = uikit::place(this, new QComboBox(this), IDC_RECURRENCE, 7, 73, 100, 14);
    alertLabel_ = uikit::place(this, new QLabel(this), 0, 113, 63, 100, 9);
    alert_ = uikit::place(this, new QComboBox(this), IDC_ALERT, 113, 73, 100, 14);
    armed_ = uikit::place(this, new QCheckBox(this), IDC_ARMED, 7, 93, 150, 10);
    auto* line = uikit::place(this, new QFrame(this), 0, 7, 108, 206, 2);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    ok_ = uikit::place(this, new QPushButton(this), IDOK_, 104, 118, 52, 14);
    cancel_ = uikit::place(this, new QPushButton(this), IDCANCEL_, 161, 118, 52, 14);
    messageLabel_->setBuddy(message_);
    dateLabel_->setBuddy(date_);
    timeLabel_->setBuddy(time_);
    recurrenceLabel_->setBuddy(recurrence_);
    alertLabel_->setBuddy(alert_);
    date_->setCalendarPopup(true);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CAppointmentDetailsDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// The AP marker is what makes Qt count in twelve hours. Five past nine in the evening reads 21:05
// with hours24 set; without it, 09:05 PM with the leading zero and 9:05 PM without.
QString CAppointmentDetailsDlg::TimePattern(bool hours24, bool leadingZero) {
    if (hours24) return leadingZero ? "HH:mm" : "H:mm";
    return leadingZero ? "hh:mm AP" : "h:mm AP";
}

// The results 1 and 2 equal IDOK_ and IDCANCEL_.
int CAppointmentDetailsDlg::DoModal() { return exec() == QDialog::Accepted ? 1 : 2; }

void CAppointmentDetailsDlg::showEvent(QShowEvent* event) {
    // Filling waits for the first show because the caller sets the members after construction. The
    // flag keeps a second show from overwriting what the user has typed.
    if (!initialised_) {
        initialised_ = true;
        init();
        px::module::centre(this);
    }
    QDialog::showEvent(event);
}

void CAppointmentDetailsDlg::init() {
    const px::StringTable& s = Strings();
    auto t = [&](int id) { return px::cp1252::toQString(s.get(id, m_nLanguageOffset)); };
    message_->setMaxLength(m_nLimit > 0 ? m_nLimit : 31);
    const px::TimeFormatSettings clock = px::GetTimeFormatSettings();
    time_->setDisplayFormat(TimePattern(clock.hours24, clock.leadingZero));
    const px::LocaleInfo locale = px::currentLocale();
    if (!locale.shortDate.empty()) {
        QString pattern = px::cp1252::toQString(locale.shortDate);
        // Years are shown in four digits: dd.MM.yy becomes dd.MM.yyyy. A pattern that has them
        // already is left alone, since the replacement would double its yyyy.
        if (!pattern.contains("yyyy")) pattern.replace("yy", "yyyy");
        date_->setDisplayFormat(pattern);
    }
    setWindowTitle(m_strCaption);
    ok_->setText(t(50145));
    cancel_->setText(t(50144));
    recurrenceLabel_->setText(t(50157));
    messageLabel_->setText(t(50154));
    dateLabel_->setText(t(50155));
    timeLabel_->setText(t(50156));
    alertLabel_->setText(t(50159));
    armed_->setText(t(50158));
    recurrence_->clear();
    // The order of adding fixes the index that OnOK reads back: 50059 is index 0 and 50065 is
    // index 6.
    for (int id = 50059; id <= 50065; ++id) recurrence_->addItem(t(id));
    alert_->clear();
    // Text 50081 goes in first to become index 0; the loop then gives 50066 index 1 and 50080
    // index 15, so the index equals the alert code.
    alert_->addItem(t(50081));
    for (int id = 50066; id <= 50080; ++id) alert_->addItem(t(id));

    message_->setText(px::cp1252::toQString(m_strMessage));
    if (auto d = m_date.parts()) date_->setDate(QDate(d->year, d->month, d->day));
    if (auto tm = m_time.parts()) time_->setTime(QTime(tm->hour, tm->minute));
    // A code of none of the lists shows no entry; OK then keeps it (-1 goes back).
    recurrence_->setCurrentIndex(m_nRecurrence >= 0 && m_nRecurrence < 7 ? m_nRecurrence : -1);
    alert_->setCurrentIndex(m_nAlert >= 0 && m_nAlert < 16 ? m_nAlert : -1);
    armed_->setChecked(m_nArmed == 1);
    message_->setFocus();
}

void CAppointmentDetailsDlg::OnOK() {
    m_strMessage = px::cp1252::fromQString(message_->text());
    const QDate d = date_->date();
    m_date = px::OleDateTime::fromParts(d.year(), d.month(), d.day());
    const QTime tm = time_->time();
    // 30 December 1899 is day zero of an OLE date, so the value holds just the time of day: 18:00
    // is 0.75.
    m_time = px::OleDateTime::fromParts(1899, 12, 30, tm.hour(), tm.minute());
    m_nRecurrence = recurrence_->currentIndex();
    m_nAlert = alert_->currentIndex();
    m_nArmed = armed_->isChecked() ? 1 : 0;
    accept();
}

void CAppointmentDetailsDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        px::module::showHelp(this, kHelpContext, "appointmentdetails.html", m_nLanguageOffset);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace datebook
