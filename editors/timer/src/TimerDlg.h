// The countdown timer editor: the timer sets of one Countdown Timer mode instance, a
// timer's action at end in each row, and the rows sorted by a click on a column head.
#pragma once

#include <editorcommon/timerseteditor.h>
#include <timerstore/Timerstore.h>

#include <functional>
#include <string>

namespace timer {

struct TimerTraits {
    using Data = CTimerData;
    using Set = CTimerSet;
    using Item = CTimer;
    static CObjectList<CTimer>& Items(CTimerSet& set) { return set.m_timerList; }
    static constexpr bool kActionPerTimer = true;
    static constexpr bool kSorts = true;
    static constexpr bool kGridList = false;
    static constexpr int kSetComboId = 1001;
    // Column 0 message (upper case, byte-wise), then the time and the action; 1 the time,
    // then the action; 2 the action, then the time; 3 the halfway reminder, then the
    // time; each falling through to the next column's keys and finally to the stored
    // order (4). Negative when a sorts before b.
    static int Compare(const CTimer& a, const CTimer& b, int column);
};

// What the editor reads of the watch (editorcommon::readTimerOption over the link library).
int readOption(int code, int fallback);

editorcommon::TimerEditorConfig timerConfig();

class CTimerDlg : public editorcommon::TimerSetEditor<TimerTraits> {
public:
    CTimerDlg(std::string dataFolder, int instance, QWidget* parent = nullptr);

protected:
    // The first argument of LoadData: a new store's set holds ten timers.
    unsigned long LoadArgument() const override { return 10; }
    // Option 29: the watch's number of countdown timers.
    int DefaultTimerCount() const override { return readOption(29, 100); }
    int MessageLength() const override { return readOption(60, 9); }
};

}  // namespace timer
