// The Add Mode dialog: built-in modes, Bandlets and periodic tasks of the App folder,
// sorted by name, with their icons; the chosen modes with their instance numbers; the
// size kept in ORBISK.INI.
#include "fixtures.h"

#include <Corestore.h>
#include <dialogs/AddModeDlg.h>
#include <dialogs/ModePropertiesDlg.h>
#include <platform/codec.h>
#include <platform/ini.h>
#include <uikit/resources.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

using dlgtest::DialogTest;

namespace { namespace PX_UNIT_ID {

class AddModeTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        data = dir().path() + "Data";
        std::filesystem::create_directories(data);
        ini = programDir() + "ORBISK.INI";
        dir().write("prog/App/Weather.app",
                    "[Bandlet]\r\nName=Weather\r\nLine1=WEATHER\r\nPAR=Weather.par\r\n"
                    "CODE=Weather.cod\r\nDB=Weather.db\r\nApp Interface=Weather.dll\r\n");
        dir().write("prog/App/Weather.ico", dlgtest::icon2x2());
        dir().write("prog/App/Moon.app", "[Bandlet]\r\nName=Moon phase\r\n");
        // A description that cannot be read and an icon that is not one.
        dir().write("prog/App/Broken.app", std::string("\0\xFF\x01[Bandlet", 11));
        dir().write("prog/App/Broken.ico", "not an icon");
        dir().write("prog/App/Tide.tsk", "[Periodic Task]\r\nName=Tide clock\r\n");
        host.SetDataPath(data);
        host.LoadData(0);
    }
    void TearDown() override {
        host.FreeMemory();
        DialogTest::TearDown();
    }
    void open(CAddModeDlg& dlg) {
        dlg.m_strIniFile = ini;
        dlg.show();
        dlgtest::settle();
    }
    std::vector<std::string> names(const CAddModeDlg& dlg) const {
        std::vector<std::string> out;
        for (int i = 0; i < dlg.List()->topLevelItemCount(); ++i)
            out.push_back(px::cp1252::fromQString(dlg.List()->topLevelItem(i)->text(0)));
        return out;
    }
    int row(const CAddModeDlg& dlg, const std::string& name) const {
        auto n = names(dlg);
        auto it = std::find(n.begin(), n.end(), name);
        return it == n.end() ? -1 : static_cast<int>(it - n.begin());
    }
    // Clicks a row, with Ctrl to add it to the selection.
    void pick(CAddModeDlg& dlg, const std::string& name, bool add) {
        QTreeWidgetItem* item = dlg.List()->topLevelItem(row(dlg, name));
        ASSERT_NE(item, nullptr) << name;
        dlg.List()->scrollToItem(item);
        QTest::mouseClick(dlg.List()->viewport(), Qt::LeftButton, add ? Qt::ControlModifier : Qt::NoModifier,
                          dlg.List()->visualItemRect(item).center());
    }
    void clickOk(CAddModeDlg& dlg) {
        QTest::mouseClick(dialogs::itemAs<QPushButton>(&dlg, dialogs::IDOK), Qt::LeftButton);
    }
    std::string data, ini;
    CCorestore host;
};


TEST_F(AddModeTest, ListsBuiltInModesBandletsAndTasksByName) {
    // The mode icons are the program's, found in the folder the main window names.
    uikit::ResourceFolder pictures(":/pendix");
    CAddModeDlg dlg(programDir(), data, &host);
    open(dlg);
    const std::string broken = programDir() + "App/Broken.app";
    const std::vector<std::string> expected = {
        broken,  // a description without a name is listed by its path ('/' sorts first)
        "Alarms", "Appointments", "Chrono", "Contacts", "Countdown Timer", "Interval Timer",
        "Moon phase", "Notes", "Occasions", "Options", "Schedules", "Synchro Timer", "Tide clock",
        "Weather"};
    EXPECT_EQ(names(dlg), expected);
    EXPECT_EQ(dlg.List()->headerItem()->text(0), QString());
    // Icons: built-in modes by type, a loaded icon after the program's 13, the generic one
    // for a missing or broken icon file.
    struct Icon {
        const char* name;
        int image;
    } icons[] = {{"Alarms", 6}, {"Options", 11}, {"Weather", 13}, {"Moon phase", 12}, {"Tide clock", 12}};
    for (const Icon& i : icons) EXPECT_EQ(dlg.ModeAt(row(dlg, i.name))->m_nIconIndex, i.image) << i.name;
    EXPECT_EQ(dlg.ModeAt(0)->m_nIconIndex, CAddModeDlg::kGenericImage);
    EXPECT_EQ(dlg.m_nNextImage, 14);
    ASSERT_EQ(dlg.Images().size(), 14u);
    for (const QIcon& icon : dlg.Images()) EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(dlg.ModeAt(row(dlg, "Weather"))->m_nType, kModeBandlet);
    EXPECT_EQ(dlg.ModeAt(row(dlg, "Tide clock"))->m_nType, kModePeriodicTask);
    // The first row is selected, so Properties can be used.
    EXPECT_TRUE(dlg.List()->topLevelItem(0)->isSelected());
    EXPECT_TRUE(dialogs::item(&dlg, 1020)->isEnabled());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Add Mode"));
    EXPECT_EQ(dialogs::itemText(&dlg, 1115), "Select mode to add to list.");
    dlgtest::shot(&dlg, "add-mode");
    dlg.reject();
    EXPECT_EQ(dlg.result(), dialogs::IDCANCEL);
}

