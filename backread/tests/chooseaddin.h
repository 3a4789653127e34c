// What the automatic-import tests share: a store whose one available add-in is made
// its automatic-import source, saved in the data folder for the road to find.
#pragma once

#include <storecommon/addindata.h>

#include <gtest/gtest.h>

#include <string>

namespace backreadtest {

// Loads a Store of the data folder through load (which picks the instance), makes its one
// available add-in the automatic-import source and saves it.
template <class Store, class Load>
void chooseOnlyAddIn(const std::string& folder, Load load) {
    Store store;
    store.SetDataPath(folder);
    load(store);
    ASSERT_EQ(store.m_availableAutoImportAddIns.size(), 1u);
    ASSERT_EQ(store.AddAutoImportAddIn(new CAddInData(store.m_availableAutoImportAddIns[0])), 1);
    ASSERT_EQ(store.SaveData(), 1);
    store.FreeMemory();
}

}  // namespace backreadtest
