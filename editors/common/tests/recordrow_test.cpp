// Rows that ask their look for what they show, and the count of selected rows read from
// the selection's ranges, on a shown list offscreen.
#include <editorcommon/recordrow.h>
#include <editorcommon/moduledialog.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace { namespace PX_UNIT_ID {

struct Record {
    int number;
};

class RecordRows : public ::testing::Test {
protected:
    void fill(int count) {
        records.resize(static_cast<std::size_t>(count));
        QList<QTreeWidgetItem*> rows;
        for (int r = 0; r < count; ++r) {
            records[static_cast<std::size_t>(r)].number = r;
            rows.push_back(new px::module::RecordRow<Record>(&look, &records[static_cast<std::size_t>(r)]));
        }
        list->addTopLevelItems(rows);
        list->show();
        QApplication::processEvents();
    }
    void SetUp() override {
        list = std::make_unique<QTreeWidget>();
        px::module::setUpRecordList(list.get());
        list->setColumnCount(2);
        list->resize(300, 200);
    }

    std::vector<Record> records;
    std::set<int> asked;  // the records whose texts the view asked for
    px::module::RowLook<Record> look{[this](const Record* r, int column, int role) -> QVariant {
        if (role == Qt::DisplayRole) {
            asked.insert(r->number);
            return column == 0 ? QString::number(r->number) : QStringLiteral("tip me");
        }
        if (role == Qt::ToolTipRole) return QStringLiteral("Double-click to open");
        return {};
    }};
    std::unique_ptr<QTreeWidget> list;
};

// Showing five thousand rows asks for the texts of the rows on screen only; each row
// answers from its record as it is now, falls back to what it holds for roles the look
// leaves alone, and tells the view when refreshed.
TEST_F(RecordRows, AskTheLookOnlyForWhatIsShownAndShowTheRecordAsItIsNow) {
    fill(5000);
    list->viewport()->repaint();
    EXPECT_FALSE(asked.empty());
    EXPECT_LT(asked.size(), 100u);
    EXPECT_EQ(asked.count(4999), 0u);

    auto* row = static_cast<px::module::RecordRow<Record>*>(list->topLevelItem(3));
    EXPECT_EQ(row->record(), &records[3]);
    EXPECT_EQ(row->text(0), "3");
    EXPECT_EQ(row->toolTip(1), "Double-click to open");
    row->setData(0, Qt::UserRole + 7, 42);
    EXPECT_EQ(row->data(0, Qt::UserRole + 7).toInt(), 42);

    QSignalSpy changed(list->model(), &QAbstractItemModel::dataChanged);
    records[3].number = 33;
    row->refresh();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(row->text(0), "33");
}

// The count agrees with the rows' own flags however the ranges were made: overlapping,
// one row at a time, split by a row taken out, every row, some columns only.
TEST_F(RecordRows, SelectedRowCountReadsTheRangesOnce) {
    fill(50);
    QItemSelectionModel* selection = list->selectionModel();
    QAbstractItemModel* model = list->model();
    auto rows = [model](int top, int bottom, int lastColumn = 1) {
        return QItemSelection(model->index(top, 0), model->index(bottom, lastColumn));
    };
    struct Case {
        const char* what;
        std::function<void()> step;
        int count;
    };
    const std::vector<Case> cases = {
        {"none", [] {}, 0},
        {"one row", [&] { list->topLevelItem(7)->setSelected(true); }, 1},
        {"overlapping ranges",
         [&] {
             selection->select(rows(2, 10), QItemSelectionModel::Select);
             selection->select(rows(5, 20), QItemSelectionModel::Select);
             selection->select(rows(8, 9), QItemSelectionModel::Select);
         },
         19},
        {"a row taken out of a range",
         [&] {
             selection->select(rows(0, 9), QItemSelectionModel::Select);
             selection->select(rows(4, 4), QItemSelectionModel::Deselect);
         },
         9},
        {"separate rows", [&] { for (int r : {1, 3, 5, 49}) list->topLevelItem(r)->setSelected(true); }, 4},
        {"every row", [&] { list->selectAll(); }, 50},
        {"one column of two rows", [&] { selection->select(rows(30, 31, 0), QItemSelectionModel::Select); }, 2},
    };
    for (const Case& c : cases) {
        list->clearSelection();
        c.step();
        int flagged = 0;
        for (int r = 0; r < list->topLevelItemCount(); ++r) flagged += list->topLevelItem(r)->isSelected() ? 1 : 0;
        EXPECT_EQ(px::module::selectedRowCount(list.get()), c.count) << c.what;
        EXPECT_EQ(flagged, c.count) << c.what;
    }
}

}}  // namespace
using PX_UNIT_ID::RecordRows;
