// The grid list and its drag header: where a dragged column lands, what a drag that
// ends elsewhere leaves, and the highlight types.
#include <editorcommon/listgridctrl.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace { namespace PX_UNIT_ID {

// Shows a list of three columns and two rows at known pixel positions, so that the tests can press
// the header at fixed x values. Columns are compared by their place on screen, since dragging
// changes the visual order and not what the model holds at an index.
class ListGridTest : public ::testing::Test {
protected:
    // Runs before each test, and the first test also calls it by hand for each of its cases, so it
    // has to bring a used list back to the start.
    void SetUp() override {
        // Without this a second call would append to the old rows and leave four instead of two.
        model.clear();
        model.setHorizontalHeaderLabels({"A", "B", "C"});
        for (const char* row : {"1", "2"}) {
            QList<QStandardItem*> cells;
            // Column letter and row number make each cell unique: column 1 of the second row reads
            // "b2". The model takes ownership of the items.
            for (int c = 0; c < 3; ++c) cells << new QStandardItem(QString("%1%2").arg(QChar('a' + c)).arg(row));
            model.appendRow(cells);
        }
        list.setModel(&model);
        // The columns as the model has them, from the left.
        for (int c = 0; c < 3; ++c) list.header()->moveSection(list.header()->visualIndex(c), c);
        // Three different widths let a test tell which column moved. A covers x 0 to 59, B 60 to
        // 129 and C 130 to 209.
        for (int c = 0; c < 3; ++c) list.setColumnWidth(c, 60 + 10 * c);  // 60, 70, 80
        // Wider than the 210 pixels of the columns, which leaves empty header on the right for a
        // drop past the end.
        list.resize(300, 120);
        list.show();
        // Lets the pending show and layout events run before a test relies on positions.
        QApplication::processEvents();
    }
    // Heads and cells as the list shows them, from the left.
    QStringList heads() const {
        // Walks the places from the left and asks which model column stands at each, so the result
        // follows a moved column.
        QStringList out;
        for (int v = 0; v < model.columnCount(); ++v)
            out << model.headerData(list.header()->logicalIndex(v), Qt::Horizontal).toString();
        return out;
    }
    QStringList row(int r) const {
        QStringList out;
        for (int v = 0; v < model.columnCount(); ++v) out << model.index(r, list.header()->logicalIndex(v)).data().toString();
        return out;
    }
    // Puts the columns back in model order from the left. Each step fills place c from a place at
    // or right of it, so the places already filled stay put: from B A C, the first step moves A
    // from place 1 to 0 and the rest already fits.
    void setHeads() {
        for (int c = 0; c < 3; ++c) list.header()->moveSection(list.header()->visualIndex(c), c);
    }
    // Mouse events of a scroll area arrive at its viewport, so the tests send theirs there and not
    // to the header itself.
    QWidget* header() const { return list.DragHeader()->viewport(); }
    // Declared before the list, so it is destroyed after it and the list has its model to the end.
    QStandardItemModel model;
    CListGridCtrl list;
};

