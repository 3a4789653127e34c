// The Mode Properties dialog: the description page (HTML, text file or fixed message),
// the memory figures and pie slices, and the resource needs of built-in modes and
// Bandlets, with their parameter files read as the resource check reads them.
#include "fixtures.h"

#include <Corestore.h>
#include <dialogs/ModePropertiesDlg.h>
#include <uikit/help.h>
#include <platform/codec.h>
#include <uikit/htmlctrl.h>
#include <uikit/piectrl.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

using dlgtest::DialogTest;

namespace { namespace PX_UNIT_ID {

// The memory figures given by the test instead of the measuring pass.
class FixedFigures : public CModePropertiesDlg {
public:
    FixedFigures(CMain* mode, int thisMode, int used, int capacity)
        : CModePropertiesDlg(mode), this_(thisMode), used_(used), capacity_(capacity) {}

protected:
    void MeasureMemory(int* thisMode, int* used, int* capacity) override {
        *thisMode = this_;
        *used = used_;
        *capacity = capacity_;
    }

private:
    int this_, used_, capacity_;
};

class PropertiesTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        app = programDir() + "App/";
        // Weather: an HTML and a text description, a parameter file with its needs, code
        // and database images.
        dir().write("prog/App/Weather.app",
                    "[Bandlet]\r\nName=Weather\r\nPAR=Weather.par\r\nCODE=Weather.cod\r\nDB=Weather.db\r\n");
        dir().write("prog/App/Weather.html",
                    "<html><body><h3>Weather</h3><p>Shows the forecast.</p>"
                    "<p><a href=\"app:edit\">Edit</a> <a href=\"APP:setup\">Setup</a> "
                    "<a href=\"more.html\">More</a></p></body></html>");
        dir().write("prog/App/more.html", "<html><body><p>More about the weather.</p></body></html>");
        dir().write("prog/App/Weather.txt", "Plain weather text");
        dir().write("prog/App/Weather.par",
                    dlgtest::bytes({0x01,                          // byte 0: not a need
                                    0, 1, 2, 0, 0, 0,              // Time of Day .. Synchro Timer
                                    1,                             // byte 7: shown as Periodic Task
                                    0, 0, 0,                       // bytes 8 to 10
                                    0x2C, 0x01}));                 // heap: 300, low byte first
        dir().write("prog/App/Weather.cod", std::string(100, 'c'));
        dir().write("prog/App/Weather.db", std::string(40, 'd'));
        // Moon: a text description only, with a NUL and trailing blanks; no parameter file.
        dir().write("prog/App/Moon.app", "[Bandlet]\r\nName=Moon\r\nPAR=Moon.par\r\n");
        static const char moonText[] = "Moon phase\r\n  by night.  \r\n\t\0hidden";
        dir().write("prog/App/Moon.txt", std::string(moonText, sizeof moonText - 1));
        // Short: a parameter file too short for the resource needs.
        dir().write("prog/App/Short.app", "[Bandlet]\r\nName=Short\r\nPAR=Short.par\r\n");
        dir().write("prog/App/Short.par", dlgtest::bytes({0, 1, 1, 1, 1}));
        dir().write("prog/App/Tide.tsk", "[Periodic Task]\r\nName=Tide\r\n");
        dir().write("prog/App/Long.app", "[Bandlet]\r\nName=Long\r\nPAR=Long.par\r\n");
        dir().write("prog/App/Long.par", std::string(29, '\x01'));  // one byte more than the watch takes
        // Broken fields: a parameter "file" that is a folder, code and data that are
        // missing, binary bytes around the keys.
        dir().write("prog/App/Junk.app", std::string("\xFF\x00\x01\r\n[Bandlet]\r\nName=Junk\x01\r\nPAR=.\r\n"
                                                     "CODE=none.cod\r\nDB=\\x\\y.db\r\n\x00", 62));
    }
    CMain bandlet(const char* name) {
        CMain m;
        m.LoadBandlet(app + name + ".app");
        return m;
    }
    void open(CModePropertiesDlg& dlg) {
        dlg.show();
        dlgtest::settle();
    }
    static std::vector<std::string> needs(const CModePropertiesDlg& dlg) {
        std::vector<std::string> out;
        for (int i = 0; i < dlg.Resources()->topLevelItemCount(); ++i)
            out.push_back(dlg.Resources()->topLevelItem(i)->text(1).toStdString());
        return out;
    }
    static std::vector<std::pair<QRgb, int>> slices(const CModePropertiesDlg& dlg) {
        std::vector<std::pair<QRgb, int>> out;
        for (int i = 0; i < dlg.Pie()->GetSliceCount(); ++i) {
            QColor c;
            const CPieSlice* s = dlg.Pie()->GetSlice(i, c);
            out.emplace_back(c.rgb() & 0xFFFFFF, s->Size());
        }
        return out;
    }
    std::string app;
};

