// Every help context of every editor module, reached as the user reaches it (F1 in the
// dialog, or the Help button of the family's dialogs), opens its own shipped page in the
// browser; none goes nowhere and none falls back to the contents page.
#include "AppointmentDetailsDlg.h"
#include "DatebookDlg.h"
#include "DaytimeDlg.h"
#include "OptionDlg.h"
#include "RepeaterDlg.h"
#include "SoundsDlg.h"
#include "TimerDlg.h"

#include <alarm/alarmdetailsdlg.h>
#include <alarm/alarmdlg.h>
#include <alarm/alarmfamily.h>
#include <alarmstore/Alarmstore.h>
#include <corestore/Corestore.h>
#include <datebookstore/Datebookstore.h>
#include <daytimestore/Daytimestore.h>
#include <dialbook/Dialbook.h>
#include <editorcommon/autoimportdlg.h>
#include <editorcommon/exportsheet.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importtypedlg.h>
#include <festo/festodetailsdlg.h>
#include <festo/festodlg.h>
#include <festostore/Festostore.h>
#include <Lingua.h>
#include <note/notedetailsdlg.h>
#include <note/notedlg.h>
#include <note/notefamily.h>
#include <note/noteimport.h>
#include <notestore/Notestore.h>
#include <optionstore/Optionstore.h>
#include <phone/phonedetailsdlg.h>
#include <phone/phonedlg.h>
#include <planstore/Planstore.h>
#include <platform/messages.h>
#include <repeaterstore/Repeaterstore.h>
#include <schedule/scheduleentrydlg.h>
#include <schedule/schedulemaindlg.h>
#include <storetesting.h>
#include <testenv.h>
#include <timerstore/Timerstore.h>
#include <uikit/dialogunits.h>
#include <uikit/help.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QWizard>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

// Gives the tests initialised stores and a host, copies the shipped pages into a test program
// folder, and swaps the URL opener for one that records paths. A test asks for help in a dialog
// and then reads opened, so no browser starts.
class EditorHelpTest : public px::test::StoreFolderTest {
protected:
    // The base fixture goes first, because later steps use its data folder and programDir(). The
    // InitDLL calls stand here since the tests build the dialogs directly; a module entry such as
    // TimerShow makes the call for its own store before it shows an editor.
    void SetUp() override {
        StoreFolderTest::SetUp();
        uikit::DialogUnits::setFixedBase(6, 13);
        LinguaInitDLL();
        CorestoreInitDLL();
        DialbookInitDLL();
        DatebookstoreInitDLL();
        PlanstoreInitDLL();
        FestostoreInitDLL();
        AlarmstoreInitDLL();
        NotestoreInitDLL();
        TimerstoreInitDLL();
        RepeaterstoreInitDLL();
        DaytimestoreInitDLL();
        OptionstoreInitDLL();
        host.SetDataPath(data);
        host.m_strCurrentModeName = "Mode";
        host.m_nCurrentInstance = 0;
        host.m_nLanguageOffset = 0;
        // The pages as the modules ship them, in the test's program folder.
        std::filesystem::copy(px::test::binDir() + "/Help", programDir() + "Help",
                              std::filesystem::copy_options::recursive);
        // toLocalFile() turns the file URL into a plain path that can be compared with
        // programDir() plus a page name. A URL that is not a local file gives an empty string and
        // fails that comparison.
        uikit::setUrlOpener([this](const QUrl& url) {
            opened.push_back(url.toLocalFile().toStdString());
            return true;
        });
    }
    // Undoes the process-wide settings of SetUp. The opener must be reset because it captures
    // this: left in place, a later call would write into a destroyed fixture. The base class is
    // torn down last, the reverse of SetUp.
    void TearDown() override {
        uikit::setUrlOpener(nullptr);
        host.FreeMemory();
        uikit::DialogUnits::clearFixedBase();
        StoreFolderTest::TearDown();
    }

