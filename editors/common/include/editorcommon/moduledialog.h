// Small helpers the editor modules' dialogs share: placing a control from its template
// rectangle under its number, centring a dialog over its owner, and opening a help page
// of the module's own.
#pragma once

#include <platform/codec.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/help.h>

#include <editorcommon/recordlist.h>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QHeaderView>
#include <QItemSelection>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include <string>

namespace px::module {

// Places control at the template rectangle (dialog units) and gives it its number
// (none for 0).
template <typename W>
W* place(QWidget* dialog, W* control, int id, int x, int y, int cx, int cy) {
    uikit::DialogUnits::forWidget(dialog).place(control, x, y, cx, cy);
    if (id) uikit::setControlId(control, id);
    return control;
}

// Centres the dialog over its owner's window, or on the primary screen without one.
inline void centre(QWidget* dialog) {
    const QWidget* owner = dialog->parentWidget();
    const QRect area = owner ? owner->window()->geometry() : QGuiApplication::primaryScreen()->availableGeometry();
    QRect r = dialog->geometry();
    r.moveCenter(area.center());
    dialog->move(r.topLeft());
}

// Opens the help page file (under the Help folder) of a context of the module's own; the
// dialog's title is the caption of any message about it.
inline void showHelp(QWidget* dialog, int context, const std::string& page, int languageOffset) {
    uikit::setHelpPage(context, page);
    uikit::ShowHelp(dialog, uikit::kHelpContext, context, languageOffset,
                    px::cp1252::fromQString(dialog->windowTitle()));
}

// A list of records, one a row, as the record-list model's views are set up.
inline void setUpRecordList(QTreeWidget* list) { setUpRecordView(list); }

inline QString cellText(const QTreeWidget* list, int row, int column) {
    const QTreeWidgetItem* item = list->topLevelItem(row);
    return item ? item->text(column) : QString();
}

// The list's rows, top to bottom.
inline std::vector<QTreeWidgetItem*> rowsOf(const QTreeWidget* list) {
    const QTreeWidgetItem* root = list->invisibleRootItem();
    std::vector<QTreeWidgetItem*> rows(static_cast<std::size_t>(root->childCount()));
    for (int r = 0; r < root->childCount(); ++r) rows[static_cast<std::size_t>(r)] = root->child(r);
    return rows;
}

// Puts rows in the list in place of the ones it shows, in one step: the view lays the rows
// out once, where taking and adding them one by one lays out every remaining row again
// each time. The rows whose flag is set are selected, focus is the focused row (none for
// nullptr), and the list keeps the scroll position it had.
inline void replaceRows(QTreeWidget* list, const std::vector<QTreeWidgetItem*>& rows,
                        const std::vector<char>& selected, QTreeWidgetItem* focus) {
    const int scroll = list->verticalScrollBar()->value();
    list->invisibleRootItem()->takeChildren();
    list->addTopLevelItems(QList<QTreeWidgetItem*>(rows.begin(), rows.end()));
    selectFlaggedRows(list, selected);
    if (focus) list->setCurrentItem(focus, 0, QItemSelectionModel::NoUpdate);
    list->verticalScrollBar()->setValue(scroll);
}

// Puts the rows in the order order(rows) leaves them in (a stable sort by the column's
// keys), keeping every row's selection, the focused row and the scroll position.
template <typename Order>
void reorderRows(QTreeWidget* list, Order order) {
    std::vector<QTreeWidgetItem*> rows = rowsOf(list);
    std::unordered_set<const QTreeWidgetItem*> selected;
    for (const QTreeWidgetItem* row : rows)
        if (row->isSelected()) selected.insert(row);
    QTreeWidgetItem* focus = list->currentItem();
    order(rows);
    std::vector<char> flags(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) flags[r] = selected.count(rows[r]) != 0;
    replaceRows(list, rows, flags, focus);
}

// Deletes the rows for which gone(row) holds, all in one step, and answers how many went.
// The focus moves as it does when those rows go one at a time: from a row that goes to the
// nearest row above the run of going rows around it, or without one to the row below that
// run. The rows that stay keep their selection.
template <typename Gone>
int deleteRows(QTreeWidget* list, Gone gone) {
    const std::vector<QTreeWidgetItem*> rows = rowsOf(list);
    const int count = static_cast<int>(rows.size());
    std::vector<char> goes(rows.size());
    int going = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) going += (goes[r] = gone(rows[r]) ? 1 : 0);
    if (!going) return 0;
    QTreeWidgetItem* focus = list->currentItem();
    if (focus) {
        const int at = list->indexOfTopLevelItem(focus);
        if (at >= 0 && goes[static_cast<std::size_t>(at)]) {
            int first = at, last = at;
            while (first > 0 && goes[static_cast<std::size_t>(first - 1)]) --first;
            while (last + 1 < count && goes[static_cast<std::size_t>(last + 1)]) ++last;
            focus = first > 0 ? rows[static_cast<std::size_t>(first - 1)]
                    : last + 1 < count ? rows[static_cast<std::size_t>(last + 1)] : nullptr;
        }
    }
    std::vector<QTreeWidgetItem*> kept;
    std::vector<char> selected;
    kept.reserve(rows.size() - static_cast<std::size_t>(going));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (goes[r]) continue;
        kept.push_back(rows[r]);
        selected.push_back(rows[r]->isSelected() ? 1 : 0);
    }
    replaceRows(list, kept, selected, focus);
    if (!focus) list->setCurrentItem(nullptr);
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (goes[r]) delete rows[r];
    return going;
}

// Rows made anew in the order sort puts their records in (each row's record is the
// pointer in column 0's item data), with the same records selected and focused;
// make(record) gives a row for a record, not yet in the list.
template <typename T, typename Sort, typename Make>
void reorderRecords(QTreeWidget* list, Sort sort, Make make) {
    auto recordOf = [](const QTreeWidgetItem* item) {
        return item ? static_cast<T*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
    };
    const std::vector<QTreeWidgetItem*> old = rowsOf(list);
    std::vector<T*> records;
    std::unordered_set<const T*> selected;
    records.reserve(old.size());
    for (const QTreeWidgetItem* row : old) {
        records.push_back(recordOf(row));
        if (row->isSelected()) selected.insert(records.back());
    }
    T* current = recordOf(list->currentItem());
    sort(records);
    std::vector<QTreeWidgetItem*> rows;
    std::vector<char> flags;
    QTreeWidgetItem* focus = nullptr;
    rows.reserve(records.size());
    for (T* record : records) {
        rows.push_back(make(record));
        flags.push_back(selected.count(record) != 0);
        if (record == current && !focus) focus = rows.back();
    }
    replaceRows(list, rows, flags, focus);
    for (QTreeWidgetItem* row : old) delete row;
}

}  // namespace px::module
