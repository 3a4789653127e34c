// The interval timer editor: the sets of one Interval Timer mode instance, each with the
// action the watch takes after its last timer. The rows are the order the timers run
// in, so nothing sorts them; the list is the grid list.
#pragma once

#include <editorcommon/timerseteditor.h>
#include <repeaterstore/Repeaterstore.h>

#include <string>

namespace repeater {

struct RepeaterTraits {
    using Data = CRepeaterData;
    using Set = CRepeaterSet;
    using Item = CRepeater;
    static CObjectList<CRepeater>& Items(CRepeaterSet& set) { return set.m_repeaterList; }
    static constexpr bool kActionPerTimer = false;
    static constexpr bool kSorts = false;
    static constexpr bool kGridList = true;
    static constexpr int kSetComboId = 1007;
};

editorcommon::TimerEditorConfig repeaterConfig();

class CRepeaterDlg : public editorcommon::TimerSetEditor<RepeaterTraits> {
public:
    // The number of timers of a default set, also what a new store is made with.
    static constexpr int kDefaultTimers = 100;

    CRepeaterDlg(std::string dataFolder, int instance, QWidget* parent = nullptr);

protected:
    unsigned long LoadArgument() const override { return kDefaultTimers; }
    int DefaultTimerCount() const override { return kDefaultTimers; }
    int MessageLength() const override;
};

}  // namespace repeater
