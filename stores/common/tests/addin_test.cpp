// Add-in discovery and the automatic import, with three small add-ins built by the
// tests and copied into the AddIns folder of a temporary program folder.
#include "testrecords.h"

#include <freedpointers.h>
#include <platform/messages.h>
#include <platform/module.h>
#include <platform/paths.h>
#include <testenv.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

namespace { namespace PX_UNIT_ID {

class AddInTest : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        addIns = programDir() + "AddIns/";
        std::filesystem::create_directories(addIns);
        for (const char* name : {"Nothing.so", "Refusing.so", "Serving.so"})
            std::filesystem::copy_file(std::string(TEST_ADDINS_DIR) + "/" + name, addIns + name);
        dataFolder = dir().path() + "elsewhere/MyData";  // not beside the program
        std::filesystem::create_directories(dataFolder);
    }
    std::string addIns;
    std::string dataFolder;
    px::ScriptedMessages messages;
};

TEST_F(AddInTest, DiscoveryListsOnlyTheServingAddIn) {
    CTestStore store;
    store.SetDataPath(dataFolder);
    store.LoadData(0, 1, 0, 2000);
    ASSERT_EQ(store.m_availableAddIns.size(), 1u);
    const CAddInData* d = store.m_availableAddIns[0];
    EXPECT_EQ(d->m_strName, "Serving add-in");
    EXPECT_EQ(d->m_strDescription, "Brings two test records.");
    EXPECT_EQ(d->m_strLibrary, addIns + "Serving.so");
    EXPECT_EQ(d->m_nIndex, -1);
    EXPECT_EQ(d->m_nFlag, 0);
    EXPECT_EQ(d->m_nLanguageOffset, 2000);
    ASSERT_EQ(store.m_availableAutoImportAddIns.size(), 1u);

    // Another data type finds nothing.
    EXPECT_TRUE(px::addin::discover(px::addin::kNotes, false, 0).empty());
}

TEST_F(AddInTest, AutomaticImportAddsAndFreesEverything) {
    CTestStore store;
    store.SetDataPath(dataFolder);
    store.LoadData(4, 1, 0, 0);
    const std::size_t before = store.m_records.size();
    store.AddAutoImportAddIn(new CAddInData(store.m_availableAutoImportAddIns[0]));

    px::test::FreedPointers freed;
    store.ImportRecords();
    freed.stop();

    ASSERT_EQ(store.m_records.size(), before + 2);
    EXPECT_EQ(store.m_records[before]->m_strText, "first");
    EXPECT_EQ(store.m_records[before + 1]->m_strText, "second");

    px::Module serving;
    ASSERT_TRUE(serving.load(addIns, "Serving.so"));
    auto handedOut = serving.entry<int (*)(void**, int)>("TestHandedOut");
    auto lastInstance = serving.entry<int (*)()>("TestLastInstance");
    void* pointers[8];
    int n = handedOut(pointers, 8);
    ASSERT_EQ(n, 4);  // the array and three texts (the empty key was never allocated)
    for (int i = 0; i < n; ++i) EXPECT_TRUE(freed.contains(pointers[i])) << "not freed: " << i;
    EXPECT_EQ(lastInstance(), 4);
}

TEST_F(AddInTest, AddInAnsweringZeroAddsNothing) {
    px::Module serving;
    ASSERT_TRUE(serving.load(addIns, "Serving.so"));
    serving.entry<void (*)(int)>("TestSetResult")(0);
    CTestStore store;
    store.SetDataPath(dataFolder);
    store.LoadData(0, 1, 0, 0);
    store.AddAutoImportAddIn(new CAddInData(store.m_availableAutoImportAddIns[0]));
    const std::size_t before = store.m_records.size();
    store.ImportRecords();
    EXPECT_EQ(store.m_records.size(), before);
    serving.entry<void (*)(int)>("TestSetResult")(1);
}

