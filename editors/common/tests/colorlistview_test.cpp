// The coloured list over a record-list model, shown offscreen: what each cell paints (a
// text over the limit red, the state picture before the first text, a cell's own picture
// before its text, the check column's picture in place of its "1"), and which cells count
// as red.
#include <editorcommon/colorlistview.h>
#include <editorcommon/recordlist.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

struct Shown {
    QString text;
    int state;      // 0 none, 1 or 2 a picture
    bool recurring; // the check column
    bool own;       // the cell's own picture (its DecorationRole) in the first column
};

QPixmap filled(const QColor& colour) {
    QPixmap p(12, 12);
    p.fill(colour);
    return p;
}

// How many pixels of the rectangle have exactly that colour.
int shownPixels(const QImage& image, const QRect& rect, const QColor& colour) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) == colour) ++count;
    return count;
}

}}  // namespace

TEST(ColorListView, CellsPaintRedTextsStatePicturesAndTheCheckColumn) {
    std::vector<PX_UNIT_ID::Shown> records{
        {"WWWWWWWWWWWW", 2, true, false}, {"WWWW", 1, false, false}, {"WWWWWWWWWWWW", 0, false, true}};
    const QColor ownColour(200, 0, 200);
    const QIcon ownPicture(PX_UNIT_ID::filled(ownColour));
    px::module::RecordListModel<PX_UNIT_ID::Shown> model(2, [&](const PX_UNIT_ID::Shown& r, int column, int role) -> QVariant {
        if (role == CColorListView::StateRole) return column == 0 ? QVariant(r.state) : QVariant();
        if (role == Qt::DecorationRole) return column == 0 && r.own ? QVariant(ownPicture) : QVariant();
        if (role != Qt::DisplayRole) return {};
        return column == 0 ? r.text : QString(r.recurring ? "1" : "0");
    });
    std::vector<PX_UNIT_ID::Shown*> rows;
    for (PX_UNIT_ID::Shown& r : records) rows.push_back(&r);
    model.setRows(rows);
    CColorListView view;
    view.setModel(&model);
    view.setColumnWidth(0, 200);
    view.setColumnWidth(1, 40);
    view.SetTruncationLimit(0, 10);
    const QColor armed(0, 160, 0), disarmed(160, 160, 0), ticked(0, 0, 200), tickedFocused(0, 200, 200);
    view.SetCheckColumn(1, PX_UNIT_ID::filled(ticked), PX_UNIT_ID::filled(tickedFocused));
    view.SetStatePictures({PX_UNIT_ID::filled(disarmed), PX_UNIT_ID::filled(armed)});
    view.resize(300, 150);
    view.show();
    QApplication::processEvents();
    // No row current (a focused list makes its first row current): the style's mark of
    // the current row tints its cells.
    view.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    const QImage image = view.viewport()->grab().toImage();
    const QColor red(255, 0, 0);

    struct {
        int row;
        bool red;
        QColor state;  // the picture before the text; invalid: none
        bool ticked;
        bool own;
    } cases[] = {
        {0, true, armed, true, false},
        {1, false, disarmed, false, false},
        {2, true, QColor(), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(view.IsRed(c.row, 0), c.red);
        EXPECT_FALSE(view.IsRed(c.row, 1)) << "only the limit's column";
        const QRect text = view.visualRect(model.index(c.row, 0));
        const QRect check = view.visualRect(model.index(c.row, 1));
        EXPECT_EQ(PX_UNIT_ID::shownPixels(image, text, red) > 0, c.red);
        for (const QColor& state : {armed, disarmed})
            EXPECT_EQ(PX_UNIT_ID::shownPixels(image, text, state) > 0, state == c.state) << state.name().toStdString();
        EXPECT_EQ(PX_UNIT_ID::shownPixels(image, text, ownColour) > 0, c.own);
        EXPECT_EQ(PX_UNIT_ID::shownPixels(image, check, ticked) > 0, c.ticked);
        EXPECT_EQ(PX_UNIT_ID::shownPixels(image, check, tickedFocused), 0) << "the focused picture only on a focused selection";
    }
    EXPECT_FALSE(view.IsRed(7, 0)) << "no such row";
    EXPECT_EQ(view.RowCount(), 3);
    EXPECT_EQ(view.Text(1, 0), "WWWW");
}
