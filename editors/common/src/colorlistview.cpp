/*
 * Shows a model's rows as a flat list with whole-row selection, leaving the drawing to a row
 * delegate. The check column and the pictures are handed on to that delegate, while the truncation
 * limit stays here and reaches it through a callback. Until a model is set the list counts no rows
 * and gives empty texts.
 */
#include "editorcommon/colorlistview.h"

#include "editorcommon/recordlook.h"

#include <QHeaderView>

const int CColorListView::StateRole = px::module::ColorRowDelegate::StateRole;

CColorListView::CColorListView(QWidget* parent) : QTreeView(parent), look_(new px::module::ColorRowDelegate(this)) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The callback reads the view's current column and limit, so SetTruncationLimit need not tell
    // the delegate.
    look_->SetRed([this](const QModelIndex& index) { return IsRed(index.row(), index.column()); });
    setItemDelegate(look_);
    header()->setStretchLastSection(false);
}

void CColorListView::SetTruncationLimit(int column, int limit) {
    truncationColumn_ = column;
    truncationLimit_ = limit;
    viewport()->update();
}

void CColorListView::SetCheckColumn(int column, const QPixmap& plain, const QPixmap& focused) {
    look_->SetCheckColumn(column, plain, focused);
}

void CColorListView::SetStatePictures(QVector<QPixmap> pictures) { look_->SetStatePictures(std::move(pictures)); }

int CColorListView::CheckColumn() const { return look_->CheckColumn(); }

int CColorListView::RowCount() const { return model() ? model()->rowCount() : 0; }

QString CColorListView::Text(int row, int column) const {
    return model() ? model()->index(row, column).data(Qt::DisplayRole).toString() : QString();
}

bool CColorListView::IsRed(int row, int column) const {
    // Without a model RowCount is 0, so this test turns down every row before Text is reached.
    if (truncationColumn_ < 0 || column != truncationColumn_ || row < 0 || row >= RowCount()) return false;
    return Text(row, column).size() > truncationLimit_;
}
