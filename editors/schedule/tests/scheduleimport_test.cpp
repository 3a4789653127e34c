// The schedule import: the items of the data lines, their grouping into schedules, the
// imported-data and entries dialogs, the round trip through the export, and the Import
// command of the schedule-sets dialog with the wizard and with an add-in.
#include "scheduletest.h"

#include <schedule/schedulefamily.h>
#include <schedule/scheduleimport.h>
#include <schedule/scheduleimportdlg.h>

#include <editorcommon/autoimportdlg.h>
#include <editorcommon/family.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importsheet.h>
#include <editorcommon/importtypedlg.h>
#include <editorcommon/mapping.h>
#include <editorcommon/recordviewtest.h>
#include <platform/locale.h>
#include <planstore/ScheduleImportItem.h>
#include <storecommon/addin.h>
#include <uikit/textfit.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <tuple>

namespace { namespace PX_UNIT_ID {

using namespace schedule;
using scheduletest::ScheduleTest;

std::string textOf(const char* t, int n) { return px::addin::itemText(t, n); }

// An item as the wizard or an add-in hands it: its texts on the shared heap.
_SCHEDULE_IMPORT_ITEM makeItem(const std::string& set, const std::string& schedule, const std::string& message = "m",
                               int type = 3, double at = 0, int day = 0, const std::string& label = "") {
    // Starts from a zeroed item, so a field not set below is null or 0. newText allocates the copy
    // and writes its length; whoever holds the item must release the texts with freeScheduleItems.
    _SCHEDULE_IMPORT_ITEM i{};
    i.setName = px::addin::newText(set, &i.setNameLength);
    i.scheduleName = px::addin::newText(schedule, &i.scheduleNameLength);
    i.memberDescription = px::addin::newText(label, &i.memberDescriptionLength);
    i.message = px::addin::newText(message, &i.messageLength);
    i.setType = type;
    i.dateTime = at;
    i.dayOfWeek = day;
    return i;
}

// Items carry their moment as a plain double, so the expected values are needed in that form
// rather than as px::OleDateTime.
double at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return px::OleDateTime::fromParts(y, mo, d, h, mi, s).value;
}

// Adds to the common schedule fixture a list of import items and a store of its own. The store
// serves the tests that group and add items directly; the command tests work through the dialog's
// own store instead.
class ScheduleImportTest : public ScheduleTest {
protected:
    void SetUp() override {
        ScheduleTest::SetUp();
        scheduletest::fixTestLocale();
    }
    // Runs whatever the test did: the environment variable is cleared even if it was not set. It
    // belongs to the process, as does the fixed locale, so either would leak into later tests.
    void TearDown() override {
        freeScheduleItems(items);
        store.FreeMemory();
        px::resetLocale();
        ::unsetenv("SCHEDULE_ADDIN_AUTOMATIC");
        ScheduleTest::TearDown();
    }
    // Owns the texts of its items through raw pointers, so a test that refills it calls
    // freeScheduleItems first. Dialogs and groupings get items.data(), so the vector must not grow
    // or be reassigned while one of them is in use.
    std::vector<_SCHEDULE_IMPORT_ITEM> items;
    CPlanstore store;
};

// ----- the rows of the wizard -----

TEST_F(ScheduleImportTest, RowsOfTheWizard) {
    // Fields: set, member description, schedule, message, type, date, day, time. The
    // import is finished on Saturday 12 December 2026 at 10:20:30.
    const std::vector<int> all = {kSetName, kMemberDescription, kScheduleName, kMessage, kType, kDate, kDay, kTime};
    // A Saturday, so lines that take their date from the import are expected to have day 6 unless
    // their Day column says otherwise.
    const px::OleDateTime now = px::OleDateTime::fromParts(2026, 12, 12, 10, 20, 30);
    using Want = std::tuple<int, double, int>;  // type, date and time, day of week
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> lines;
        std::vector<Want> want;
        // The default is what an untouched refusal holds, so cases that leave it out also check
        // that nothing was refused.
        std::pair<int, int> refused = {-1, 0};  // the first line refused and its destination
    };
    // A type outside 1 to 3 counts as 3, so 99999999999 and -2 both give 3. A Day that is not a
    // number counts as 0, so MON gives 0 rather than 1. A numeric Day is kept even when it is no
    // weekday, as with -3, and one too large for an int stops at INT_MAX or INT_MIN. When a line
    // is refused, the lines read before it are dropped as well.
    const Case cases[] = {
        {"the type is carried to lines without a schedule name",
         {{"S", "", "G", "a", "2", "", "", "7:30"}, {"", "", "", "b", "", "", "", "8:00 PM"}},
         {{2, at(2026, 12, 12, 7, 30), 6}, {2, at(2026, 12, 12, 20, 0), 6}}},
        {"a Date Only line gets the time of Finish",
         {{"S", "", "G", "a", "1", "1/5/2004", "", "23:59"}}, {{1, at(2004, 1, 5, 10, 20, 30), 1}}},
        {"an empty Day gives the weekday of the date",
         {{"S", "", "G", "a", "3", "1/4/2004", "", "9:00"}}, {{3, at(2004, 1, 4, 9, 0), 0}}},
        {"a Day given wins over the date", {{"S", "", "G", "a", "3", "1/4/2004", "3", "9:00"}},
         {{3, at(2004, 1, 4, 9, 0), 3}}},
        {"a day name is no number", {{"S", "", "G", "a", "2", "", "MON", "9:00"}}, {{2, at(2026, 12, 12, 9, 0), 0}}},
        {"a date that does not read refuses the file, never gives 1899",
         {{"S", "", "G", "a", "1", "1/4/2004", "", ""}, {"", "", "", "b", "", "2/30/2004", "", ""}},
         {},
         {1, kDate}},
        {"a time that does not read refuses it too", {{"S", "", "G", "a", "3", "1/4/2004", "", "25:00"}}, {}, {0, kTime}},
        {"a date in another order is no date", {{"S", "", "G", "a", "3", "13.01.2004", "", "9:00"}}, {}, {0, kDate}},
        {"a Day and Time line needs no date, a Date Only line no time",
         {{"S", "", "G", "a", "2", "", "1", "9:00 PM"}, {"T", "", "H", "b", "1", "1/4/2004", "", ""}},
         {{2, at(2026, 12, 12, 21, 0), 1}, {1, at(2004, 1, 4, 10, 20, 30), 0}}},
        {"huge and negative numbers",
         {{"S", "", "G", "a", "99999999999", "1/4/2004", "-3", "9:00"},
          {"", "", "H", "b", "-2", "1/4/2004", "99999999999", "9:00"},
          {"", "", "K", "c", "2", "", "-99999999999", "9:00"}},
         {{3, at(2004, 1, 4, 9, 0), -3}, {3, at(2004, 1, 4, 9, 0), INT_MAX}, {2, at(2026, 12, 12, 9, 0), INT_MIN}}},
        {"before any schedule name the type is 0", {{"S", "", "", "a", "2", "1/4/2004", "", "9:00"}}, {{0, 0.0, 6}}},
        {"a line of blanks gives no item", {{" ", "", "\t", "  ", "", "", "", ""}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CsvRecords data;
        for (const auto& line : c.lines) data.push_back(CCsvRecord(line));
        // Releases the texts of the previous case, whose pointers the assignment below would
        // overwrite.
        freeScheduleItems(items);
        px::csv::Refusal refused;
        items = buildScheduleItems(data, all, now, &refused);
        std::vector<Want> got;
        for (const auto& i : items) got.emplace_back(i.setType, i.dateTime, i.dayOfWeek);
        // The doubles are compared exactly, so date and time must be put together to the very
        // value fromParts gives, without rounding differences.
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(std::make_pair(refused.row, refused.destination), c.refused);
        // In the refused cases this is 0, even where the first line could be read.
        EXPECT_EQ(refused.read, static_cast<int>(c.want.size()));
    }
}

// A two-digit year of a Date Only line falls in 1930 to 2029, in the order of each
// kind of locale: the two cases on either side of the turn catch a window moved
// either way.
TEST_F(ScheduleImportTest, TwoDigitYearsFallIn1930To2029) {
    // Year 29 must become 2029 and year 30 must become 1930. The same day, 4 July, is written in
    // three field orders and with two separators, so a wrong order would also show as a wrong
    // month.
    struct Case {
        const char* locale;
        px::DateOrder order;
        const char* in2029;  // 4 July 29 in the locale's own order and separator
        const char* in1930;
    } cases[] = {
        {"C.UTF-8", px::DateOrder::DayMonthYear, "4/7/29", "4/7/30"},
        {"en_US", px::DateOrder::MonthDayYear, "7/4/29", "7/4/30"},
        {"de_DE", px::DateOrder::DayMonthYear, "4.7.29", "4.7.30"},
        {"ja_JP", px::DateOrder::YearMonthDay, "29/7/4", "30/7/4"},
    };
    const std::vector<int> all = {kSetName, kMemberDescription, kScheduleName, kMessage, kType, kDate, kDay, kTime};
    const px::OleDateTime now = px::OleDateTime::fromParts(2026, 12, 12, 10, 20, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const px::LocaleInfo locale = px::localeInfo(QLocale(QString::fromLatin1(c.locale)));
        // The date texts in the table are only valid for this order. If the platform's locale data
        // differed, the test stops here instead of reporting a wrong year.
        ASSERT_EQ(locale.order, c.order);
        px::setFixedLocale(locale);
        // The second line has neither schedule name nor type and takes type 1 from the first, so
        // both are Date Only and need no time.
        const CsvRecords data = {CCsvRecord({"S", "", "G", "a", "1", c.in2029, "", ""}),
                                 CCsvRecord({"", "", "", "b", "", c.in1930, "", ""})};
        freeScheduleItems(items);
        items = buildScheduleItems(data, all, now);
        ASSERT_EQ(items.size(), 2u);
        // The hour, minute and second are those of now, as for any Date Only line.
        EXPECT_EQ(items[0].dateTime, at(2029, 7, 4, 10, 20, 30));
        EXPECT_EQ(items[1].dateTime, at(1930, 7, 4, 10, 20, 30));
    }
}

// ----- the grouping of the imported-data dialog -----

TEST_F(ScheduleImportTest, GroupingIntoSchedules) {
    using Names = std::vector<std::pair<std::string, std::string>>;  // set, schedule of each item
    using Rows = std::vector<std::pair<std::string, std::vector<int>>>;
    struct Case {
        const char* what;
        Names names;
        Rows rows;
    };
    // An item joins the current row if its schedule name is empty or exactly the row's name;
    // otherwise it opens a new row, even if an earlier row has that name. With A, B, A, A the
    // result is A with item 0, B with item 1 and a second A with items 2 and 3. Case and trailing
    // blanks count as differences.
    const Case cases[] = {
        {"lines as the export writes them", {{"Term", "Lessons"}, {"", ""}, {"", "Sports"}, {"", ""}},
         {{"Lessons", {0, 1}}, {"Sports", {2, 3}}}},
        {"an empty first schedule name starts a row without a name", {{"Term", ""}, {"", ""}, {"", "A"}, {"", ""}},
         {{"", {0, 1}}, {"A", {2, 3}}}},
        {"a name repeated after another starts a row again", {{"Term", "A"}, {"", "B"}, {"", "A"}, {"", "A"}},
         {{"A", {0}}, {"B", {1}}, {"A", {2, 3}}}},
        {"names are compared exactly", {{"Term", "A"}, {"", "a"}, {"", "A "}}, {{"A", {0}}, {"a", {1}}, {"A ", {2}}}},
        {"other set names give way to the first item's", {{"Term", "A"}, {"Other", "A"}, {"", "B"}},
         {{"A", {0, 1}}, {"B", {2}}}},
    };
    // Only the first item is given LABEL, the rest get another description, so the checks below
    // show that the first item's value replaces them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freeScheduleItems(items);
        for (std::size_t i = 0; i < c.names.size(); ++i)
            items.push_back(makeItem(c.names[i].first, c.names[i].second, "m", 3, 0, 0, i == 0 ? "LABEL" : "other"));
        // Grouping rewrites the items in place as well as returning the rows. Its rows hold
        // indexes into the array, so they are valid only for the same items in the same order.
        const ScheduleGrouping g = groupScheduleItems(items.data(), static_cast<int>(items.size()));
        Rows rows;
        for (const auto& r : g.rows) rows.emplace_back(r.name, r.items);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(g.setName, "Term");
        EXPECT_EQ(g.memberDescription, "LABEL");
        EXPECT_FALSE(g.overLimit);
        // Every item now carries the first item's set and its row's schedule.
        for (const auto& r : g.rows)
            for (int i : r.items) {
                EXPECT_EQ(textOf(items[i].setName, items[i].setNameLength), "Term");
                EXPECT_EQ(textOf(items[i].memberDescription, items[i].memberDescriptionLength), "LABEL");
                EXPECT_EQ(textOf(items[i].scheduleName, items[i].scheduleNameLength), r.name);
                // The stored length has to follow the replaced text. A stale length would cut the
                // new name short or read past its end.
                EXPECT_EQ(items[i].scheduleNameLength, static_cast<int>(r.name.size()));
            }
    }
    // A null array is accepted even with a count of 3, and a count of 0 even with a real array;
    // both give no rows.
    EXPECT_TRUE(groupScheduleItems(nullptr, 3).rows.empty());
    EXPECT_TRUE(groupScheduleItems(items.data(), 0).rows.empty());
}

// The limit is 250 entries in one schedule, not in the import: 200 and 200 make 400 without a
// warning, while a single schedule of 251 is enough even beside a small one.
TEST_F(ScheduleImportTest, TheWarningCountsEachScheduleAlone) {
    struct Case {
        std::vector<int> sizes;
        bool warned;
    };
    for (const Case& c : {Case{{251}, true}, Case{{250}, false}, Case{{200, 200}, false}, Case{{3, 251}, true}}) {
        freeScheduleItems(items);
        // Only the first item of a schedule is named; the unnamed ones after it join its row. The
        // names R0 and R1 differ, so the second size starts a row of its own.
        for (std::size_t r = 0; r < c.sizes.size(); ++r)
            for (int n = 0; n < c.sizes[r]; ++n) items.push_back(makeItem("S", n == 0 ? "R" + std::to_string(r) : ""));
        EXPECT_EQ(groupScheduleItems(items.data(), static_cast<int>(items.size())).overLimit, c.warned)
            << ::testing::PrintToString(c.sizes);
    }
}

// Grouping leaves two rows named A, but the store knows one schedule of that name, so adding both
// rows must fill it rather than create a second.
TEST_F(ScheduleImportTest, TwoRowsOfOneNameFillOneSchedule) {
    items = {makeItem("Term", "A", "one"), makeItem("", "B", "two"), makeItem("", "A", "three")};
    ScheduleImportedItems imported(store, items.data(), 3, 0);
    ASSERT_EQ(imported.Rows().size(), 3u);
    // Row 2 is added before row 0 on purpose: entries go in by order of the Add calls and not of
    // the file, so "three" ends up in front.
    imported.Add(2);
    imported.Add(0);
    imported.Add(7);  // no such row: nothing
    // Still 1 after two rows went in, because they share one schedule.
    EXPECT_EQ(imported.m_nAdded, 1);
    EXPECT_EQ(imported.m_nTaken, 1);
    EXPECT_EQ(imported.m_strTakenSet, "Term");
    ASSERT_EQ(store.m_scheduleSets.size(), 1u);
    const CSchList* set = store.m_scheduleSets.front();
    ASSERT_EQ(set->m_schedules.size(), 1u);
    ASSERT_EQ(set->m_schedules.front()->m_entries.size(), 2u);
    EXPECT_EQ(set->m_schedules.front()->m_entries.front()->m_strMessage, "three");
}

// ----- the dialogs -----

void clickRow(QTreeView* list, int row, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    // visualRect is in the coordinates of the viewport, which is also the widget that receives the
    // clicks of an item view. The row has to be on screen for its centre to be hit.
    const QRect r = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, r.center());
}