constexpr QRgb kThis = 0x7CFC00, kOther = 0x0000CD, kFree = 0xFF69B4;


TEST_F(PropertiesTest, BuiltInModesShowTheFixedTextAndNeeds) {
    struct Case {
        int type;
        std::vector<std::string> needs;
    } cases[] = {
        {kModeTimeOfDay, {"4", "0", "0", "0", "0", "0", "0", "0"}},
        {kModeChrono, {"0", "0", "0", "0", "2", "0", "0", "17"}},
        {kModeAlarm, {"0", "1", "1", "0", "0", "0", "0", "30"}},
        {kModeSynchroTimer, {"0", "0", "0", "0", "0", "1", "0", "2"}},
        {kModeOptions, {"0", "0", "0", "0", "0", "0", "0", "1"}},
        {kModePeriodicTask, {"0", "0", "0", "0", "0", "0", "1", "0"}},
    };
    for (const Case& c : cases) {
        CMain mode;
        mode.SetupMode(c.type);
        PX_UNIT_ID::FixedFigures dlg(&mode, 120, 500, 1000);
        open(dlg);
        EXPECT_EQ(needs(dlg), c.needs) << c.type;
        if (c.type != kModePeriodicTask) {
            EXPECT_EQ(dlg.m_strDescription,
                      "This mode is built into the watch.\r\nFor a description of the mode, go to the "
                      "Help menu and choose Watch Help.");
            EXPECT_EQ(dlg.Edit()->toPlainText().toStdString(),
                      "This mode is built into the watch.\nFor a description of the mode, go to the "
                      "Help menu and choose Watch Help.");
            // Code 0, data = this mode's bytes.
            EXPECT_EQ(dlg.m_strCode, "0");
            EXPECT_EQ(dlg.m_strData, "120");
        }
        EXPECT_EQ(dlg.m_bHtml, 0);
        EXPECT_TRUE(dlg.Edit()->isVisible());
        EXPECT_FALSE(dlg.Html()->isVisible());
        dlg.accept();
    }
    // The row names and the column heads.
    CMain mode;
    mode.SetupMode(kModeAlarm);
    PX_UNIT_ID::FixedFigures dlg(&mode, 0, 0, 1000);
    open(dlg);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Alarms Properties"));
    EXPECT_EQ(dlg.Resources()->headerItem()->text(1), QStringLiteral("Number Used"));
    EXPECT_EQ(dlg.Resources()->topLevelItem(6)->text(0), QStringLiteral("Periodic Task"));
    EXPECT_EQ(dlg.Resources()->topLevelItem(7)->text(0), QStringLiteral("Heap"));
    dlg.reject();
}

TEST_F(PropertiesTest, HtmlDescriptionWinsAndAppLinksNeverNavigate) {
    CMain weather = bandlet("Weather");
    PX_UNIT_ID::FixedFigures dlg(&weather, 0, 0, 1000);
    open(dlg);
    EXPECT_EQ(dlg.m_bHtml, 1);
    EXPECT_EQ(dlg.m_strDescPath, app + "Weather.html");
    ASSERT_NE(dlg.Html(), nullptr);
    EXPECT_TRUE(dlg.Html()->isVisible());
    EXPECT_FALSE(dlg.Edit()->isVisible());
    EXPECT_NE(dlg.Html()->toPlainText().indexOf(QStringLiteral("Shows the forecast.")), -1);
    dlgtest::shot(&dlg, "properties-description");
    const QUrl page = dlg.Html()->source();
    std::vector<std::string> commands;
    QObject::connect(dlg.Html(), &CHtmlCtrl::appCommand,
                     [&](const std::string& command) { commands.push_back(command); });
    emit dlg.Html()->anchorClicked(QUrl(QStringLiteral("app:edit")));
    emit dlg.Html()->anchorClicked(QUrl(QStringLiteral("APP:setup")));
    EXPECT_EQ(dlg.Html()->source(), page);
    EXPECT_EQ(commands, (std::vector<std::string>{"edit", "setup"}));
    // An ordinary link navigates inside the control.
    emit dlg.Html()->anchorClicked(QUrl(QStringLiteral("more.html")));
    EXPECT_NE(dlg.Html()->toPlainText().indexOf(QStringLiteral("More about the weather.")), -1);
    dlg.accept();
}

