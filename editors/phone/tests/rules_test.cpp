// The list order and the grey marking, as tables; then both through the dialog.
#include "phonedlgtest.h"

#include <phone/contactrules.h>
#include <platform/ini.h>

#include <QHeaderView>
#include <QTest>
#include <QTreeView>

namespace { namespace PX_UNIT_ID {

using phonetest::Person;
using phonetest::PhoneDlgTest;

// Column 0 sorts by the send mark and column 1 by name. Direction 1 is A to Z or send first, 0 the
// reverse.
struct SortCase {
    const char* what;
    int column;
    int direction;
    std::vector<Person> people;
    std::vector<std::string> expected;  // names, with "#n" telling equal ones apart by type
};

// Type 16 is Person's default, so a contact given no type reads like "Ann#16".
std::string label(const CContact* c) {
    return c->m_strDisplayName.str() + "#" + std::to_string(c->m_phones[0].m_nType);
}

TEST(ContactOrder, Table) {
    // Equal names fall back to the first phone's type: 7, 4, 16 come out as 4, 7, 16, and
    // direction 0 turns names and types round together. In the send column, direction 0 puts the
    // unmarked d and b first, each group Z to A, then c and a.
    const SortCase cases[] = {
        {"names A to Z, case ignored", 1, 1, {{"bob"}, {"Ann"}, {"cid"}, {"Bea"}},
         {"Ann#16", "Bea#16", "bob#16", "cid#16"}},
        {"names Z to A", 1, 0, {{"bob"}, {"Ann"}, {"cid"}}, {"cid#16", "bob#16", "Ann#16"}},
        {"as dictionaries have it: punctuation before the letters", 1, 1, {{"a"}, {"_x"}, {"Z"}},
         {"_x#16", "a#16", "Z#16"}},
        {"accented letters with their letters", 1, 1, {{"Zed"}, {"\xC9mile"}, {"Eve"}}, {"\xC9mile#16", "Eve#16", "Zed#16"}},
        {"equal names by the first phone's type", 1, 1,
         {{"ann", 1, "", 7}, {"ANN", 1, "", 4}, {"Ann", 1, "", 16}}, {"ANN#4", "ann#7", "Ann#16"}},
        {"equal names and types keep their order", 1, 1,
         {{"b", 1, "1"}, {"a"}, {"B", 1, "2"}, {"b", 1, "3"}}, {"a#16", "b#16", "B#16", "b#16"}},
        {"equal names reversed Z to A, by type too", 1, 0,
         {{"ann", 1, "", 7}, {"ANN", 1, "", 4}}, {"ann#7", "ANN#4"}},
        {"send first, then names", 0, 1, {{"d", 0}, {"c", 1}, {"b", 0}, {"a", 1}},
         {"a#16", "c#16", "b#16", "d#16"}},
        {"not to send first, names Z to A", 0, 0, {{"d", 0}, {"c", 1}, {"b", 0}, {"a", 1}},
         {"d#16", "b#16", "c#16", "a#16"}},
        {"a column that does not sort", 5, 1, {{"b"}, {"a"}}, {"b#16", "a#16"}},
    };
    for (const SortCase& k : cases) {
        SCOPED_TRACE(k.what);
        // owned keeps the contacts alive; rows holds bare pointers, which the sort only
        // rearranges.
        std::vector<std::unique_ptr<CContact>> owned;
        std::vector<CContact*> rows;
        for (const Person& p : k.people) {
            owned.push_back(std::make_unique<CContact>());
            owned.back()->m_strDisplayName = p.name;
            owned.back()->m_nSend = p.send;
            owned.back()->m_phones[0].m_nType = p.type1;
            owned.back()->m_phones[0].m_strNumber = p.number1;
            rows.push_back(owned.back().get());
        }
        const std::vector<CContact*> before = rows;
        phone::SortContacts(rows, k.column, k.direction);
        std::vector<std::string> got;
        for (const CContact* c : rows) got.push_back(label(c));
        EXPECT_EQ(got, k.expected);
        // Equal records keep their order: the numbers tell which is which.
        if (std::string(k.what).find("keep their order") != std::string::npos) {
            // The labels cannot show this, since "b#16" appears twice. The words "keep their
            // order" in the row's title switch the check on and must stay there.
            EXPECT_EQ(rows[1]->m_phones[0].m_strNumber, "1");
            EXPECT_EQ(rows[2]->m_phones[0].m_strNumber, "2");
            EXPECT_EQ(rows[3]->m_phones[0].m_strNumber, "3");
        }
        // The order is strict: nothing goes before itself.
        for (const CContact* c : before) EXPECT_FALSE(phone::ContactBefore(*c, *c, k.column, k.direction));
    }
}

// The list sorts as the program's language does, as desktop address books do: in French
// "Émile" among the E's, in Spanish "Ñ" after "N", whatever the bytes say.
TEST_F(PhoneDlgTest, TheListSortsAsTheProgramsLanguageDoes) {
    struct Case {
        int offset;
        std::vector<std::string> names;  // Windows-1252, in the order the list shows them
    };
    // By bytes \xC9 (201) would come after T (84) and z (122), yet it is expected first. The
    // Spanish literal is split after \xD1 because the a that follows would be read as another hex
    // digit.
    const Case cases[] = {
        {1000, {"\xC9mile Durand", "Technical Support", "zo\xE9"}},
        {2000, {"Nube", "\xD1" "and\xFA", "Oso"}},
        {3000, {"M\xFCller", "Muster", "Zander"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // Set before open(), which hands the host to the dialog and shows it.
        host.m_nLanguageOffset = c.offset;
        std::vector<Person> people;
        // Written in reverse, so the expected order can only come from the sort.
        for (auto it = c.names.rbegin(); it != c.names.rend(); ++it) people.push_back({*it});
        writeBook(people);
        open();
        EXPECT_EQ(listNames(), c.names);
        // Ended here because open() builds the new dialog before it lets go of the old one.
        dlg.reset();
    }
}

TEST_F(PhoneDlgTest, HeaderClicksSortAndAreRemembered) {
    writeBook({{"bob", 0}, {"Ann", 1}, {"cid", 1}});
    CPhoneDlg& d = open();
    // No INI entries: by name, A to Z.
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Ann", "bob", "cid"}));
    QHeaderView* header = d.List()->header();
    struct Click {
        int column;
        int sortColumn, direction;
        std::vector<std::string> names;
    };
    // The clicks build on each other, the first starting from column 1, direction 1, so their
    // order matters. In the third, bob is the only contact not to send and comes first, then cid
    // and Ann, Z to A.
    const Click clicks[] = {
        {1, 1, 0, {"cid", "bob", "Ann"}},  // the sort column again: the direction flips
        {1, 1, 1, {"Ann", "bob", "cid"}},
        {0, 0, 0, {"bob", "cid", "Ann"}},  // a new column starts with direction 0
        {0, 0, 1, {"Ann", "cid", "bob"}},
    };
    for (const Click& k : clicks) {
        d.OnColumnClick(k.column);
        EXPECT_EQ(d.SortColumn(), k.sortColumn);
        EXPECT_EQ(d.SortDirection(), k.direction);
        EXPECT_EQ(listNames(), k.names);
        EXPECT_EQ(d.SelectedRows(), std::vector<int>{0});
        EXPECT_EQ(d.Current(), d.Model().at(0));
    }
    // Sorting alone counts as a change, because the book is saved in list order.
    EXPECT_TRUE(d.Modified());
    // A real click on the header takes the same road.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionPosition(1) + 10, header->height() / 2));
    // The table left the sort on column 0, so this click picks a new column and starts with
    // direction 0, names Z to A.
    EXPECT_EQ(d.SortColumn(), 1);
    EXPECT_EQ(d.SortDirection(), 0);
    ASSERT_TRUE(d.OnSave());
    dlg.reset();  // the end of the dialog writes the sort
    EXPECT_EQ(px::ini::getInt(programDir() + "ORBISK.INI", "SortBy", "Contact", -1), 1);
    EXPECT_EQ(px::ini::getInt(programDir() + "ORBISK.INI", "SortDir", "Contact", -1), 0);
    EXPECT_EQ(names(readBook()), (std::vector<std::string>{"cid", "bob", "Ann"}));
}

TEST_F(PhoneDlgTest, RenamedContactMovesToItsPlaceOnLeavingTheName) {
    writeBook({{"Ann"}, {"Bob"}});
    CPhoneDlg& d = open();
    d.NameEdit()->setFocus();
    d.NameEdit()->selectAll();
    QTest::keyClicks(d.NameEdit(), "Zed");
    // While the name is being typed the row stays where it is; only losing the focus sorts the
    // list.
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Zed", "Bob"}));
    d.List()->setFocus();
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Bob", "Zed"}));
    // The selection follows the contact to its new row instead of staying on row 0.
    EXPECT_EQ(d.Current()->m_strDisplayName, "Zed");
    EXPECT_EQ(d.SelectedRows(), std::vector<int>{1});
}

struct GreyCase {
    const char* what;
    std::string name, email, address;
    int name_, email_, address_;  // grey starts (field positions), -1 for none
};

TEST(GreyMarking, Table) {
    const std::string n100(100, 'n'), n98(98, 'n'), n99(99, 'n'), n60(60, 'n');
    // The limit is 100 positions for the three texts together. A name of 60 leaves 40: an e-mail
    // of 40 fits, but one of 45 turns grey at 38, as 2 more positions go between them. With 60 and
    // 30 the address has 6 left. A tab, lone CR or lone LF before the limit is not counted, so
    // each moves the start on by one: 7 with one tab, 8 with a CR and an LF.
    const GreyCase cases[] = {
        {"all short", "Ann", "a@b", "Road", -1, -1, -1},
        {"name at the limit", n100, "", "", -1, -1, -1},
        {"name over the limit", n100 + "xy", "", "", 100, -1, -1},
        {"name + 2 reaches 101: the whole e-mail", n99, "e", "", -1, 0, -1},
        {"name + e-mail within 100", n60, std::string(40, 'e'), "", -1, -1, -1},
        {"name + e-mail over 100", n60, std::string(45, 'e'), "", -1, 38, -1},
        {"address: p reaches 101", n98, "", "a", -1, -1, 0},
        {"address: CR LF is one counted position", n60, std::string(30, 'e'),
         "abc\r\ndefghij", -1, -1, 6},
        {"address: a tab moves the limit", n60, std::string(30, 'e'), "a\tbcdefghij", -1, -1, 7},
        {"address: lone CR and LF move it", n60, std::string(30, 'e'), "a\rb\ncdefghij", -1, -1, 8},
        {"address ending before the limit", n60, std::string(30, 'e'), "abc\tdef", -1, -1, -1},
        {"address exactly at the limit", n60, std::string(30, 'e'), "abcdef", -1, -1, -1},
        {"tab after the limit moves nothing", n60, std::string(30, 'e'), "abcdef\tgh", -1, -1, 6},
    };
    for (const GreyCase& k : cases) {
        SCOPED_TRACE(k.what);
        // Only the name's rule takes the limit as an argument; the other two get just the texts.
        EXPECT_EQ(phone::NameGreyStart(k.name, 100), k.name_);
        EXPECT_EQ(phone::EmailGreyStart(k.name, k.email), k.email_);
        EXPECT_EQ(phone::AddressGreyStart(k.name, k.email, k.address), k.address_);
    }
}

TEST_F(PhoneDlgTest, GreyMarkingShowsInTheFieldsAndKeepsTheCaret) {
    // writeContacts takes the record over, so c is neither deleted nor used after that call.
    auto* c = new CContact;
    c->m_strDisplayName = std::string(102, 'n');
    c->m_strNote1 = "first";
    c->m_strNote2 = "second";
    writeContacts({c});
    CPhoneDlg& d = open();
    // The positions below are worked out for a limit of 100, so another limit ends the test here.
    ASSERT_EQ(d.NameLimit(), 100);
    EXPECT_EQ(d.NameEdit()->GreyStart(), 100);
    EXPECT_EQ(d.AddressEdit()->GreyStart(), 0);
    // Shortening the name to 60 characters: the name is all black, the address within.
    QTextCursor cursor = d.NameEdit()->textCursor();
    // Selects the 42 characters from 60 to 102, which Delete then removes.
    cursor.setPosition(60);
    cursor.setPosition(102, QTextCursor::KeepAnchor);
    d.NameEdit()->setTextCursor(cursor);
    d.NameEdit()->setFocus();
    QTest::keyClick(d.NameEdit(), Qt::Key_Delete);
    EXPECT_EQ(d.NameEdit()->GreyStart(), -1);
    EXPECT_EQ(d.AddressEdit()->GreyStart(), -1);
    // An e-mail pushes the address's second line over: CR LF counts one.
    d.EmailEdit()->setFocus();
    QTest::keyClicks(d.EmailEdit(), std::string(30, 'e').c_str());
    // 60 and 30 characters leave the address 6 positions: "first" takes 5 and the line break 1, so
    // the grey starts at "second".
    EXPECT_EQ(d.AddressEdit()->GreyStart(), 6);
    EXPECT_EQ(d.EmailEdit()->textCursor().position(), 30);
    // The marking changes nothing and keeps the selection.
    QTextCursor sel = d.AddressEdit()->textCursor();
    // A selection is set in the address before more typing in the e-mail, because the marking is
    // then redone around it.
    sel.setPosition(1);
    sel.setPosition(3, QTextCursor::KeepAnchor);
    d.AddressEdit()->setTextCursor(sel);
    const bool modifiedBefore = d.Modified();
    QTest::keyClicks(d.EmailEdit(), "xx");
    // Two more e-mail characters leave 4 positions, so the grey now starts inside "first", at its
    // t.
    EXPECT_EQ(d.AddressEdit()->GreyStart(), 4);
    EXPECT_EQ(d.AddressEdit()->textCursor().selectionStart(), 1);
    EXPECT_EQ(d.AddressEdit()->textCursor().selectionEnd(), 3);
    EXPECT_EQ(d.Current()->m_strNote1, "first");
    EXPECT_EQ(modifiedBefore, true);
}

}}  // namespace
