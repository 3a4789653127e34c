// Every dialog of the Schedule module shows its whole texts in the five languages, laid
// out from the dialog font in use; one picture of each goes to the screenshots folder.
#include "scheduletest.h"

#include <schedule/scheduleentrydlg.h>
#include <schedule/schedulesetwnd.h>
#include <schedule/setdialogs.h>

#include <editorcommon/textfittest.h>

#include <QFont>

namespace { namespace PX_UNIT_ID {

using scheduletest::ScheduleTest;

// Builds each dialog of the module for each font and language that eachFontAndLanguage supplies,
// and passes it to check together with the language offset and a picture name. Modal dialogs go
// through checkModal, which opens them, checks them and closes them again; the schedule window is
// handed to check directly. The language offset and type are set on each dialog before it is
// shown. The dialogs are locals in blocks of their own, so one is destroyed before the next is
// built.
class ScheduleTextFit : public editorcommon::test::TextFitTest<ScheduleTest> {
protected:
    void SetUp() override {
        TextFitTest::SetUp();
        writeStore({{"Work", 3, 1, {{"Lessons", 2}, {"Sports", 1}}}});
    }
    // Shows a modal dialog long enough to check it.
    template <typename D>
    void checkModal(D& d, const std::string& name, int offset, bool picture) {
        // Capturing by reference is sound here because exec below returns only after this lambda
        // has rejected the dialog.
        onModal<D>([&](D& shown) {
            check(shown, name, offset, picture);
            shown.reject();
        });
        d.exec();
    }
};

TEST_F(ScheduleTextFit, EveryTextShowsWholeInEveryLanguage) {
    eachFontAndLanguage("schedule-sets", [&](CScheduleMainDlg& d, int offset, bool pictures) {
        {
            CScheduleSetDlg set(&d);
            set.m_nLanguageOffset = offset;
            // An index from 0 in this dialog, so 2 is "Date and Time"; the window and the entry
            // dialog below count their types from 1.
            set.m_nType = 2;
            checkModal(set, "schedule-set-details", offset, pictures);
        }
        {
            CSetLabelDlg rename(&d);
            rename.m_nLanguageOffset = offset;
            checkModal(rename, "schedule-rename", offset, pictures);
        }
        // Each type has its own columns, so each is checked and pictured separately, with the type
        // number in the picture's name.
        for (int type : {1, 2, 3}) {
            CSchGroup group;
            auto* item = new CSchItem;
            item->m_strMessage = "Swimming";
            item->m_dtDateTime = px::OleDateTime::fromParts(2024, 3, 6, 14, 5);
            group.m_entries.push_back(item);
            {
                // The inner block ends the window before the entry it displays is deleted.
                CScheduleSetWnd wnd(&d.Store(), &group, &d);
                wnd.m_nSetType = type;
                wnd.m_nLanguageOffset = offset;
                wnd.m_strTitle = "Schedules Details";
                check(wnd, "schedule-window-" + std::to_string(type), offset, pictures, true);
            }
            delete item;
        }
        for (int type : {1, 2, 3}) {
            CScheduleEntryDlg entry(&d);
            entry.m_nLanguageOffset = offset;
            entry.m_nSetType = type;
            entry.m_strTitle = "Schedules Details";
            entry.m_nDayOfWeek = 3;
            checkModal(entry, "schedule-entry-" + std::to_string(type), offset, pictures);
        }
        {
            CScheduleNameDlg name(&d);
            name.m_nLanguageOffset = offset;
            checkModal(name, "schedule-name", offset, pictures);
        }
    });
}

}}  // namespace
using PX_UNIT_ID::ScheduleTextFit;
