// The contact record and the store's small helpers.
#include "testutil.h"

#include <gtest/gtest.h>
#include <platform/codec.h>

#include <algorithm>
#include <memory>
#include <random>

#include <pthread.h>

namespace { namespace PX_UNIT_ID {

TEST(InsertDashes, Table) {
    const std::string hundred(100, '9');
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"1234", "1234"},
        {"12345", "1-2345"},
        {"5551234", "555-1234"},
        {"12345678", "1-234-5678"},
        {"4045551234", "404-555-1234"},
        {" \t4045551234", "404-555-1234"},   // leading white space goes
        {"5551234 ", "5-551-234 "},          // trailing white space counts
        {"555-1234", "5-55--1234"},          // existing dashes count too
        {hundred, hundred.substr(0, 93) + "-" + hundred.substr(93, 3) + "-" + hundred.substr(96)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.in + "\"");
        EXPECT_EQ(CPhoneData::InsertDashes(c.in), c.out);
    }
}

TEST(GetPhoneType, EveryTextAndSomeThatAreNot) {
    const char* texts[] = {"AS", "CB", "CR", "C",  "CO", "F",  "H",  "H2", "HF",
                           "IS", "P",  "PR", "RA", "TX", "TT", "W",  "W2", "WF"};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(CPhoneData::GetPhoneType(texts[i]), i + 1) << texts[i];
    for (const char* other : {"", " ", "h", "W ", "WW", "X"}) EXPECT_EQ(CPhoneData::GetPhoneType(other), 0) << other;
    EXPECT_EQ(CPhoneData::GetPhoneType(nullptr), 0);
}

TEST(Contact, DefaultsAndCopies) {
    CContact c;
    EXPECT_EQ(c.m_nSend, 0);
    const int types[] = {16, 7, 4, 11};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.m_phones[i].m_nSend, 1);
        EXPECT_EQ(c.m_phones[i].m_nType, types[i]);
    }
    c.m_strDisplayName = "N";
    c.m_nSourceId = 4;
    c.m_nLanguageOffset = 2000;
    c.m_nSortDirection = 9;
    c.m_nSortKey = 9;
    c.m_phones[3].m_strNumber = "1";
    CContact copy(&c);
    EXPECT_EQ(copy.m_strDisplayName, "N");
    EXPECT_EQ(copy.m_nSourceId, 4);
    EXPECT_EQ(copy.m_nLanguageOffset, 2000);
    EXPECT_EQ(copy.m_phones[3].m_strNumber, "1");
    EXPECT_EQ(copy.m_nSortDirection, 0);  // not copied
    EXPECT_EQ(copy.m_nSortKey, 0);
}

// Each record keeps its texts compactly: tens of thousands are read at every start
// that finds the phone book changed.
static_assert(sizeof(CContact) <= 296);

TEST(Contact, EveryTextKeepsItsBytesThroughTheFileAtEveryLength) {
    // Lengths on both sides of where a text leaves the record for the heap, and of the
    // file's one-byte length form; NULs kept inside.
    const std::string values[] = {
        "",
        "a",
        std::string(15, 'f'),
        std::string(16, 's'),
        std::string("n\0l\0", 4),
        std::string(17, 'e'),
        std::string(254, 'b'),
        std::string(255, 'w'),
        std::string(300, 'h') + '\0',
        "404-555-1234",
        std::string(20, '\0'),
        "\xE9\xE8",
        std::string(40, '9'),
    };
    constexpr std::size_t kTexts = std::size(values);
    // Every rotation, so that each field meets each length.
    for (std::size_t shift = 0; shift < kTexts; ++shift) {
        SCOPED_TRACE(shift);
        const auto value = [&](std::size_t field) { return values[(field + shift) % kTexts]; };
        CContact c;
        px::Text* texts[] = {&c.m_strReserved, &c.m_strFirstName, &c.m_strLastName,
                             &c.m_strNote1,    &c.m_strNote2,     &c.m_strNote3,
                             &c.m_strEmail,    &c.m_strImportKey, &c.m_strDisplayName,
                             &c.m_phones[0].m_strNumber, &c.m_phones[1].m_strNumber,
                             &c.m_phones[2].m_strNumber, &c.m_phones[3].m_strNumber};
        static_assert(std::size(texts) == kTexts);
        for (std::size_t f = 0; f < kTexts; ++f) *texts[f] = value(f);
        px::Archive out;
        out.WriteObject(&c);

        px::Archive in(out.bytes(), {&CContact::classInfo});
        std::unique_ptr<CContact> read(dynamic_cast<CContact*>(in.ReadObject()));
        ASSERT_TRUE(read);
        in.complete();
        EXPECT_EQ(in.remaining(), 0u);
        const px::Text* readTexts[] = {&read->m_strReserved, &read->m_strFirstName, &read->m_strLastName,
                                       &read->m_strNote1,    &read->m_strNote2,     &read->m_strNote3,
                                       &read->m_strEmail,    &read->m_strImportKey, &read->m_strDisplayName,
                                       &read->m_phones[0].m_strNumber, &read->m_phones[1].m_strNumber,
                                       &read->m_phones[2].m_strNumber, &read->m_phones[3].m_strNumber};
        for (std::size_t f = 0; f < kTexts; ++f) EXPECT_EQ(*readTexts[f], value(f)) << "field " << f;
        // A copy holds its own texts: the original going leaves it whole.
        CContact copy(*read);
        read.reset();
        EXPECT_EQ(copy.m_strDisplayName, value(8));
        EXPECT_EQ(copy.m_phones[3].m_strNumber, value(12));
    }
}