TEST_F(ScheduleImportTest, ImportedDataDialogListsSchedulesShowsEntriesAndAddsThem) {
    // All days are 0 while the dates are weekdays in March 2024, and the messages b, a, c are in
    // neither date nor name order. The entries dialog therefore has something to sort, and its Day
    // column shows where the day comes from.
    items = {makeItem("Term", "Lessons", "b", 1, at(2024, 3, 7, 8, 0), 0, "CLASS"),
             makeItem("", "", "a", 1, at(2024, 3, 7, 9, 0)), makeItem("", "", "c", 1, at(2024, 3, 6, 23, 0)),
             makeItem("", "Sports", "Swim", 1, at(2024, 3, 9))};
    // Groups the items as it is built. The dialog works on this object, so its counters can be
    // read here after rows were added.
    ScheduleImportedItems imported(store, items.data(), 4, 0);
    CImportDataDlg dlg(scheduleDataVariant(store, 0, programDir() + "ORBISK.INI"), &imported);
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.windowTitle(), "Imported Data");
    EXPECT_EQ(dlg.findChild<QTabBar*>()->tabText(0), "Schedule");
    EXPECT_EQ(dlg.AddButton()->text(), "Add to Mode");
    EXPECT_EQ(dlg.DetailsButton()->text(), "Show Entries");
    EXPECT_EQ(dlg.CloseButton()->text(), "Close");
    EXPECT_EQ(dlg.FactValue(0), "Term");
    EXPECT_EQ(dlg.FactValue(1), "Date Only");
    // isVisibleTo asks whether the note would show together with the dialog, so it tests the
    // note's own state.
    EXPECT_FALSE(dlg.Note()->isVisibleTo(&dlg));
    CColorListView* list = dlg.List();
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Schedule");
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), "Entries");
    EXPECT_GE(list->columnWidth(0), 200);
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->Text(0, 0), "Lessons");
    EXPECT_EQ(list->Text(0, 1), "3");
    EXPECT_EQ(list->Text(1, 0), "Sports");
    // A list without a length limit: every row in the normal colours.
    for (int r = 0; r < list->RowCount(); ++r)
        for (int c = 0; c < list->model()->columnCount(); ++c) EXPECT_FALSE(dlg.List()->IsRed(r, c)) << r << "/" << c;
    EXPECT_FALSE(dlg.AddButton()->isEnabled());
    EXPECT_FALSE(dlg.DetailsButton()->isEnabled());

    clickRow(list, 0);
    EXPECT_TRUE(dlg.AddButton()->isEnabled());
    EXPECT_TRUE(dlg.DetailsButton()->isEnabled());
    // Ctrl keeps the first row selected and adds the second. Adding works on several rows, whereas
    // showing entries needs exactly one.
    clickRow(list, 1, Qt::ControlModifier);
    EXPECT_TRUE(dlg.AddButton()->isEnabled());
    EXPECT_FALSE(dlg.DetailsButton()->isEnabled());  // two rows: no entries to show

    // The entries of the first schedule, Date Only: by day, then by message.
    clickRow(list, 0);
    QApplication::processEvents();
    EXPECT_TRUE(dlg.DetailsButton()->isEnabled());  // the one row clicked among two
    QStringList lines, heads;
    // The handler is set up before the click, because the click opens a modal dialog and does not
    // return until that dialog is closed. The texts are copied out in the handler, while the
    // dialog still exists.
    onModal<CScheduleEntriesDlg>([&](CScheduleEntriesDlg& e) {
        EXPECT_EQ(e.windowTitle(), "Schedule Entries");
        EXPECT_EQ(e.OkButton()->text(), "OK");
        const QAbstractItemModel* entries = e.List()->model();
        for (int c = 0; c < entries->columnCount(); ++c) heads << entries->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < entries->rowCount(); ++r)
            lines << px::test::textAt(e.List(), r, 0) + "|" + px::test::textAt(e.List(), r, 1) + "|" +
                         px::test::textAt(e.List(), r, 2);
        e.OkButton()->click();
    });
    dlg.DetailsButton()->click();
    EXPECT_EQ(heads, QStringList({"Message", "Day", "Date"}));
    // On 7 March a comes before b although a is at 9:00 and b at 8:00: a Date Only set ignores the
    // time and goes on to the message. The day is Sunday throughout because it is read from the
    // item's 0 and not from the date.
    EXPECT_EQ(lines, QStringList({"c|Sunday|3/6/2024", "a|Sunday|3/7/2024", "b|Sunday|3/7/2024"}));

    // Added in the order the entries dialog left them; the row leaves the list.
    dlg.AddButton()->click();
    EXPECT_EQ(list->RowCount(), 1);
    EXPECT_EQ(dlg.m_nAdded, 1);
    EXPECT_EQ(imported.m_nTaken, 1);
    EXPECT_EQ(imported.m_strTakenSet, "Term");
    ASSERT_EQ(store.m_scheduleSets.size(), 1u);
    const CSchList* set = store.m_scheduleSets.front();
    EXPECT_EQ(set->m_strMemberDescription, "CLASS");
    ASSERT_EQ(set->m_schedules.size(), 1u);
    // The same order as in the entries dialog, so looking at the entries changes the order in
    // which they are stored.
    std::vector<std::string> added;
    for (const CSchItem* e : set->m_schedules.front()->m_entries) added.push_back(e->m_strMessage);
    EXPECT_EQ(added, (std::vector<std::string>{"c", "a", "b"}));

    // Help and F1: the family's page of the imported data, context 6.
    std::vector<int> contexts;
    // The handler is global and holds a reference to the local vector, so it has to be removed
    // again before the test ends.
    px::family::setHelpHandler([&contexts](QWidget*, int context, int) { contexts.push_back(context); });
    dlg.HelpButton()->click();
    QTest::keyClick(&dlg, Qt::Key_F1);
    px::family::setHelpHandler(nullptr);
    // Once from the Help button and once from F1.
    EXPECT_EQ(contexts, (std::vector<int>{6, 6}));

    // Ctrl+A with the one row left enables Show Entries; Close ends the dialog.
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(dlg.DetailsButton()->isEnabled());
    dlg.CloseButton()->click();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(ScheduleImportTest, EntriesDialogColumnsAndOrderByType) {
    struct Case {
        // Type 0 is included as a value that is none of the three types: it gets the columns and
        // the order of type 3.
        int type;
        QStringList heads;
        QStringList lines;  // the message and the day, then date and time where shown
    };
    // Four entries: days 0, 7, -1 and 3; times and dates so each type orders them anew.
    const Case cases[] = {
        {1, {"Message", "Day", "Date"}, {"w|Sunday|1/1/2025", "x|Sunday|1/1/2025", "z|Wednesday|1/2/2025", "y|Sunday|1/3/2025"}},
        // by the day's number: -1, 0, 3, 7
        {2, {"Message", "Day", "Time"}, {"w|Sunday|08:00", "x|Sunday|09:00", "z|Wednesday|06:00", "y|Sunday|07:00"}},
        {3, {"Message", "Day", "Date", "Time"},
         {"w|Sunday|1/1/2025|08:00", "x|Sunday|1/1/2025|09:00", "z|Wednesday|1/2/2025|06:00", "y|Sunday|1/3/2025|07:00"}},
        {0, {"Message", "Day", "Date", "Time"},
         {"w|Sunday|1/1/2025|08:00", "x|Sunday|1/1/2025|09:00", "z|Wednesday|1/2/2025|06:00", "y|Sunday|1/3/2025|07:00"}},
    };
    // Days -1 and 7 are shown as Sunday but still sort by their number, so type 2 gives w, x, z, y
    // for -1, 0, 3, 7. For type 1 the date decides and then the message; types 0 and 3 sort by
    // date and time together.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        freeScheduleItems(items);
        items = {makeItem("S", "R", "x", c.type, at(2025, 1, 1, 9, 0), 0),
                 makeItem("", "", "y", c.type, at(2025, 1, 3, 7, 0), 7),
                 makeItem("", "", "w", c.type, at(2025, 1, 1, 8, 0), -1),
                 makeItem("", "", "z", c.type, at(2025, 1, 2, 6, 0), 3)};
        // The dialog shows the items through this list of indexes, not the array itself, so it can
        // sort the indexes and leave the items where they are.
        std::vector<int> row = {0, 1, 2, 3};
        CScheduleEntriesDlg dlg;
        dlg.m_pItems = items.data();
        dlg.m_pRow = &row;
        // Called directly, without running the dialog. The item array and the index list must be
        // set before, since the columns and lines are built here from them.
        dlg.OnInitDialog();
        QStringList heads, lines;
        const QAbstractItemModel* entries = dlg.List()->model();
        for (int h = 0; h < entries->columnCount(); ++h) heads << entries->headerData(h, Qt::Horizontal).toString();
        for (int r = 0; r < entries->rowCount(); ++r) {
            QStringList cells;
            for (int h = 0; h < entries->columnCount(); ++h) cells << px::test::textAt(dlg.List(), r, h);
            lines << cells.join('|');
        }
        EXPECT_EQ(heads, c.heads);
        EXPECT_EQ(lines, c.lines);
        if (c.type == 3) shot(&dlg, "entries-date-and-time");
    }
}