// The second argument of MoveColumn is the place the column is put in front of, counted before the
// move, so 3 means behind the last of three columns.
TEST_F(ListGridTest, MoveColumnCarriesHeadsWidthsAndTexts) {
    struct Case {
        int from, to;
        QStringList heads;
    } cases[] = {
        {0, 2, {"B", "A", "C"}},  // column 0 dragged right: the former column 1 leads
        {2, 0, {"C", "A", "B"}},  // onto place 0: the former labels move to column 1
        {0, 3, {"B", "C", "A"}},  // right of the last column: to the end
        {1, 1, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SetUp();
        list.MoveColumn(c.from, c.to);
        EXPECT_EQ(heads(), c.heads) << c.from << " " << c.to;
        QStringList second;
        // The expected cells follow from the heads: B, A, C asks for b2, a2, c2 in the second row.
        for (const QString& h : c.heads) second << h.toLower() + "2";
        EXPECT_EQ(row(1), second);
        // The place of A among the expected heads leads to its section, whose width must still be
        // the 60 it started with.
        EXPECT_EQ(list.header()->sectionSize(list.header()->logicalIndex(c.heads.indexOf("A"))), 60);
    }
}

// Each case presses at one x, moves and releases at another. At 150 the cursor is over C, so A
// lands before C; 280 is right of all columns, so A goes to the end. At 90 it is over B, and
// before B is where A already stands, so nothing changes.
TEST_F(ListGridTest, DragDropsBeforeTheColumnUnderTheCursorOrNowhere) {
    struct Case {
        const char* what;
        int pressX, releaseX;
        QStringList heads;
    } cases[] = {
        {"A onto C", 30, 150, {"B", "A", "C"}},
        {"A past the end", 30, 280, {"B", "C", "A"}},
        {"C onto A", 170, 10, {"C", "A", "B"}},
        {"A on its own place", 30, 40, {"A", "B", "C"}},
        {"A just right of itself", 30, 90, {"A", "B", "C"}},
    };
    list.EnableColumnDrag(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Order and widths are both put back, as the earlier case's drop would otherwise shift the
        // x ranges the next one counts on.
        setHeads();
        for (int col = 0; col < 3; ++col) list.setColumnWidth(col, 60 + 10 * col);
        const int y = list.DragHeader()->height() / 2;
        QTest::mousePress(header(), Qt::LeftButton, {}, QPoint(c.pressX, y));
        // A press alone only waits; the first move with the button held turns it into a drag, and
        // one pixel is enough.
        EXPECT_TRUE(list.DragHeader()->IsPressPending());
        // The event is built by hand so that it says which buttons are held. The first button
        // argument is none because a move presses nothing; the second carries the held left
        // button.
        QMouseEvent start(QEvent::MouseMove, QPointF(c.pressX + 1, y), header()->mapToGlobal(QPointF(c.pressX + 1, y)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header(), &start);
        EXPECT_TRUE(list.DragHeader()->IsDragging());
        QMouseEvent move(QEvent::MouseMove, QPointF(c.releaseX, y), header()->mapToGlobal(QPointF(c.releaseX, y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header(), &move);
        QTest::mouseRelease(header(), Qt::LeftButton, {}, QPoint(c.releaseX, y));
        EXPECT_FALSE(list.DragHeader()->IsDragging());
        // The widths held during a drag have to be let go on release, also when the drop moved
        // nothing.
        EXPECT_FALSE(list.DragHeader()->HoldsWidths());
        EXPECT_EQ(heads(), c.heads);
    }
}

// The first move, to 31, starts the drag and the second puts the cursor over B. The marker is then
// centred on x 60, the left edge of B. For a header 24 high it reaches from 53 to 67 and from 11
// to 25, both ends included, since QRect takes two corner points.
TEST_F(ListGridTest, MarkerSitsAtTheDropPlace) {
    list.EnableColumnDrag(true);
    const int y = list.DragHeader()->height() / 2;
    const int h = list.DragHeader()->height();
    QTest::mousePress(header(), Qt::LeftButton, {}, QPoint(30, y));
    for (int x : {31, 100}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), header()->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header(), &move);
    }
    EXPECT_EQ(list.DragHeader()->DropColumn(), 1);
    EXPECT_EQ(list.DragHeader()->MarkerRect(),
              QRect(QPoint(60 - h / 4 - 1, h - h / 2 - 1), QPoint(60 + h / 4 + 1, h + 1)));
    QTest::mouseRelease(header(), Qt::LeftButton, {}, QPoint(100, y));
}

// A move that reports no held button means the release went elsewhere. The cursor is then at 200,
// over C, where a drop would give B, A, C, so the unchanged heads prove that none took place.
TEST_F(ListGridTest, MoveWithTheButtonUpEndsTheDragWithoutADrop) {
    list.EnableColumnDrag(true);
    const int y = list.DragHeader()->height() / 2;
    QTest::mousePress(header(), Qt::LeftButton, {}, QPoint(30, y));
    QMouseEvent start(QEvent::MouseMove, QPointF(31, y), header()->mapToGlobal(QPointF(31, y)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header(), &start);
    // Checked first so that the later test for false shows a change.
    ASSERT_TRUE(list.DragHeader()->HoldsWidths());
    QMouseEvent up(QEvent::MouseMove, QPointF(200, y), header()->mapToGlobal(QPointF(200, y)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(header(), &up);
    EXPECT_FALSE(list.DragHeader()->IsDragging());
    EXPECT_FALSE(list.DragHeader()->IsPressPending());
    EXPECT_FALSE(list.DragHeader()->HoldsWidths());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(heads(), (QStringList{"A", "B", "C"}));
}

// Dragging is off until it is enabled, and even then a press on a divider is left alone.
TEST_F(ListGridTest, DisabledDragOrADividerPressStartsNothing) {
    const int y = list.DragHeader()->height() / 2;
    QTest::mousePress(header(), Qt::LeftButton, {}, QPoint(30, y));
    EXPECT_FALSE(list.DragHeader()->IsPressPending());
    QTest::mouseRelease(header(), Qt::LeftButton, {}, QPoint(30, y));
    list.EnableColumnDrag(true);
    QTest::mousePress(header(), Qt::LeftButton, {}, QPoint(60, y));  // the divider of A and B
    EXPECT_FALSE(list.DragHeader()->IsPressPending());
    QTest::mouseRelease(header(), Qt::LeftButton, {}, QPoint(60, y));
}

TEST_F(ListGridTest, FittedColumnsHoldTheirTextsBetweenThePaintedMargins) {
    model.setData(model.index(0, 1), "a rather longer cell text");
    list.resizeColumnToContents(1);
    // The room asked for beside the text is four space characters in the list's font. The check
    // allows more, as other parts of the column may need it.
    const int margins = 4 * list.fontMetrics().horizontalAdvance(QLatin1Char(' '));
    EXPECT_GE(list.columnWidth(1), list.fontMetrics().horizontalAdvance("a rather longer cell text") + margins);
}

// SetHighlightType returns the type that was set before. A value outside 0 to 2, here 3, is
// refused: it returns the current 2 and leaves it in place.
TEST_F(ListGridTest, HighlightTypes) {
    EXPECT_EQ(list.HighlightType(), 2);
    EXPECT_EQ(list.SetHighlightType(3), 2);
    EXPECT_EQ(list.HighlightType(), 2);
    const QModelIndex first = model.index(0, 0);
    // The right edge of a QRect is its last pixel inside, hence the minus 1 here and below, where
    // 210 pixels of columns end at 209.
    EXPECT_EQ(list.HighlightRect(first).right(), list.viewport()->width() - 1);  // to the list's edge
    EXPECT_EQ(list.SetHighlightType(1), 2);
    EXPECT_EQ(list.HighlightRect(first).right(), 60 + 70 + 80 - 1);  // the row's columns
    list.SetHighlightType(0);
    EXPECT_LT(list.HighlightRect(first).right(), 60);  // the label's text only
}

}}  // namespace
using PX_UNIT_ID::ListGridTest;
