// The editors' record list on a shown view of 200 rows offscreen: the cells it makes, what
// stays selected and focused across a sort and a deletion, where the list stays scrolled,
// which rows go, and the count of selected rows however the selection's ranges lie.
#include <editorcommon/recordselection.h>
#include <editorcommon/upperkey.h>
#include <editorcommon/columnfit.h>

#include <platform/codec.h>

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

constexpr int kRecords = 200;

using Model = px::module::RecordListModel<int>;

// One selection holding both, as made in one step: the ranges stay as they are.
QItemSelection joined(const QItemSelection& a, const QItemSelection& b) {
    QItemSelection both = a;
    both.append(b);
    return both;
}

// Records 0 to count - 1, each its own number, kept in records; their rows.
std::vector<int*> numberedRows(std::vector<std::unique_ptr<int>>& records, int count) {
    std::vector<int*> rows;
    for (int r = 0; r < count; ++r) {
        records.push_back(std::make_unique<int>(r));
        rows.push_back(records.back().get());
    }
    return rows;
}

// The model in a plain view and in a fitting one whose rows ColumnFitDelegate measures,
// both set up and shown as the editors' lists are.
void showInBoth(Model& model, QTreeView& plain, px::module::FittingView<>& fitting) {
    for (QTreeView* view : {&plain, static_cast<QTreeView*>(&fitting)}) {
        view->setModel(&model);
        px::module::setUpRecordView(view);
        view->resize(300, 200);
        view->show();
    }
    fitting.setItemDelegate(new px::module::ColumnFitDelegate(&fitting));
}

// Rows 0 to 199, each record its own number; column 1 shows the number's rest by 7.
class RecordList : public ::testing::Test {
protected:
    void SetUp() override {
        view = std::make_unique<QTreeView>();
        model = std::make_unique<Model>(2, [this](const int& n, int column, int role) -> QVariant {
            if (role != Qt::DisplayRole) return {};
            asked.insert(n);
            return column == 0 ? QString::number(n) : QString::number(n % 7);
        });
        model->setHeader(0, "Number", "The record's number");
        model->setHeader(1, "Rest");
        records.clear();
        model->setRows(numberedRows(records, kRecords));
        view->setModel(model.get());
        px::module::setUpRecordView(view.get());
        view->resize(300, 200);
        view->show();
        QApplication::processEvents();
    }
    std::vector<int> order() const {
        std::vector<int> out;
        for (const int* n : model->rows()) out.push_back(*n);
        return out;
    }
    std::vector<int> selected() const {
        std::vector<int> out;
        for (int r : px::module::selectedRows(view.get())) out.push_back(*model->at(r));
        return out;
    }
    int current() const {
        const int* n = model->at(view->selectionModel()->currentIndex().row());
        return n ? *n : -1;
    }
    QItemSelection rowsOf(int top, int bottom, int lastColumn = 1) const {
        return QItemSelection(model->index(top, 0), model->index(bottom, lastColumn));
    }
    void select(const std::vector<int>& rows, int focus) {
        view->clearSelection();
        for (int r : rows) view->selectionModel()->select(rowsOf(r, r), QItemSelectionModel::Select);
        view->selectionModel()->setCurrentIndex(model->index(focus, 0), QItemSelectionModel::NoUpdate);
    }

    std::vector<std::unique_ptr<int>> records;
    std::set<int> asked;  // the records whose texts the view asked for
    std::unique_ptr<Model> model;
    std::unique_ptr<QTreeView> view;
};

// Showing the list asks for the rows on screen only; a row shows its record as it is now
// once refreshed, which tells the view.
TEST_F(RecordList, CellsAreMadeForShownRowsAndShowTheRecordAsItIsNow) {
    view->viewport()->repaint();
    EXPECT_FALSE(asked.empty());
    EXPECT_LT(asked.size(), 50u);
    EXPECT_EQ(asked.count(kRecords - 1), 0u);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), "The record's number");
    EXPECT_FALSE(model->headerData(1, Qt::Horizontal, Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model->index(3, 0).data(Qt::ToolTipRole).isValid());

    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    *records[3] = 33;
    model->refreshRow(3);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 3);
    EXPECT_EQ(changed[0][1].value<QModelIndex>().column(), 1);
    EXPECT_EQ(model->index(3, 1).data().toString(), "5");
    EXPECT_EQ(model->rowOf(records[3].get()), 3);
    EXPECT_EQ(model->at(kRecords), nullptr);
}

