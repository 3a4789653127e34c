// Every dialog of the main program shows its whole texts in all five languages under
// both brands, laid out from the dialog font in use (DejaVu Sans, as a Debian desktop
// has it, at the sizes desktops set), not from fixed base units.
#include "fixtures.h"

#include <Corestore.h>
#include <dialogs/AboutDlg.h>
#include <dialogs/AddModeDlg.h>
#include <dialogs/DeleteModeDlg.h>
#include <dialogs/ModePropertiesDlg.h>
#include <dialogs/OptionsDlg.h>
#include <dialogs/ProgramInfoDlg.h>
#include <dialogs/RenameDlg.h>
#include <uikit/mnemonicwalk.h>
#include <uikit/textfit.h>

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QTabWidget>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <string>

using dlgtest::DialogTest;

namespace { namespace PX_UNIT_ID {

class FixedFigures : public CModePropertiesDlg {
public:
    using CModePropertiesDlg::CModePropertiesDlg;

protected:
    void MeasureMemory(int* thisMode, int* used, int* capacity) override {
        // Six- and seven-digit figures, the widest the watch gives.
        *thisMode = 123456;
        *used = 654321;
        *capacity = 1048576;
    }
};

class TextFitTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The layout follows the font in use.
        uikit::DialogUnits::clearFixedBase();
        savedFont = QApplication::font();
        data = dir().path() + "Data";
        std::filesystem::create_directories(data);
        dir().write("prog/App/Weather.app", "[Bandlet]\r\nName=Weather\r\n");
        store.SetDataPath(data);
        store.LoadData(0);
    }
    void TearDown() override {
        store.FreeMemory();
        QApplication::setFont(savedFont);
        DialogTest::TearDown();
    }

    // Shows the dialog, checks it and closes it; `pages` turns a dialog with pages to
    // each of them in turn.
    void check(QDialog& dlg, const std::string& name, int off, const std::string& shotName = {},
               std::function<int(int)> pages = {}) {
        dlg.show();
        dlgtest::settle();
        const int count = pages ? pages(-1) : 1;
        for (int page = 0; page < count; ++page) {
            if (pages) {
                pages(page);
                dlgtest::settle();
            }
            const std::string what = name + (pages ? " page " + std::to_string(page + 1) : "") + ", " + variant;
            uikit::test::expectTextsFit(dlg, what, off);
            uikit::test::expectColumnsFit(dlg, what, off);
            // Every key the page marks reaches its controls, in turn where they share it.
            uikit::test::expectMnemonicsReach(dlg, what, off);
            // A window that cannot be resized must not be smaller than its controls.
            if (!shotName.empty() && writeShots)
                dlgtest::shot(&dlg, (shotName + (pages ? "-" + std::to_string(page + 1) : "") + "-" +
                                     uikit::test::languageName(off))
                                        .c_str());
        }
        dlg.hide();
    }

