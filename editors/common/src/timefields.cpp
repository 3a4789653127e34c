/*
 * Ties three line edits for hours, minutes and seconds to their up/down buttons and an optional
 * check box. Numbers are read from the edits' text, so the edits themselves hold the time, and
 * written back through rewrite as two digits plus the field's separator. setTime, a button step
 * and typing then bring the check box into line through applyHalfwayRule. An event filter on the
 * edits shows the buttons of the focused field and tidies its number when the focus leaves.
 */
#include "editorcommon/timefields.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include <algorithm>

namespace editorcommon {

UpDownCtrl::UpDownCtrl(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    // Up sends -1 and down sends 1; TimeFields::step subtracts the sign, so up raises the number.
    connect(up_, &QToolButton::clicked, this, [this] { emit stepped(-1); });
    connect(down_, &QToolButton::clicked, this, [this] { emit stepped(1); });
}

void UpDownCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 13 is split into 6 and 7.
    down_->setGeometry(0, half, width(), height() - half);
}

namespace { namespace PX_UNIT_ID {
const char* const kSeparators[3] = {":", ".", ""};
}}

TimeFields::TimeFields(QLineEdit* hours, QLineEdit* minutes, QLineEdit* seconds, UpDownCtrl* hoursUpDown,
                       UpDownCtrl* minutesUpDown, UpDownCtrl* secondsUpDown, QCheckBox* halfway,
                       Qt::Alignment alignment, QObject* parent)
    : QObject(parent), edits_{hours, minutes, seconds}, ups_{hoursUpDown, minutesUpDown, secondsUpDown},
      halfway_(halfway) {
    for (int i = 0; i < 3; ++i) {
        const auto f = static_cast<Field>(i);
        QLineEdit* e = edits_[i];
        // Digits only; the separator is the formatting's.
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,2}") + QRegularExpression::escape(PX_UNIT_ID::kSeparators[i]) + "?"), e));
        // Hours and minutes need a third character for their separator; seconds have none.
        e->setMaxLength(f == Seconds ? 2 : 3);
        e->setAlignment(alignment | Qt::AlignVCenter);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this, f] { onTextEdited(f); });
        connect(ups_[i], &UpDownCtrl::stepped, this, [this, f](int delta) { step(f, delta); });
        // No field has reported the focus yet, so the hours' buttons show at first.
        ups_[i]->setVisible(i == 0);
    }
}

QString TimeFields::format(Field f, int value) {
    return QString::asprintf("%02i", value) + PX_UNIT_ID::kSeparators[f];
}

int TimeFields::leadingNumber(Field f, bool firstTwoOnly) const {
    QString text = edits_[f]->text();
    if (firstTwoOnly) text = text.left(2);
    int value = 0;
    for (QChar c : text) {
        // Stops at the separator, so "07:" gives 7; an empty field gives 0.
        if (!c.isDigit()) break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

int TimeFields::hours() const { return leadingNumber(Hours, true); }
int TimeFields::minutes() const { return leadingNumber(Minutes, true); }
int TimeFields::seconds() const { return leadingNumber(Seconds, false); }

void TimeFields::setTime(int hours, int minutes, int seconds) {
    // A store may hold any number; the fields show what the watch can take.
    rewrite(Hours, std::clamp(hours, 0, 23));
    rewrite(Minutes, std::clamp(minutes, 0, 59));
    rewrite(Seconds, std::clamp(seconds, 0, 59));
    applyHalfwayRule();
}

// setText does not emit textEdited, so rewriting from onTextEdited does not call it again.
void TimeFields::rewrite(Field f, int value) { edits_[f]->setText(format(f, value)); }

void TimeFields::selectDigits(Field f) {
    // Leaves the separator out of the selection, so typing replaces the digits and keeps it.
    if (f == Seconds) edits_[f]->selectAll();
    else edits_[f]->setSelection(0, 2);
}

void TimeFields::step(Field f, int delta) {
    edits_[f]->setFocus();
    // Only the sign of delta counts. At 0 the down button gives -1, which is clamped back to 0: a
    // field neither wraps round nor carries into its neighbour.
    const int value = std::clamp(leadingNumber(f, true) - (delta < 0 ? -1 : 1), 0, maxValue(f));
    rewrite(f, value);
    selectDigits(f);
    applyHalfwayRule();
}

void TimeFields::onTextEdited(Field f) {
    // An emptied field is left alone so that a new number can be typed; losing the focus turns it
    // into 00.
    if (edits_[f]->text().isEmpty()) return;
    const int typed = leadingNumber(f, false);
    if (typed > maxValue(f)) {
        rewrite(f, maxValue(f));
        selectDigits(f);
    }
    applyHalfwayRule();
}

void TimeFields::applyHalfwayRule() {
    if (!halfway_) return;
    const bool underAMinute = hours() == 0 && minutes() == 0;
    // The check mark is taken away below one minute and does not come back by itself when the time
    // grows; the box is only enabled again.
    if (underAMinute) halfway_->setChecked(false);
    halfway_->setEnabled(!underAMinute);
}

bool TimeFields::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 3; ++i) {
        if (watched != edits_[i]) continue;
        const auto f = static_cast<Field>(i);
        if (event->type() == QEvent::FocusIn) {
            for (int j = 0; j < 3; ++j) ups_[j]->setVisible(j == i);
            edits_[i]->selectAll();
        } else if (event->type() == QEvent::FocusOut) {
            rewrite(f, std::min(leadingNumber(f, true), maxValue(f)));
        }
    }
    // The base filter returns false, so the edit still handles the focus event itself.
    return QObject::eventFilter(watched, event);
}

}  // namespace editorcommon
