// AddImportData and the automatic import through an add-in.
#include "testutil.h"

#include <platform/paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <list>

namespace { namespace PX_UNIT_ID {

// Builds import items whose texts live in the builder (the store copies them).
class Items {
public:
    // The item is value-initialised, so its pointers are null and its lengths and sourceId are
    // zero: a field the test doesn't set counts as absent. The returned reference points into a
    // vector, and the next add() may move that vector, so finish one item before adding another.
    _PHONE_IMPORT_ITEM& add() {
        items_.push_back(_PHONE_IMPORT_ITEM{});
        return items_.back();
    }
    // Keeps its own copy of the value and points the item's field at it. The length leaves out the
    // terminating zero, so "K1" gives 2.
    void text(char*& field, int& length, const std::string& value) {
        texts_.push_back(value);
        field = texts_.back().data();
        length = static_cast<int>(value.size());
    }
    _PHONE_IMPORT_ITEM* data() { return items_.data(); }
    int count() const { return static_cast<int>(items_.size()); }

private:
    std::vector<_PHONE_IMPORT_ITEM> items_;
    // This has to be a container whose elements stay put on push_back. In a vector of strings,
    // growth would move short texts stored inside the string objects, and pointers already handed
    // out by text() would dangle.
    std::list<std::string> texts_;
};

class PhoneImport : public dialbook_test::PhoneTest {
protected:
    // The second note, the reserved text and the third number are filled so that a test can see an
    // update clear them, while send 0 differs from the 1 that an imported contact gets. Nothing is
    // saved here, so phone.bin doesn't exist yet when a test begins.
    void SetUp() override {
        PhoneTest::SetUp();
        existing = add("Existing", "K1", 0);
        existing->m_nSend = 0;
        existing->m_strNote2 = "old note 2";
        existing->m_strReserved = "reserved";
        existing->m_phones[2].m_strNumber = "999";
    }
    // Appends straight to the store's list, without sorting, matching keys or saving. A test can
    // therefore set up duplicates or an unsorted book that the import then has to deal with.
    CContact* add(const std::string& name, const std::string& key, int source) {
        auto* c = new CContact;
        c->m_strDisplayName = name;
        c->m_strImportKey = key;
        c->m_nSourceId = source;
        store.m_contactList.push_back(c);
        return c;
    }
    // Keeps the list's order, so comparing the result checks the sorting as well as the contents.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const CContact* c : store.m_contactList) out.push_back(c->m_strDisplayName);
        return out;
    }
    CContact* existing = nullptr;
};

TEST_F(PhoneImport, ItemWithKeyAndSourceUpdatesTheContact) {
    Items items;
    // sourceId stays 0, which together with key "K1" matches the contact made in SetUp.
    auto& it = items.add();
    items.text(it.name, it.nameLength, "Updated");
    items.text(it.number2, it.number2Length, "555-0101");
    items.text(it.type2, it.type2Length, "WF");
    items.text(it.note, it.noteLength, "a note");
    items.text(it.externalId, it.externalIdLength, "K1");
    store.AddImportData(items.data(), items.count(), 0);

    ASSERT_EQ(store.m_contactList.size(), 1u);
    const CContact* c = store.m_contactList[0];
    EXPECT_EQ(c->m_strDisplayName, "Updated");
    EXPECT_EQ(c->m_nSend, 0);  // the user's choice stays
    EXPECT_EQ(c->m_phones[0].m_strNumber, "");
    // The item has no first number, so the entry is reset as a whole: number, send flag and type.
    EXPECT_EQ(c->m_phones[0].m_nSend, 0);
    EXPECT_EQ(c->m_phones[0].m_nType, 0);
    // Item fields count from 1 and phone entries from 0, so number2 lands in m_phones[1].
    EXPECT_EQ(c->m_phones[1].m_strNumber, "555-0101");
    EXPECT_EQ(c->m_phones[1].m_nSend, 1);
    // The type text "WF" is turned into code 18.
    EXPECT_EQ(c->m_phones[1].m_nType, 18);
    EXPECT_EQ(c->m_phones[2].m_strNumber, "");  // absent numbers are cleared
    EXPECT_EQ(c->m_strNote1, "a note");
    EXPECT_EQ(c->m_nSendNote, 1);
    EXPECT_EQ(c->m_strNote2, "");
    EXPECT_EQ(c->m_strEmail, "");
    EXPECT_EQ(c->m_nSendEmail, 0);
    EXPECT_EQ(c->m_strReserved, "");
    EXPECT_FALSE(px::paths::exists(file("phone.bin")));  // save 0
}

TEST_F(PhoneImport, MatchingAndCreationAsATableOfCases) {
    // A null pointer means the item doesn't carry that field at all. The names in the last member
    // must be in sorted order, since they are compared with the list as it stands; "<None>" comes
    // before "Existing".
    struct Case {
        const char* what;
        const char* name;
        const char* number;
        const char* key;
        int source;
        std::vector<std::string> after;  // display names, sorted
    };
    const std::vector<Case> cases = {
        {"same key, other source: a second contact", "Second", "1", "K1", 5, {"Existing", "Second"}},
        {"found, but only the key present: kept as it is", nullptr, nullptr, "K1", 0, {"Existing"}},
        {"only the key, unknown: nothing", nullptr, nullptr, "K9", 0, {"Existing"}},
        {"no key, data: new contact", "New", nullptr, nullptr, 0, {"Existing", "New"}},
        {"new without a name: <None>", nullptr, "2", "K7", 0, {"<None>", "Existing"}},
        {"nothing at all: skipped", nullptr, nullptr, nullptr, 0, {"Existing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from a single contact. Freeing the store invalidates the old pointer, so
        // existing is set again at once.
        store.FreeMemory();
        existing = add("Existing", "K1", 0);
        Items items;
        auto& it = items.add();
        if (c.name) items.text(it.name, it.nameLength, c.name);
        if (c.number) items.text(it.number1, it.number1Length, c.number);
        if (c.key) items.text(it.externalId, it.externalIdLength, c.key);
        it.sourceId = c.source;
        store.AddImportData(items.data(), items.count(), 1);
        EXPECT_EQ(names(), c.after);
        // No row may change this contact, not even the one that finds it by key and source,
        // because that item brings no data.
        EXPECT_EQ(existing->m_strDisplayName, "Existing");
        for (const CContact* contact : store.m_contactList) {
            if (contact == existing) continue;
            EXPECT_EQ(contact->m_nSend, 1);
            EXPECT_EQ(contact->m_strImportKey, c.key ? c.key : "");
            EXPECT_EQ(contact->m_nSourceId, c.source);
        }
        EXPECT_TRUE(px::paths::exists(file("phone.bin")));
    }
}

// Several items in one import: the first of two contacts of one key and source is
// updated, and a contact the import itself made is found by the items after it.
TEST_F(PhoneImport, ItemsFindTheFirstHolderAndTheImportsOwnContacts) {
    // Both twins share key and source, so the position in the list decides which one is updated.
    CContact* first = add("Twin", "K2", 3);
    add("Twin2", "K2", 3);
    Items items;
    const auto item = [&](const char* name, const char* key, int source) {
        auto& it = items.add();
        items.text(it.name, it.nameLength, name);
        items.text(it.externalId, it.externalIdLength, key);
        it.sourceId = source;
    };
    // T1 renames Twin and leaves Twin2 alone. New5 finds no K5 and becomes a contact, which New5b
    // then renames. Other has a known key but source 4, so it becomes a contact too: three
    // contacts before, five after.
    item("T1", "K2", 3);
    item("New5", "K5", 0);
    item("New5b", "K5", 0);
    item("Other", "K2", 4);
    store.AddImportData(items.data(), items.count(), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Existing", "New5b", "Other", "T1", "Twin2"}));
    // The pointer taken before the import still reaches the contact, so an update changes the
    // object in place and doesn't replace it.
    EXPECT_EQ(first->m_strDisplayName, "T1");
}

TEST_F(PhoneImport, ImportSortsTheWholeBookInTheDirectionOfTheIni) {
    add("bravo", "", 0);
    add("Alpha", "", 0);
    add("charlie", "", 0);
    Items items;
    auto& it = items.add();
    items.text(it.name, it.nameLength, "DELTA");
    items.text(it.email, it.emailLength, "d@x");

    store.AddImportData(items.data(), items.count(), 0);
    // Letter case is ignored: by byte value "bravo" and "charlie" would come after "Existing".
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "bravo", "charlie", "DELTA", "Existing"}));
    // Without ORBISK.INI the contacts carry sort key 1 and direction 0.
    EXPECT_EQ(store.m_contactList[0]->m_nSortKey, 1);
    EXPECT_EQ(store.m_contactList[0]->m_nSortDirection, 0);

    writeIni("[SortDir]\r\nContact=0\r\n[SortBy]\r\nContact=2\r\n");
    // An import of no items is allowed and still reads the ini and sorts the book again.
    store.AddImportData(nullptr, 0, 0);
    // Contact=0 in the ini gives descending order, whereas m_nSortDirection 0 on the contacts
    // above went with ascending order. The two values must not be taken for the same code.
    EXPECT_EQ(names(), (std::vector<std::string>{"Existing", "DELTA", "charlie", "bravo", "Alpha"}));
    EXPECT_EQ(store.m_contactList[0]->m_nSortKey, 2);
}

TEST_F(PhoneImport, AutomaticImportThroughAnAddIn) {
    // The store keeps its add-in in the file; the add-in answers only for instance 2.
    std::filesystem::create_directories(programDir() + "AddIns");
    // The library has to be in place before the load, which is what lists the available add-ins.
    std::filesystem::copy_file(TEST_ADDIN, programDir() + "AddIns/PhoneAddin.so");
    store.FreeMemory();
    ASSERT_EQ(load(2, 1), 0);  // new store with samples and the add-ins listed
    ASSERT_EQ(store.m_availableAutoImportAddIns.size(), 1u);
    EXPECT_EQ(store.m_availableAutoImportAddIns[0]->m_strName, "Phone test add-in");
    EXPECT_EQ(store.m_availableAddIns.size(), 1u);
    // A copy is handed over, so the list of available add-ins and the automatic-import list don't
    // share one object.
    ASSERT_EQ(store.AddAutoImportAddIn(new CAddInData(store.m_availableAutoImportAddIns[0])), 1);
    auto* bob = new CContact;
    bob->m_strDisplayName = "Bob";
    bob->m_strImportKey = "K1";
    store.m_contactList.push_back(bob);
    ASSERT_EQ(store.SaveData(), 1);

    // The file now exists, hence the result 1. The third argument lets the saved add-in run during
    // this load.
    ASSERT_EQ(load(2, 0, 1), 1);
    ASSERT_EQ(store.m_contactList.size(), 5u);  // three samples, Bob updated, one new
    // Gives the first contact with the key, or null, so each key is asserted before its contact is
    // used.
    auto find = [this](const std::string& key) -> CContact* {
        for (CContact* c : store.m_contactList)
            if (c->m_strImportKey == key) return c;
        return nullptr;
    };
    ASSERT_NE(find("K1"), nullptr);
    EXPECT_EQ(find("K1")->m_strDisplayName, "Brown, Bob");
    EXPECT_EQ(find("K1")->m_phones[0].m_nType, 16);
    ASSERT_NE(find("K2"), nullptr);
    EXPECT_EQ(find("K2")->m_strDisplayName, "<None>");
    EXPECT_EQ(find("K2")->m_strNote1, "from the add-in");

    // The merge was saved.
    ASSERT_EQ(load(2), 1);
    // This load doesn't ask for the automatic import, so the fifth contact can only come from the
    // file.
    EXPECT_EQ(store.m_contactList.size(), 5u);
}

TEST_F(PhoneImport, NothingIsDeletedAndDownloadCountFollowsSendFlags) {
    add("Two", "", 0)->m_nSend = 1;
    add("Three", "", 0)->m_nSend = 1;
    // Existing has send 0 and isn't counted, which leaves two of the three contacts.
    EXPECT_EQ(store.GetDownloadCount(), 2);
    store.AddImportData(nullptr, 0, 0);
    EXPECT_EQ(store.m_contactList.size(), 3u);
}

}}  // namespace
using PX_UNIT_ID::PhoneImport;
