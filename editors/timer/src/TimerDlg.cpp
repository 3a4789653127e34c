/*
 * Supplies what the shared TimerSetEditor needs to edit countdown timers: the row order for a
 * column, the text ids and layout values, and the help pages. The constructor hands timerConfig()
 * to the base class, and Compare ranks two timers. Texts travel as ids, with timer::text given
 * alongside to look them up.
 */
#include "TimerDlg.h"

#include "TimerStrings.h"

#include <Lorx.h>
#include <platform/codec.h>
#include <uikit/help.h>

#include <cstring>

namespace timer {

namespace { namespace PX_UNIT_ID {

int threeWay(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }

}}  // namespace

int readOption(int code, int fallback) { return editorcommon::readTimerOption(&LorxGetOption, code, fallback); }

// r keeps the first difference found: each later key is tried only while r is 0, so falling
// through to the next cases merely breaks ties. For column 2 with equal actions, 0:05:00 against
// 0:10:00 gives -1 at the minutes and the remaining steps leave it alone.
int TimerTraits::Compare(const CTimer& a, const CTimer& b, int column) {
    int r = 0;
    auto time = [&] {
        if (!r) r = PX_UNIT_ID::threeWay(a.m_nHours, b.m_nHours);
        if (!r) r = PX_UNIT_ID::threeWay(a.m_nMinutes, b.m_nMinutes);
        if (!r) r = PX_UNIT_ID::threeWay(a.m_nSeconds, b.m_nSeconds);
    };
    switch (column) {
    case 0:
        r = std::strcmp(px::cp1252::upper(a.m_strMessage).c_str(), px::cp1252::upper(b.m_strMessage).c_str());
        // strcmp may return any non-zero value, so its result is reduced to -1, 0 or 1 like that
        // of threeWay.
        r = r < 0 ? -1 : r > 0 ? 1 : 0;
        time();
        if (!r) r = PX_UNIT_ID::threeWay(a.m_nActionAtEnd, b.m_nActionAtEnd);
        [[fallthrough]];
    case 1:
        time();
        if (!r) r = PX_UNIT_ID::threeWay(a.m_nActionAtEnd, b.m_nActionAtEnd);
        [[fallthrough]];
    case 2:
        if (!r) r = PX_UNIT_ID::threeWay(a.m_nActionAtEnd, b.m_nActionAtEnd);
        time();
        [[fallthrough]];
    case 3:
        if (!r) r = PX_UNIT_ID::threeWay(a.m_nHalfwayReminder, b.m_nHalfwayReminder);
        time();
        [[fallthrough]];
    default:
        if (!r) r = PX_UNIT_ID::threeWay(a.m_nOrder, b.m_nOrder);
    }
    return r;
}

editorcommon::TimerEditorConfig timerConfig() {
    editorcommon::TimerEditorConfig c;
    c.text = &timer::text;
    c.setLabel = 50050;
    c.columnHeads = {50011, 50013, 50015, 50019};
    c.defaultWidths = {110, 70, 110, 125};
    // Follows the order of columnHeads, not of the ids: the third column is Action At End, whose
    // tip is 50041, so 50041 stands before 50040.
    c.sortTips = {50038, 50039, 50041, 50040};
    // One "New Set" text per language in 50018 and 50045, so a lone replacement set
    // greys Delete Set.
    c.emptySetName = 50045;
    c.details = 50044;
    c.askDeleteItems = 50043;
    c.menuFile = 50055;
    c.menuEdit = 50064;
    c.menuHelp = 50067;
    c.menuOpen = 50056;
    c.menuNew = 50057;
    c.menuDelete = 50058;
    c.menuNewSet = 50059;
    c.menuRenameSet = 50060;
    c.menuDeleteSet = 50061;
    c.menuSave = 50062;
    c.menuClose = 50063;
    c.menuCopy = 50065;
    c.menuPaste = 50066;
    c.menuHelpItem = 50068;
    c.tipNew = 50032;
    c.tipSave = 50020;
    c.tipDelete = 50031;
    c.tipCopy = 50022;
    c.tipPaste = 50023;
    c.tipHelp = 50024;
    c.contextOpen = 50034;
    c.contextCopy = 50035;
    c.contextPaste = 50036;
    c.contextDelete = 50037;
    c.detailsOk = 50048;
    c.detailsCancel = 50049;
    c.detailsTime = 50052;
    c.detailsMessage = 50051;
    c.detailsAction = 50053;
    c.detailsHalfway = 50054;
    c.detailsLayout = {true, Qt::AlignRight, 1007, 32};
    c.nameNew = 50047;
    c.nameRename = 50033;
    c.nameOk = 50048;
    c.nameCancel = 50049;
    c.nameLabel = 50046;
    c.mainHelp = 9;
    c.placementSection = "Timer";
    return c;
}

CTimerDlg::CTimerDlg(std::string dataFolder, int instance, QWidget* parent)
    : TimerSetEditor(timerConfig(), std::move(dataFolder), instance, parent) {
    // The initialiser runs once per process, with the first editor built. 9 and 32 repeat mainHelp
    // and the last value of detailsLayout in timerConfig(), so change them together.
    static const bool pages = [] {
        uikit::setHelpPage(9, "timer.html");
        uikit::setHelpPage(32, "timer.html");
        return true;
    }();
    (void)pages;
}

}  // namespace timer
