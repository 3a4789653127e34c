/*
 * Looks up one of a store's available add-ins by its 1-based number.
 */
#include "editorcommon/addinimport.h"

namespace px::family {

CAddInData* chosenAddIn(CStoreBase* store, int n) {
    if (!store || n < 1 || n > static_cast<int>(store->m_availableAddIns.size())) return nullptr;
    // So n = 1 reads element 0.
    return store->m_availableAddIns[static_cast<std::size_t>(n - 1)];
}

}  // namespace px::family
