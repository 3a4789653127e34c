// The time of a countdown or interval timer as its details dialogs enter it: three
// number-only fields for hours ("%02i:"), minutes ("%02i.") and seconds ("%02i"), one
// up-down control per field of which only the focused field's shows, and the halfway
// reminder check box that a time under one minute clears and disables.
#pragma once

#include <QObject>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace editorcommon {

// A small up-down control: the up arrow steps by -1 and the down arrow by +1, as a
// spin control with its default range reports them.
class UpDownCtrl : public QWidget {
    Q_OBJECT
public:
    explicit UpDownCtrl(QWidget* parent);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void stepped(int delta);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

class TimeFields : public QObject {
    Q_OBJECT
public:
    enum Field { Hours = 0, Minutes = 1, Seconds = 2 };

    // The fields and their up-down controls exist already (placed by the dialog); the
    // halfway check box may be null.
    TimeFields(QLineEdit* hours, QLineEdit* minutes, QLineEdit* seconds, UpDownCtrl* hoursUpDown,
               UpDownCtrl* minutesUpDown, UpDownCtrl* secondsUpDown, QCheckBox* halfway,
               Qt::Alignment alignment, QObject* parent);

    // Fills the fields (values clamped to their ranges) and applies the halfway rule.
    void setTime(int hours, int minutes, int seconds);
    // The numbers as OK takes them: the first two characters of hours and minutes, the
    // whole seconds field.
    int hours() const;
    int minutes() const;
    int seconds() const;

    QLineEdit* field(Field f) const { return edits_[f]; }
    UpDownCtrl* upDown(Field f) const { return ups_[f]; }

    // What the field's up-down control does for a step (negative: up).
    void step(Field f, int delta);
    // Below one minute the check box is cleared and disabled, otherwise enabled.
    void applyHalfwayRule();

    static QString format(Field f, int value);
    static int maxValue(Field f) { return f == Hours ? 23 : 59; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTextEdited(Field f);
    void rewrite(Field f, int value);
    void selectDigits(Field f);
    int leadingNumber(Field f, bool firstTwoOnly) const;

    QLineEdit* edits_[3];
    UpDownCtrl* ups_[3];
    QCheckBox* halfway_;
};

}  // namespace editorcommon