// A hold confirms once, only after an automatic import that gave a result, with its
// own type and instance; a store confirms only after its save succeeded.
TEST_F(AddInTest, AHoldConfirmsOnceAfterAnImportThatGaveItems) {
    px::Module serving;
    ASSERT_TRUE(serving.load(addIns, "Serving.so"));
    auto confirmed = serving.entry<int (*)()>("TestConfirmed");
    auto lastInstance = serving.entry<int (*)()>("TestLastInstance");
    const int before = confirmed();
    CAddInData stored;
    stored.m_strLibrary = "Serving.dll";
    px::addin::ImportHold hold(stored, px::addin::kContacts, 3);
    ASSERT_TRUE(hold.open());
    EXPECT_EQ(hold.confirm(), 0) << "nothing imported yet";
    TEST_IMPORT_ITEM* items = nullptr;
    int count = 0;
    ASSERT_EQ(hold.automaticImport(&items, &count), 1);
    px::addin::freeImportItems(items, count, freeTestItemTexts);
    EXPECT_TRUE(hold.owed());
    EXPECT_EQ(hold.confirm(), 1);
    EXPECT_EQ(lastInstance(), 3);
    EXPECT_EQ(hold.confirm(), 0) << "once";
    EXPECT_EQ(confirmed(), before + 1);
    serving.entry<void (*)(int)>("TestSetResult")(0);
    EXPECT_EQ(hold.automaticImport(&items, &count), 0);
    EXPECT_EQ(hold.confirm(), 0) << "an import that gave nothing";
    serving.entry<void (*)(int)>("TestSetResult")(1);
    // Moved, the hold owes its word from its new place only.
    ASSERT_EQ(hold.automaticImport(&items, &count), 1);
    px::addin::freeImportItems(items, count, freeTestItemTexts);
    px::addin::ImportHold moved = std::move(hold);
    EXPECT_EQ(hold.confirm(), 0);  // NOLINT(bugprone-use-after-move): the moved-from hold is the case
    EXPECT_EQ(moved.confirm(), 1);
    EXPECT_EQ(confirmed(), before + 2);
    EXPECT_FALSE(px::addin::ImportHold(CAddInData{}, px::addin::kContacts, 0).open());

    // The store's road: confirmed after a save that succeeded, not after one that failed.
    CTestStore store;
    store.SetDataPath(dataFolder);
    store.LoadData(0, 1, 0, 0);
    store.AddAutoImportAddIn(new CAddInData(store.m_availableAutoImportAddIns[0]));
    ASSERT_EQ(store.SaveData(), 1);
    store.ImportRecords();
    EXPECT_EQ(confirmed(), before + 3);
    std::filesystem::rename(dataFolder, dataFolder + ".away");
    store.ImportRecords();
    std::filesystem::rename(dataFolder + ".away", dataFolder);
    EXPECT_EQ(messages.shown().size(), 1u) << "the failed save is told";
    EXPECT_EQ(confirmed(), before + 3) << "confirmed after a failed save";
}

TEST(AddInItems, TextStopsAtItsLengthOrItsTerminator) {
    const char text[] = "abc\0def";
    EXPECT_EQ(px::addin::itemText(text, 3), "abc");
    EXPECT_EQ(px::addin::itemText(text, 2), "ab");
    EXPECT_EQ(px::addin::itemText(text, 8), "abc");  // a wrong length stops at the terminator
    EXPECT_EQ(px::addin::itemText(text, 0), "");     // absent
    EXPECT_EQ(px::addin::itemText(text, -1), "");
    EXPECT_EQ(px::addin::itemText(nullptr, 3), "");
}

TEST_F(AddInTest, StoredWindowsPathFindsTheLibraryInAddIns) {
    CAddInData stored;
    stored.m_strLibrary = "C:\\Program Files\\Olvari\\AddIns\\SERVING.DLL";
    EXPECT_EQ(px::addin::resolveLibrary(stored.m_strLibrary), addIns + "Serving.so");
    TEST_IMPORT_ITEM* items = nullptr;
    int count = 0;
    EXPECT_EQ(px::addin::callAutomaticImport(stored, px::addin::kContacts, 0, &items, &count), 1);
    EXPECT_EQ(count, 2);
    px::addin::freeImportItems(items, count, freeTestItemTexts);

    // A library outside the AddIns folder is never loaded, though the store file
    // names it by its full path.
    const std::string rogue = dir().path() + "elsewhere/Rogue.so";
    std::filesystem::copy_file(std::string(TEST_ADDINS_DIR) + "/Serving.so", rogue);
    stored.m_strLibrary = rogue;
    EXPECT_EQ(px::addin::resolveLibrary(stored.m_strLibrary), "");
    EXPECT_EQ(px::addin::callAutomaticImport(stored, px::addin::kContacts, 0, &items, &count), 0);
    EXPECT_EQ(count, 0);

    stored.m_strLibrary = "C:\\AddIns\\Missing.dll";
    items = reinterpret_cast<TEST_IMPORT_ITEM*>(&count);  // cleared before anything else
    EXPECT_EQ(px::addin::callAutomaticImport(stored, px::addin::kContacts, 0, &items, &count), 0);
    EXPECT_EQ(items, nullptr);
    EXPECT_EQ(count, 0);
}

}}  // namespace
using PX_UNIT_ID::AddInTest;
