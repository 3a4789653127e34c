// Small helpers the editor modules' dialogs share: placing a control from its template
// rectangle under its number, centring a dialog over its owner, and opening a help page
// of the module's own.
#pragma once

#include <platform/codec.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/help.h>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QHeaderView>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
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

// A list of records, one a row: whole rows selected, several at once, never edited in
// place, sorted by the dialog itself from its header clicks.
inline void setUpRecordList(QTreeWidget* list) {
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true);
    list->header()->setSectionsMovable(false);
    list->header()->setStretchLastSection(false);
    list->header()->setMinimumSectionSize(1);  // a stored width of 10 stays 10
}

// The selected rows, top to bottom (the focused row counts only when selected).
inline std::vector<int> selectedRows(const QTreeWidget* list) {
    std::vector<int> rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (list->topLevelItem(r)->isSelected()) rows.push_back(r);
    return rows;
}

// Selects only that row, focuses it and makes it visible; none for a row not there.
inline void selectOnly(QTreeWidget* list, int row) {
    list->clearSelection();
    if (QTreeWidgetItem* item = list->topLevelItem(row)) {
        list->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        item->setSelected(true);
        list->scrollToItem(item);
    }
}

inline QString cellText(const QTreeWidget* list, int row, int column) {
    const QTreeWidgetItem* item = list->topLevelItem(row);
    return item ? item->text(column) : QString();
}

// Rows made anew in the order sort puts their records in (each row's record is the
// pointer in column 0's item data), with the same records selected and focused;
// insert(record) appends a row for a record.
template <typename T, typename Sort, typename Insert>
void reorderRecords(QTreeWidget* list, Sort sort, Insert insert) {
    auto recordOf = [](const QTreeWidgetItem* item) {
        return item ? static_cast<T*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
    };
    std::vector<T*> records, selected;
    T* current = recordOf(list->currentItem());
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        records.push_back(recordOf(list->topLevelItem(r)));
        if (list->topLevelItem(r)->isSelected()) selected.push_back(records.back());
    }
    sort(records);
    list->clear();
    for (T* record : records) {
        QTreeWidgetItem* item = insert(record);
        if (std::find(selected.begin(), selected.end(), record) != selected.end()) item->setSelected(true);
        if (record == current) list->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
}

}  // namespace px::module
