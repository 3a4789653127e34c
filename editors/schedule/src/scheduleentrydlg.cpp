/*
 * Edits one schedule entry in a fixed-size dialog whose columns depend on the set type. The
 * constructor builds all the controls once; exec() gives them texts, formats and values, has
 * layoutForType() place and show those the type needs, and then runs the modal loop. On OK,
 * accept() copies the controls back into the public members; on Cancel those members stay as they
 * were. The enabled state of the day list is shared state: exec() sets it, and the date handler
 * reads it to decide whether the day follows the date.
 */
#include "schedule/scheduleentrydlg.h"

#include "schedule/schedulestrings.h"

#include <editorcommon/moduledialog.h>
#include <platform/codec.h>
#include <platform/locale.h>
#include <uikit/controlid.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <algorithm>

namespace { namespace PX_UNIT_ID {

// The weekday of a date, 0 Sunday .. 6 Saturday.
int weekday(const QDate& d) { return d.dayOfWeek() % 7; }

// An invalid value falls back to today, so the picker starts from a real date.
QDate toQDate(const px::OleDateTime& t) {
    return t.valid() ? QDate(t.year(), t.month(), t.day()) : QDate::currentDate();
}
// Seconds are dropped, and an invalid time becomes the current one.
QTime toQTime(const px::OleDateTime& t) { return t.valid() ? QTime(t.hour(), t.minute()) : QTime::currentTime(); }

}}  // namespace

CScheduleEntryDlg::CScheduleEntryDlg(QWidget* parent) : QDialog(parent) {
    m_dtDate = px::OleDateTime::now();
    m_dtTime = m_dtDate;
    messageLabel_ = new QLabel(this);
    message_ = new QLineEdit(this);
    dayLabel_ = new QLabel(this);
    day_ = new QComboBox(this);
    dateLabel_ = new QLabel(this);
    date_ = new QDateEdit(this);
    timeLabel_ = new QLabel(this);
    time_ = new QTimeEdit(this);
    line_ = new QFrame(this);
    line_->setFrameShape(QFrame::HLine);
    line_->setFrameShadow(QFrame::Sunken);
    ok_ = new QPushButton(this);
    cancel_ = new QPushButton(this);
    ok_->setDefault(true);
    cancel_->setAutoDefault(false);
    uikit::setControlId(message_, 1001);
    uikit::setControlId(day_, 1002);
    uikit::setControlId(date_, 1003);
    uikit::setControlId(time_, 1004);
    uikit::setControlId(ok_, 1);
    uikit::setControlId(cancel_, 2);
    messageLabel_->setBuddy(message_);
    dayLabel_->setBuddy(day_);
    dateLabel_->setBuddy(date_);
    timeLabel_->setBuddy(time_);
    message_->setMaxLength(100);
    date_->setCalendarPopup(true);
    // The connection names the base slot, but accept() is virtual, so OK runs this class's
    // override and its copying back.
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The day of a dated entry is its date's weekday.
    connect(date_, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        // Only a Day and Time entry has the list enabled; there the user's own choice must
        // survive.
        if (!day_->isEnabled()) day_->setCurrentIndex(PX_UNIT_ID::weekday(d));
    });
}

QString CScheduleEntryDlg::TimePattern(bool hours24, bool leadingZero) {
    if (hours24) return leadingZero ? QStringLiteral("HH:mm") : QStringLiteral("H:mm");
    return leadingZero ? QStringLiteral("hh:mm AP") : QStringLiteral("h:mm AP");
}

