/*
 * Edits one alarm by copying the public members into the controls and back. init fills the
 * controls, from DoModal or from the first show, and OnOK reads them into the members before it
 * closes the dialog with 1. The caller therefore sets the members before running the dialog and
 * reads them after a result of 1.
 */
#include "alarm/alarmdetailsdlg.h"

#include "alarm/alarmstrings.h"

#include <editorcommon/family.h>
#include <editorcommon/moduledialog.h>
#include <platform/codec.h>
#include <platform/locale.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace px::alarm {

// For 15:05 the four formats give 15:05 in either 24-hour form, and 03:05 PM or 3:05 PM in
// English; 8:05 shows the leading zero only when it is asked for.
QString timePickerFormat(bool hours24, bool leadingZero) {
    if (hours24) return leadingZero ? QStringLiteral("HH:mm") : QStringLiteral("H:mm");
    return leadingZero ? QStringLiteral("hh:mm AP") : QStringLiteral("h:mm AP");
}

CAlarmDetailsDlg::CAlarmDetailsDlg(QWidget* parent) : QDialog(parent), m_time(px::OleDateTime::now()) {
    using uikit::place;
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, 220, 112);
    messageLabel_ = place(this, new QLabel(this), IDC_MESSAGE_LABEL, 7, 7, 206, 8);
    message_ = place(this, new QLineEdit(this), IDC_MESSAGE, 7, 17, 206, 12);
    timeLabel_ = place(this, new QLabel(this), IDC_TIME_LABEL, 7, 35, 80, 8);
    time_ = place(this, new QTimeEdit(this), IDC_TIME, 7, 45, 70, 13);
    statusLabel_ = place(this, new QLabel(this), IDC_STATUS_LABEL, 100, 35, 113, 8);
    armed_ = place(this, new QCheckBox(this), IDC_ARMED, 100, 46, 113, 10);
    recurrenceLabel_ = place(this, new QLabel(this), IDC_RECURRENCE_LABEL, 7, 64, 120, 8);
    recurrence_ = place(this, new QComboBox(this), IDC_RECURRENCE, 7, 74, 130, 13);
    ok_ = place(this, new QPushButton(this), 1, 100, 93, 55, 14);
    cancel_ = place(this, new QPushButton(this), 2, 158, 93, 55, 14);
    // A buddy takes the focus when the shortcut key marked in its label's text is pressed.
    messageLabel_->setBuddy(message_);
    timeLabel_->setBuddy(time_);
    statusLabel_->setBuddy(armed_);
    recurrenceLabel_->setBuddy(recurrence_);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CAlarmDetailsDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, [this] { done(2); });
    // Keeps m_nArmed in step with the box at each toggle, ahead of OnOK.
    connect(armed_, &QCheckBox::toggled, this, [this](bool on) { m_nArmed = on ? 1 : 0; });
}

void CAlarmDetailsDlg::init() {
    px::family::WaitCursor wait;
    // A negative limit counts as 0, and the limit also cuts the text set further down.
    message_->setMaxLength(std::max(0, m_nMaxMessage));
    const px::TimeFormatSettings clock = px::GetTimeFormatSettings();
    time_->setDisplayFormat(timePickerFormat(clock.hours24, clock.leadingZero));
    setWindowTitle(px::cp1252::toQString(m_strCaption));
    const int o = m_nLanguageOffset;
    ok_->setText(qtext(IDS_OK, o));
    cancel_->setText(qtext(IDS_CANCEL, o));
    armed_->setText(qtext(IDS_CHECK_ARMED, o));
    statusLabel_->setText(qtext(IDS_LABEL_STATUS, o));
    recurrenceLabel_->setText(qtext(IDS_LABEL_RECURRENCE, o));
    timeLabel_->setText(qtext(IDS_LABEL_TIME, o));
    messageLabel_->setText(qtext(IDS_LABEL_MESSAGE, o));
    // init runs again with each DoModal; without the clear the ten choices would pile up.
    recurrence_->clear();
    for (int id : {int(IDS_DAILY), int(IDS_WEEKDAYS), int(IDS_WEEKENDS)}) recurrence_->addItem(qtext(id, o));
    // The list position is the recurrence code minus 1: 0 to 2 are daily, weekdays and weekends, 3
    // is Sunday, so code 4 selects Sunday. The seven day texts need consecutive ids, and the total
    // has to stay equal to kRecurrenceChoices.
    for (int day = 0; day < 7; ++day) recurrence_->addItem(qtext(IDS_WEEKLY_SUNDAY + day, o));
    // Data to the controls.
    message_->setText(px::cp1252::toQString(m_strMessage));
    const auto parts = m_time.parts();
    // A time that yields no parts shows as midnight.
    time_->setTime(parts ? QTime(parts->hour, parts->minute) : QTime(0, 0));
    armed_->setChecked(m_nArmed != 0);
    // An index outside 0 to 9 selects nothing, and OnOK then stores -1 unless the user picks an
    // entry.
    recurrence_->setCurrentIndex(m_nRecurrence >= 0 && m_nRecurrence < kRecurrenceChoices ? m_nRecurrence : -1);
    initialised_ = true;
}

// Fills the controls only if that has not happened yet, so showing the dialog again does not
// overwrite what the user typed.
void CAlarmDetailsDlg::showEvent(QShowEvent* event) {
    if (!initialised_) init();
    QDialog::showEvent(event);
}

int CAlarmDetailsDlg::DoModal() {
    // Cleared so that init stands for this run's members; init sets it again, which keeps
    // showEvent from filling a second time.
    initialised_ = false;
    init();
    return exec();
}

void CAlarmDetailsDlg::OnOK() {
    m_strMessage = px::cp1252::fromQString(message_->text());
    const QTime t = time_->time();
    // The day the time was kept with stays; only the clock changes.
    const auto day = m_time.parts();
    // Seconds become 0. Without a valid day the date is 30 December 1899, day zero of OLE dates,
    // so the value holds the clock time alone.
    m_time = day ? px::OleDateTime::fromParts(day->year, day->month, day->day, t.hour(), t.minute(), 0)
                 : px::OleDateTime::fromParts(1899, 12, 30, t.hour(), t.minute(), 0);
    m_nRecurrence = recurrence_->currentIndex();
    m_nArmed = armed_->isChecked() ? 1 : 0;
    done(1);
}

void CAlarmDetailsDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        px::module::showHelp(this, kDetailsHelpContext, "alarmdetails.html", m_nLanguageOffset);
        return;
    }
    // The menu key is swallowed here and does not reach QDialog.
    if (event->key() == Qt::Key_Menu) return;
    QDialog::keyPressEvent(event);
}

}  // namespace px::alarm
