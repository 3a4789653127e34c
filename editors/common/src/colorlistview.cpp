#include "editorcommon/colorlistview.h"

#include "colorcells.h"

#include <QHeaderView>

const int CColorListView::StateRole = px::colorcells::kStateRole;

CColorListView::CColorListView(QWidget* parent) : QTreeView(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new px::colorcells::Delegate<CColorListView>(this));
    header()->setStretchLastSection(false);
}

void CColorListView::SetTruncationLimit(int column, int limit) {
    truncationColumn_ = column;
    truncationLimit_ = limit;
    viewport()->update();
}

void CColorListView::SetCheckColumn(int column) {
    checkColumn_ = column;
    viewport()->update();
}

int CColorListView::RowCount() const { return model() ? model()->rowCount() : 0; }

QString CColorListView::Text(int row, int column) const {
    return model() ? model()->index(row, column).data(Qt::DisplayRole).toString() : QString();
}

bool CColorListView::IsRed(int row, int column) const {
    if (truncationColumn_ < 0 || column != truncationColumn_ || row < 0 || row >= RowCount()) return false;
    return Text(row, column).size() > truncationLimit_;
}
