// ScheduleShow end to end: Schedule.so loaded as the program loads it, with a host and a
// temporary data folder, driven through the widgets of the dialog it opens.
#include "scheduletest.h"

#include <editorcommon/moduleshowtest.h>
#include <editorcommon/recordviewtest.h>
#include <uikit/controlid.h>

#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QTreeView>

namespace { namespace PX_UNIT_ID {

using scheduletest::ScheduleTest;

// Each test writes a store file, has run open the dialog on it, and works the widgets from a
// lambda that ends by closing the dialog. What the lambda collects is compared once run has
// returned, along with the host's save counter and the store as it then stands on disk, so the
// screen and the file are both checked. One test leaves through Save and Close, the other declines
// to save.
class ScheduleShowTest : public editorcommon::test::ModuleShowTest<ScheduleTest> {
protected:
    ScheduleShowTest() : ModuleShowTest("Schedule.dll", "ScheduleShow") {}
};

TEST_F(ScheduleShowTest, TheModuleShowsChoosesAndSavesTheSets) {
    // Work comes first in the file and has the send mark, yet the box lists Gym first, so index 0
    // below is Gym and not the first stored set.
    writeStore({{"Work", 3, 1, {{"Lessons", 2}}}, {"Gym", 2, 0, {{"Mondays", 1}, {"Fridays", 1}}}});
    host.m_strCurrentModeName = "Timetable";
    std::vector<std::string> sets, rows;
    const int result = run([&](QDialog& d) {
        auto* box = qobject_cast<QComboBox*>(uikit::dialogItem(&d, 1001));
        auto* list = qobject_cast<QTreeView*>(uikit::dialogItem(&d, 1002));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < box->count(); ++i) sets.push_back(box->itemText(i).toStdString());
        EXPECT_EQ(box->currentText(), "Work");
        box->setCurrentIndex(0);
        // QComboBox emits activated only for a user's choice; setCurrentIndex alone would not
        // reach a handler connected to that signal.
        emit box->activated(0);
        for (int r = 0; r < list->model()->rowCount(); ++r) rows.push_back(px::test::textAt(list, r, 1).toStdString());
        action(d, "&Save\tCtrl+S")->trigger();
        action(d, "&Close\tAlt+F4")->trigger();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(sets, (std::vector<std::string>{"Gym", "Work"}));
    EXPECT_EQ(rows, (std::vector<std::string>{"Fridays", "Mondays"}));
    EXPECT_EQ(host.m_nSaved, 1);
    auto s = readStore();
    ASSERT_EQ(s->m_scheduleSets.size(), 2u);
    // Choosing Gym and saving moves the mark: Gym goes from 0 to 1 and Work from 1 to 0.
    for (CSchList* set : s->m_scheduleSets) EXPECT_EQ(set->m_nSend, set->m_strName == "Gym" ? 1 : 0);
    s->FreeMemory();
}

TEST_F(ScheduleShowTest, NoToTheCloseQuestionLeavesTheFileAsItWas) {
    // Both schedules start with send 1, so Send None has something to change and the close
    // question comes up.
    writeStore({{"Work", 3, 1, {{"Lessons", 2}, {"Sports", 1}}}});
    const std::string before = dir().read("data/schedule.bin");
    host.m_strCurrentModeName = "Timetable";
    const int result = run([&](QDialog& d) {
        action(d, "S&end None")->trigger();
        // The answer has to be waiting before reject, which raises the question while it runs.
        messages->answer(px::MsgResult::No);
        d.reject();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(host.m_nSaved, 0);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], "Schedule data has changed.\nDo you want to save it?");
    EXPECT_EQ(dir().read("data/schedule.bin"), before);
}

}}  // namespace
using PX_UNIT_ID::ScheduleShowTest;