// Resized or maximised, the entries dialog gives the room to its list; OK keeps to the
// bottom-right corner; smaller than its template it does not get.
TEST_F(ScheduleImportTest, EntriesDialogGivesItsRoomToTheList) {
    items = {makeItem("S", "R", "x", 3, at(2025, 1, 1, 9, 0))};
    std::vector<int> row = {0};
    CScheduleEntriesDlg dlg;
    dlg.m_pItems = items.data();
    dlg.m_pRow = &row;
    dlg.OnInitDialog();
    dlg.show();
    QApplication::processEvents();
    // Measured after the dialog has been shown and its events handled, so these are the laid-out
    // sizes against which the resized ones are compared.
    const QSize size = dlg.size(), list = dlg.List()->size();
    const QPoint corner = QPoint(dlg.width(), dlg.height()) - dlg.OkButton()->geometry().bottomRight();
    struct Case {
        int dw, dh;
    };
    // Each size is counted from the original one and not from the case before. With -100 and -80
    // the dialog stays at its smallest size, so the growth found below is 0 in both directions.
    for (const Case& c : {Case{300, 200}, Case{40, 0}, Case{0, 0}, Case{-100, -80}}) {
        dlg.resize(size + QSize(c.dw, c.dh));
        QApplication::processEvents();
        // The growth that really took place, which differs from the one asked for when the dialog
        // refuses to shrink.
        const QSize grown = dlg.size() - size;
        EXPECT_EQ(dlg.List()->size(), list + grown) << c.dw << "x" << c.dh;
        EXPECT_EQ(QPoint(dlg.width(), dlg.height()) - dlg.OkButton()->geometry().bottomRight(), corner)
            << c.dw << "x" << c.dh;
        EXPECT_GE(dlg.width(), size.width());
        EXPECT_GE(dlg.height(), size.height());
    }
    // The maximised size depends on the screen, so no number is expected; the list must again gain
    // exactly what the dialog gained.
    dlg.showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(dlg.List()->size(), list + (dlg.size() - size));
}

