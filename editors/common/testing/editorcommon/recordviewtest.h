// A record list's rows as a test reaches them through its view: a cell's text, a row
// chosen or left out as a Ctrl+click does, the focus moved without choosing.
#pragma once

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QString>

namespace px::test {

inline QModelIndex cellOf(const QAbstractItemView* view, int row, int column = 0) {
    return view->model()->index(row, column);
}

inline QString textAt(const QAbstractItemView* view, int row, int column) {
    return cellOf(view, row, column).data().toString();
}

inline bool isRowSelected(const QAbstractItemView* view, int row) {
    return view->selectionModel()->isSelected(cellOf(view, row));
}

inline void setRowSelected(QAbstractItemView* view, int row, bool selected) {
    view->selectionModel()->select(cellOf(view, row), (selected ? QItemSelectionModel::Select
                                                                : QItemSelectionModel::Deselect) |
                                                          QItemSelectionModel::Rows);
}

// The focus on that row (none for -1), the selection as it is.
inline void focusRow(QAbstractItemView* view, int row) {
    view->selectionModel()->setCurrentIndex(cellOf(view, row), QItemSelectionModel::NoUpdate);
}

// The focused row's text in that column; empty without a focused row.
inline QString currentText(const QAbstractItemView* view, int column) {
    return view->currentIndex().isValid() ? textAt(view, view->currentIndex().row(), column) : QString();
}

}  // namespace px::test
