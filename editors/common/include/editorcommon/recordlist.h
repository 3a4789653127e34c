// The editors' record lists: one model over the dialog's records, one a row, shown in a
// QTreeView. The model holds pointers only (the records stay the dialog's or the store's)
// and asks the dialog's cell function for a cell when the view paints it, so a fill of
// tens of thousands of rows makes no text for rows nobody looks at and a row always shows
// its record as it is now. Whole-list changes (a fill, a sort, a deletion) are one reset;
// recordselection.h keeps the selection, the focused row and the scroll position across
// them, which a reset alone would drop.
#pragma once

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QString>
#include <QTreeView>
#include <QVariant>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace px::module {

template <typename T>
class RecordListModel : public QAbstractTableModel {
public:
    // What the row of record shows in column for role; an invalid value for none.
    using Cell = std::function<QVariant(const T& record, int column, int role)>;

    RecordListModel(int columns, Cell cell, QObject* parent = nullptr)
        : QAbstractTableModel(parent), cell_(std::move(cell)), headers_(static_cast<std::size_t>(columns)),
          tips_(static_cast<std::size_t>(columns)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(headers_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const T* record = at(index.row());
        return record && index.column() >= 0 && index.column() < columnCount() ? cell_(*record, index.column(), role)
                                                                                 : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
        if (role == Qt::DisplayRole) return headers_[static_cast<std::size_t>(section)];
        if (role == Qt::ToolTipRole && !tips_[static_cast<std::size_t>(section)].isEmpty())
            return tips_[static_cast<std::size_t>(section)];
        return {};
    }
    void setHeader(int column, const QString& text, const QString& tip = {}) {
        if (column < 0 || column >= columnCount()) return;
        headers_[static_cast<std::size_t>(column)] = text;
        tips_[static_cast<std::size_t>(column)] = tip;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }

    // Columns anew (a list whose columns follow a choice made after it was built), without
    // headers; the rows stay.
    void setColumnCount(int columns) {
        beginResetModel();
        headers_.assign(static_cast<std::size_t>(columns), QString());
        tips_.assign(static_cast<std::size_t>(columns), QString());
        endResetModel();
    }

    const std::vector<T*>& rows() const { return rows_; }
    T* at(int row) const {
        return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)] : nullptr;
    }
    int rowOf(const T* record) const {
        const auto it = std::find(rows_.begin(), rows_.end(), record);
        return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
    }

    // The rows anew, in one step.
    void setRows(std::vector<T*> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    void insertRow(int row, T* record) {
        row = std::clamp(row, 0, rowCount());
        beginInsertRows({}, row, row);
        rows_.insert(rows_.begin() + row, record);
        endInsertRows();
    }
    // The row shows record in place of the one it showed (the caller's again); the row
    // keeps its place, selection and focus.
    void replaceRecord(int row, T* record) {
        if (!at(row)) return;
        rows_[static_cast<std::size_t>(row)] = record;
        refreshRow(row);
    }
    // Takes the row out; its record is the caller's again.
    T* takeRow(int row) {
        T* record = at(row);
        if (!record) return nullptr;
        beginRemoveRows({}, row, row);
        rows_.erase(rows_.begin() + row);
        endRemoveRows();
        return record;
    }
    // The record of that row changed: the view draws the row again.
    void refreshRow(int row) {
        if (row >= 0 && row < rowCount()) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    void refreshAll() {
        if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

private:
    Cell cell_;
    std::vector<T*> rows_;
    std::vector<QString> headers_, tips_;
};

// A list of records, one a row: whole rows selected, several at once, never edited in
// place, sorted by the dialog itself from its header clicks. Rows are one line high, so
// placing a row (a selection's region, the focus) measures none above it.
inline void setUpRecordView(QTreeView* view) {
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setSortingEnabled(false);
    view->header()->setSectionsClickable(true);
    view->header()->setSectionsMovable(false);
    view->header()->setStretchLastSection(false);
    view->header()->setMinimumSectionSize(1);  // a stored width of 10 stays 10
}

}  // namespace px::module
