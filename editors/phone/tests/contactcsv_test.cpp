// Contact items from a mapped file, and contacts out to a file and back.
#include <phone/contactcsv.h>
#include <phone/contactfamily.h>

#include <editorcommon/mapping.h>
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

using px::addin::itemText;

std::vector<std::string> destinationTexts() {
    std::vector<std::string> d;
    for (const auto& x : phone::kDestinations) d.emplace_back(x.english);
    return d;
}

std::vector<std::string> exportHeaders() {
    std::vector<std::string> h;
    for (int k = 1; k <= phone::kExportColumns; ++k) h.emplace_back(phone::kDestinations[k].english);
    return h;
}

struct Items {
    _PHONE_IMPORT_ITEM* items = nullptr;
    int count = 0;
    ~Items() { phone::FreeImportItems(items, count); }
};

// Reads a whole file's text, maps its header automatically and builds the items.
void build(const std::string& csv, Items& out) {
    CsvRecords records = px::csv::read(csv);
    const auto mapping = px::csvmap::autoMap(records.front(), destinationTexts());
    records.erase(records.begin());
    out.count = phone::BuildImportItems(records, mapping, &out.items);
}

std::vector<std::string> numbers(const _PHONE_IMPORT_ITEM& it) {
    return {itemText(it.number1, it.number1Length), itemText(it.number2, it.number2Length),
            itemText(it.number3, it.number3Length), itemText(it.number4, it.number4Length)};
}
std::vector<std::string> types(const _PHONE_IMPORT_ITEM& it) {
    return {itemText(it.type1, it.type1Length), itemText(it.type2, it.type2Length),
            itemText(it.type3, it.type3Length), itemText(it.type4, it.type4Length)};
}

TEST(ContactTypes, CodeTexts) {
    EXPECT_EQ(phone::GetPhoneTypeCode(1), "AS");
    EXPECT_EQ(phone::GetPhoneTypeCode(7), "H");
    EXPECT_EQ(phone::GetPhoneTypeCode(18), "WF");
    EXPECT_EQ(phone::GetPhoneTypeCode(0), "");
    EXPECT_EQ(phone::GetPhoneTypeCode(19), "");
    EXPECT_EQ(phone::GetPhoneTypeCode(-1), "");
}

TEST(ContactItems, PhoneCountTable) {
    // Items per phone count: one per four phones. The old rule stopped at five items
    // while the builder took up to 19 phones, so 21 or more lost numbers.
    const std::vector<std::pair<int, int>> cases = {
        {0, 0}, {1, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}, {16, 4}, {17, 5}, {20, 5}, {21, 6}, {40, 10}};
    for (auto [phones, items] : cases) EXPECT_EQ(phone::ItemsForPhones(phones), items) << phones;

    CCsvRecord record(std::vector<std::string>{"a", "", "b", "c"});
    EXPECT_EQ(phone::CountPhoneFields(record, {4, 5, 22, 1}), 2);  // empty phone, Name not counted
    EXPECT_EQ(phone::CountPhoneFields(record, {4}), 1);            // fields past the mapping
}

TEST(ContactItems, NamesAddressesAndEmailsJoin) {
    Items r;
    build("Name,Name,Email,Email,Address or Additional Information,Home Phone\r\n"
          "Ann,Lee,a@,b.c,  12 Road , 555 \r\n",
          r);
    ASSERT_EQ(r.count, 1);
    const auto& it = r.items[0];
    EXPECT_EQ(itemText(it.name, it.nameLength), "Ann");  // second Name column is not auto-mapped
    EXPECT_EQ(itemText(it.email, it.emailLength), "a@");
    EXPECT_EQ(itemText(it.note, it.noteLength), "12 Road");
    EXPECT_EQ(numbers(it), (std::vector<std::string>{" 555 ", "", "", ""}));  // numbers untrimmed
    EXPECT_EQ(types(it), (std::vector<std::string>{"H", "", "", ""}));
    EXPECT_EQ(it.partCount, 1);
    EXPECT_EQ(it.sourceId, 0);
    EXPECT_EQ(it.externalIdLength, 0);

    // Two fields mapped to Name by hand give "Ann Lee"; two e-mails run together.
    CsvRecords data = px::csv::read("Ann,Lee,a@,b.c");
    _PHONE_IMPORT_ITEM* items = nullptr;
    const int n = phone::BuildImportItems(data, {1, 1, 3, 3}, &items);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(itemText(items[0].name, items[0].nameLength), "Ann Lee");
    EXPECT_EQ(itemText(items[0].email, items[0].emailLength), "a@b.c");
    phone::FreeImportItems(items, n);
}