TEST_F(RecordList, ReorderingKeepsSelectionFocusAndScrollPosition) {
    select({3, 4, 5, 150, 199}, 150);
    view->verticalScrollBar()->setValue(40);
    const int scrolled = view->verticalScrollBar()->value();
    int changes = 0;
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, [&changes] { ++changes; });
    px::module::reorderRows(view.get(), *model, [](std::vector<int*>& rows) {
        std::stable_sort(rows.begin(), rows.end(), [](const int* a, const int* b) { return *a % 7 < *b % 7; });
    });
    // 0, 7, 14, ... then 1, 8, 15, ...: equal keys keep their order.
    const std::vector<int> rows = order();
    ASSERT_EQ(rows.size(), std::size_t(kRecords));
    EXPECT_EQ((std::vector<int>(rows.begin(), rows.begin() + 4)), (std::vector<int>{0, 7, 14, 21}));
    EXPECT_EQ(rows[28], 196);
    EXPECT_EQ(rows[29], 1);
    EXPECT_EQ(selected(), (std::vector<int>{3, 150, 199, 4, 5}));
    EXPECT_EQ(current(), 150);
    EXPECT_EQ(view->verticalScrollBar()->value(), scrolled);
    // One change for the reset and one for the selection put back, not one a row.
    EXPECT_LE(changes, 2);
}

// Which row has the focus after rows go: the row above the run of deleted rows around
// the focused one, or without one the row below it; rows that stay keep their selection.
TEST_F(RecordList, TakingRowsMovesTheFocusAsOneRowAtATimeWould) {
    struct Case {
        std::vector<int> gone;
        int focus;
        int focusAfter;  // -1: none
    };
    const Case cases[] = {
        {{10, 11, 12}, 11, 9},           // inside a run: the row above it
        {{0, 1, 2}, 1, 3},               // a run from the top: the row below it
        {{10, 20}, 15, 15},              // the focused row stays
        {{50, 51, 60, 61, 62}, 61, 59},  // the focus's own run counts, not the first
        {{}, 7, 7},                      // nothing goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        SetUp();
        const std::vector<int> keepSelected = {5, 100};
        select(keepSelected, c.focus);
        for (int n : c.gone) view->selectionModel()->select(rowsOf(n, n), QItemSelectionModel::Select);
        const std::vector<int*> taken = px::module::takeRows(view.get(), *model, [&c](const int* n) {
            return std::find(c.gone.begin(), c.gone.end(), *n) != c.gone.end();
        });
        std::vector<int> went;
        for (const int* n : taken) went.push_back(*n);
        EXPECT_EQ(went, c.gone);
        EXPECT_EQ(model->rowCount(), kRecords - static_cast<int>(c.gone.size()));
        EXPECT_EQ(current(), c.focusAfter);
        EXPECT_EQ(selected(), keepSelected);
        for (int n : order()) EXPECT_EQ(std::find(c.gone.begin(), c.gone.end(), n), c.gone.end());
    }
}

