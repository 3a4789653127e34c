// The dialogs as the main window opens them once the dialogs part is installed: the
// window's commands, the dialog driven through its widgets, and the mode list and
// Main.bin afterwards.
#include "fixtures.h"

#include <dialogs/AddModeDlg.h>
#include <dialogs/DeleteModeDlg.h>
#include <dialogs/OptionsDlg.h>
#include <dialogs/RenameDlg.h>
#include <pendix/MainDlg.h>
#include <pendix/parts.h>
#include <platform/language.h>
#include <platform/registry.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>

using dlgtest::DialogTest;

namespace { namespace PX_UNIT_ID {

// Each test drives a CMainDlg created after installDialogs(), so the window's commands open the
// real dialogs. A command returns only once its dialog has closed. The clicks are therefore handed
// to whenModal before the command is called, and the checks after the call see the finished
// result.
class MainWindowTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The skin named here and the brand key below both say Olvari. They are written before the
        // window is created, so they are in place when it starts up.
        dir().write("prog/Default.ini", "[Corestore]\r\nSkin=Olvari\r\n");
        px::registry::setString(px::registry::keyPath(px::registry::kMachine, px::brandSubKey("Olvari")),
                                "Language", "0");
        const std::string run = dir().path() + "run";
        ::mkdir(run.c_str(), 0700);
        // The XDG specification wants this directory accessible to its owner only, hence mode 0700
        // above. The last argument 1 replaces a value the session has already set.
        setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        pendix::installDialogs();
        window = std::make_unique<CMainDlg>();
        window->OnInitDialog();
    }
    // Undoes SetUp in reverse: the window goes first, while the installed dialogs and the base
    // fixture's folder still exist.
    void TearDown() override {
        window.reset();
        pendix::setDialogs(nullptr);
        DialogTest::TearDown();
    }
    // The types of the stored list.
    std::vector<int> storedTypes() const {
        // A second store reads the same Data folder, so the result shows what was saved and not
        // what the window holds in memory. The types are copied out as numbers before FreeMemory,
        // because the list holds only pointers.
        CCorestore store;
        store.SetDataPath(programDir() + "Data");
        store.LoadData(0);
        std::vector<int> types;
        for (const CMain* m : store.m_modeList) types.push_back(m->m_nType);
        store.FreeMemory();
        return types;
    }
    // The pointer belongs to the window's list. Fetch it again after a mode is added or deleted
    // instead of keeping it.
    CMain* row(int r) { return window->ModeList().GetMode(r); }
    std::unique_ptr<CMainDlg> window;
};