TEST_F(ScheduleImportTest, ImportedDataDialogWarnsOfALongSchedule) {
    // 251 is the first size with a warning and 250 the last without. The text is set in both
    // cases; only its visibility changes.
    for (int n : {251, 250}) {
        freeScheduleItems(items);
        // makeItem takes the type 7 as it is, which a file could not bring in, since
        // buildScheduleItems turns such a type into 3.
        for (int i = 0; i < n; ++i) items.push_back(makeItem("S", i == 0 ? "Long" : "", "m", 7));
        ScheduleImportedItems imported(store, items.data(), n, 0);
        CImportDataDlg dlg(scheduleDataVariant(store, 0, programDir() + "ORBISK.INI"), &imported);
        dlg.show();
        EXPECT_EQ(dlg.Note()->isVisible(), n == 251);
        EXPECT_EQ(dlg.Note()->text(),
                  "Warning:  Only the first 250 Schedule entries can be downloaded to the watch.");
        EXPECT_EQ(dlg.FactValue(1), "");  // 7 is no type
        if (n == 251) shot(&dlg, "imported-schedules");
    }
}

// ----- the round trip -----

TEST_F(ScheduleImportTest, ExportedSetComesBackWhole) {
    // Pairs a language offset with a locale. The offset picks the column titles to write and to
    // match again, the locale the form of dates and times.
    struct Locale {
        const char* name;
        int offset;
        px::LocaleInfo info;
    };
    px::LocaleInfo us;
    us.shortDate = "M/d/yyyy";
    // Day first, dots and four-digit years, so a date such as 03.02.2025 would be read as another
    // day if reader and writer did not use the same order.
    px::LocaleInfo de;
    de.order = px::DateOrder::DayMonthYear;
    de.dateSeparator = ".";
    de.shortDate = "dd.MM.yyyy";
    de.hours24 = true;
    de.leadingZero = true;
    const Locale locales[] = {{"en_US", 0, us}, {"de_DE", 3000, de}};
    const px::OleDateTime now = px::OleDateTime::fromParts(2026, 12, 12, 10, 20, 30);
    for (const Locale& l : locales)
        for (int type : {1, 2, 3}) {
            SCOPED_TRACE(std::string(l.name) + " type " + std::to_string(type));
            // Both the export and the later reading use the locale set here, so it must be fixed
            // before either.
            px::setFixedLocale(l.info);
            // The set as the user keeps it.
            CSchList set;
            // Blanks at both ends, a comma, quotes and a single-byte accent: what a careless
            // writer or reader would trim, split or convert.
            set.m_strName = " Term, \"autumn\" \xE9 ";
            set.m_strMemberDescription = "   TEAM \xC4";
            set.m_nType = type;
            // The messages include bytes from 80 to FF and a line break, and one schedule has no
            // entries. The name starting with DC is split into two literals because the letters b
            // and e after it would otherwise be taken as further hex digits.
            const std::vector<std::pair<std::string, std::vector<std::string>>> schedules = {
                {"Lessons, \"A\" \x80", {" Say \"hi\", then go ", "\x80\x9F\xA0\xFF", "line\r\nbreak"}},
                {"Nothing yet", {}},
                {"\xDC" "ben", {"Run"}},
            };
            int n = 0;
            for (const auto& [name, messages] : schedules) {
                auto* g = new CSchGroup;
                g->m_strName = name;
                for (const std::string& m : messages) {
                    auto* e = new CSchItem;
                    e->m_strMessage = m;
                    // Runs on across the schedules: entry 0 is 3 February 2025 at 7:00, entry 3 is
                    // 6 February at 10:15. No two entries share a date or a time, so a mix-up
                    // would be noticed.
                    e->m_dtDateTime = px::OleDateTime::fromParts(2025, 2, 3 + n, 7 + n, 5 * n, 0);
                    // Deliberately not the weekday of the date: entry 0 has day 0, while 3
                    // February 2025 is a Monday. Which of the two comes back depends on the type.
                    e->m_nDayOfWeek = n % 7;
                    g->m_entries.push_back(e);
                    ++n;
                }
                set.m_schedules.push_back(g);
            }
            const std::string bytes = px::csv::text(exportScheduleRecords(&set, l.offset));

            // Read back as the wizard reads it, grouped and added as the dialog adds it.
            CsvRecords read = px::csv::read(bytes);
            const auto v = scheduleImportVariant(store, l.offset, programDir() + "ORBISK.INI");
            ScheduleImportBuilder builder(v);
            std::vector<std::string> destinations;
            for (int id : builder.DestinationIds()) destinations.push_back(v.text(id));
            // Matches the header just written against the destination texts of the same language,
            // which is how the wizard proposes its mapping.
            const std::vector<int> mapping = builder.AutoMap(read.front(), destinations);
            EXPECT_EQ(mapping, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
            // The first record holds the titles. Left in, it would be read as an entry.
            read.erase(read.begin());
            freeScheduleItems(items);
            items = buildScheduleItems(read, mapping, now);
            // A second store, empty at first, so what is found in it can only have come through
            // the file.
            CPlanstore target;
            {
                ScheduleImportedItems imported(target, items.data(), static_cast<int>(items.size()), l.offset);
                // Rows are added in their order, so the schedules stand in the new set as they did
                // in the old one.
                for (std::size_t r = 0; r < imported.Rows().size(); ++r) imported.Add(static_cast<int>(r));
            }
            ASSERT_EQ(target.m_scheduleSets.size(), 1u);
            const CSchList* got = target.m_scheduleSets.front();
            // Every text keeps the blanks the export wrote.
            EXPECT_EQ(got->m_strName, set.m_strName);
            EXPECT_EQ(got->m_strMemberDescription, set.m_strMemberDescription);
            EXPECT_EQ(got->m_nType, type);
            // The schedule without entries was not written, so it does not come back.
            ASSERT_EQ(got->m_schedules.size(), 2u);
            // The line break comes back as two blanks, one for the carriage return and one for the
            // line feed. The other texts return byte for byte.
            const std::vector<std::vector<std::string>> wantMessages = {
                {" Say \"hi\", then go ", "\x80\x9F\xA0\xFF", "line  break"}, {"Run"}};
            for (std::size_t s = 0; s < 2; ++s) {
                const CSchGroup* g = got->m_schedules[s];
                // Index 1 of the original is the schedule without entries, so the second one read
                // back belongs to index 2.
                const CSchGroup* was = set.m_schedules[s == 0 ? 0 : 2];
                EXPECT_EQ(g->m_strName, was->m_strName);
                ASSERT_EQ(g->m_entries.size(), was->m_entries.size());
                for (std::size_t e = 0; e < g->m_entries.size(); ++e) {
                    const CSchItem* a = g->m_entries[e];
                    const CSchItem* b = was->m_entries[e];
                    EXPECT_EQ(a->m_strMessage, wantMessages[s][e]);
                    const auto pa = *a->m_dtDateTime.parts();
                    const auto pb = *b->m_dtDateTime.parts();
                    // A Day and Time line carries no date, so there the stored day is what
                    // returns. The other types leave the Day column empty, and the weekday is
                    // worked out from the date.
                    if (type != CSchList::DayAndTime) {
                        EXPECT_EQ(std::tie(pa.year, pa.month, pa.day), std::tie(pb.year, pb.month, pb.day));
                        // The date's parts count the weekday from 1 for Sunday, the entry from 0.
                        // Entry 0, a Monday, has 2 in the parts and 1 in the entry.
                        EXPECT_EQ(a->m_nDayOfWeek, pb.dayOfWeek - 1);  // shown from the date
                    } else {
                        EXPECT_EQ(a->m_nDayOfWeek, b->m_nDayOfWeek);
                    }
                    if (type != CSchList::DateOnly) {
                        EXPECT_EQ(std::tie(pa.hour, pa.minute), std::tie(pb.hour, pb.minute));
                    }
                }
            }
            target.FreeMemory();
            // This set belongs to no store, so its schedules and entries are deleted by hand. The
            // list is then cleared so that it holds no pointers to deleted schedules when the set
            // goes away.
            for (CSchGroup* g : set.m_schedules) {
                for (CSchItem* e : g->m_entries) delete e;
                delete g;
            }
            set.m_schedules.clear();
        }
}

// Under every locale Qt offers, an entry's date and time come back as they were written,
// a century on either side of the two-digit window too.
TEST_F(ScheduleImportTest, EveryLocaleReadsItsOwnExport) {
    // 1925 and 2040 lie outside the window 1930 to 2029: written with two digits they would return
    // as 2025 and 1940. Five minutes past midnight tests 12-hour clocks, and 9999 is the last year
    // with four digits.
    const px::OleDateTime moments[] = {px::OleDateTime::fromParts(1925, 5, 6, 9, 30, 0),
                                       px::OleDateTime::fromParts(2040, 12, 24, 17, 45, 0),
                                       px::OleDateTime::fromParts(2005, 3, 14, 0, 5, 0),
                                       px::OleDateTime::fromParts(9999, 12, 31, 23, 59, 0)};
    CSchList set;
    set.m_strName = "Term";
    set.m_nType = CSchList::DateAndTime;
    auto* g = new CSchGroup;
    g->m_strName = "Lessons";
    for (const px::OleDateTime& when : moments) {
        auto* e = new CSchItem;
        e->m_strMessage = "x";
        e->m_dtDateTime = when;
        g->m_entries.push_back(e);
    }
    set.m_schedules.push_back(g);
    // The destinations are given by position, so the loop tests only how dates and times are
    // written and read, not how titles are matched.
    const std::vector<int> mapping = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const auto& [name, locale] : px::test::everyLocale()) {
        SCOPED_TRACE(name + " " + locale.shortDate);
        px::setFixedLocale(locale);
        CsvRecords read = px::csv::read(px::csv::text(exportScheduleRecords(&set, 0)));
        read.erase(read.begin());
        freeScheduleItems(items);
        items = buildScheduleItems(read, mapping, px::OleDateTime::fromParts(2026, 12, 12, 10, 20, 30));
        // Must hold before the loop below uses the same index for items, moments and records. A
        // date or time that cannot be read back refuses the whole file and would leave no items.
        ASSERT_EQ(items.size(), std::size(moments));
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i].dateTime, moments[i].value) << read[i].Text(5) << " " << read[i].Text(7);
    }
    for (CSchItem* e : g->m_entries) delete e;
    delete g;
    set.m_schedules.clear();
}

