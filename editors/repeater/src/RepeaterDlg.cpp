/*
 * Adapts the shared timer set editor to the repeater. A configuration gives the base class its
 * text numbers, column widths and help topics, and the base looks the wording up through the text
 * function in it. The constructor passes this on and registers the help pages; the only behaviour
 * overridden here is the message length.
 */
#include "RepeaterDlg.h"

#include "RepeaterStrings.h"

#include <Lorx.h>
#include <uikit/help.h>

namespace repeater {

editorcommon::TimerEditorConfig repeaterConfig() {
    editorcommon::TimerEditorConfig c;
    c.text = &repeater::text;
    c.setLabel = 50046;
    c.actionLabel = 50047;
    // Heads and widths pair up by position, so both need the same number of entries.
    c.columnHeads = {50011, 50013, 50019};
    c.defaultWidths = {115, 55, 150};
    // No header tips: the rows are the order the timers run in, a header click sorts nothing.
    c.emptySetName = 50018;
    c.details = 50041;
    c.askDeleteItems = 50065;
    c.loneSetCaption = 50000;
    c.menuFile = 50051;
    c.menuEdit = 50060;
    c.menuHelp = 50063;
    c.menuOpen = 50052;
    c.menuNew = 50053;
    c.menuDelete = 50054;
    c.menuNewSet = 50055;
    c.menuRenameSet = 50056;
    c.menuDeleteSet = 50057;
    c.menuSave = 50058;
    c.menuClose = 50059;
    c.menuCopy = 50061;
    c.menuPaste = 50062;
    c.menuHelpItem = 50064;
    c.tipNew = 50031;
    c.tipSave = 50020;
    c.tipDelete = 50030;
    c.tipCopy = 50022;
    c.tipPaste = 50023;
    c.tipHelp = 50024;
    c.contextOpen = 50032;
    c.contextCopy = 50033;
    c.contextPaste = 50034;
    c.contextDelete = 50035;
    c.detailsOk = 50044;
    c.detailsCancel = 50045;
    c.detailsTime = 50049;
    c.detailsMessage = 50048;
    c.detailsHalfway = 50050;
    // 33 is a help topic that the constructor registers, as is mainHelp's 10.
    c.detailsLayout = {false, Qt::AlignLeft, 1001, 33};
    c.nameNew = 50018;
    c.nameRename = 50039;
    c.nameOk = 50044;
    c.nameCancel = 50045;
    c.nameLabel = 50043;
    c.mainHelp = 10;
    c.placementSection = "Repeater";
    return c;
}

CRepeaterDlg::CRepeaterDlg(std::string dataFolder, int instance, QWidget* parent)
    : TimerSetEditor(repeaterConfig(), std::move(dataFolder), instance, parent) {
    // A static initializer runs once per process, however many dialogs are opened.
    static const bool pages = [] {
        uikit::setHelpPage(10, "repeater.html");
        uikit::setHelpPage(33, "repeater.html");
        return true;
    }();
    (void)pages;
}

// Asks for the option on each call; nothing is cached here.
int CRepeaterDlg::MessageLength() const { return editorcommon::readTimerOption(&LorxGetOption, 60, 9); }

}  // namespace repeater
