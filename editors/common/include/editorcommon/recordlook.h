// The look of the editors' coloured record lists, for a record-list view: each cell filled
// across its column's whole width, the selection in the highlight colours while the list
// has the focus and in the button colour without it, texts on one line cut with an
// ellipsis, optionally texts in red (longer than the watch keeps), a state picture before
// the first column's text, a cell's own picture (its DecorationRole) before its text, one
// column that shows a picture in place of the text "1" (a recurring occasion, an armed
// alarm) and nothing for any other text, and one column that shows its cells' own
// pictures at a set place before their texts (an alarm's status). A row is measured as it
// is painted, pictures and insets included, so a column fitted to its rows shows them
// whole. Outside painting it is a ColumnFitDelegate, so a fitting view weighs its columns
// fast.
#pragma once

#include <editorcommon/columnfit.h>

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QVector>

#include <functional>

class QTreeView;

namespace px::module {

class ColorRowDelegate : public ColumnFitDelegate {
public:
    // The role of a row's state picture in column 0: n (1, 2, ...) shows the nth of the
    // state pictures, 0 none.
    static constexpr int StateRole = Qt::UserRole + 0x100;

    explicit ColorRowDelegate(QTreeView* view);

    // The column shows `focused` where its text is "1" while the row is selected and the
    // list has the focus, `plain` where it is "1" otherwise. Column -1: none.
    void SetCheckColumn(int column, const QPixmap& plain, const QPixmap& focused);
    int CheckColumn() const { return checkColumn_; }
    void SetStatePictures(QVector<QPixmap> pictures);
    // Cells for which red(index) holds show their text in red.
    void SetRed(std::function<bool(const QModelIndex&)> red) { red_ = std::move(red); }
    // The column shows each cell's picture (its DecorationRole, at the view's icon size)
    // pictureX pixels from the cell's left edge and its text from textX on. Column -1:
    // none.
    void SetPictureColumn(int column, int pictureX, int textX);

    // The fill and text colours of a row as the list shows it now: the highlight colours
    // while it is selected and the list has the focus, the button colour while it is
    // selected without, the base colours otherwise.
    struct Colours {
        QColor background, text;
    };
    Colours RowColours(bool selected) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    PaintedRoom paintedRoom(const QModelIndex& index) const override;

private:
    // Where a cell's painting puts things, shared by the painting and the measure.
    struct Layout {
        enum Kind { Text, Check } kind = Text;
        int lead = 0, trail = 0;  // from the cell's edges to its text's room
        QPixmap state;            // before the text, or none
        QIcon picture;            // the cell's own, after the state picture, or none
        int pictureLeft = 0;      // from the cell's left edge
    };
    Layout layoutOf(const QModelIndex& index) const;
    QSize pictureBox() const;

    QTreeView* view_;
    int checkColumn_ = -1;
    QPixmap plain_, focused_;
    QVector<QPixmap> states_;
    std::function<bool(const QModelIndex&)> red_;
    int pictureColumn_ = -1;
    int pictureX_ = 0, textX_ = 0;
};

}  // namespace px::module