// ----- the Import command of the schedule-sets dialog -----

class ScheduleImportCommand : public ScheduleImportTest {
protected:
    // Prepares the choice for the next import type dialog, so it has to be called before the
    // command that opens it. Row 0 is the CSV file; an add-in comes after it.
    static void chooser(int row) {
        whenModal<CImportTypeDlg>([row](CImportTypeDlg& c) {
            c.SourceList()->setCurrentRow(row);
            c.OkButton()->click();
        });
    }
    // Adds every row, or looks at them first.
    static void addAll(QStringList* rows = nullptr) {
        // The rows are noted before they are added, because added rows leave the list. With a null
        // pointer the loop ends at once and the rows are only added. A list passed in must live
        // until the dialog has run.
        whenModal<CImportDataDlg>([rows](CImportDataDlg& d) {
            for (int r = 0; rows && r < d.List()->RowCount(); ++r)
                *rows << d.List()->Text(r, 0) + "|" + d.List()->Text(r, 1);
            // Nothing is selected when the dialog opens, and the Add button is disabled without a
            // selection.
            d.OnSelectAll();
            d.AddButton()->click();
            d.CloseButton()->click();
        });
    }
    std::vector<std::string> rowNames() {
        std::vector<std::string> names;
        for (int r = 0; r < dlg->RowCount(); ++r) names.push_back(dlg->ScheduleAt(r)->m_strName);
        return names;
    }
};

