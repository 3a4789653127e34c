// The two small dialogs of the timer editors: the details of one timer (message, time,
// action at end where the timer has one, halfway reminder) and the name of a timer set.
// Each module gives them its own texts and control numbers.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace editorcommon {

class TimeFields;

// One timer as the details dialog edits it.
struct TimerFields {
    std::string message;  // Windows-1252
    int hours = 0, minutes = 0, seconds = 0;
    int action = 0;       // 0 Stop, 1 Repeat, 2 Start Chrono; only with an action combo
    int halfway = 0;
};

struct TimerDetailsTexts {
    std::string ok, cancel, time, message, action, halfway;
    std::string stop, repeat, chrono;  // the action combo's entries
};

struct TimerDetailsLayout {
    bool hasAction = true;               // the action combo and its label
    Qt::Alignment alignment = Qt::AlignRight;  // of the time fields
    int secondsUpDownId = 1007;
    int helpContext = 0;
};

class TimerDetailsDialog : public QDialog {
    Q_OBJECT
public:
    // The message takes at most messageLength characters (at least 1).
    TimerDetailsDialog(const TimerDetailsLayout& layout, const TimerDetailsTexts& texts, int messageLength,
                       int languageOffset, QWidget* parent = nullptr);

    // Shows the timer; OK writes the fields back into m_fields.
    void SetTimer(const TimerFields& fields);
    TimerFields m_fields;
    TimeFields* Time() const { return time_; }

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TimerDetailsLayout layout_;
    int languageOffset_;
    QLineEdit* message_;
    QComboBox* action_ = nullptr;
    QCheckBox* halfway_;
    TimeFields* time_;
};

struct TimerSetNameTexts {
    std::string title, ok, cancel, label;
};

class TimerSetNameDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxName = 50;
    TimerSetNameDialog(const TimerSetNameTexts& texts, int helpContext, int languageOffset,
                       QWidget* parent = nullptr);
    void SetName(const std::string& name);
    // The name after OK (Windows-1252, at most kMaxName characters; may be empty).
    std::string m_strName;
    QLineEdit* Edit() const { return edit_; }

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* edit_;
    int helpContext_;
    int languageOffset_;
};

// What the timer editors read of the watch (option 29 or 30: timers of a default set; 60:
// the length of a message): the device's answer through device (the link library's
// option call), or fallback when no device answers. Tests put a reader of their own in
// its place; null restores the device.
using DeviceOption = int (*)(std::int16_t code, std::int32_t* value, std::int32_t slot);
using OptionReader = std::function<int(int code, int fallback)>;
void setTimerOptionReader(OptionReader reader);
int readTimerOption(DeviceOption device, int code, int fallback);

// The folder of the module file that holds address, with a trailing separator ("" when
// unknown): where a module finds ORBISK.INI beside it.
std::string moduleFolderOf(const void* address);

}  // namespace editorcommon
