// Legacy phone lines (*.dat in the data folder) and their migration into a new store.
#include "testutil.h"

#include <gtest/gtest.h>

namespace { namespace PX_UNIT_ID {

class PhoneLegacy : public dialbook_test::PhoneTest {};

// Builds one line as key, equals sign, a leading field "x", then name, number, type and note, each
// after the separator byte A9, and CR LF at the end. The "x" appears in none of the expected
// contacts.
std::string line(const std::string& key, const std::string& name, const std::string& number,
                 const std::string& type, const std::string& note) {
    return key + "=x\xA9" + name + "\xA9" + number + "\xA9" + type + "\xA9" + note + "\r\n";
}

// Holds just the fields the table compares, so that an expected contact can be written as a braced
// list.
struct ContactView {
    std::string name;
    std::vector<std::string> numbers;  // non-empty numbers in entry order
    std::vector<int> types;
    std::string note1;
};

std::vector<ContactView> view(const std::vector<CContact*>& list) {
    std::vector<ContactView> out;
    for (const CContact* c : list) {
        ContactView v{c->m_strDisplayName, {}, {}, c->m_strNote1};
        for (const CPhoneEntry& e : c->m_phones) {
            // Empty entries are left out of both vectors, which keeps numbers[i] and types[i]
            // about the same entry. The type of an entry without a number is therefore not
            // compared.
            if (e.m_strNumber.empty()) continue;
            v.numbers.push_back(e.m_strNumber);
            v.types.push_back(e.m_nType);
        }
        out.push_back(v);
    }
    return out;
}

TEST_F(PhoneLegacy, ReadsPhoneLinesAsATableOfCases) {
    // At 400 characters the note alone exceeds the 255 that the last but one case is about.
    const std::string longNote(400, 'n');
    // The taken member counts phone lines, not contacts: five lines of one name give 5, though
    // they fill two contacts.
    struct Case {
        const char* what;
        std::string file;
        int taken;
        std::vector<ContactView> contacts;
    };
    // A contact has four phone entries, so the fifth line of a name opens another contact. Seven
    // digits are shown as 555-1234 and ten as 404-555-1234, while shorter numbers stay as they
    // are. The letters C, H, P, W and F give types 4, 7, 11, 16 and 18. Where a digit follows a
    // separator, the literal is split, because the hex escape would otherwise take in the digit.
    const std::vector<Case> cases = {
        {"two lines of one name give one contact",
         line("P001", "Smith", "5551234", "H", "") + line("P002", "Smith", "4045551234", "W", ""),
         2, {{"Smith", {"555-1234", "404-555-1234"}, {7, 16}, ""}}},
        {"five lines of one name give two contacts",
         line("P001", "A", "1", "C", "") + line("P002", "A", "2", "P", "") +
             line("P003", "A", "3", "H", "") + line("P004", "A", "4", "W", "") +
             line("P005", "A", "5", "C", ""),
         5, {{"A", {"1", "2", "3", "4"}, {4, 11, 7, 16}, ""}, {"A", {"5"}, {4}, ""}}},
        {"F is a work fax; unknown letters give 0; lower case is not known",
         line("P001", "F", "1", "F", "") + line("P002", "F", "2", "Q", "") +
             line("P003", "F", "3", "h", ""),
         3, {{"F", {"1", "2", "3"}, {18, 0, 0}, ""}}},
        {"notes are joined with CR LF and trimmed on the right",
         line("P001", "N", "1", "H", "first  \t") + line("P002", "N", "2", "H", "second"),
         2, {{"N", {"1", "2"}, {7, 7}, "first\r\nsecond"}}},
        {"only keys of P and three digits count",
         line("P01", "X", "1", "H", "") + line("Q001", "X", "1", "H", "") +
             line("p001", "X", "1", "H", "") + "[Phone]\r\n" + line("P9999", "X", "1", "H", "") +
             line("P123", "Y", "1", "H", ""),
         1, {{"Y", {"1"}, {7}, ""}}},
        {"a value without separators is all note",
         "P001=just text\r\n", 1, {{"", {}, {}, "just text"}}},
        {"a line longer than 255 characters is read whole",
         line("P001", "Long", "1", "H", longNote) + "P002=cut\n", 2,
         {{"Long", {"1"}, {7}, longNote}, {"", {}, {}, "cut"}}},
        {"LF line ends and a last line without one",
         "P001=x\xA9Z\xA9" "1\xA9H\xA9\nP002=x\xA9Z\xA9" "2\xA9W\xA9", 2,
         {{"Z", {"1", "2"}, {7, 16}, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write("old.dat", c.file);
        // The import puts its contacts into this list and not into the store, so the test has to
        // destroy them itself at the end of the row.
        std::vector<CContact*> list;
        EXPECT_EQ(store.ImportDatFile(path, &list), c.taken);
        const auto got = view(list);
        // Must stop the test on a mismatch, since the loop below indexes both vectors by the size
        // of one.
        ASSERT_EQ(got.size(), c.contacts.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].name, c.contacts[i].name);
            EXPECT_EQ(got[i].numbers, c.contacts[i].numbers);
            EXPECT_EQ(got[i].types, c.contacts[i].types);
            EXPECT_EQ(got[i].note1, c.contacts[i].note1);
        }
        for (const CContact* contact : list) {
            EXPECT_EQ(contact->m_nSend, 1);
            for (const CPhoneEntry& e : contact->m_phones) {
                // Only entries that received a number are checked for send 1; nothing is said here
                // about the flag of unused ones.
                if (!e.m_strNumber.empty()) {
                    EXPECT_EQ(e.m_nSend, 1);
                }
            }
        }
        px::DestroyObjects(list);
    }
}

// A result of -1 can't be mistaken for a number of lines taken, and the caller's list is left as
// it was.
TEST_F(PhoneLegacy, MissingFileOrEmptyPathIsMinusOne) {
    std::vector<CContact*> list;
    EXPECT_EQ(store.ImportDatFile("", &list), -1);
    EXPECT_EQ(store.ImportDatFile(file("none.dat"), &list), -1);
    EXPECT_TRUE(list.empty());
}

TEST_F(PhoneLegacy, NewStoreMigratesPhoneLinesAndKeepsFilesWithOtherKinds) {
    // phones.dat holds only phone lines: migrated and deleted. mixed.dat also holds
    // notes, which the phone book does not take: the file stays, with a record that
    // the phone lines are taken. other.dat holds no phone line and stays as it is.
    write("phones.dat", line("P001", "Only", "5551234", "H", ""));
    write("mixed.dat", line("P001", "Mixed", "1", "W", "") + "[Notes]\r\nNote000=a note\r\n");
    write("other.dat", "[Notes]\r\nNote000=a note\r\n");

    // The result is 0 because there was no phone.bin, even though contacts were found in the old
    // files.
    EXPECT_EQ(load(), 0);
    ASSERT_EQ(store.m_contactList.size(), 2u);
    // Mixed comes first although phones.dat was written first: the migrated contacts are in name
    // order, whichever file they came from.
    EXPECT_EQ(store.m_contactList[0]->m_strDisplayName, "Mixed");
    EXPECT_EQ(store.m_contactList[1]->m_strDisplayName, "Only");
    EXPECT_FALSE(px::paths::exists(file("phones.dat")));
    EXPECT_TRUE(px::paths::exists(file("mixed.dat")));
    // The record lies beside the data file under its full name plus ".migrated" and names the kind
    // already taken, one word and a line feed.
    EXPECT_EQ(read("mixed.dat.migrated"), "phone\n");
    EXPECT_TRUE(px::paths::exists(file("other.dat")));
    EXPECT_FALSE(px::paths::exists(file("other.dat.migrated")));

    // A second instance does not take the same lines again: it gets the samples.
    EXPECT_EQ(load(1), 0);
    // phones.dat is gone and mixed.dat has its record, so no phone line is left to take. Taking
    // Mixed again would have given one contact instead of the three samples.
    EXPECT_EQ(store.m_contactList.size(), 3u);
    EXPECT_EQ(store.m_contactList[1]->m_strDisplayName, "Technical Support - U.S. & Canada");
}

// Calls CreateNew directly on a store that already holds an add-in, so the path has to be set by
// hand first. The add-in must be gone afterwards, and with no old files in the folder the three
// samples fill the book.
TEST_F(PhoneLegacy, NewStoreStartsWithoutAutomaticImportSource) {
    store.SetDataPath(data);
    auto* addIn = new CAddInData;
    addIn->m_strName = "Old";
    store.m_autoImportList.push_back(addIn);
    store.CreateNew();
    EXPECT_TRUE(store.m_autoImportList.empty());
    EXPECT_EQ(store.m_contactList.size(), 3u);
}

}}  // namespace
using PX_UNIT_ID::PhoneLegacy;
