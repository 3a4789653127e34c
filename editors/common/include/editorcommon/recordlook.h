// The look the editors' coloured record lists give their rows, for a record-list view:
// each cell filled across its column's whole width, the selection in the highlight
// colours while the list has the focus and in the button colour without it, texts on one
// line cut with an ellipsis, and optionally one column that shows a picture in place of
// the text "1" (a recurring occasion), and nothing for any other text.
#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

class QTreeView;

namespace px::module {

class ColorRowDelegate : public QStyledItemDelegate {
public:
    explicit ColorRowDelegate(QTreeView* view);

    // The column shows `focused` where its text is "1" while the row is selected and the
    // list has the focus, `plain` where it is "1" otherwise. Column -1: none.
    void SetCheckColumn(int column, const QPixmap& plain, const QPixmap& focused);
    int CheckColumn() const { return checkColumn_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTreeView* view_;
    int checkColumn_ = -1;
    QPixmap plain_, focused_;
};

}  // namespace px::module