TEST(Contact, ConvertPhoneTypes) {
    CContact c;
    const int old[] = {1, 5, 8, 12};
    const int now[] = {4, 11, 18, 0};
    for (int i = 0; i < 4; ++i) c.m_phones[i].m_nType = old[i];
    c.ConvertPhoneTypes();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.m_phones[i].m_nType, now[i]);
}

TEST(Contact, CompareIsNeverZero) {
    CContact a, b, same;
    a.m_strDisplayName = "apple";
    b.m_strDisplayName = "BANANA";
    same.m_strDisplayName = "APPLE";
    EXPECT_EQ(CContact::CompareContactListItems(&a, &b, 1), -1);
    EXPECT_EQ(CContact::CompareContactListItems(&b, &a, 1), 1);
    EXPECT_EQ(CContact::CompareContactListItems(&a, &same, 1), -1);  // equal: keeps the order
    EXPECT_EQ(CContact::CompareContactListItems(&a, &b, 0), 1);
    EXPECT_EQ(CContact::CompareContactListItems(&b, &a, 0), -1);
    EXPECT_EQ(CContact::CompareContactListItems(&a, &same, 0), 1);
}

class PhoneStore : public dialbook_test::PhoneTest {};

TEST_F(PhoneStore, SortReadsTheDirectionAndKeepsEqualNamesInOrder) {
    const char* names[] = {"b", "A", "a", "B"};
    for (const char* n : names) {
        auto* c = new CContact;
        c->m_strDisplayName = n;
        store.m_contactList.push_back(c);
    }
    auto order = [this] {
        std::string s;
        for (const CContact* c : store.m_contactList) s += c->m_strDisplayName;
        return s;
    };
    store.Sort();  // no ORBISK.INI: direction 1
    EXPECT_EQ(order(), "AabB");
    writeIni("[SortDir]\r\nContact=0\r\n");
    EXPECT_EQ(CContact::SortDirectionSetting(), 0);
    store.Sort();
    EXPECT_EQ(order(), "BbaA");  // equal names swap: the comparison is never 0
}