void click(QWidget* w, int id) {
    // Qt accepts a click on a check box or radio button only over its indicator and label. A point
    // near the left edge hits them even when the widget is far wider than its text, where the
    // default centre point could miss.
    QTest::mouseClick(dialogs::itemAs<QAbstractButton>(w, id), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
}


TEST_F(MainWindowTest, DeleteIsRefusedForTimeOfDayAndConfirmedForOthers) {
    const int rows = window->ModeList().GetItemCount();
    ASSERT_EQ(row(0)->m_nType, kModeTimeOfDay);
    window->ModeList().SelectRow(0);
    bool asked = false;
    dlgtest::whenModal([&](QWidget* w) {
        // A null widget means that no dialog came up and leaves asked false. A dialog that does
        // open is closed, so that DeleteMode can return and the test can fail normally.
        asked = w != nullptr;
        if (w) w->close();
    });
    window->DeleteMode();
    // No modal loop has run if the delete was refused, so the handler may still be pending. It has
    // to run before asked is read.
    dlgtest::settle();
    EXPECT_FALSE(asked);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "Time of Day mode is required and you cannot delete it from the watch.");
    EXPECT_EQ(window->ModeList().GetItemCount(), rows);

    // No keeps the mode.
    window->ModeList().SelectRow(3);
    // Copied now because the mode itself is gone by the time the stored list is searched for its
    // type. Answering No leaves row 3 in place, so the second deletion below meets the same mode.
    const int type = row(3)->m_nType;
    dlgtest::whenModal([](QWidget* w) {
        EXPECT_NE(qobject_cast<CDeleteModeDlg*>(w), nullptr);
        PX_UNIT_ID::click(w, dialogs::IDCANCEL);
    });
    window->DeleteMode();
    EXPECT_EQ(window->ModeList().GetItemCount(), rows);
    EXPECT_EQ(window->Store().m_nConfirmDelete, 1);

    // Yes with "Don't remind me" removes it and stops the question.
    window->ModeList().SelectRow(3);
    dlgtest::whenModal([](QWidget* w) {
        // The check box comes before Yes, since Yes closes the dialog.
        QTest::mouseClick(dialogs::itemAs<QCheckBox>(w, 1047), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        PX_UNIT_ID::click(w, dialogs::IDYES);
    });
    window->DeleteMode();
    EXPECT_EQ(window->ModeList().GetItemCount(), rows - 1);
    EXPECT_EQ(window->Store().m_nConfirmDelete, 0);
    const std::vector<int> stored = storedTypes();
    EXPECT_EQ(static_cast<int>(stored.size()), rows - 1);
    // The size check shows that exactly one mode went, and this one that it was the right one. It
    // relies on the list having held a single mode of this type.
    EXPECT_EQ(std::count(stored.begin(), stored.end(), type), 0);
}

TEST_F(MainWindowTest, OptionsMarkTimeOfDayAndAreSaved) {
    // Starting from 0 means the 1 expected below can only come from accepting the dialog.
    row(0)->m_nSendData = 0;
    dlgtest::whenModal([](QWidget* w) {
        EXPECT_NE(qobject_cast<COptionsDlg*>(w), nullptr);
        PX_UNIT_ID::click(w, 1054);  // always send Time of Day
        auto* unused = dialogs::itemAs<QLineEdit>(w, 1009);
        unused->setText(QStringLiteral("64"));
        PX_UNIT_ID::click(w, dialogs::IDOK);
    });
    window->OnCommand(CMainDlg::ID_TOOLS_OPTIONS);
    EXPECT_EQ(row(0)->m_nSendData, 1);
    EXPECT_EQ(window->Store().m_nAlwaysSendTime, 1);
    // Reading the folder again with a separate store proves that the command saved the options and
    // did not just change the window's own store.
    CCorestore store;
    store.SetDataPath(programDir() + "Data");
    store.LoadData(0);
    EXPECT_EQ(store.m_nAlwaysSendTime, 1);
    EXPECT_EQ(store.m_nUnusedChars, 64);
    store.FreeMemory();
}

TEST_F(MainWindowTest, AddModeAppendsTheChosenMode) {
    const int rows = window->ModeList().GetItemCount();
    dlgtest::whenModal([](QWidget* w) {
        auto* add = qobject_cast<CAddModeDlg*>(w);
        // A wrong or absent dialog is reported and closed here, because one left open would keep
        // AddMode from returning.
        if (!add) {
            ADD_FAILURE() << "Add Mode did not open";
            if (w) w->close();
            return;
        }
        // The list already holds Options.
        for (int r = 0; r < add->List()->topLevelItemCount(); ++r) {
            EXPECT_NE(add->ModeAt(r)->m_nType, kModeOptions);
            if (add->ModeAt(r)->m_nType == kModeNote) add->List()->setCurrentItem(add->List()->topLevelItem(r));
        }
        PX_UNIT_ID::click(w, dialogs::IDOK);
    });
    window->AddMode();
    ASSERT_EQ(window->ModeList().GetItemCount(), rows + 1);
    // Rows count from 0, so the old count is the index of the appended mode: with 8 rows before,
    // the new one is row 8.
    EXPECT_EQ(row(rows)->m_nType, kModeNote);
    EXPECT_EQ(row(rows)->m_nInstance, 1);
}

TEST_F(MainWindowTest, RenameTakesTheNameAndLabel) {
    // Row 0 is Time of Day, so the search starts after it. The loop has no end check and needs a
    // Contact mode in the starting list.
    int r = 1;
    while (row(r)->m_nType != kModeContact) ++r;
    window->ModeList().SelectRow(r);
    dlgtest::whenModal([](QWidget* w) {
        auto* rename = qobject_cast<CRenameDlg*>(w);
        if (!rename) {
            ADD_FAILURE() << "Rename did not open";
            if (w) w->close();
            return;
        }
        EXPECT_TRUE(dialogs::itemAs<QRadioButton>(w, 1050)->isChecked());
        EXPECT_EQ(rename->Preview()->Line(0), " CONTACT");
        // Leaves the default name, which radio 1050 showed as chosen, and so m_nDefaultName ends
        // up 0.
        PX_UNIT_ID::click(w, 1051);
        dialogs::itemAs<QLineEdit>(w, 1009)->setText(QStringLiteral("Friends"));
        // The trailing blanks are deliberate: the mode must end up with "MY" as its first line.
        dialogs::itemAs<QLineEdit>(w, 1010)->setText(QStringLiteral("MY   "));
        dialogs::itemAs<QLineEdit>(w, 1011)->setText(QStringLiteral("FRIENDS"));
        PX_UNIT_ID::click(w, dialogs::IDOK);
    });
    window->RenameMode();
    EXPECT_EQ(row(r)->m_strName, "Friends");
    EXPECT_EQ(row(r)->m_nDefaultName, 0);
    EXPECT_EQ(row(r)->m_strLine1, "MY");
    EXPECT_EQ(row(r)->m_strLine2, "FRIENDS");
}

}}  // namespace