TEST(ContactItems, RecordsWithoutDataGiveNoItem) {
    Items r;
    build("Name,Home Phone,Fax\r\n,,\r\n  ,,\r\nBob\r\n", r);  // blank name trims to nothing;
    ASSERT_EQ(r.count, 1);                                  // the final empty line too
    EXPECT_EQ(itemText(r.items[0].name, r.items[0].nameLength), "Bob");

    Items none;
    build("Name,Home Phone\r\n", none);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.items, nullptr);

    Items lf;  // read as the original did, this was one header line and nothing came
    build("Name,Home Phone\nAnn,1\nBob,2\n", lf);
    EXPECT_EQ(lf.count, 2);
}

TEST(ContactItems, MorePhonesThanFourSpreadOverItems) {
    struct Case {
        int phones;
        int items;
    };
    for (const Case c : {Case{6, 2}, Case{19, 5}, Case{20, 5}, Case{25, 7}}) {
        std::string header = "Name", line = "Ann";
        for (int i = 0; i < c.phones; ++i) {
            header += i % 2 ? ",Work Phone" : ",Other Phone";
            line += "," + std::to_string(100 + i);
        }
        CsvRecords records = px::csv::read(header + "\r\n" + line);
        std::vector<int> mapping = {1};
        for (int i = 0; i < c.phones; ++i) mapping.push_back(i % 2 ? 19 : 22);
        records.erase(records.begin());
        Items r;
        r.count = phone::BuildImportItems(records, mapping, &r.items);
        ASSERT_EQ(r.count, c.items) << c.phones;
        std::vector<std::string> all;
        for (int i = 0; i < r.count; ++i) {
            EXPECT_EQ(itemText(r.items[i].name, r.items[i].nameLength), "Ann");
            EXPECT_EQ(r.items[i].partCount, 1);  // each its own row
            EXPECT_EQ(r.items[i].sourceId, 0);
            for (auto& n : numbers(r.items[i]))
                if (!n.empty()) all.push_back(n);
        }
        ASSERT_EQ(static_cast<int>(all.size()), c.phones) << "every number kept";
        for (int i = 0; i < c.phones; ++i) EXPECT_EQ(all[i], std::to_string(100 + i));
        if (c.phones == 6) {
            EXPECT_EQ(types(r.items[1]), (std::vector<std::string>{"", "W", "", ""}));
        }
    }
}

TEST(ContactItems, ShortLinesLeaveMissingFieldsUnmapped) {
    Items r;
    build("Name,Email,Home Phone\r\nAnn", r);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.items[0].emailLength, 0);
    EXPECT_EQ(r.items[0].number1Length, 0);
}

CContact contact(std::string name, std::vector<std::pair<int, std::string>> phones = {},
                 std::string email = {}, std::string n1 = {}, std::string n2 = {},
                 std::string n3 = {}) {
    CContact c;
    c.m_strDisplayName = std::move(name);
    c.m_strEmail = std::move(email);
    c.m_strNote1 = std::move(n1);
    c.m_strNote2 = std::move(n2);
    c.m_strNote3 = std::move(n3);
    for (std::size_t i = 0; i < phones.size() && i < 4; ++i) {
        c.m_phones[i].m_nType = phones[i].first;
        c.m_phones[i].m_strNumber = phones[i].second;
    }
    return c;
}

std::string exported(const std::vector<CContact>& contacts) {
    std::vector<const CContact*> ptrs;
    for (const auto& c : contacts) ptrs.push_back(&c);
    return px::csv::text(phone::ExportRecords(ptrs, exportHeaders()));
}

const std::string kHeader =
    "\"Name\",\"Address or Additional Information\",\"Email\",\"Assistant Phone\","
    "\"Callback Phone\",\"Car Phone\",\"Cellular Phone\",\"Company Phone\",\"Fax\","
    "\"Home Phone\",\"Home Phone 2\",\"Home Fax\",\"ISDN\",\"Pager\",\"Primary Phone\","
    "\"Radio Phone\",\"Telex Phone\",\"TTY/TDD Phone\",\"Work Phone\",\"Work Phone 2\","
    "\"Work Fax\",\"Other Phone\"";