TEST_F(ScheduleImportCommand, ACsvFileBecomesTheChosenSetSortedAndNumbered) {
    // Home starts as the chosen set with the send mark. The import has to take both away from it.
    writeStore({{"Home", 3, 1, {{"Chores", 2}}}, {"Work", 1, 0, {{"Meetings", 1}}}});
    // The export's form: a Date and Time set, its entries out of order.
    const std::string csv = dir().write(
        "in/term.csv",
        "\"Schedule Set Name\",\"Member Description\",\"Schedule Name\",\"Message\",\"Type\",\"Date\",\"Day\",\"Time\"\r\n"
        "\"Term\",\"CLASS\",\"Lessons\",\"late\",3,3/7/2024,,14:30\r\n"
        ",,,\"early\",,3/6/2024,,07:05\r\n"
        ",,\"Art\",\"paint\",3,3/8/2024,,09:00\r\n");
    CScheduleMainDlg& d = open();
    ASSERT_EQ(d.CurrentSet()->m_strName, "Home");
    // The three handlers follow the order in which the command opens its dialogs: import type,
    // wizard, imported data. All must be in place before the click, which returns only when the
    // last dialog is closed.
    chooser(0);
    whenModal<CImportSheet>([csv](CImportSheet& sheet) {
        sheet.FilePage()->FileEdit()->setText(QString::fromStdString(csv));
        sheet.next();
        sheet.button(QWizard::FinishButton)->click();
    });
    QStringList rows;
    addAll(&rows);
    d.ImportButton()->click();
    // The list shows the schedules in the order of the file; they are sorted by name only once
    // they are in the set, as the names below show.
    EXPECT_EQ(rows, QStringList({"Lessons|2", "Art|1"}));
    // The imported set is chosen and goes to the watch; its entries sorted and numbered.
    ASSERT_EQ(d.SetBox()->count(), 3);
    EXPECT_EQ(d.SetBox()->currentText(), "Term");
    EXPECT_EQ(d.CurrentSet()->m_nSend, 1);
    EXPECT_EQ(d.CurrentSet()->m_strMemberDescription, "CLASS");
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Art", "Lessons"}));
    const CSchGroup* lessons = d.ScheduleAt(1);
    ASSERT_EQ(lessons->m_entries.size(), 2u);
    // The entry of 6 March comes first although the file has it second, and the indexes follow the
    // sorted order.
    EXPECT_EQ(lessons->m_entries[0]->m_strMessage, "early");
    EXPECT_EQ(lessons->m_entries[0]->m_nIndex, 0);
    EXPECT_EQ(lessons->m_entries[1]->m_nIndex, 1);
    EXPECT_TRUE(d.Modified());
    EXPECT_TRUE(d.Store().m_scheduleSets.empty());  // the drop-down list holds the sets
    EXPECT_TRUE(texts().empty());
    ASSERT_TRUE(d.OnSave());
    // The dialog is closed before the store is read back, so the checks below see what was saved
    // and not what the dialog still holds.
    dlg.reset();
    auto saved = readStore();
    ASSERT_EQ(saved->m_scheduleSets.size(), 3u);
    // Exactly one set may carry the send mark. Home had it at the start and must have lost it on
    // disk too.
    for (const CSchList* set : saved->m_scheduleSets) EXPECT_EQ(set->m_nSend, set->m_strName == "Term" ? 1 : 0);
    saved->FreeMemory();
}

