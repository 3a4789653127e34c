// Automatic import for the read-back module: the first add-in of the store's list is
// run on a store of its own, and nothing of the store changes.
#include <backread/Gather.h>
#include <backread/Imported.h>

#include <dialbook/PhoneData.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <testenv.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class Imported : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        target.dataFolder = px::paths::withoutSlash(dir().path());
    }
    // Makes the add-in the automatic-import source of the contact store's instance.
    void chooseAddIn(int instance) {
        std::filesystem::create_directories(programDir() + "AddIns");
        std::filesystem::copy_file(TEST_CONTACT_ADDIN, programDir() + "AddIns/ContactAddin.so",
                                   std::filesystem::copy_options::skip_existing);
        CPhoneData store;
        store.SetDataPath(target.dataFolder);
        store.LoadData(instance, 1, 0, 0);
        ASSERT_EQ(store.m_availableAutoImportAddIns.size(), 1u);
        ASSERT_EQ(store.AddAutoImportAddIn(new CAddInData(store.m_availableAutoImportAddIns[0])), 1);
        ASSERT_EQ(store.SaveData(), 1);
        store.FreeMemory();
    }
    backread::StoreTarget target;
    px::ScriptedMessages messages;
};

TEST_F(Imported, ContactsOfTheChosenAddInGroupedPerContact) {
    chooseAddIn(0);
    const std::string before = dir().read("phone.bin");
    const auto items = backread::importContacts(target);
    ASSERT_EQ(items.size(), 3);
    const auto contacts = backread::groupContacts(items.data(), items.size());
    ASSERT_EQ(contacts.size(), 2u);  // Bob's count of 0 counts as one record
    EXPECT_EQ(contacts[0].size(), 2u);
    EXPECT_EQ(px::addin::itemText(contacts[1][0].name, contacts[1][0].nameLength), "Bob");
    EXPECT_EQ(dir().read("phone.bin"), before);  // gathering saves nothing
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Imported, NoAddInOrAFailingOneBringsNothing) {
    EXPECT_TRUE(backread::importContacts(target).empty());
    target.instance = 1;
    chooseAddIn(1);
    EXPECT_TRUE(backread::importContacts(target).empty());
}

}  // namespace