TEST(ContactExport, GoldenBytes) {
    struct Case {
        const char* what;
        std::vector<CContact> contacts;
        std::string body;  // the lines after the header line
    };
    const std::string twenty(20, ',');
    const std::vector<Case> cases = {
        // "Ann" , the two separating blanks of the address in quotes , then 20 commas
        // for the empty e-mail and the 19 empty phone columns.
        {"name only", {contact("Ann")}, "\"Ann\",\"  \"" + twenty},
        // Home (col 10), Work (col 19), Home: the second Home number would overwrite the
        // first, so the first Home goes out alone on a line of its own.
        {"Home, Work, Home",
         {contact("Bo", {{7, "1"}, {16, "2"}, {7, "3"}})},
         "\"Bo\",\"  \",,,,,,,,\"1\",,,,,,,,,,,," "\r\n"
         "\"Bo\",\"  \",,,,,,,,\"3\",,,,,,,,,\"2\",,,"},
        {"three numbers of one type: three lines",
         {contact("C", {{4, "1"}, {4, "2"}, {4, "3"}})},
         "\"C\",\"  \",,,,,\"1\",,,,,,,,,,,,,,," "\r\n"
         "\"C\",\"  \",,,,,\"2\",,,,,,,,,,,,,,," "\r\n"
         "\"C\",\"  \",,,,,\"3\",,,,,,,,,,,,,,,"},
        // Code 0 and an unknown code both go to Other Phone (the last column) and so on
        // separate lines.
        {"Other Phone", {contact("D", {{0, "9"}, {40, "8"}})},
         "\"D\",\"  \"" + std::string(19, ',') + ",\"9\"\r\n\"D\",\"  \"" + std::string(19, ',') +
             ",\"8\""},
        // The address lines joined by blanks, the CR and the LF each one blank; the
        // e-mail bare.
        {"address with a line break, e-mail",
         {contact("E", {}, "e@x.org", "1 Road\r\nTown", "", "Land")},
         "\"E\",\"1 Road  Town  Land\",e@x.org" + std::string(19, ',')},
        // Quotes inside are doubled; an e-mail with a comma is quoted.
        {"quotes and commas", {contact("say \"hi\", Al", {{16, "5\"5"}}, "a,b@c")},
         "\"say \"\"hi\"\", Al\",\"  \",\"a,b@c\",,,,,,,,,,,,,,,,\"5\"\"5\",,,"},
    };
    for (const auto& c : cases) EXPECT_EQ(exported(c.contacts), kHeader + "\r\n" + c.body) << c.what;
    EXPECT_EQ(exported({}), kHeader);
}

// Contacts out and back in: the same but where the reading changes a value on purpose
// (the name and the address trimmed; a line break read as blanks; the three address
// lines come back as one).
TEST(ContactExport, RoundTrip) {
    struct Case {
        const char* what;
        CContact in;
        std::string name, address, email;
    };
    const std::string longText(3000, 'L');
    const std::vector<Case> cases = {
        {"plain", contact("Ann Lee", {}, "a@b.c", "1 Road"), "Ann Lee", "1 Road", "a@b.c"},
        {"commas", contact("Lee, Ann", {}, "x,y@z", "a,b", "c"), "Lee, Ann", "a,b c", "x,y@z"},
        {"quotes", contact("\"Al\"", {}, "q\"@z", "\"x\""), "\"Al\"", "\"x\"", "q\"@z"},
        {"blank edges", contact("  Ann  ", {}, " e "), "Ann", "", " e "},
        {"high bytes", contact("Jos\xE9 \x80\xFF", {}, "\xE9@x"), "Jos\xE9 \x80\xFF", "", "\xE9@x"},
        {"line break", contact("A\r\nB", {}, "", "l1\r\nl2"), "A  B", "l1  l2", ""},
        {"empty", contact(""), "", "", ""},
        {"long", contact(longText, {}, longText), longText, "", longText},
    };
    for (const auto& c : cases) {
        CContact in = c.in;
        in.m_phones[0].m_nType = 7;
        in.m_phones[0].m_strNumber = "1,\"2\"";
        in.m_phones[1].m_nType = 7;
        in.m_phones[1].m_strNumber = "\xA0" "3";
        Items r;
        build(exported({in}), r);
        ASSERT_EQ(r.count, 2) << c.what;  // two Home numbers: two lines
        for (int i = 0; i < 2; ++i) {
            const auto& it = r.items[i];
            EXPECT_EQ(itemText(it.name, it.nameLength), c.name) << c.what;
            EXPECT_EQ(itemText(it.note, it.noteLength), c.address) << c.what;
            EXPECT_EQ(itemText(it.email, it.emailLength), c.email) << c.what;
            EXPECT_EQ(types(it)[0], "H") << c.what;
        }
        EXPECT_EQ(numbers(r.items[0])[0], "1,\"2\"") << c.what;
        EXPECT_EQ(numbers(r.items[1])[0], "\xA0" "3") << c.what;
    }
}

}}  // namespace

namespace { namespace PX_UNIT_ID {

TEST(ContactLimit, TheWatchKeepsOneHundredCharactersOfAName) {
    EXPECT_EQ(phone::ContactNameLimit(), 100);
}

}}  // namespace
