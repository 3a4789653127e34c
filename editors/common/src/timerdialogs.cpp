/*
 * Builds two fixed-size dialogs, one for a timer's message, time, action and halfway mark and one
 * for a name, and reads timer options through a replaceable reader or a device function. SetTimer
 * and SetName fill the widgets; accept copies the widgets back into m_fields or m_strName, so
 * cancelling leaves the values as the setter stored them. The time edits are handed to a
 * TimeFields object, which keeps them in range. F1 shows help only if a help context was given.
 */
#include "editorcommon/timerdialogs.h"

#include "editorcommon/family.h"
#include "editorcommon/timefields.h"

#include <platform/codec.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <platform/module.h>

namespace editorcommon {

namespace { namespace PX_UNIT_ID {

QString q(const std::string& s) { return px::cp1252::toQString(s); }

}}  // namespace

TimerDetailsDialog::TimerDetailsDialog(const TimerDetailsLayout& layout, const TimerDetailsTexts& texts,
                                       int messageLength, int languageOffset, QWidget* parent)
    : QDialog(parent), layout_(layout), languageOffset_(languageOffset) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Without the action row, what lies below it moves up 22 dialog units: the client height
    // becomes 90, the frame's height 76 and the check box's top 70.
    const int bottom = layout.hasAction ? 0 : -22;
    const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
    du.setClientSize(this, 250, 112 + bottom);
    setFixedSize(size());
    auto* box = uikit::place(this, new QFrame(this), 1003, 7, 7, 172, 98 + bottom);
    box->setFrameShape(QFrame::StyledPanel);
    box->setAutoFillBackground(true);
    box->setBackgroundRole(QPalette::Window);
    auto* messageLabel = uikit::place(this, new QLabel(PX_UNIT_ID::q(texts.message), this), 1017, 14, 13, 158, 9);
    message_ = uikit::place(this, new QLineEdit(this), 1002, 14, 23, 158, 12);
    messageLabel->setBuddy(message_);
    // A limit of 0 would let nothing be typed, so a zero or negative length still leaves one
    // character.
    message_->setMaxLength(std::max(1, messageLength));
    auto* timeLabel = uikit::place(this, new QLabel(PX_UNIT_ID::q(texts.time), this), 1018, 14, 40, 158, 9);
    auto* hours = uikit::place(this, new QLineEdit(this), 1009, 14, 50, 22, 12);
    timeLabel->setBuddy(hours);
    auto* minutes = uikit::place(this, new QLineEdit(this), 1010, 38, 50, 22, 12);
    auto* seconds = uikit::place(this, new QLineEdit(this), 1011, 62, 50, 18, 12);
    // The three controls share one place; TimeFields shows the one that belongs to the focused
    // edit.
    auto* hoursUp = uikit::place(this, new UpDownCtrl(this), 1005, 82, 50, 10, 12);
    auto* minutesUp = uikit::place(this, new UpDownCtrl(this), 1006, 82, 50, 10, 12);
    auto* secondsUp = uikit::place(this, new UpDownCtrl(this), layout.secondsUpDownId, 82, 50, 10, 12);
    if (layout.hasAction) {
        auto* actionLabel = uikit::place(this, new QLabel(PX_UNIT_ID::q(texts.action), this), 1019, 14, 67, 158, 9);
        action_ = uikit::place(this, new QComboBox(this), 1004, 14, 77, 100, 60);
        // Keeps the placed width but takes the combo box's own height, as the 60 units would
        // otherwise stretch the closed box.
        action_->resize(action_->width(), action_->sizeHint().height());
        actionLabel->setBuddy(action_);
        // The order sets the numbers: stop is 0, repeat 1 and chrono 2, the indexes SetTimer and
        // accept exchange with the action field.
        for (const std::string* s : {&texts.stop, &texts.repeat, &texts.chrono}) action_->addItem(PX_UNIT_ID::q(*s));
    }
    halfway_ = uikit::place(this, new QCheckBox(PX_UNIT_ID::q(texts.halfway), this), 1014, 14, 92 + bottom, 158, 10);
    auto* ok = uikit::place(this, new QPushButton(PX_UNIT_ID::q(texts.ok), this), 1, 186, 7, 57, 14);
    auto* cancel = uikit::place(this, new QPushButton(PX_UNIT_ID::q(texts.cancel), this), 2, 186, 25, 57, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes after the widgets it is given have been made; as a child of the dialog it is deleted
    // with it.
    time_ = new TimeFields(hours, minutes, seconds, hoursUp, minutesUp, secondsUp, halfway_, layout.alignment, this);
    setTabOrder(message_, hours);
    setTabOrder(hours, minutes);
    setTabOrder(minutes, seconds);
}

void TimerDetailsDialog::SetTimer(const TimerFields& fields) {
    // Keeps the whole record, so without an action box the action comes back from accept
    // unchanged.
    m_fields = fields;
    message_->setText(PX_UNIT_ID::q(fields.message).left(message_->maxLength()));
    // The message opens selected, so typing replaces the default text instead of adding to it.
    message_->setFocus();
    message_->selectAll();
    // Must come before setTime, which clears the mark for times under a minute; the other way
    // round, 0:00:30 could open with the mark set.
    halfway_->setChecked(fields.halfway != 0);
    time_->setTime(fields.hours, fields.minutes, fields.seconds);
    // An action other than 1 or 2 shows as the first entry.
    if (action_) action_->setCurrentIndex(fields.action == 1 || fields.action == 2 ? fields.action : 0);
}

void TimerDetailsDialog::accept() {
    m_fields.message = px::cp1252::fromQString(message_->text());
    // The getters read the edits as they stand, a blank one as 0; the caps keep the stored time
    // within 23:59:59.
    m_fields.hours = std::min(time_->hours(), 23);
    m_fields.minutes = std::min(time_->minutes(), 59);
    m_fields.seconds = std::min(time_->seconds(), 59);
    if (action_) m_fields.action = action_->currentIndex();
    m_fields.halfway = halfway_->isChecked() ? 1 : 0;
    QDialog::accept();
}

void TimerDetailsDialog::keyPressEvent(QKeyEvent* event) {
    // With a help context of 0, F1 goes on to QDialog like other keys, which also handles Enter
    // and Escape there.
    if (event->key() == Qt::Key_F1 && layout_.helpContext) {
        px::family::showHelp(this, layout_.helpContext, languageOffset_);
        return;
    }
    QDialog::keyPressEvent(event);
}

TimerSetNameDialog::TimerSetNameDialog(const TimerSetNameTexts& texts, int helpContext, int languageOffset,
                                       QWidget* parent)
    : QDialog(parent), helpContext_(helpContext), languageOffset_(languageOffset) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(PX_UNIT_ID::q(texts.title));
    uikit::DialogUnits::forWidget(this).setClientSize(this, 236, 46);
    setFixedSize(size());
    auto* label = uikit::place(this, new QLabel(PX_UNIT_ID::q(texts.label), this), 1015, 7, 7, 160, 9);
    edit_ = uikit::place(this, new QLineEdit(this), 1008, 7, 18, 160, 12);
    label->setBuddy(edit_);
    edit_->setMaxLength(kMaxName);
    auto* ok = uikit::place(this, new QPushButton(PX_UNIT_ID::q(texts.ok), this), 1, 172, 7, 57, 14);
    auto* cancel = uikit::place(this, new QPushButton(PX_UNIT_ID::q(texts.cancel), this), 2, 172, 25, 57, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TimerSetNameDialog::SetName(const std::string& name) {
    // The stored name is cut too, so it agrees with the edit even if the dialog is cancelled.
    m_strName = name.substr(0, kMaxName);
    edit_->setText(PX_UNIT_ID::q(m_strName));
    edit_->selectAll();
}

void TimerSetNameDialog::accept() {
    // The limit is applied again to the converted string, whose length is counted in bytes.
    m_strName = px::cp1252::fromQString(edit_->text()).substr(0, kMaxName);
    QDialog::accept();
}

void TimerSetNameDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && helpContext_) {
        px::family::showHelp(this, helpContext_, languageOffset_);
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace { namespace PX_UNIT_ID {
OptionReader& optionReader() {
    // Made on first use, so a reader can be set even while other static objects are still being
    // constructed.
    static OptionReader reader;
    return reader;
}
}}  // namespace

void setTimerOptionReader(OptionReader reader) { PX_UNIT_ID::optionReader() = std::move(reader); }

int readTimerOption(DeviceOption device, int code, int fallback) {
    // A reader that is set takes precedence, and the device is then not asked at all.
    if (PX_UNIT_ID::optionReader()) return PX_UNIT_ID::optionReader()(code, fallback);
    // Set back to the fallback if the call reports an error, so a value written by an unsuccessful
    // call is not returned.
    std::int32_t value = fallback;
    // 0 is the link library's success.
    if (!device || device(static_cast<std::int16_t>(code), &value, 0) != 0) value = fallback;
    return value;
}

std::string moduleFolderOf(const void* address) { return px::Module::folderOf(address); }

}  // namespace editorcommon
