// A list row over one record that makes what it shows only when it is asked for: the view
// asks for the cells of the rows it paints and for the tool tip of the row under the
// pointer, so filling a list of many thousand rows builds no text, picture or tool tip
// for rows nobody looks at, and a row always shows its record as it is now. One look,
// the dialog's, answers for every row of a list.
#pragma once

#include <editorcommon/recordlist.h>

#include <QItemSelectionModel>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace px::module {

template <typename T>
class RowLook {
public:
    // What the row of record shows in column for role; an invalid value leaves the role
    // to what the row itself holds (selection, flags and the like).
    using Cell = std::function<QVariant(const T* record, int column, int role)>;
    explicit RowLook(Cell cell) : cell_(std::move(cell)) {}
    QVariant cell(const T* record, int column, int role) const { return cell_(record, column, role); }

private:
    Cell cell_;
};

template <typename T>
class RecordRow : public QTreeWidgetItem {
public:
    RecordRow(const RowLook<T>* look, T* record) : QTreeWidgetItem(UserType), look_(look), record_(record) {}

    T* record() const { return record_; }

    QVariant data(int column, int role) const override {
        QVariant v = look_->cell(record_, column, role);
        return v.isValid() ? v : QTreeWidgetItem::data(column, role);
    }

    // The record changed: the view draws the row again from it.
    void refresh() { emitDataChanged(); }

private:
    const RowLook<T>* look_;
    T* record_;
};

}  // namespace px::module