    void checkAll(int off) {
        {
            COptionsDlg dlg;
            dlg.FillFrom(store, off);
            check(dlg, "Options", off, "fit-options");
        }
        {
            CRenameDlg dlg;
            dlg.m_nLanguageOffset = off;
            dlg.m_strName = "Contacts";
            check(dlg, "Rename", off, "fit-rename");
        }
        {
            CDeleteModeDlg dlg;
            dlg.m_nLanguageOffset = off;
            check(dlg, "Delete Mode", off);
        }
        {
            CAboutDlg dlg;
            dlg.m_nLanguageOffset = off;
            check(dlg, "About", off, "fit-about");
        }
        {
            CProgramInfoDlg dlg;
            dlg.m_nLanguageOffset = off;
            check(dlg, "Program Information", off, "fit-programinfo");
        }
        {
            CAddModeDlg dlg(programDir(), data, &store);
            dlg.m_nLanguageOffset = off;
            dlg.m_strIniFile = programDir() + "ORBISK.INI";
            check(dlg, "Add Mode", off, "fit-addmode");
            // The names of the list show whole too.
            dlg.show();
            dlgtest::settle();
            QTreeWidget* list = dlg.List();
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                // Icon, text and the item's margins.
                const QString name = list->topLevelItem(row)->text(0);
                const int needed = list->iconSize().width() + list->fontMetrics().horizontalAdvance(name) + 12;
                EXPECT_LE(needed, list->columnWidth(0)) << variant << " " << off << " " << name.toStdString();
            }
            EXPECT_LE(list->columnWidth(0), list->viewport()->width()) << variant << " " << off;
            dlg.hide();
        }
        for (int type : {kModeAlarm, kModeSynchroTimer}) {
            CMain mode;
            mode.SetupMode(type);
            FixedFigures dlg(&mode);
            dlg.m_nLanguageOffset = off;
            dlg.m_pStore = &store;
            check(dlg, "Mode Properties", off, type == kModeAlarm ? "fit-properties" : "", [&dlg](int page) {
                if (page < 0) return dlg.Tabs()->count();
                dlg.Tabs()->setCurrentIndex(page);
                return 0;
            });
        }
    }

    QFont savedFont;
    std::string data;
    std::string variant;
    bool writeShots = false;
    CCorestore store;
};


TEST_F(TextFitTest, EveryTextShowsWholeInEveryLanguageBrandAndFontSize) {
    for (const char* skin : {"", "Pacefield"}) {
        dir().write("prog/Default.ini", std::string("[Corestore]\r\nSkin=") + skin + "\r\n");
        for (int points : {9, 10, 11}) {
            QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
            for (int language = 0; language < 5; ++language) {
                // The built-in modes' names follow the system's language.
                static const char* const locales[] = {"en_GB.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8",
                                                      "de_DE.UTF-8", "it_IT.UTF-8"};
                setenv("LANG", locales[language], 1);
                variant = std::string(*skin ? skin : "Olvari") + ", " + std::to_string(points) + " pt";
                // One screenshot per language of the dialogs that were cut, at the
                // offscreen desktop's own size.
                writeShots = points == 9 && !*skin;
                checkAll(language * 1000);
            }
        }
    }
}

// Dialogs whose controls never move keep their size; Add Mode follows a resize.
TEST_F(TextFitTest, FixedDialogsCannotBeResizedAndAddModeFollowsTheResize) {
    CMain alarm;
    alarm.SetupMode(kModeAlarm);
    COptionsDlg options;
    options.FillFrom(store, 0);
    CRenameDlg rename;
    CDeleteModeDlg deleteMode;
    CAboutDlg about;
    CProgramInfoDlg programInfo;
    PX_UNIT_ID::FixedFigures properties(&alarm);
    properties.m_pStore = &store;
    const std::pair<const char*, QDialog*> fixed[] = {
        {"Options", &options},      {"Rename", &rename},
        {"Delete Mode", &deleteMode}, {"About", &about},
        {"Program Information", &programInfo}, {"Mode Properties", &properties},
    };
    for (const auto& [name, dlg] : fixed) {
        dlg->show();
        dlgtest::settle();
        const QSize laidOut = dlg->size();
        EXPECT_EQ(dlg->minimumSize(), laidOut) << name;
        EXPECT_EQ(dlg->maximumSize(), laidOut) << name;
        dlg->resize(laidOut / 2);
        dlgtest::settle();
        EXPECT_EQ(dlg->size(), laidOut) << name;
        dlg->hide();
    }

    CAddModeDlg add(programDir(), data, &store);
    add.m_strIniFile = programDir() + "ORBISK.INI";
    add.show();
    dlgtest::settle();
    const QSize before = add.size();
    const int listWidth = add.List()->width();
    add.resize(before + QSize(80, 40));
    dlgtest::settle();
    EXPECT_EQ(add.size(), before + QSize(80, 40));
    EXPECT_EQ(add.List()->width(), listWidth + 80);
    add.reject();
}

}}  // namespace
