/*
 * Sets up a tree widget as a flat list with whole-row selection, drawn by the shared cell
 * delegate. The delegate asks back here for red cells, the check column and the pictures, so the
 * setters only store a value and repaint. A row's state picture number lives in its first column's
 * data.
 */
#include "editorcommon/colorlistctrl.h"

#include "colorcells.h"

#include <QHeaderView>

namespace { namespace PX_UNIT_ID {

constexpr int kStateRole = px::colorcells::kStateRole;

}}  // namespace

CColorListCtrl::CColorListCtrl(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new px::colorcells::Delegate<CColorListCtrl>(this));
    header()->setStretchLastSection(false);
}

void CColorListCtrl::SetTruncationLimit(int column, int limit) {
    truncationColumn_ = column;
    truncationLimit_ = limit;
    viewport()->update();
}

void CColorListCtrl::SetCheckColumn(int column) {
    checkColumn_ = column;
    viewport()->update();
}

void CColorListCtrl::SetItemState(QTreeWidgetItem* item, int state) {
    if (item) item->setData(0, PX_UNIT_ID::kStateRole, state);
}

int CColorListCtrl::ItemState(const QTreeWidgetItem* item) {
    return item ? item->data(0, PX_UNIT_ID::kStateRole).toInt() : 0;
}

// With a limit of 10, a text of 10 characters stays normal and one of 11 turns red; a negative
// column switches the check off.
bool CColorListCtrl::IsRed(int row, int column) const {
    if (truncationColumn_ < 0 || column != truncationColumn_) return false;
    const QTreeWidgetItem* it = topLevelItem(row);
    return it && it->text(column).size() > truncationLimit_;
}
