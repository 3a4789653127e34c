// Report lists (QTreeWidget with columns) whose columns are given a width by their
// template: a column is widened where its head or a row needs more in the language and
// font in use, so no text is cut.
#pragma once

#include <initializer_list>
#include <vector>

class QTreeView;

namespace uikit {

// Gives column i at least widths[i] pixels and as much as its head and rows need.
// Call it once the heads and rows are filled.
void fitColumns(QTreeView* list, std::initializer_list<int> widths);
// The same for widths known only at run time.
void fitColumns(QTreeView* list, const std::vector<int>& widths);

}  // namespace uikit