TEST_F(AddModeTest, OptionsIsNotOfferedTwice) {
    CAddModeDlg dlg(programDir(), data, &host);
    dlg.m_bHideOptions = 1;
    open(dlg);
    EXPECT_EQ(row(dlg, "Options"), -1);
    EXPECT_NE(row(dlg, "Notes"), -1);
    dlg.reject();
}

TEST_F(AddModeTest, ChosenModesGetTheFirstFreeInstance) {
    // The list holds Contacts 0 and a Bandlet 0.
    auto* bandlet = new CMain();
    bandlet->LoadBandlet(programDir() + "App/Moon.app");
    host.m_modeList.push_back(bandlet);
    CAddModeDlg dlg(programDir(), data, &host);
    open(dlg);
    pick(dlg, "Contacts", false);
    pick(dlg, "Weather", true);
    pick(dlg, "Moon phase", true);
    pick(dlg, "Tide clock", true);
    clickOk(dlg);
    ASSERT_EQ(dlg.result(), dialogs::IDOK);
    ASSERT_EQ(dlg.m_result.size(), 4u);
    // In list order; both Bandlets get the instance that is free now.
    struct Chosen {
        const char* name;
        int type;
        int instance;
    } expected[] = {{"Contacts", kModeContact, 1}, {"Moon phase", kModeBandlet, 1},
                    {"Tide clock", kModePeriodicTask, 0}, {"Weather", kModeBandlet, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(dlg.m_result[i].m_strName, expected[i].name);
        EXPECT_EQ(dlg.m_result[i].m_nType, expected[i].type) << i;
        EXPECT_EQ(dlg.m_result[i].m_nInstance, expected[i].instance) << i;
    }
    EXPECT_EQ(dlg.m_result[3].m_strModuleFile, "Weather.dll");
    EXPECT_EQ(dlg.m_result[3].m_strEntryName, "Show");
}

TEST_F(AddModeTest, NothingSelectedAsksForAMode) {
    CAddModeDlg dlg(programDir(), data, &host);
    open(dlg);
    dlg.List()->clearSelection();
    EXPECT_FALSE(dialogs::item(&dlg, 1020)->isEnabled());
    clickOk(dlg);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "Please select a mode to add.");
    EXPECT_EQ(messages->shown()[0].caption, "Olvari Norvane USB");
    EXPECT_EQ(messages->shown()[0].icon, px::MsgIcon::Information);
    EXPECT_TRUE(dlg.isVisible());
    // A double click on a mode adds it.
    QTreeWidgetItem* notes = dlg.List()->topLevelItem(row(dlg, "Notes"));
    // As a desktop delivers it: press, release, press, double click, release.
    const QPoint at = dlg.List()->visualItemRect(notes).center();
    QWidget* view = dlg.List()->viewport();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(dlg.result(), dialogs::IDOK);
    ASSERT_EQ(dlg.m_result.size(), 1u);
    EXPECT_EQ(dlg.m_result[0].m_nType, kModeNote);
}

TEST_F(AddModeTest, PropertiesOpenForOneSelectedMode) {
    CAddModeDlg dlg(programDir(), data, &host);
    dlg.m_nLanguageOffset = 0;
    open(dlg);
    pick(dlg, "Synchro Timer", false);
    pick(dlg, "Notes", true);
    EXPECT_FALSE(dialogs::item(&dlg, 1020)->isEnabled());
    pick(dlg, "Synchro Timer", false);
    ASSERT_TRUE(dialogs::item(&dlg, 1020)->isEnabled());
    std::string shownFor;
    int fromAddMode = 0;
    dlgtest::whenModal([&](QWidget* w) {
        auto* props = qobject_cast<CModePropertiesDlg*>(w);
        if (!props) {
            ADD_FAILURE() << "the properties did not open";
            if (w) w->close();
            return;
        }
        shownFor = props->m_pMode->m_strName;
        fromAddMode = props->m_bFromAddMode;
        props->accept();
    });
    QTest::mouseClick(dialogs::itemAs<QPushButton>(&dlg, 1020), Qt::LeftButton);
    EXPECT_EQ(shownFor, "Synchro Timer");
    EXPECT_EQ(fromAddMode, 1);
    dlg.reject();
}

TEST_F(AddModeTest, ReopensWithItsSizeCentred) {
    QSize first;
    int listWidth = 0, okGap = 0;
    {
        CAddModeDlg dlg(programDir(), data, &host);
        open(dlg);
        first = dlg.size();
        listWidth = dlg.List()->width();
        okGap = dlg.width() - dialogs::item(&dlg, dialogs::IDOK)->geometry().right();
        dlg.resize(first + QSize(80, 60));
        dlgtest::settle();
        // The list stretches, the buttons move with the right edge.
        EXPECT_EQ(dlg.List()->width(), listWidth + 80);
        EXPECT_EQ(dlg.width() - dialogs::item(&dlg, dialogs::IDOK)->geometry().right(), okGap);
        dlg.reject();
    }
    EXPECT_EQ(px::ini::getInt(ini, "MainAdd", "(check)", 0), 32639);
    CAddModeDlg dlg(programDir(), data, &host);
    open(dlg);
    EXPECT_EQ(dlg.size(), first + QSize(80, 60));
    EXPECT_EQ(dlg.List()->width(), listWidth + 80);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint centre = dlg.frameGeometry().center();
    // Within the few pixels a window frame may add once it is shown.
    EXPECT_LE(std::abs(centre.x() - screen.center().x()), 4);
    EXPECT_LE(std::abs(centre.y() - screen.center().y()), 4);
    dlg.reject();
}

}}  // namespace