// The sort must give exactly the order of the phone book's insertion sort with
// CompareContactListItems, whatever order the contacts come in: names equal but for
// case, accented letters whose capitals sort elsewhere, equal names, empty names, and
// long names that agree for their first eight and sixteen bytes.
TEST(SortByDisplayName, GivesTheOrderOfTheInsertionSort) {
    const char* names[] = {
        "bob", "Ann", "\xC9mile", "ann", "Bob", "zoe", "ANN", "", "Carl", "bob", "\xE9mile", "emile",
        "\xFFvonne", "\x9Fvonne", "Zahnarzt caf\xE9", "ZAHNARZT Caf\xC9", "Zahnarzt", "Zahnarzt ",
        "Zahnarzt caf\xE9 M\xFCller", "Zahnarzt caf\xE9 m\xFCller", "Zahnarzt caf\xE9 M\xFCller 2", "",
        "Stra\xDF" "e", "STRASSE", "a", "A", "ab", "aB", "Geburtstag Stra\xDF" "e zahnarzt", "Geburtstag Stra\xDF" "e B\xE4" "ckerei",
        "GEBURTSTAG STRA\xDF" "E Zahnarzt", "Geburtstag Stra\xDF" "e b\xC4" "ckerei",
    };
    // And names that end in zero bytes, which are longer than the same name without.
    const std::string zeros[] = {std::string("ab\0", 3), std::string("Zahnarzt caf\xE9\0\0\0\0", 17)};
    const std::size_t n = std::size(names) + std::size(zeros);
    // The orders the sort meets: as typed, already sorted either way (read from a saved
    // book), and turned round.
    std::vector<std::vector<std::size_t>> orders(1);
    for (std::size_t i = 0; i < n; ++i) orders[0].push_back(i);
    orders.push_back(std::vector<std::size_t>(orders[0].rbegin(), orders[0].rend()));

    std::vector<CContact> contacts(n);
    for (std::size_t i = 0; i < n; ++i)
        contacts[i].m_strDisplayName = i < std::size(names) ? std::string(names[i]) : zeros[i - std::size(names)];
    const auto insertionSort = [](std::vector<CContact*> list, int direction) {
        for (std::size_t i = 1; i < list.size(); ++i)
            for (std::size_t j = i; j > 0 && CContact::CompareContactListItems(list[j - 1], list[j], direction) > 0; --j)
                std::swap(list[j - 1], list[j]);
        return list;
    };
    for (int direction : {1, 0}) {
        std::vector<std::vector<std::size_t>> inputs = orders;
        for (const auto& order : orders) {
            std::vector<CContact*> list;
            for (std::size_t i : order) list.push_back(&contacts[i]);
            std::vector<std::size_t> sorted;
            for (const CContact* c : insertionSort(list, direction)) sorted.push_back(static_cast<std::size_t>(c - contacts.data()));
            inputs.push_back(sorted);
        }
        for (const auto& order : inputs) {
            std::vector<CContact*> list;
            for (std::size_t i : order) list.push_back(&contacts[i]);
            const std::vector<CContact*> expected = insertionSort(list, direction);
            CPhoneData::SortByDisplayName(list, direction == 1);
            EXPECT_EQ(list, expected) << "direction " << direction << ", first " << order.front();
        }
    }

    // A missing record sorts as an empty name.
    CContact empty, b;
    b.m_strDisplayName = "b";
    std::vector<CContact*> list = {&b, nullptr, &empty};
    CPhoneData::SortByDisplayName(list, true);
    EXPECT_EQ(list, (std::vector<CContact*>{nullptr, &empty, &b}));
    CPhoneData::SortByDisplayName(list, false);
    EXPECT_EQ(list, (std::vector<CContact*>{&b, &empty, nullptr}));
}

// Names built of the bytes about the edges of the case rules, plain and accented, and
// of long shared beginnings, so that eight plain bytes, eight with accented ones among
// them, and names equal for their first sixteen bytes all meet: the sort gives the
// order of the insertion sort, either way, for many shuffles of them.
TEST(SortByDisplayName, AgreesWithTheInsertionSortOverEveryKindOfByte) {
    const std::string edges = std::string("@AZ[`az{\x7F ", 11) + "\x80\x8A\x9A\x9F\xC0\xD7\xDE\xDF\xE0\xF7\xFE\xFF";
    const char* const starts[] = {"", "Zahnarzt", "zahnarzt caf\xE9 ", "ZAHNARZT CAF\xC9 M", "meeting{meeting"};
    std::mt19937 random(5);
    std::vector<CContact> contacts(300);
    for (CContact& c : contacts) {
        c.m_strDisplayName = starts[random() % std::size(starts)];
        // Mostly plain letters, so that runs of eight plain bytes are common.
        for (std::size_t k = random() % 24; k > 0; --k)
            c.m_strDisplayName += random() % 3 ? edges[random() % 11] : edges[random() % edges.size()];
    }
    const auto insertionSort = [](std::vector<CContact*> list, int direction) {
        for (std::size_t i = 1; i < list.size(); ++i)
            for (std::size_t j = i; j > 0 && CContact::CompareContactListItems(list[j - 1], list[j], direction) > 0; --j)
                std::swap(list[j - 1], list[j]);
        return list;
    };
    std::vector<CContact*> list;
    for (CContact& c : contacts) list.push_back(&c);
    for (int shuffle = 0; shuffle < 4; ++shuffle) {
        std::shuffle(list.begin(), list.end(), random);
        for (int direction : {1, 0}) {
            std::vector<CContact*> sorted = list;
            CPhoneData::SortByDisplayName(sorted, direction == 1);
            EXPECT_EQ(sorted, insertionSort(list, direction)) << "shuffle " << shuffle << ", direction " << direction;
        }
    }
}

