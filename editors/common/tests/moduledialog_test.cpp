// The list steps the editors share, on a shown list of 200 rows offscreen: what stays
// selected and focused, where the list stays scrolled, and which rows go.
#include <editorcommon/moduledialog.h>

#include <QApplication>
#include <QScrollBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

constexpr int kRows = 200;

// Rows "0" to "199", each carrying its number as its record.
class ListSteps : public ::testing::Test {
protected:
    void SetUp() override {
        list = std::make_unique<QTreeWidget>();
        px::module::setUpRecordList(list.get());
        list->setColumnCount(2);
        list->resize(300, 200);
        for (int r = 0; r < kRows; ++r) list->addTopLevelItem(row(r));
        list->show();
        QApplication::processEvents();
    }
    QTreeWidgetItem* row(int n) {
        records.push_back(std::make_unique<int>(n));
        auto* item = new QTreeWidgetItem({QString::number(n), QString::number(n % 7)});
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(records.back().get())));
        return item;
    }
    static int number(const QTreeWidgetItem* item) { return item->text(0).toInt(); }
    std::vector<int> order() const {
        std::vector<int> out;
        for (int r = 0; r < list->topLevelItemCount(); ++r) out.push_back(number(list->topLevelItem(r)));
        return out;
    }
    std::vector<int> selected() const {
        std::vector<int> out;
        for (int r : px::module::selectedRows(list.get())) out.push_back(number(list->topLevelItem(r)));
        return out;
    }
    int current() const { return list->currentItem() ? number(list->currentItem()) : -1; }
    void select(const std::vector<int>& numbers, int focus) {
        list->clearSelection();
        for (int n : numbers) list->topLevelItem(n)->setSelected(true);
        list->setCurrentItem(list->topLevelItem(focus), 0, QItemSelectionModel::NoUpdate);
    }
    // Ascending by the second column (n % 7), stably.
    static void bySecondColumn(std::vector<QTreeWidgetItem*>& rows) {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return a->text(1) < b->text(1); });
    }

    std::vector<std::unique_ptr<int>> records;
    std::unique_ptr<QTreeWidget> list;
};

TEST_F(ListSteps, ReorderingKeepsSelectionFocusAndScrollPosition) {
    select({3, 4, 5, 150, 199}, 150);
    list->verticalScrollBar()->setValue(40);
    const int scrolled = list->verticalScrollBar()->value();
    int changes = 0;
    QObject::connect(list.get(), &QTreeWidget::itemSelectionChanged, [&changes] { ++changes; });
    px::module::reorderRows(list.get(), bySecondColumn);
    // 0, 7, 14, ... then 1, 8, 15, ...: equal keys keep their order.
    const std::vector<int> rows = order();
    ASSERT_EQ(rows.size(), std::size_t(kRows));
    EXPECT_EQ((std::vector<int>(rows.begin(), rows.begin() + 4)), (std::vector<int>{0, 7, 14, 21}));
    EXPECT_EQ(rows[28], 196);
    EXPECT_EQ(rows[29], 1);
    EXPECT_EQ(selected(), (std::vector<int>{3, 150, 199, 4, 5}));
    EXPECT_EQ(current(), 150);
    EXPECT_TRUE(list->currentItem()->isSelected());
    EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);
    // Taking the rows out and putting them back: two changes, not one a row.
    EXPECT_LE(changes, 2);
}

// Which row has the focus after rows go: the row above the run of deleted rows around
// the focused one, or without one the row below it; rows that stay keep their selection.
TEST_F(ListSteps, DeletingMovesTheFocusAsOneRowAtATimeWould) {
    struct Case {
        std::vector<int> gone;
        int focus;
        int focusAfter;  // -1: none
    };
    const Case cases[] = {
        {{10, 11, 12}, 11, 9},             // inside a run: the row above it
        {{0, 1, 2}, 1, 3},                 // a run from the top: the row below it
        {{10, 20}, 15, 15},                // the focused row stays
        {{50, 51, 60, 61, 62}, 61, 59},    // the focus's own run counts, not the first
    };
    for (const Case& c : cases) {
        SetUp();
        std::vector<int> keepSelected = {5, 100};
        select(keepSelected, c.focus);
        for (int n : c.gone) list->topLevelItem(n)->setSelected(true);
        const int went = px::module::deleteRows(list.get(), [&c](QTreeWidgetItem* row) {
            return std::find(c.gone.begin(), c.gone.end(), number(row)) != c.gone.end();
        });
        EXPECT_EQ(went, static_cast<int>(c.gone.size()));
        EXPECT_EQ(list->topLevelItemCount(), kRows - went);
        EXPECT_EQ(current(), c.focusAfter) << "focus " << c.focus;
        EXPECT_EQ(selected(), keepSelected);
        for (int n : order()) EXPECT_EQ(std::find(c.gone.begin(), c.gone.end(), n), c.gone.end());
    }
}

TEST_F(ListSteps, DeletingEveryRowLeavesNoFocus) {
    list->selectAll();
    list->setCurrentItem(list->topLevelItem(120), 0, QItemSelectionModel::NoUpdate);
    EXPECT_EQ(px::module::deleteRows(list.get(), [](QTreeWidgetItem* row) { return row->isSelected(); }), kRows);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(list->currentItem(), nullptr);
    EXPECT_EQ(px::module::deleteRows(list.get(), [](QTreeWidgetItem*) { return true; }), 0);
}

TEST_F(ListSteps, RowsMadeAnewKeepTheSelectedAndFocusedRecords) {
    select({2, 9}, 9);
    px::module::reorderRecords<int>(
        list.get(), [](std::vector<int*>& r) { std::reverse(r.begin(), r.end()); },
        [this](int* record) {
            auto* item = new QTreeWidgetItem({QString::number(*record), QString()});
            item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(record)));
            return item;
        });
    EXPECT_EQ(order().front(), 199);
    EXPECT_EQ(order().back(), 0);
    EXPECT_EQ(selected(), (std::vector<int>{9, 2}));
    EXPECT_EQ(current(), 9);
}

}}  // namespace
using PX_UNIT_ID::ListSteps;
