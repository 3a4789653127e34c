// The Timer editor's tests on the timer editors' test support.
#pragma once

#include "TimerDlg.h"

#include <editorcommon/timereditortest.h>

namespace timertest {

// A store file holding no set: the version, four column widths (0: the defaults, fitted
// to the texts; else 110, 70, 110, 125 as a user left them), a default-timer count of 7
// (the editor's own count replaces it) and no sets.
inline std::string noSets(bool widths = true) {
    return px::test::hex("01 00") +
           (widths ? px::test::hex("6E 00 00 00 46 00 00 00 6E 00 00 00 7D 00 00 00")
                   : px::test::hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")) +
           px::test::hex("07 00 00 00  00 00");
}

class TimerTest : public editorcommon::test::TimerEditorTest<timer::CTimerDlg> {
protected:
    void SetUp() override {
        TimerEditorTest::SetUp();
        TimerstoreInitDLL();
    }
};

}  // namespace timertest