TEST_F(PropertiesTest, TextDescriptionOrTheFallback) {
    CMain moon = bandlet("Moon");
    PX_UNIT_ID::FixedFigures dlg(&moon, 0, 0, 1000);
    open(dlg);
    EXPECT_EQ(dlg.m_bHtml, 0);
    EXPECT_EQ(dlg.m_strDescPath, app + "Moon.txt");
    EXPECT_EQ(dlg.m_strDescription, "Moon phase\r\n  by night.");
    EXPECT_TRUE(dlg.Edit()->isVisible());
    EXPECT_FALSE(dlg.Html()->isVisible());
    EXPECT_DOUBLE_EQ(dlg.Edit()->font().pointSizeF(), 8.5);
    EXPECT_TRUE(dlg.Edit()->isReadOnly());
    dlg.accept();

    CMain tide;
    tide.LoadPeriodicTask(app + "Tide.tsk");
    PX_UNIT_ID::FixedFigures none(&tide, 0, 0, 1000);
    open(none);
    EXPECT_EQ(none.m_strDescription, "Description information could not be found.");
    EXPECT_TRUE(none.m_strDescPath.empty());
    none.accept();
}

TEST_F(PropertiesTest, MemoryFiguresAndSlices) {
    struct Case {
        int thisMode, used, capacity;
        int fromAddMode;
        const char *other, *free;
        std::vector<std::pair<QRgb, int>> slices;
    } cases[] = {
        {1000, 3000, 4000, 0, "2000", "1000", {{PX_UNIT_ID::kThis, 90}, {PX_UNIT_ID::kOther, 180}, {PX_UNIT_ID::kFree, 90}}},
        // Half the capacity is half the disc.
        {2000, 2000, 4000, 0, "0", "2000", {{PX_UNIT_ID::kThis, 180}, {PX_UNIT_ID::kFree, 180}}},
        // Nothing used: only the free slice, whole.
        {0, 0, 4000, 0, "0", "4000", {{PX_UNIT_ID::kFree, 360}}},
        // Opened from Add Mode: the candidate alone.
        {500, 3000, 4000, 1, "0", "3500", {{PX_UNIT_ID::kThis, 45}, {PX_UNIT_ID::kFree, 315}}},
        // Rounding up twice never makes more than the disc.
        {2000, 4000, 3999, 0, "2000", "-1", {{PX_UNIT_ID::kThis, 180}, {PX_UNIT_ID::kOther, 180}}},
        {5000, 5000, 4000, 0, "0", "-1000", {{PX_UNIT_ID::kThis, 360}}},
        // Figures that cannot be shares of the disc: a capacity of 0 (no division by
        // it), and a whole list measured smaller than this mode (no negative slice that
        // would let the free slice grow past the disc).
        {100, 100, 0, 0, "0", "-100", {{PX_UNIT_ID::kFree, 360}}},
        {3000, 1000, 4000, 0, "-2000", "3000", {{PX_UNIT_ID::kThis, 270}, {PX_UNIT_ID::kFree, 90}}},
    };
    for (const Case& c : cases) {
        CMain mode;
        mode.SetupMode(kModeNote);
        PX_UNIT_ID::FixedFigures dlg(&mode, c.thisMode, c.used, c.capacity);
        dlg.m_bFromAddMode = c.fromAddMode;
        open(dlg);
        EXPECT_EQ(dlg.m_strThis, std::to_string(c.thisMode));
        EXPECT_EQ(dlg.m_strOther, c.other) << c.thisMode << "/" << c.used;
        EXPECT_EQ(dlg.m_strFree, c.free) << c.thisMode << "/" << c.used;
        EXPECT_EQ(dlg.m_strCapacity, std::to_string(c.capacity));
        EXPECT_EQ(slices(dlg), c.slices) << c.thisMode << "/" << c.used;
        EXPECT_EQ(dialogs::itemText(&dlg, 1032), c.other);
        dlg.reject();
    }
}

TEST_F(PropertiesTest, BandletNeedsAndSizesFromItsFiles) {
    CMain weather = bandlet("Weather");
    PX_UNIT_ID::FixedFigures dlg(&weather, 140, 140, 8000);
    open(dlg);
    EXPECT_EQ(needs(dlg), (std::vector<std::string>{"0", "1", "2", "0", "0", "0", "1", "300"}));
    EXPECT_EQ(dlg.m_strCode, "100");
    EXPECT_EQ(dlg.m_strData, "40");
    EXPECT_TRUE(messages->shown().empty());
    dlg.Tabs()->setCurrentIndex(1);
    dlgtest::settle();
    EXPECT_TRUE(dialogs::item(&dlg, 127)->isVisible());
    EXPECT_FALSE(dlg.Resources()->isVisible());
    EXPECT_EQ(dialogs::itemText(&dlg, 1040), "100");
    dlgtest::shot(&dlg, "properties-memory");
    dlg.Tabs()->setCurrentIndex(2);
    dlgtest::settle();
    EXPECT_TRUE(dlg.Resources()->isVisible());
    EXPECT_FALSE(dialogs::item(&dlg, 127)->isVisible());
    EXPECT_FALSE(dlg.Html()->isVisible());
    dlgtest::shot(&dlg, "properties-resources");
    dlg.reject();

    // A Bandlet that takes nothing shows no code or data sizes.
    PX_UNIT_ID::FixedFigures empty(&weather, 0, 0, 8000);
    open(empty);
    EXPECT_EQ(empty.m_strCode, "0");
    EXPECT_EQ(empty.m_strData, "0");
    empty.reject();
}