// An entry whose date does not read is named by its line and field, and nothing of the
// file goes in: no entry becomes 12/30/1899, none joins another schedule.
TEST_F(ScheduleImportCommand, AnEntryWhoseDateDoesNotReadIsNamedAndNothingGoesIn) {
    writeStore({{"Home", 3, 1, {{"Chores", 2}}}});
    // With the month first, 14/3/2024 would need a fourteenth month. It must be refused rather
    // than read with day and month exchanged.
    const std::string csv = dir().write(
        "in/bad.csv",
        "\"Schedule Set Name\",\"Member Description\",\"Schedule Name\",\"Message\",\"Type\",\"Date\",\"Day\",\"Time\"\r\n"
        "\"Term\",\"CLASS\",\"Lessons\",\"late\",3,3/7/2024,,14:30\r\n"
        ",,,\"early\",,14/3/2024,,07:05\r\n");
    CScheduleMainDlg& d = open();
    chooser(0);
    bool stayed = false;
    whenModal<CImportSheet>([csv, &stayed](CImportSheet& sheet) {
        sheet.FilePage()->FileEdit()->setText(QString::fromStdString(csv));
        sheet.next();
        sheet.button(QWizard::FinishButton)->click();
        // Noted inside the handler, because the sheet is closed right after and no longer exists
        // when the command returns.
        stayed = sheet.currentId() == CImportSheet::kMappingPage;
        sheet.reject();
    });
    d.ImportButton()->click();
    EXPECT_TRUE(stayed);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], px::family::familyText(px::family::kNoRowRead, 0, "3", "Date"));
    // The first data line was good, yet its set is not there either: a file is taken as a whole or
    // not at all.
    EXPECT_EQ(d.SetBox()->count(), 1);
    EXPECT_FALSE(d.Modified());
}

