// The automatic-import road up to its pages: which modes it takes and in what order,
// what each mode's add-in brought, the progress window painted between the add-ins,
// and what the user hears when nothing was found.
#include "ImportProgressDlg.h"
#include "chooseaddin.h"

#include <backread/AutoImport.h>
#include <backread/Gather.h>

#include <alarmstore/Alarmstore.h>
#include <corestore/Corestore.h>
#include <datebookstore/Datebookstore.h>
#include <dialbook/PhoneData.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>
#include <planstore/Planstore.h>
#include <platform/codec.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <testenv.h>
#include <uikit/controlid.h>
#include <uikit/percentbar.h>
#include <uikit/progresscheck.h>
#include <uikit/textfit.h>

#include <QEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace { namespace PX_UNIT_ID {

// Counts the paint events the progress window gets while the road runs (not those of
// its last moment after the end).
class PaintCounter : public QObject {
public:
    explicit PaintCounter(const CImportProgressDlg& dlg) : dlg_(dlg) {}
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !dlg_.IsDone()) ++paints;
        return false;
    }

private:
    const CImportProgressDlg& dlg_;
};

class AutoImportRoad : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        folder = px::paths::withoutSlash(dir().path());
        std::filesystem::create_directories(programDir() + "AddIns");
        for (const char* addIn : {TEST_ContactAddin, TEST_DatebookAddin, TEST_TypesAddin})
            std::filesystem::copy_file(addIn, programDir() + "AddIns/" +
                                                  std::filesystem::path(addIn).filename().string());
        log = dir().path() + "addin.log";
        setenv("BACKREAD_TEST_ADDIN_LOG", log.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("BACKREAD_TEST_ADDIN_LOG");
        host.FreeMemory();
        TempFolderTest::TearDown();
    }

    void addMode(int type, int instance, const char* name) {
        auto* mode = new CMain;
        mode->m_nType = type;
        mode->m_nInstance = static_cast<std::uint8_t>(instance);
        mode->m_strName = name;
        host.m_modeList.push_back(mode);
    }
    // Makes the store's one available add-in its automatic-import source.
    template <class Store, class Load>
    void choose(Load load) {
        backreadtest::chooseOnlyAddIn<Store>(folder, load);
    }
    void chooseAddIn(int type, int instance) {
        switch (type) {
        case kModeAlarm: return choose<CAlarmstore>([&](auto& s) { s.LoadData(instance, 1, 0, 0); });
        case kModeAppointment:
            return choose<CDatebookstore>([&](auto& s) { s.LoadData(10, instance, 1, 0, 0); });
        case kModeNote: return choose<CNotestore>([&](auto& s) { s.LoadData(10, instance, 1, 0, 0); });
        case kModeOccasion:
            return choose<CFestostore>([&](auto& s) { s.LoadData(10, instance, 1, 0, 0); });
        case kModeContact: return choose<CPhoneData>([&](auto& s) { s.LoadData(instance, 1, 0, 0); });
        case kModeSchedule: return choose<CPlanstore>([&](auto& s) { s.LoadData(instance, 1, 0, 0); });
        }
    }
    // The add-in calls the types add-in saw, one "<data type> <instance>" each.
    std::vector<std::string> addInCalls() const {
        std::vector<std::string> lines;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::string folder;
    std::string log;
    CCorestore host;
    px::ScriptedMessages messages;
};

