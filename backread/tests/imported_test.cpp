// Automatic import for the read-back module: the first add-in of the store's list is
// run on a store of its own, and nothing of the store changes.
#include "chooseaddin.h"

#include <backread/Gather.h>
#include <backread/Imported.h>

#include <datebookstore/Datebookstore.h>
#include <dialbook/PhoneData.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <testenv.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

namespace { namespace PX_UNIT_ID {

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
        backreadtest::chooseOnlyAddIn<CPhoneData>(target.dataFolder,
                                                  [&](auto& s) { s.LoadData(instance, 1, 0, 0); });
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

// The appointment store with the datebook add-in chosen, and three appointments: two
// imported (T1 still at the source, P1 gone from it) and one made by hand.
class ImportedAppointments : public Imported {
protected:
    void prepare(int instance) {
        target.instance = instance;
        std::filesystem::create_directories(programDir() + "AddIns");
        std::filesystem::copy_file(TEST_DATEBOOK_ADDIN, programDir() + "AddIns/DatebookAddin.so",
                                   std::filesystem::copy_options::skip_existing);
        CDatebookstore store;
        store.SetDataPath(target.dataFolder);
        store.LoadData(10, instance, 1, 0, 0);
        ASSERT_EQ(store.m_availableAutoImportAddIns.size(), 1u);
        ASSERT_EQ(store.AddAutoImportAddIn(new CAddInData(store.m_availableAutoImportAddIns[0])), 1);
        for (auto [message, date, source] : {std::tuple{"Team meeting", 45301.5, "T1"},
                                             std::tuple{"Old party", 45200.75, "P1"},
                                             std::tuple{"Haircut", 45305.25, ""}}) {
            auto* a = new CDatebook;
            a->m_strMessage = message;
            a->m_dtDateTime = px::OleDateTime{date, px::DateStatus::Valid};
            a->m_strSourceId = source;
            a->m_nOrdinal = store.GetNextOrdinal();
            store.m_appointments.push_back(a);
        }
        ASSERT_EQ(store.SaveData(), 1);
        store.FreeMemory();
    }
    std::vector<std::string> messages() {
        CDatebookstore store;
        store.SetDataPath(target.dataFolder);
        store.LoadData(10, target.instance, 0, 0, 0);
        std::vector<std::string> texts;
        // Past the new store's own samples.
        for (const CDatebook* a : store.m_appointments)
            if (a->m_strMessage != "" && (a->m_strSourceId != "" || a->m_strMessage == "Haircut"))
                texts.push_back(a->m_strMessage);
        store.FreeMemory();
        return texts;
    }
};

TEST_F(ImportedAppointments, TheSourcesFullListPrunesTheStore) {
    prepare(0);
    const auto items = backread::importAppointments(target);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(px::addin::itemText(items.data()[0].message, items.data()[0].messageLength), "Dentist");
    // The new item is only offered: the store holds it once the user adds it.
    EXPECT_EQ(messages(), (std::vector<std::string>{"Team meeting", "Haircut"}));
}

TEST_F(ImportedAppointments, AnItemWithoutSourceIdRemovesNothing) {
    prepare(1);
    EXPECT_EQ(backread::importAppointments(target).size(), 1);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Team meeting", "Old party", "Haircut"}));
}

}}  // namespace
using PX_UNIT_ID::ImportedAppointments;
using PX_UNIT_ID::Imported;
