#include "uikit/reportlist.h"

#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

namespace uikit {

void fitColumns(QTreeView* list, std::initializer_list<int> widths) {
    fitColumns(list, std::vector<int>(widths));
}

void fitColumns(QTreeView* list, const std::vector<int>& widths) {
    if (!list) return;
    int column = 0;
    for (const int width : widths) {
        list->resizeColumnToContents(column);
        // Qt's measure of a row leaves no room to spare; two pixels keep the last
        // letter off the column's edge.
        list->header()->resizeSection(column, std::max(width, list->columnWidth(column) + 2));
        ++column;
    }
}

}  // namespace uikit