TEST_F(PropertiesTest, ParameterFilesThatCannotBeUsed) {
    struct Case {
        const char* name;
        std::string text;
        px::MsgIcon icon;
    } cases[] = {
        {"Moon", "The Bandlet Moon does not have an associated parameter file. Unable to check the "
                 "resources for this file. Please change your selection.",
         px::MsgIcon::Information},
        {"Short", "There was an error reading Short's parameter file. Unable to check the resources "
                  "for this file. Please change your selection.",
         px::MsgIcon::Warning},
        {"Long", "There was an error reading Long's parameter file. Unable to check the resources "
                 "for this file. Please change your selection.",
         px::MsgIcon::Warning},
    };
    for (const Case& c : cases) {
        messages->clear();
        CMain mode = bandlet(c.name);
        PX_UNIT_ID::FixedFigures dlg(&mode, 0, 0, 8000);
        open(dlg);
        ASSERT_EQ(messages->shown().size(), 1u) << c.name;
        EXPECT_EQ(messages->shown()[0].text, c.text);
        EXPECT_EQ(messages->shown()[0].caption, "Olvari Norvane USB");
        EXPECT_EQ(messages->shown()[0].icon, c.icon);
        EXPECT_EQ(needs(dlg), std::vector<std::string>(8, "")) << c.name;
        dlg.reject();
    }
}

TEST_F(PropertiesTest, BrokenDescriptionFilesNeverStopTheDialog) {
    CMain junk = bandlet("Junk");
    PX_UNIT_ID::FixedFigures dlg(&junk, 500, 500, 8000);
    open(dlg);
    EXPECT_EQ(dlg.m_strCode, "0");
    EXPECT_EQ(dlg.m_strData, "0");
    EXPECT_EQ(dlg.m_strDescription, "Description information could not be found.");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(needs(dlg), std::vector<std::string>(8, ""));
    dlg.reject();
}

TEST_F(PropertiesTest, CtrlTabGoesRoundThePages) {
    CMain mode;
    mode.SetupMode(kModeContact);
    PX_UNIT_ID::FixedFigures dlg(&mode, 0, 0, 1000);
    open(dlg);
    QWidget* ok = dialogs::item(&dlg, dialogs::IDOK);
    EXPECT_EQ(dlg.Tabs()->currentIndex(), 0);
    QTest::keyClick(ok, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dlg.Tabs()->currentIndex(), 1);
    EXPECT_TRUE(dlg.Pie()->isVisible());
    QTest::keyClick(ok, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dlg.Tabs()->currentIndex(), 2);
    // From the Resources page back to the Description page, also from the list.
    QTest::keyClick(dlg.Resources(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dlg.Tabs()->currentIndex(), 0);
    EXPECT_TRUE(dlg.Edit()->isVisible());
    EXPECT_FALSE(dlg.Resources()->isVisible());

    // F1: the help page of context 30; without the page the user is told.
    QTest::keyClick(ok, Qt::Key_F1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(messages->shown()[0].text.find(
                  uikit::helpPagePath(programDir(), uikit::kHelpContext, CModePropertiesDlg::kHelpData)),
              std::string::npos);
    dlg.reject();
}

// The figures of the real measuring pass: an empty organiser mode in a fresh data folder
// takes nothing, and the capacity is the device link's.
TEST_F(PropertiesTest, MeasuresThroughTheTransferObject) {
    const std::string data = dir().path() + "Data";
    std::filesystem::create_directories(data);
    CCorestore store;
    store.SetDataPath(data);
    store.LoadData(0);
    CMain* synchro = nullptr;
    for (CMain* m : store.m_modeList)
        if (m->m_nType == kModeSynchroTimer) synchro = m;
    ASSERT_NE(synchro, nullptr);
    CModePropertiesDlg dlg(synchro);
    dlg.m_pStore = &store;
    dlg.m_strDataPath = data;
    dlg.m_strProgramPath = programDir();
    dlg.m_strIniFile = programDir() + "ORBISK.INI";
    open(dlg);
    const int capacity = std::stoi(dlg.m_strCapacity);
    EXPECT_GT(capacity, 0);
    EXPECT_EQ(std::stoi(dlg.m_strFree), capacity - std::stoi(dlg.m_strThis) - std::stoi(dlg.m_strOther));
    dlg.reject();
    store.FreeMemory();
}

}}  // namespace
