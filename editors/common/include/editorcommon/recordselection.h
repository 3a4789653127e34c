// Selection helpers of the record lists: which rows are chosen, counted without a walk over
// the rows, and the whole-list changes (a sort, a deletion) that keep the selection, the
// focused row and the scroll position a model reset alone would drop.
#pragma once

#include <editorcommon/recordlist.h>

#include <QAbstractItemView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QScrollBar>

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace px::module {

// Each row's selected flag, from the selection's ranges (a few, even with every row
// chosen); ranges may overlap, as a selection made in one step can hold them.
inline std::vector<char> selectedFlags(const QAbstractItemView* view) {
    std::vector<char> flags(static_cast<std::size_t>(std::max(0, view->model()->rowCount())));
    for (const QItemSelectionRange& range : view->selectionModel()->selection()) {
        if (!range.isValid() || range.parent().isValid()) continue;
        const int bottom = std::min(range.bottom(), static_cast<int>(flags.size()) - 1);
        for (int r = std::max(range.top(), 0); r <= bottom; ++r) flags[static_cast<std::size_t>(r)] = 1;
    }
    return flags;
}

// How many rows are selected, each counted once however many ranges hold it, without a
// walk over the rows: the dialogs count on every selection change.
inline int selectedRowCount(const QAbstractItemView* view) {
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange& range : view->selectionModel()->selection())
        if (range.isValid() && !range.parent().isValid()) spans.emplace_back(range.top(), range.bottom());
    std::sort(spans.begin(), spans.end());
    int count = 0;
    int end = -1;  // the last row counted
    for (const auto& [top, bottom] : spans) {
        if (bottom <= end) continue;
        count += bottom - std::max(top, end + 1) + 1;
        end = bottom;
    }
    return count;
}

// The selected rows, top to bottom.
inline std::vector<int> selectedRows(const QAbstractItemView* view) {
    const std::vector<char> flags = selectedFlags(view);
    std::vector<int> rows;
    for (std::size_t r = 0; r < flags.size(); ++r)
        if (flags[r]) rows.push_back(static_cast<int>(r));
    return rows;
}

// Selects only that row, focuses it and makes it visible; none for a row not there.
inline void selectOnly(QAbstractItemView* view, int row) {
    view->selectionModel()->clearSelection();
    if (row < 0 || row >= view->model()->rowCount()) return;
    const QModelIndex index = view->model()->index(row, 0);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

// Selects the rows whose flag is set, in one selection change (one a row would have every
// change tell the dialog, which counts the whole selection each time).
inline void selectFlaggedRows(QAbstractItemView* view, const std::vector<char>& flags) {
    QAbstractItemModel* model = view->model();
    const int last = model->columnCount() - 1;
    const int count = std::min(static_cast<int>(flags.size()), model->rowCount());
    QItemSelection selection;
    for (int r = 0; r < count; ++r) {
        if (!flags[static_cast<std::size_t>(r)]) continue;
        int end = r;
        while (end + 1 < count && flags[static_cast<std::size_t>(end + 1)]) ++end;
        selection.select(model->index(r, 0), model->index(end, last));
        r = end;
    }
    if (!selection.isEmpty()) view->selectionModel()->select(selection, QItemSelectionModel::Select);
}

namespace detail {

// Puts rows in place of the ones the model holds, in one reset: the rows whose flag is set
// selected, focus on the row of that record (none for nullptr), the scroll position kept.
template <typename T>
void replaceRows(QAbstractItemView* view, RecordListModel<T>& model, std::vector<T*> rows,
                 const std::vector<char>& selected, const T* focus) {
    const int scroll = view->verticalScrollBar()->value();
    int focusRow = -1;
    for (std::size_t r = 0; focus && r < rows.size(); ++r)
        if (rows[r] == focus) {
            focusRow = static_cast<int>(r);
            break;
        }
    model.setRows(std::move(rows));
    selectFlaggedRows(view, selected);
    if (focusRow >= 0)
        view->selectionModel()->setCurrentIndex(model.index(focusRow, 0), QItemSelectionModel::NoUpdate);
    view->verticalScrollBar()->setValue(scroll);
}

}  // namespace detail

// Puts the rows in the order order(rows) leaves them in (a stable sort by the column's
// keys), keeping every row's selection, the focused row and the scroll position.
template <typename T, typename Order>
void reorderRows(QAbstractItemView* view, RecordListModel<T>& model, Order order) {
    std::vector<T*> rows = model.rows();
    const std::vector<char> flags = selectedFlags(view);
    std::unordered_map<const T*, char> chosen;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (flags[r]) chosen.emplace(rows[r], 1);
    const T* focus = model.at(view->selectionModel()->currentIndex().row());
    order(rows);
    std::vector<char> selected(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) selected[r] = chosen.count(rows[r]) ? 1 : 0;
    detail::replaceRows(view, model, std::move(rows), selected, focus);
}

namespace detail {

// Takes out the rows whose flag in goes is set (see takeRows).
template <typename T>
std::vector<T*> takeFlaggedRows(QAbstractItemView* view, RecordListModel<T>& model, const std::vector<char>& goes) {
    const std::vector<T*>& rows = model.rows();
    const int count = static_cast<int>(rows.size());
    std::vector<T*> taken;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (goes[r]) taken.push_back(rows[r]);
    if (taken.empty()) return taken;
    const int at = view->selectionModel()->currentIndex().row();
    const T* focus = model.at(at);
    if (focus && goes[static_cast<std::size_t>(at)]) {
        int first = at, last = at;
        while (first > 0 && goes[static_cast<std::size_t>(first - 1)]) --first;
        while (last + 1 < count && goes[static_cast<std::size_t>(last + 1)]) ++last;
        focus = first > 0 ? rows[static_cast<std::size_t>(first - 1)]
                : last + 1 < count ? rows[static_cast<std::size_t>(last + 1)] : nullptr;
    }
    const std::vector<char> flags = selectedFlags(view);
    std::vector<T*> kept;
    std::vector<char> selected;
    kept.reserve(rows.size() - taken.size());
    selected.reserve(rows.size() - taken.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (goes[r]) continue;
        kept.push_back(rows[r]);
        selected.push_back(flags[r]);
    }
    replaceRows(view, model, std::move(kept), selected, focus);
    return taken;
}

}  // namespace detail

// Takes out the rows whose record gone(record) holds for, all in one step, and answers
// their records (the caller's to delete), top to bottom. The focus moves as it does when
// those rows go one at a time: from a row that goes to the nearest row above the run of
// going rows around it, or without one to the row below that run. The rows that stay
// keep their selection.
template <typename T, typename Gone>
std::vector<T*> takeRows(QAbstractItemView* view, RecordListModel<T>& model, Gone gone) {
    const std::vector<T*>& rows = model.rows();
    std::vector<char> goes(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) goes[r] = gone(rows[r]) ? 1 : 0;
    return detail::takeFlaggedRows(view, model, goes);
}

// Takes out the selected rows as takeRows does, row by row: a record that a row left out
// of the selection also shows keeps that row.
template <typename T>
std::vector<T*> takeSelectedRows(QAbstractItemView* view, RecordListModel<T>& model) {
    return detail::takeFlaggedRows(view, model, selectedFlags(view));
}

}  // namespace px::module