// Needs the labels, button texts and display formats already set, because the heights and button
// widths come from size hints.
void CScheduleEntryDlg::layoutForType(int type) {
    // Two field columns for Date Only and Day and Time, three for Date and Time; rows
    // take the height their font needs.
    const bool three = type != 1 && type != 2;
    const int rowLabel = std::max(14, messageLabel_->sizeHint().height());
    const int rowField = std::max(20, std::max(date_->sizeHint().height(), day_->sizeHint().height()));
    int y = 13;
    messageLabel_->setGeometry(11, y, three ? 245 : 160, rowLabel);
    y += rowLabel + 2;
    message_->setGeometry(11, y, three ? 308 : 202, rowField);
    y += rowField + 6;
    const int labelY = y, fieldY = y + rowLabel + 2;
    int x = 11;
    // Each call shows its pair and moves x on by 106, a 96 wide field and a gap of 10, so the
    // order of the calls is the order on screen.
    auto column = [&](QLabel* label, QWidget* field) {
        label->setGeometry(x, labelY, 96, rowLabel);
        field->setGeometry(x, fieldY, 96, rowField);
        label->show();
        field->show();
        x += 106;
    };
    // Day stands at 11 for every type. Type 1 then has the date at 117, type 2 the time at 117,
    // and type 3 the date at 117 and the time at 223, ending at 319, the area below.
    column(dayLabel_, day_);
    dateLabel_->hide();
    date_->hide();
    timeLabel_->hide();
    time_->hide();
    if (type != 2) column(dateLabel_, date_);
    if (type != 1) column(timeLabel_, time_);
    const int area = three ? 319 : 213;
    y = fieldY + rowField + 12;
    line_->setGeometry(11, y, area - 11, 2);
    y += 12;
    const int buttonH = std::max(25, ok_->sizeHint().height());
    int buttonW = 75;
    for (QPushButton* b : {ok_, cancel_})
        buttonW = std::max({buttonW, b->sizeHint().width(), b->fontMetrics().horizontalAdvance(b->text()) + 24});
    const int left = three ? 82 : 20;
    ok_->setGeometry(left, y, buttonW, buttonH);
    cancel_->setGeometry(left + buttonW + 7, y, buttonW, buttonH);
    // Long button texts can widen the dialog: with two columns and buttons of 100, 20 + 200 + 7 +
    // 11 = 238 exceeds 213 + 20 = 233.
    const int width = std::max(area + 20, left + 2 * buttonW + 7 + 11);
    setFixedSize(width, y + buttonH + 11);
}

int CScheduleEntryDlg::exec() {
    const int o = m_nLanguageOffset;
    setWindowTitle(px::cp1252::toQString(m_strTitle));
    ok_->setText(schedule::ScheduleQText(50089, o));
    cancel_->setText(schedule::ScheduleQText(50090, o));
    timeLabel_->setText(schedule::ScheduleQText(50072, o));
    messageLabel_->setText(schedule::ScheduleQText(50069, o));
    dayLabel_->setText(schedule::ScheduleQText(50070, o));
    dateLabel_->setText(schedule::ScheduleQText(50071, o));
    const px::TimeFormatSettings clock = px::GetTimeFormatSettings();
    time_->setDisplayFormat(TimePattern(clock.hours24, clock.leadingZero));
    date_->setDisplayFormat(QString::fromStdString(px::currentLocale().shortDate));
    day_->clear();
    // The position in the list is the weekday number, Sunday first, so the order of these ids
    // matters.
    for (int id : {50033, 50034, 50035, 50036, 50037, 50038, 50052}) day_->addItem(schedule::ScheduleQText(id, o));
    message_->setText(px::cp1252::toQString(m_strMessage));
    time_->setTime(PX_UNIT_ID::toQTime(m_dtTime));
    const int type = m_nSetType;
    // A day list that follows the date is not the user's to choose.
    day_->setEnabled(type == 2);
    {
        // The day is set explicitly below, since dateChanged would not fire for an unchanged date
        // anyway.
        const QSignalBlocker block(date_);
        date_->setDate(PX_UNIT_ID::toQDate(m_dtDate));
    }
    // For Day and Time a day outside 0 to 6 leaves nothing selected, and accept() then hands back
    // -1.
    day_->setCurrentIndex(type == 2 ? (m_nDayOfWeek >= 0 && m_nDayOfWeek < 7 ? m_nDayOfWeek : -1)
                                    : PX_UNIT_ID::weekday(date_->date()));
    layoutForType(type);
    px::module::centre(this);
    return QDialog::exec();
}

void CScheduleEntryDlg::accept() {
    m_strMessage = px::cp1252::fromQString(message_->text());
    m_nDayOfWeek = day_->currentIndex();
    const QDate d = date_->date();
    const QTime t = time_->time();
    // A Day and Time entry hides the date, so the caller's m_dtDate is kept.
    if (date_->isVisibleTo(this)) m_dtDate = px::OleDateTime::fromParts(d.year(), d.month(), d.day());
    // 30 December 1899 is day zero of OLE dates, so only the time of day remains: 18:00 is stored
    // as 0.75. This is written even when the time column is hidden.
    m_dtTime = px::OleDateTime::fromParts(1899, 12, 30, t.hour(), t.minute());
    QDialog::accept();
}

void CScheduleEntryDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        px::module::showHelp(this, kHelpContext, "schedule.html", m_nLanguageOffset);
        return;
    }
    // Other keys go to the base class, which handles Enter and Escape.
    QDialog::keyPressEvent(event);
}