TEST_F(AutoImportRoad, EveryModesAddInRunsTypeByTypeBehindThePaintedWindow) {
    // The list's order is not the road's: the road goes alarms, appointments, notes,
    // occasions, contacts, schedules, each type's modes in list order.
    addMode(kModeContact, 0, "Friends");
    addMode(kModeNote, 0, "Notes");
    addMode(kModeSchedule, 0, "Plans");
    addMode(kModeAlarm, 0, "Alarms");
    addMode(kModeAppointment, 1, "Diary");
    addMode(kModeOccasion, 0, "Dates");
    addMode(kModeNote, 1, "Empty notes");
    addMode(kModeContact, 1, "Failing");
    addMode(kModeAlarm, 2, "No add-in");
    for (const CMain* m : host.m_modeList)
        if (m->m_strName != "No add-in") chooseAddIn(m->m_nType, m->m_nInstance);

    CImportProgressDlg dlg;
    PaintCounter counter(dlg);
    dlg.installEventFilter(&counter);
    const backread::AutoImportResult result = dlg.Run(host, folder, 0);

    ASSERT_TRUE(result.ran);
    EXPECT_EQ(result.addInModes, 8);
    const struct {
        const char* mode;
        int items;
    } expected[] = {{"Alarms", 1},  {"No add-in", 0}, {"Diary", 1},   {"Notes", 2},     {"Empty notes", 0},
                    {"Dates", 1},   {"Friends", 3},   {"Failing", 0}, {"Plans", 2}};
    ASSERT_EQ(result.pages.size(), std::size(expected));
    for (std::size_t i = 0; i < result.pages.size(); ++i) {
        SCOPED_TRACE(expected[i].mode);
        EXPECT_EQ(result.pages[i].mode.mode->m_strName, expected[i].mode);
        EXPECT_EQ(result.pages[i].mode.target.dataFolder, folder);
        EXPECT_EQ(result.pages[i].itemCount(), expected[i].items);
        EXPECT_EQ(result.pages[i].hasAddIn, expected[i].mode != std::string("No add-in"));
    }
    EXPECT_TRUE(result.anyItems());
    // The mode without an add-in runs none; the types add-in saw every other call once.
    EXPECT_EQ(addInCalls(), (std::vector<std::string>{"5 0", "7 0", "7 1", "9 0", "11 0"}));

    // Untrusted items: a note length without a text reads as empty; Bob's contact count
    // of 0 counts as one record.
    const auto& notes = result.pages[3].notes;
    EXPECT_EQ(px::addin::itemText(notes.data()[0].text, notes.data()[0].textLength), "Buy milk");
    EXPECT_EQ(px::addin::itemText(notes.data()[1].text, notes.data()[1].textLength), "");
    const auto& contacts = result.pages[6].contacts;
    EXPECT_EQ(backread::groupContacts(contacts.data(), contacts.size()).size(), 2u);

    // The window went through the road's steps, was painted when it opened, at every
    // step and after every mode, and is gone.
    EXPECT_EQ(dlg.PercentsShown(), (std::vector<int>{0, 15, 30, 55, 70, 85}));
    EXPECT_GE(counter.paints, 1 + 6 + static_cast<int>(result.pages.size()));
    EXPECT_TRUE(dlg.IsDone());
    EXPECT_FALSE(dlg.isVisible());

    EXPECT_TRUE(backread::foundImportedItems(result, 0, 0));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(AutoImportRoad, WithShowImportedDataOffNoAddInRuns) {
    host.m_nShowImported = 0;
    addMode(kModeAlarm, 0, "Alarms");
    addMode(kModeAppointment, 0, "Diary");
    chooseAddIn(kModeAlarm, 0);
    chooseAddIn(kModeAppointment, 0);
    const std::string diary = dir().read("datebook.bin");

    CImportProgressDlg dlg;
    const backread::AutoImportResult result = dlg.Run(host, folder, 0);
    EXPECT_FALSE(result.ran);
    EXPECT_TRUE(result.pages.empty());
    EXPECT_TRUE(addInCalls().empty());
    // Not even the appointment store's pruning and save.
    EXPECT_EQ(dir().read("datebook.bin"), diary);
    EXPECT_TRUE(dlg.PercentsShown().empty());
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(backread::foundImportedItems(result, 0, 0));
    EXPECT_TRUE(messages.shown().empty());
}

// Nothing found: a message only when no mode has an add-in and the caller is not quiet.
TEST_F(AutoImportRoad, NothingFoundSaysSoOnlyWhenNoModeHasAnAddIn) {
    const struct {
        const char* what;
        bool modes;   // an alarm and a note mode
        bool addIn;   // the note mode's add-in chosen (it finds nothing for instance 1)
        int quiet;
        int offset;
        const char* text;  // UTF-8; null: no message
        const char* caption;
    } cases[] = {
        {"no modes at all", false, false, 0, 0,
         "No modes have been configured for automatic import.\nTo set one up, open a mode's editor "
         "(double-click it in the list) and choose Auto Import in its File menu.",
         "Automatic Import Data"},
        {"modes without add-ins, in Spanish", true, false, 0, 2000,
         "No hay ning\u00FAn modo configurado para la importaci\u00F3n autom\u00E1tica.\nPara configurar uno, "
         "abra el editor de un modo (haga doble clic en \u00E9l en la lista) y elija Importaci\u00F3n "
         "autom\u00E1tica en su men\u00FA Archivo.",
         "Datos de importaci\u00F3n autom\u00E1tica"},
        {"quiet", true, false, 1, 0, nullptr, nullptr},
        {"an add-in that finds nothing", true, true, 0, 0, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.FreeMemory();
        messages.clear();
        if (c.modes) {
            addMode(kModeAlarm, 1, "Alarms");
            addMode(kModeNote, 1, "Notes");
        }
        if (c.addIn) chooseAddIn(kModeNote, 1);

        CImportProgressDlg dlg;
        const backread::AutoImportResult result = dlg.Run(host, folder, c.offset);
        EXPECT_FALSE(result.anyItems());
        // The window shows only while an add-in may run.
        EXPECT_EQ(dlg.PercentsShown().size(), c.addIn ? 6u : 0u);
        EXPECT_FALSE(dlg.isVisible());

        EXPECT_FALSE(backread::foundImportedItems(result, c.quiet, c.offset));
        if (!c.text) {
            EXPECT_TRUE(messages.shown().empty());
            continue;
        }
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, px::cp1252::fromUtf8(c.text));
        EXPECT_EQ(messages.shown()[0].caption, px::cp1252::fromUtf8(c.caption));
        EXPECT_EQ(messages.shown()[0].buttons, px::MsgButtons::Ok);
    }
}

TEST_F(AutoImportRoad, TheWindowShowsItsTextsWholeInFiveLanguagesAndStaysUntilEnded) {
    const struct {
        int offset;
        const char* caption;
        const char* text;
    } cases[] = {
        {0, "Automatic Import", "Importing mode data"},
        {1000, "Importation automatique", "Importation des donn\u00E9es des modes"},
        {2000, "Importaci\u00F3n autom\u00E1tica", "Importando los datos de los modos"},
        {3000, "Automatischer Import", "Modusdaten werden importiert"},
        {4000, "Importazione automatica", "Importazione dei dati delle modalit\u00E0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        CImportProgressDlg dlg;
        dlg.SetLanguageOffset(c.offset);
        EXPECT_FALSE(dlg.isVisible());
        dlg.Open();
        uikit::test::expectOpenShowing(dlg, CImportProgressDlg::IDC_TEXT, c.caption, c.text);
        auto* bar = qobject_cast<CPercentBar*>(uikit::dialogItem(&dlg, CImportProgressDlg::IDC_PROGRESS));
        ASSERT_NE(bar, nullptr);
        dlg.SetPercent(57);
        EXPECT_EQ(bar->GetPercent(), 57);
        uikit::test::expectTextsFit(dlg, "Automatic Import", c.offset);

        // Nothing the user does ends the window while the add-ins run.
        uikit::test::expectStaysUntilFinished(dlg, [&] { dlg.Finish(); });
    }
}

}}  // namespace
using PX_UNIT_ID::AutoImportRoad;