    // The dialogs are given its address; as a fixture member it outlives the ones a test body
    // builds.
    CCorestore host;
    std::vector<std::string> opened;
};

// Shows the dialog and runs its pending events, so it is up before the key arrives. keyClick sends
// press and release to the dialog itself and returns once they are handled, so the caller can look
// at opened straight away.
void pressF1(QWidget& dialog) {
    dialog.show();
    QApplication::processEvents();
    QTest::keyClick(&dialog, Qt::Key_F1);
}

// A QWizard leaves its Help button out unless HaveHelpButton is set, so the option comes before
// the button is looked up. click() runs directly connected handlers before it returns.
void clickHelp(QWizard& wizard) {
    wizard.setOption(QWizard::HaveHelpButton);
    wizard.show();
    QApplication::processEvents();
    wizard.button(QWizard::HelpButton)->click();
}

// Runs a table of dialogs, each with the page its help must open. The stores declared first are
// captured by reference and must live until the loop has run the last case.
TEST_F(EditorHelpTest, EveryContextOpensItsOwnPage) {
    if (px::test::binDir().empty()) GTEST_SKIP() << "PENDIX_TEST_BIN names the program folder (set by CTest)";
    CNotestore notes;
    notes.SetDataPath(data);
    const px::family::Variant family = note::NoteVariant(&notes, 0, programDir() + "ORBISK.INI");
    COptionstore options;
    options.SetDataPath(data);
    options.LoadData(0, 0);

    struct Case {
        const char* dialog;
        const char* page;
        // Builds the dialog, asks for help and destroys the dialog again, so two cases never have
        // dialogs open together.
        std::function<void()> help;
    };
    const std::vector<Case> cases = {
        {"contacts", "contacts.html", [&] {
             // This dialog takes its folder and host as fields, not constructor arguments, so both
             // are set before pressF1 shows it.
             CPhoneDlg d(0);
             d.m_strDataFolder = data;
             d.m_pHost = &host;
             pressF1(d);
         }},
        {"appointments", "appointments.html", [&] {
             datebook::CDatebookDlg d(data, 0, &host);
             pressF1(d);
         }},
        {"appointment details", "appointmentdetails.html", [&] {
             datebook::CAppointmentDetailsDlg d;
             pressF1(d);
         }},
        {"schedule sets", "schedulesets.html", [&] {
             CScheduleMainDlg d(data, 0);
             d.m_pHost = &host;
             pressF1(d);
         }},
        {"schedule entry", "schedule.html", [&] {
             CScheduleEntryDlg d;
             pressF1(d);
         }},
        {"occasions", "occasions.html", [&] {
             CFestoDlg d(data, 0);
             d.m_pHost = &host;
             pressF1(d);
         }},
        {"occasion details", "occasiondetails.html", [&] {
             CFestoDetailsDlg d;
             pressF1(d);
         }},
        {"alarms", "alarm.html", [&] {
             px::alarm::CAlarmDlg d(data, 0);
             d.m_pHost = &host;
             pressF1(d);
         }},
        {"alarm details", "alarmdetails.html", [&] {
             px::alarm::CAlarmDetailsDlg d;
             pressF1(d);
         }},
        {"notes", "note.html", [&] {
             CNoteDlg d(data, 0);
             d.SetHost(&host);
             pressF1(d);
         }},
        {"note details", "notedetails.html", [&] {
             CNoteDetailsDlg d;
             pressF1(d);
         }},
        {"countdown timers", "timer.html", [&] {
             timer::CTimerDlg d(data, 0);
             pressF1(d);
         }},
        {"countdown timer details", "timer.html", [&] {
             // Building the owner runs the constructor that registers timer.html for contexts 9
             // and 32; 32 is the one in the details layout. The owner is declared first so that it
             // outlives the dialog given its address.
             timer::CTimerDlg owner(data, 0);
             editorcommon::TimerDetailsDialog d(timer::timerConfig().detailsLayout, {}, 9, 0, &owner);
             pressF1(d);
         }},
        {"interval timers", "repeater.html", [&] {
             repeater::CRepeaterDlg d(data, 0);
             pressF1(d);
         }},
        {"interval timer details", "repeater.html", [&] {
             repeater::CRepeaterDlg owner(data, 0);
             editorcommon::TimerDetailsDialog d(repeater::repeaterConfig().detailsLayout, {}, 9, 0, &owner);
             pressF1(d);
         }},
        {"time of day", "daytime.html", [&] {
             daytime::CDaytimeDlg d(data, 0);
             pressF1(d);
         }},
        {"sounds", "sounds.html", [&] {
             sounds::CSoundsDlg d(data, &options, 0);
             pressF1(d);
         }},
        {"options", "options-nightmode.html", [&] {
             option::CWatchOptionDlg d(data, &host);
             pressF1(d);
         }},
        {"contact details", "contactdetails.html", [&] {
             std::string number = "555";
             CPhoneDetailsDlg d(&number, false);
             pressF1(d);
         }},
        {"import-type chooser of the notes", "import.html", [&] {
             CImportTypeDlg d(family);
             // Help comes from the button here; the alarms case below reaches the same page with
             // F1, so both routes of this dialog are covered.
             d.show();
             d.HelpButton()->click();
         }},
        {"import-type chooser of the alarms, F1", "import.html", [&] {
             CAlarmstore alarms;
             alarms.SetDataPath(data);
             CImportTypeDlg d(px::alarm::alarmVariant(alarms, 0, programDir() + "ORBISK.INI"));
             pressF1(d);
         }},
        {"automatic import", "autoimport.html", [&] {
             CAutoImportDlg d(family);
             pressF1(d);
         }},
        {"imported data", "importeddata.html", [&] {
             note::NoteImportedItems items(&notes, nullptr, 0, 100);
             CImportDataDlg d(family, &items);
             pressF1(d);
             // Ends the dialog with result 1 while items, whose address it was given, still
             // exists.
             d.done(1);
         }},
        {"import wizard", "import.html", [&] {
             note::NoteImportBuilder builder(family, 100);
             CNoteImportSheet d(family, &builder, &notes, 0);
             clickHelp(d);
         }},
        {"export wizard", "export.html", [&] {
             note::NoteExportBuilder builder(family, &notes);
             CExportSheet d(family, &builder);
             clickHelp(d);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Both lists gather over the whole test. Without clearing, the second case would find two
        // opened pages and fail the size check.
        opened.clear();
        messages.clear();
        c.help();
        // Stops the test on failure, because opened[0] on an empty list would be undefined. Two
        // pages for one request fail as well.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], programDir() + "Help/" + c.page);
        // The path above lies in the test's copy; this looks in the folder named by binDir(), so
        // the page must exist there too.
        EXPECT_TRUE(std::filesystem::exists(px::test::binDir() + "/Help/" + c.page));
        // No word of a missing page or of nothing to show it (a dialog may say its own
        // things as it opens: the sounds dialog without sound files does).
        for (const std::string& text : messages.texts()) EXPECT_EQ(text.find("page"), std::string::npos) << text;
    }
    notes.FreeMemory();
}

// F1 in an editor of a user who reads German opens the German page.
TEST_F(EditorHelpTest, AnEditorInGermanOpensTheGermanPage) {
    if (px::test::binDir().empty()) GTEST_SKIP() << "PENDIX_TEST_BIN names the program folder (set by CTest)";
    // Set before the dialog is built. The expected path gains the language subfolder:
    // Help/contacts.html becomes Help/de/contacts.html.
    host.m_nLanguageOffset = 3000;
    CPhoneDlg d(0);
    d.m_strDataFolder = data;
    d.m_pHost = &host;
    pressF1(d);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], programDir() + "Help/de/contacts.html");
}

}}  // namespace
using PX_UNIT_ID::EditorHelpTest;
