// FestoShow end to end: Festo.so loaded as the program loads it, with a host and a
// temporary data folder, driven through the widgets of the dialog it opens.
#include "festotest.h"

#include <editorcommon/moduleshowtest.h>
#include <editorcommon/recordviewtest.h>
#include <uikit/controlid.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenuBar>
#include <QTreeView>

namespace { namespace PX_UNIT_ID {

using festotest::FestoTest;

// Drives the module from inside the modal loop that its exported function runs. The callback given
// to run receives the open dialog, finds controls by id and triggers menu actions, and must close
// the dialog itself so that run can return. What outlives the dialog is checked afterwards: the
// returned result, the host's save count, the recorded messages and the store file.
class FestoShowTest : public editorcommon::test::ModuleShowTest<FestoTest> {
protected:
    FestoShowTest() : ModuleShowTest("Festo.dll", "FestoShow") {}
};

TEST_F(FestoShowTest, TheModuleListsChangesAndSavesTheOccasions) {
    writeStore({{"Independence Day", 1976, 7, 4, 1, 1, 0}, {"Christmas", 2000, 12, 25, 3, 1, 1}},
               [](CFestostore& s) { s.m_nLookAhead = 30; });
    host.m_strCurrentModeName = "Family Days";
    std::vector<std::string> cells;
    int range = -1;
    const int result = run([&](QDialog& d) {
        auto* list = qobject_cast<QTreeView*>(uikit::dialogItem(&d, 1000));
        ASSERT_NE(list, nullptr);
        for (int r = 0; r < list->model()->rowCount(); ++r)
            cells.push_back(px::test::textAt(list, r, 0).toStdString() + "|" +
                            px::test::textAt(list, r, 1).toStdString());
        range = qobject_cast<QComboBox*>(uikit::dialogItem(&d, 1021))->currentIndex();
        qobject_cast<QCheckBox*>(uikit::dialogItem(&d, 1011))->click();
        action(d, "&Save\tCtrl+S")->trigger();
        action(d, "&Close\tAlt+F4")->trigger();
    });
    EXPECT_EQ(result, 1);
    // Independence Day is stored with ignoreYear 0 and shows its year. Christmas has ignoreYear 1,
    // so its stored 2000 is left out.
    EXPECT_EQ(cells, (std::vector<std::string>{"Independence Day|7/4/1976", "Christmas|12/25"}));
    EXPECT_EQ(range, 2);
    EXPECT_EQ(host.m_nSaved, 1);
    auto s = readStore();
    EXPECT_EQ(s->m_nTimeLine, 1);
    EXPECT_EQ(s->m_occasions.size(), 2u);
    s->FreeMemory();
}

TEST_F(FestoShowTest, NoToTheCloseQuestionLeavesTheFileAsItWas) {
    writeStore({{"A", 2001, 1, 1}});
    const std::string before = dir().read("data/Festo.bin");
    host.m_strCurrentModeName = "Family Days";
    const int result = run([&](QDialog& d) {
        auto* list = qobject_cast<QTreeView*>(uikit::dialogItem(&d, 1000));
        list->setCurrentIndex(px::test::cellOf(list, 0));
        action(d, "&Delete\tDel")->trigger();
        EXPECT_EQ(list->model()->rowCount(), 0);
        // Deleting the only row has changed the data, so reject will ask whether to save. The
        // answer has to be in place before that call.
        messages->answer(px::MsgResult::No);
        d.reject();
    });
    // The result is 1 here as after a save, so only the save count and the file's bytes tell the
    // two outcomes apart.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(host.m_nSaved, 0);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], "Occasion data has changed.\nDo you want to save it?");
    EXPECT_EQ(dir().read("data/Festo.bin"), before);
}

}}  // namespace
using PX_UNIT_ID::FestoShowTest;
