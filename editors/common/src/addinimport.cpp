#include "editorcommon/addinimport.h"

#include <storecommon/store.h>

#include <memory>

namespace px::family {

CAddInData* chosenAddIn(CStoreBase* store, int n) {
    if (!store || n < 1 || n > static_cast<int>(store->m_availableAddIns.size())) return nullptr;
    return store->m_availableAddIns[static_cast<std::size_t>(n - 1)];
}

int isAutomaticSource(const CStoreBase* store, const CAddInData& addIn) {
    if (!store) return 0;
    for (const CAddInData* d : store->m_autoImportList)
        if (d && d->m_strName == addIn.m_strName) return 1;
    return 0;
}

bool applyAutomaticChoice(CStoreBase* store, const CAddInData& addIn, int automatic) {
    if (!store) return false;
    if (automatic) {
        auto copy = std::make_unique<CAddInData>(addIn);
        if (!store->AddAutoImportAddIn(copy.get())) return false;
        copy.release();  // the store's now
        return true;
    }
    if (!isAutomaticSource(store, addIn)) return false;
    store->RemoveAutoImportAddIn(const_cast<CAddInData*>(&addIn));
    return true;
}

}  // namespace px::family
