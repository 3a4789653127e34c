// The add-in side of the import road that every organiser editor shares: the add-in the
// chooser's answer names, its Import with the mode's automatic-import state, and its
// answer applied to the store's automatic-import source.
#pragma once

#include <storecommon/addin.h>
#include <storecommon/store.h>

#include <QWidget>

namespace px::family {

// Add-in n (counted from 1, as the chooser answers) of the store's import add-ins; null
// when there is no such add-in.
CAddInData* chosenAddIn(CStoreBase* store, int n);

struct AddInImport {
    int result = 0;              // the add-in's answer; 0 when it gave nothing
    bool sourceChanged = false;  // the store's automatic-import list changed
};

// Runs add-in n for the data type. The add-in runs on this thread and shows its own
// windows, so the owner is repainted first. *items and *count come back checked (see
// callImport) and are the caller's, to be freed with px::addin::freeImportItems. After a
// result the add-in's automatic-import answer makes it the mode's source or takes it out
// of that role; a hand import from another add-in leaves the source alone.
template <class Item>
AddInImport importFromAddIn(CStoreBase* store, int n, int dataType, QWidget* owner, Item** items,
                            int* count) {
    *items = nullptr;
    *count = 0;
    AddInImport out;
    CAddInData* addIn = chosenAddIn(store, n);
    if (!addIn) return out;
    if (owner) owner->repaint();
    int automatic = px::addin::isAutoImportSource(*store, *addIn);
    out.result = px::addin::callImport(*addIn, dataType, store->m_nInstance, items, count, &automatic);
    if (out.result) out.sourceChanged = px::addin::applyAutoImportChoice(*store, *addIn, automatic) != 0;
    return out;
}

}  // namespace px::family