// A book as large as the store takes, of names made of a few words (as family names
// repeat), many of them the same and many agreeing for their first eight, sixteen and
// twenty-four bytes: every depth of the sort meets runs long enough to be sorted by
// radix. The order is that of a stable sort by the names' capitals, turned round
// descending.
TEST(SortByDisplayName, SortsAFullBookOfRepeatedWordsAsTheComparisonDoes) {
    const char* const words[] = {"Zahnarzt", "caf\xE9", "M\xFCller", "M\xDCLLER", "reuni\xF3n", "Geburtstag",
                                 "Stra\xDF" "e", "a", "", "meeting"};
    std::mt19937 random(7);
    std::vector<CContact> contacts(32768);
    for (CContact& c : contacts) {
        for (std::size_t k = random() % 7; k > 0; --k) {
            c.m_strDisplayName += words[random() % std::size(words)];
            if (random() % 4 == 0) c.m_strDisplayName += random() % 2 ? std::string(1, '\0') : std::string(", ");
        }
    }
    std::vector<CContact*> list;
    for (CContact& c : contacts) list.push_back(&c);
    std::vector<CContact*> expected = list;
    std::stable_sort(expected.begin(), expected.end(), [](const CContact* a, const CContact* b) {
        return px::cp1252::upper(a->m_strDisplayName) < px::cp1252::upper(b->m_strDisplayName);
    });
    std::vector<CContact*> sorted = list;
    CPhoneData::SortByDisplayName(sorted, true);
    EXPECT_TRUE(sorted == expected);
    sorted = list;
    CPhoneData::SortByDisplayName(sorted, false);
    EXPECT_TRUE(std::equal(sorted.begin(), sorted.end(), expected.rbegin()));
}

// A file may hold many names that agree for tens of thousands of bytes: the sort goes
// eight bytes deeper for each word they share, and must not take the stack for it. On
// a thread with a small stack, a hundred names of 64 KB that differ only in their
// last byte come out in its order.
TEST(SortByDisplayName, NamesAgreeingForMostOfTheirLengthTakeNoStackForIt) {
    std::vector<CContact> contacts(100);
    for (std::size_t i = 0; i < contacts.size(); ++i)
        contacts[i].m_strDisplayName = std::string(64 * 1024, 'A') + static_cast<char>('z' - i % 26) +
                                       std::string(1, static_cast<char>(100 - i));
    struct Work {
        std::vector<CContact*> list;
    } work;
    for (CContact& c : contacts) work.list.push_back(&c);
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, 256 * 1024), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* w) -> void* {
                      CPhoneData::SortByDisplayName(static_cast<Work*>(w)->list, true);
                      return nullptr;
                  },
                  &work),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    for (std::size_t i = 1; i < work.list.size(); ++i)
        EXPECT_LT(px::cp1252::upper(work.list[i - 1]->m_strDisplayName), px::cp1252::upper(work.list[i]->m_strDisplayName));
}

TEST_F(PhoneStore, RemoveDuplicateEntriesKeepsTheFirstOfEachRecord) {
    auto* a = new CContact;
    auto* b = new CContact;
    store.m_contactList = {a, b, a, a, b};
    EXPECT_EQ(store.RemoveDuplicateEntries(), 1);
    EXPECT_EQ(store.m_contactList, (std::vector<CContact*>{a, b}));
    EXPECT_EQ(store.RemoveDuplicateEntries(), 0);
}

TEST_F(PhoneStore, ImportItemHasData) {
    _PHONE_IMPORT_ITEM item{};
    EXPECT_EQ(CPhoneData::ImportItemHasData(&item), 0);
    item.externalIdLength = 3;
    item.type2Length = 1;
    item.partCount = 1;
    item.sourceId = 1;
    EXPECT_EQ(CPhoneData::ImportItemHasData(&item), 0);
    int _PHONE_IMPORT_ITEM::*fields[] = {
        &_PHONE_IMPORT_ITEM::nameLength,    &_PHONE_IMPORT_ITEM::number1Length,
        &_PHONE_IMPORT_ITEM::number2Length, &_PHONE_IMPORT_ITEM::number3Length,
        &_PHONE_IMPORT_ITEM::number4Length, &_PHONE_IMPORT_ITEM::noteLength,
        &_PHONE_IMPORT_ITEM::emailLength};
    for (auto field : fields) {
        _PHONE_IMPORT_ITEM one{};
        one.*field = 1;
        EXPECT_NE(CPhoneData::ImportItemHasData(&one), 0);
    }
}

TEST_F(PhoneStore, ClearLinksForgetsWithoutDestroying) {
    CContact kept;
    store.m_contactList.push_back(&kept);
    store.m_linkList.push_back(&kept);
    store.ClearLinks();
    EXPECT_TRUE(store.m_contactList.empty());
    EXPECT_TRUE(store.m_linkList.empty());
    EXPECT_EQ(kept.m_nSend, 0);
}

}}  // namespace
using PX_UNIT_ID::PhoneStore;
