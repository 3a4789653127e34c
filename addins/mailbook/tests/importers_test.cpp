// The records the two importers make of the address book's persons, as tables of
// persons and the records they give.
#include "Importers.h"

#include <Lorx.h>
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>

#include <gtest/gtest.h>

#include <memory>

namespace { namespace PX_UNIT_ID {

using mailbook::CWabContact;
using px::addin::itemText;

// v counts days, as in module_test.cpp, where 2.0 is 1900-01-01 and 25692.0 is 1970-05-04.
px::OleDateTime at(double v) { return {v, px::DateStatus::Valid}; }

// Without an id the person gets one made from the name, so "All" has "All-uid", which the record
// tests expect back as the external id.
CWabContact person(const std::string& name, const std::string& id = "") {
    CWabContact p;
    p.displayName = name;
    p.sourceId = id.empty() ? name + "-uid" : id;
    p.lastModified = at(40000.0);
    return p;
}

// Owns the records: the destructor hands array and count back together, so both must stay as the
// builder set them. With no persons it passes a null array.
struct Phones {
    _PHONE_IMPORT_ITEM* items = nullptr;
    int count = 0;
    ~Phones() { px::addin::freeImportItems(items, count); }
    // "number/type" of the four pairs of record k, "-" for an empty pair.
    std::vector<std::string> pairs(int k) const {
        const _PHONE_IMPORT_ITEM& i = items[k];
        std::vector<std::string> out;
        auto add = [&](const char* n, int nl, const char* t, int tl) {
            // The length decides whether a pair is empty; the texts are read by pointer and
            // length.
            out.push_back(nl > 0 ? itemText(n, nl) + "/" + itemText(t, tl) : std::string("-"));
            // A number and its type come together or not at all. The check sits here so that each
            // test calling pairs() makes it too.
            EXPECT_EQ(nl > 0, tl > 0);
        };
        add(i.number1, i.number1Length, i.type1, i.type1Length);
        add(i.number2, i.number2Length, i.type2, i.type2Length);
        add(i.number3, i.number3Length, i.type3, i.type3Length);
        add(i.number4, i.number4Length, i.type4, i.type4Length);
        return out;
    }
};

// By default no optional field is chosen. The callers pass a temporary vector that is gone before
// the records are read, so the records need texts of their own and cannot point into the persons.
Phones contacts(const std::vector<CWabContact>& persons, mailbook::ContactFields fields = {}) {
    Phones p;
    p.items = mailbook::buildContactItems(persons, fields, &p.count);
    return p;
}

// Every telephone kind filled with its own number, in the order the records take them.
CWabContact everyKind() {
    CWabContact p = person("All");
    // kind.field is a pointer to member, so this fills whichever field the kind names; kind "H"
    // gets the number "nH".
    for (const mailbook::PhoneKind& kind : mailbook::phoneKinds()) p.*kind.field = std::string("n") + kind.type;
    // Has to follow the loop. A seventeenth number would open a fifth record and break the
    // expected four.
    p.otherFax.clear();  // never filled by a source
    return p;
}

TEST(ContactRecords, NumbersAreTakenInKindOrderFourToARecord) {
    CWabContact p = everyKind();
    Phones r = contacts({p});
    // 16 numbers (no other fax): four records.
    ASSERT_EQ(r.count, 4);
    using V = std::vector<std::string>;
    EXPECT_EQ(r.pairs(0), (V{"nAS/AS", "nCB/CB", "nCR/CR", "nC/C"}));
    EXPECT_EQ(r.pairs(1), (V{"nCO/CO", "nH/H", "nHF/HF", "nIS/IS"}));
    EXPECT_EQ(r.pairs(2), (V{"nP/P", "nPR/PR", "nRA/RA", "nTX/TX"}));
    // The last kind's type is a single space, so its number is "n " and the pair reads "n / ".
    EXPECT_EQ(r.pairs(3), (V{"nTT/TT", "nW/W", "nWF/WF", "n / "}));
    // partCount is the person's total of records, repeated in each one; with a single person,
    // sourceId equals the index.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(r.items[k].partCount, 4);
        EXPECT_EQ(r.items[k].sourceId, k);
        EXPECT_EQ(itemText(r.items[k].name, r.items[k].nameLength), "All");
        EXPECT_EQ(itemText(r.items[k].externalId, r.items[k].externalIdLength), "All-uid");
    }
}

// Four numbers fill a record, and a person without any still gets one: 0 and 1 numbers give 1
// record, 5 and 8 give 2, 9 gives 3. Eight shows that a full second record opens no empty third.
TEST(ContactRecords, RecordCountFollowsTheNumberCount) {
    struct Case {
        std::vector<std::string CWabContact::*> filled;
        int records;
        std::vector<std::vector<std::string>> pairs;
    };
    const Case cases[] = {
        {{}, 1, {{"-", "-", "-", "-"}}},
        {{&CWabContact::home}, 1, {{"1/H", "-", "-", "-"}}},
        // Five numbers: the fifth alone in a second record.
        {{&CWabContact::other, &CWabContact::business, &CWabContact::home, &CWabContact::cellular,
          &CWabContact::pager},
         2,
         {{"1/C", "2/H", "3/P", "4/W"}, {"5/ ", "-", "-", "-"}}},
        {{&CWabContact::home, &CWabContact::homeFax, &CWabContact::business, &CWabContact::businessFax,
          &CWabContact::pager, &CWabContact::cellular, &CWabContact::car, &CWabContact::radio},
         2,
         {{"1/CR", "2/C", "3/H", "4/HF"}, {"5/P", "6/RA", "7/W", "8/WF"}}},
        {{&CWabContact::home, &CWabContact::homeFax, &CWabContact::business, &CWabContact::businessFax,
          &CWabContact::pager, &CWabContact::cellular, &CWabContact::car, &CWabContact::radio,
          &CWabContact::telex},
         3,
         {{"1/CR", "2/C", "3/H", "4/HF"}, {"5/P", "6/RA", "7/TX", "8/W"}, {"9/WF", "-", "-", "-"}}},
    };
    for (const Case& c : cases) {
        CWabContact p = person("P");
        // Numbers are "1", "2", ... in the order the records take them.
        for (auto field : c.filled) p.*field = "x";
        int n = 0;
        // The cases list fields in no particular order, so the "x" marks are renumbered here by
        // walking the kinds. In the five-number case C, H, P and W become 1 to 4 and the blank
        // type 5.
        for (const mailbook::PhoneKind& kind : mailbook::phoneKinds())
            if (!(p.*kind.field).empty()) p.*kind.field = std::to_string(++n);
        Phones r = contacts({p});
        // Stops the test on a wrong count, before the loop indexes records that may not exist.
        ASSERT_EQ(r.count, c.records) << c.filled.size();
        for (int k = 0; k < c.records; ++k) {
            EXPECT_EQ(r.pairs(k), c.pairs[static_cast<std::size_t>(k)]) << c.filled.size() << " record " << k;
            EXPECT_EQ(r.items[k].partCount, c.records);
            EXPECT_EQ(r.items[k].sourceId, k);
        }
    }
}

TEST(ContactRecords, EmailChoice) {
    struct Case {
        const char* email;
        const char* imported;
    };
    const Case cases[] = {
        {"ann@example.org", "ann@example.org"},
        {"Ann Smith (ann@example.org)", "ann@example.org"},
        {"(a@b.c) and (d@e.f)", "a@b.c"},
        {"/o=Org/ou=Site/cn=Recipients/cn=ann", ""},
        {"/O=ORG/cn=ann", ""},
        {"x/0y@example.org", ""},
        {"odd) text (ann@example.org", "odd) text (ann@example.org"},  // ")" before "(": no pair, kept
        {"odd) text (ann@example.org)", "ann@example.org"},
        {"only (open", "only (open"},
        {"only ) close", "only ) close"},
        {"()", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        CWabContact p = person("P");
        p.email = c.email;
        EXPECT_EQ(mailbook::importedEmail(c.email), c.imported) << c.email;
        Phones with = contacts({p}, {.email = true});
        EXPECT_EQ(itemText(with.items[0].email, with.items[0].emailLength), c.imported) << c.email;
        Phones without = contacts({p});
        EXPECT_EQ(without.items[0].emailLength, 0) << c.email;
        // An e-mail that was not chosen leaves a null pointer, not just a zero length.
        EXPECT_EQ(without.items[0].email, nullptr) << c.email;
    }
}

// The order is title, company, address, whatever was chosen. Title and company each end in CR LF,
// while the address is added as it stands, with its inner CR and no line end.
TEST(ContactRecords, NotesTextFromTheChosenFields) {
    CWabContact p = person("P");
    p.title = "Coach";
    p.company = "Club";
    p.address = "1 Main St Town\r2 Home Rd Village";
    struct Case {
        mailbook::ContactFields fields;
        const char* notes;
    };
    const Case cases[] = {
        {{}, ""},
        {{.jobTitle = true}, "Coach\r\n"},
        {{.company = true}, "Club\r\n"},
        {{.address = true}, "1 Main St Town\r2 Home Rd Village"},
        {{.company = true, .jobTitle = true, .address = true}, "Coach\r\nClub\r\n1 Main St Town\r2 Home Rd Village"},
    };
    for (const Case& c : cases) {
        Phones r = contacts({p}, c.fields);
        EXPECT_EQ(itemText(r.items[0].note, r.items[0].noteLength), c.notes);
    }
    // An empty title or company adds no empty line.
    p.title.clear();
    p.company.clear();
    Phones r = contacts({p}, {.company = true, .jobTitle = true, .address = true});
    EXPECT_EQ(itemText(r.items[0].note, r.items[0].noteLength), "1 Main St Town\r2 Home Rd Village");
}

// Sixteen numbers spread over four records; note and e-mail must be repeated in each, not just in
// the first.
TEST(ContactRecords, EveryRecordOfAPersonCarriesTheSameTexts) {
    CWabContact p = everyKind();
    p.title = "T";
    p.email = "e@x.y";
    Phones r = contacts({p}, {.email = true, .jobTitle = true});
    for (int k = 0; k < r.count; ++k) {
        EXPECT_EQ(itemText(r.items[k].note, r.items[k].noteLength), "T\r\n");
        EXPECT_EQ(itemText(r.items[k].email, r.items[k].emailLength), "e@x.y");
    }
}

// Null comes only from an empty list here; a person without numbers still gives a record.
TEST(ContactRecords, NoPersonsGiveNoArray) { EXPECT_EQ(contacts({}, {}).items, nullptr); }

// Owns its array in the same way as Phones.
struct Occasions {
    OCCASION_ITEM* items = nullptr;
    int count = 0;
    ~Occasions() { px::addin::freeImportItems(items, count); }
};

// Persons keep their order, and each gives its birthday (type 1) before its anniversary (type 2):
// four persons, three records.
TEST(OccasionRecords, BirthdayThenAnniversaryPerPerson) {
    CWabContact both = person("Both");
    both.birthday = at(30000.0);
    both.anniversary = at(35000.0);
    CWabContact neither = person("Neither");
    CWabContact wedding = person("Wedding");
    wedding.anniversary = at(36000.0);
    CWabContact invalid = person("Invalid");
    // The value is not zero, so it is the status that must keep this birthday out.
    invalid.birthday = {31000.0, px::DateStatus::Invalid};
    Occasions r;
    r.items = mailbook::buildOccasionItems({both, neither, wedding, invalid}, &r.count);
    struct Want {
        const char* text;
        double date;
        int type;
    };
    const Want want[] = {{"Both", 30000.0, 1}, {"Both", 35000.0, 2}, {"Wedding", 36000.0, 2}};
    ASSERT_EQ(r.count, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(itemText(r.items[i].text, r.items[i].textLength), want[i].text);
        EXPECT_EQ(r.items[i].date, want[i].date);
        EXPECT_EQ(r.items[i].type, want[i].type);
        EXPECT_EQ(r.items[i].recurring, 1);
        EXPECT_EQ(r.items[i].ignoreYear, 0u);
        EXPECT_EQ(r.items[i].ordinal, 0);
    }
}

// Unlike the contacts, where a person without numbers still yields a record, no date means no
// record and a null array.
TEST(OccasionRecords, APersonWithoutDatesGivesNone) {
    Occasions none;
    none.items = mailbook::buildOccasionItems({person("Nobody")}, &none.count);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.items, nullptr);
}

}}  // namespace