TEST_F(ScheduleImportCommand, IntoAnExistingSetAndCancelledOnTheWay) {
    writeStore({{"Home", 3, 1, {{"Chores", 1}}}, {"Work", 1, 0, {{"Meetings", 1}}}});
    CScheduleMainDlg& d = open();
    // The chooser cancelled: nothing changes.
    whenModal<CImportTypeDlg>([](CImportTypeDlg& c) { c.CancelButton()->click(); });
    d.OnImport();
    EXPECT_FALSE(d.Modified());
    EXPECT_EQ(d.SetBox()->currentText(), "Home");

    // Runs one complete import: it prepares the three dialogs and then starts the command. If
    // Finish is refused, the sheet is rejected so that the command can return.
    auto importFile = [&](const std::string& csv) {
        chooser(0);
        whenModal<CImportSheet>([csv](CImportSheet& sheet) {
            sheet.FilePage()->FileEdit()->setText(QString::fromStdString(csv));
            sheet.next();
            sheet.button(QWizard::FinishButton)->click();
            if (sheet.isVisible()) sheet.reject();
        });
        addAll();
        d.OnImport();
    };
    // The set's own name: its schedule of that name takes the entry, the set keeps its type.
    importFile(dir().write("in/work.csv", "Schedule Set Name,Schedule Name,Message,Type,Date,Time\r\n"
                                          "Work,Meetings,Budget,3,5/1/2024,9:00\r\n"));
    ASSERT_EQ(d.SetBox()->count(), 2);
    EXPECT_EQ(d.SetBox()->currentText(), "Work");
    // The file says type 3, but Work already exists as Date Only. An import adds to a set without
    // changing its type.
    EXPECT_EQ(d.CurrentSet()->m_nType, 1);
    ASSERT_EQ(d.RowCount(), 1);
    // The one entry from the start and the imported one, both in Meetings.
    EXPECT_EQ(d.ScheduleAt(0)->m_entries.size(), 2u);
    EXPECT_TRUE(d.Modified());

    // Another case is another set to the store; the first set whose name begins with it,
    // without regard to case, is the one chosen.
    importFile(dir().write("in/lower.csv", "Schedule Set Name,Schedule Name,Message,Type,Date\r\n"
                                           "work,Meetings,Review,1,5/2/2024\r\n"));
    ASSERT_EQ(d.SetBox()->count(), 3);
    // Looks for Work with its capital letter, because the box now also holds work and a search
    // without case could find either.
    EXPECT_EQ(d.SetBox()->currentIndex(), d.SetBox()->findText("Work", Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The two entries belong to Work; the new set work has just one. This confirms which of the
    // two is shown.
    EXPECT_EQ(d.ScheduleAt(0)->m_entries.size(), 2u);
}

TEST_F(ScheduleImportCommand, AnAddInsSchedulesAndItsAutomaticFlag) {
    const std::string folder = programDir() + "AddIns";
    // The add-in has to be in place before the dialog opens, since its store already lists it
    // right after open().
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(TEST_ADDIN, folder + "/ScheduleAddin.so",
                               std::filesystem::copy_options::overwrite_existing);
    writeStore({{"Home", 3, 1, {{"Chores", 1}}}});
    ::setenv("SCHEDULE_ADDIN_AUTOMATIC", "1", 1);
    CScheduleMainDlg& d = open();
    // Without the add-in the chooser would have no second row, and the choice of row 1 below would
    // test nothing.
    ASSERT_EQ(d.Store().m_availableAddIns.size(), 1u);
    chooser(1);
    QStringList rows;
    addAll(&rows);
    d.Action(CScheduleMainDlg::kImport)->trigger();
    // The item whose schedule name went missing joins the row before it.
    EXPECT_EQ(rows, QStringList({"Pool|3"}));
    EXPECT_EQ(d.SetBox()->currentText(), "Club");
    ASSERT_EQ(d.RowCount(), 1);
    std::vector<std::string> order;
    for (const CSchItem* e : d.ScheduleAt(0)->m_entries) order.push_back(e->m_strMessage);
    // Day and Time: by weekday and time of day.
    EXPECT_EQ(order, (std::vector<std::string>{"Early swim", "Stretch", "Late swim"}));
    // The add-in accepted the automatic role during the import, as the variable set to 1 tells it
    // to, and was therefore entered in the list.
    ASSERT_EQ(d.Store().m_autoImportList.size(), 1u);
    EXPECT_EQ(d.Store().m_autoImportList.front()->m_strName, "Schedule test add-in");

    // Auto Import's Import... goes on to the import; the add-in now declines the role.
    ::setenv("SCHEDULE_ADDIN_AUTOMATIC", "0", 1);
    // The box is still checked from the first import. Import... closes this dialog and leads on to
    // the usual chain, so the handlers for the chooser and the imported data must be ready as
    // well.
    whenModal<CAutoImportDlg>([](CAutoImportDlg& a) {
        EXPECT_TRUE(a.CheckBox()->isChecked());
        a.ImportButton()->click();
    });
    chooser(1);
    // Closes without adding, so what changes afterwards comes from the import having run and not
    // from its items.
    whenModal<CImportDataDlg>([](CImportDataDlg& data) { data.CloseButton()->click(); });
    d.Action(CScheduleMainDlg::kAutoImport)->trigger();
    // The add-in is asked again on each import. With the variable at 0 it declines, and its entry
    // is taken out even though no row was added.
    EXPECT_TRUE(d.Store().m_autoImportList.empty());
    EXPECT_EQ(d.ScheduleAt(0)->m_entries.size(), 3u);  // nothing added the second time
}

// ----- the texts -----

TEST_F(ScheduleImportTest, ImportDialogsShowTheirWholeTextsInEveryLanguage) {
    uikit::DialogUnits::clearFixedBase();
    // The font is global to the application and is put back after the loops.
    const QFont saved = QApplication::font();
    for (int size : {9, 11}) {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), size));
        for (int offset = 0; offset < 5000; offset += 1000) {
            const std::string pt = ", " + std::to_string(size) + " pt";
            freeScheduleItems(items);
            // One schedule of 251 entries, one over the limit, so the warning is shown and its
            // text is measured too.
            for (int i = 0; i < 251; ++i)
                items.push_back(makeItem("Schedule set", i == 0 ? "Lessons" : "", "Message", 3, at(2025, 9, 17, 18, 45)));
            ScheduleImportedItems imported(store, items.data(), 251, offset);
            CImportDataDlg dlg(scheduleDataVariant(store, offset, programDir() + "ORBISK.INI"), &imported);
            dlg.show();
            QApplication::processEvents();
            uikit::test::expectTextsFit(dlg, "Imported schedules" + pt, offset);
            uikit::test::expectColumnsFit(dlg, "Imported schedules" + pt, offset);
            // A copy of the first row's indexes, so the entries dialog sorts this list and leaves
            // the grouping as it was.
            std::vector<int> row = imported.Grouping().rows.front().items;
            CScheduleEntriesDlg entries;
            // The language has to be set before OnInitDialog, which builds the columns and lines
            // that are measured.
            entries.m_nLanguageOffset = offset;
            entries.m_pItems = items.data();
            entries.m_pRow = &row;
            entries.OnInitDialog();
            entries.show();
            QApplication::processEvents();
            uikit::test::expectTextsFit(entries, "Schedule Entries" + pt, offset);
            uikit::test::expectColumnsFit(entries, "Schedule Entries" + pt, offset);
            if (size == 9 && offset == 3000) shot(&dlg, "imported-schedules-German");
        }
    }
    QApplication::setFont(saved);
}

}}  // namespace
using PX_UNIT_ID::ScheduleImportTest;
using PX_UNIT_ID::ScheduleImportCommand;