TEST_F(RecordList, TakingEveryRowLeavesNoFocus) {
    view->selectAll();
    view->selectionModel()->setCurrentIndex(model->index(120, 0), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(px::module::takeRows(view.get(), *model, [](const int*) { return true; }).size(), std::size_t(kRecords));
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_FALSE(view->selectionModel()->currentIndex().isValid());
    EXPECT_EQ(px::module::selectedRowCount(view.get()), 0);
}

// Taking the selected rows goes by row: a record that a row left unselected also shows
// keeps that row; the focus moves as takeRows moves it.
TEST_F(RecordList, TakingTheSelectedRowsKeepsAnUnselectedRowOfTheSameRecord) {
    std::vector<int*> rows = model->rows();
    rows[10] = rows[3];  // record 3 on rows 3 and 10
    model->setRows(rows);
    select({2, 3, 4}, 3);
    const std::vector<int*> taken = px::module::takeSelectedRows(view.get(), *model);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(*taken[1], 3);
    EXPECT_EQ(model->rowCount(), kRecords - 3);
    EXPECT_EQ(*model->at(7), 3);  // row 10 before
    EXPECT_EQ(current(), 1);
    EXPECT_TRUE(selected().empty());
}

// The count agrees with the rows' own state however the ranges were made: overlapping,
// one selection holding a row twice, split by a row taken out, every row, one column.
TEST_F(RecordList, SelectedRowCountCountsEachRowOnce) {
    QItemSelectionModel* selection = view->selectionModel();
    const auto select = QItemSelectionModel::Select;
    struct Case {
        const char* what;
        std::function<void()> step;
        int count;
    };
    const std::vector<Case> cases = {
        {"none", [] {}, 0},
        {"one row", [&] { selection->select(rowsOf(7, 7), select); }, 1},
        {"overlapping ranges one after another",
         [&] {
             selection->select(rowsOf(2, 10), select);
             selection->select(rowsOf(5, 20), select);
             selection->select(rowsOf(8, 9), select);
         },
         19},
        {"one selection holding overlapping ranges", [&] { selection->select(joined(rowsOf(2, 10), rowsOf(5, 20)), select); },
         19},
        {"one selection holding a row twice", [&] { selection->select(joined(rowsOf(4, 4), rowsOf(4, 4)), select); }, 1},
        {"a row taken out of a range",
         [&] {
             selection->select(rowsOf(0, 9), select);
             selection->select(rowsOf(4, 4), QItemSelectionModel::Deselect);
         },
         9},
        {"every row", [&] { view->selectAll(); }, kRecords},
        {"one column of two rows", [&] { selection->select(rowsOf(30, 31, 0), select); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->clearSelection();
        c.step();
        int flagged = 0;
        for (int r = 0; r < model->rowCount(); ++r) flagged += selection->isSelected(model->index(r, 0)) ? 1 : 0;
        EXPECT_EQ(px::module::selectedRowCount(view.get()), c.count);
        EXPECT_EQ(static_cast<int>(px::module::selectedRows(view.get()).size()), c.count);
        EXPECT_EQ(flagged, c.count);
    }
}

// Texts ordered through their keys come in the order of the user's language, as its
// dictionaries and address books have them: accented letters with their letters, Spanish
// "ñ" after "n", case left out; texts alike beyond any fixed prefix are read to the end.
TEST(UpperKey, OrdersAsTheLanguageDoes) {
    using namespace std::string_literals;
    struct Case {
        int offset;
        std::string a, b;  // Windows-1252
        int sign;          // of a against b
    };
    const Case cases[] = {
        {1000, "\xC9mile Durand", "Technical Support", -1},
        {1000, "\xE9mile", "EMILE", 1},  // the accent counts after the letters
        {1000, "\xC9MILE", "\xE9mile", 0},
        {0, "\xC9mile Durand", "Technical Support", -1},
        {3000, "M\xFCller", "Muster", -1},
        {3000, "m\xFCller", "M\xDCLLER", 0},
        {2000, "\xF1" "and\xFA", "nube", 1},
        {2000, "\xF1" "and\xFA", "oso", -1},
        {0, "\xF1" "and\xFA", "nube", -1},
        {4000, "\xC0ncora", "Bari", -1},
        {0, "", "a", -1},
        {0, "a", "A", 0},
        {0, "abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXZ", -1},
        {0, "abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXY", 1},
        // An offset outside the five languages is English.
        {7000, "\xF1" "and\xFA", "nube", -1},
    };
    auto sign = [](int c) { return (c > 0) - (c < 0); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + ": " + c.a + " | " + c.b);
        const px::module::UpperKey a(c.a, c.offset), b(c.b, c.offset);
        EXPECT_EQ(sign(a.compare(b)), c.sign);
        EXPECT_EQ(sign(b.compare(a)), -c.sign);
        EXPECT_EQ(a < b, c.sign < 0);
    }
}

// A key holds its place whatever becomes of the text it was made from: changed past its
// first letters, or gone.
TEST(UpperKey, KeepsItsTextWhenTheRecordsChangesOrGoes) {
    std::string text = "abcdefghijklmnopB";
    const px::module::UpperKey key(text);
    const px::module::UpperKey other(std::string("ABCDEFGHIJKLMNOPc, a text long enough to live on the heap"));
    text.replace(16, 1, "z, and longer than before, past the small buffer");
    EXPECT_TRUE(key < other);
    text.clear();
    text.shrink_to_fit();
    EXPECT_TRUE(key < other);
    EXPECT_FALSE(other < key);
}

// A column fitted through ColumnFitDelegate comes out as wide as a plain view makes it, over
// the same rows: texts of 1 to 250 characters with accents, a picture in some rows, the
// widest text far below the rows the view weighs, the list scrolled to the top and to its
// middle, and the column's delegate one of the column's own.
TEST(ColumnFit, FittedColumnsAreAsWideAsThePlainView) {
    constexpr int kRows = 3000;
    std::vector<std::unique_ptr<int>> records;
    const std::vector<int*> rows = numberedRows(records, kRows);
    static const char* const words[] = {"Zahnarzt", "caf\u00e9", "M\u00fcller", "WWW", "i", "\u00c9cole", "naïve", "1:30"};
    auto text = [](int n, int column) {
        unsigned state = static_cast<unsigned>(n * 7 + column) * 2654435761u;
        auto next = [&state](unsigned bound) { return ((state = state * 1103515245u + 12345u) >> 8 & 0xFFFFFFu) % bound; };
        const int length = n == 1800 ? 400 : 1 + static_cast<int>(next(4) ? next(40) : next(250));
        QString t;
        while (t.size() < length) t += QString::fromUtf8(words[next(8)]) + (next(3) ? " " : ", ");
        return column == 2 ? t.left(8) : t.left(length);
    };
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    const QIcon icon(picture);
    Model model(3, [&](const int& n, int column, int role) -> QVariant {
        if (role == Qt::DecorationRole && column == 0 && n % 3 == 0) return icon;
        if (role == Qt::DisplayRole) return text(n, column);
        return {};
    });
    model.setRows(rows);

    QTreeView plain;
    px::module::FittingView<> fitting;
    showInBoth(model, plain, fitting);
    fitting.setItemDelegateForColumn(2, new px::module::ColumnFitDelegate(&fitting));
    QApplication::processEvents();
    for (const int scrolled : {0, kRows / 2}) {
        for (QTreeView* view : {&plain, static_cast<QTreeView*>(&fitting)}) {
            view->scrollTo(model.index(scrolled, 0), QAbstractItemView::PositionAtTop);
            QApplication::processEvents();
        }
        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE("scrolled to " + std::to_string(scrolled) + ", column " + std::to_string(column));
            plain.resizeColumnToContents(column);
            fitting.resizeColumnToContents(column);
            EXPECT_GT(plain.columnWidth(column), 20);
            EXPECT_EQ(fitting.columnWidth(column), plain.columnWidth(column));
        }
    }
    // Outside a fit the delegate gives the sizes the plain one does.
    const QStyleOptionViewItem option;
    EXPECT_EQ(fitting.itemDelegate()->sizeHint(option, model.index(7, 1)),
              plain.itemDelegate()->sizeHint(option, model.index(7, 1)));
}


// Rows a fit weighs after a wider one, or that differ from a row weighed before only by a
// picture, count as a plain view counts them: a text one pixel wider than the widest row
// so far, far below it; a short text with a picture after the same text without one, and
// the other way round.
TEST(ColumnFit, RowsJustWiderOrWithAPictureCountLikeThePlainView) {
    QTreeView probe;
    const QFontMetrics metrics = probe.fontMetrics();
    // Two texts one pixel apart in the list's font, found among short texts of narrow
    // letters (which one depends on the font the machine has).
    QString narrow, wider;
    {
        const QString letters = QStringLiteral("il.jtfr ");
        std::map<int, QString> byWidth;
        std::vector<QString> texts{QString()};
        for (int length = 1; length <= 4 && wider.isEmpty(); ++length) {
            std::vector<QString> longer;
            for (const QString& t : texts)
                for (const QChar c : letters) longer.push_back(t + c);
            texts = longer;
            for (const QString& t : texts) {
                if (t.startsWith(QLatin1Char(' ')) || t.endsWith(QLatin1Char(' '))) continue;
                const int w = metrics.horizontalAdvance(t);
                byWidth.emplace(w, t);
                if (const auto below = byWidth.find(w - 1); below != byWidth.end() && below->second.size() >= t.size()) {
                    narrow = below->second;
                    wider = t;
                    break;
                }
            }
        }
    }
    ASSERT_FALSE(wider.isEmpty());
    QPixmap picture(16, 16);
    picture.fill(Qt::blue);
    const QIcon icon(picture);
    struct Row {
        QString text;
        bool picture;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;
    };
    std::vector<Row> justWider(400, Row{narrow, false});
    justWider.push_back({wider, false});
    const std::vector<Case> cases = {
        {"one pixel wider, weighed later", justWider},
        {"a short text, then with a picture", {{"ab", false}, {"ab", true}}},
        {"a short text with a picture, then without", {{"ab", true}, {"ab", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<int>> records;
        const std::vector<int*> rows = numberedRows(records, static_cast<int>(c.rows.size()));
        Model model(1, [&](const int& n, int, int role) -> QVariant {
            const Row& row = c.rows[static_cast<std::size_t>(n)];
            if (role == Qt::DecorationRole && row.picture) return icon;
            if (role == Qt::DisplayRole) return row.text;
            return {};
        });
        model.setRows(rows);
        QTreeView plain;
        px::module::FittingView<> fitting;
        showInBoth(model, plain, fitting);
        QApplication::processEvents();
        plain.resizeColumnToContents(0);
        fitting.resizeColumnToContents(0);
        EXPECT_EQ(fitting.columnWidth(0), plain.columnWidth(0));
    }
}

}}  // namespace
using PX_UNIT_ID::RecordList;
