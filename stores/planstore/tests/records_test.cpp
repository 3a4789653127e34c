// The schedule records: entry orders, deep copies and the editor helpers.
#include <planstore/Planstore.h>

#include <platform/language.h>
#include <platform/registry.h>
#include <testenv.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

// The caller owns the returned entry, since groups hold plain pointers. The day of the week is
// stored as given and never worked out from the date, so a test may pair any day with any date.
CSchItem* entry(const char* message, int y, int mo, int d, int h, int mi, int dow = 0) {
    auto* e = new CSchItem;
    e->m_strMessage = message;
    e->m_dtDateTime = px::OleDateTime::fromParts(y, mo, d, h, mi);
    e->m_nDayOfWeek = dow;
    return e;
}

std::vector<std::string> messages(const CSchGroup& g) {
    std::vector<std::string> out;
    for (const CSchItem* e : g.m_entries) out.push_back(e->m_strMessage);
    return out;
}

// Frees the entries but not the group, which some tests keep on the stack. For a group on the heap
// this has to run before the group is deleted, while its list can still be reached.
void freeGroup(CSchGroup& g) { px::DestroyObjects(g.m_entries); }

using Records = px::test::TempFolderTest;

// Runs each sort over the same five entries. For the second order, day 0 puts "Sunday" first
// although its date is the latest; day 1 then runs 07:00, 09:00, 23:00, and day 2 ends the list.
TEST_F(Records, EntryOrdersPerSetType) {
    struct Case {
        const char* what;
        void (CSchGroup::*sort)();
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Only the date counts: "a" at 09:00 goes before "b" at 07:00 by its message.
        {"by date", &CSchGroup::SortByDate, {"a", "b", "late", "next day", "Sunday"}},
        // Day of week, then the time; the date does not count.
        {"by day of week and time", &CSchGroup::SortByDOWTime, {"Sunday", "b", "a", "late", "next day"}},
        {"by date and time", &CSchGroup::SortByDateTime, {"b", "a", "late", "next day", "Sunday"}},
    };
    for (const Case& c : cases) {
        CSchGroup g;
        // This starting order matches none of the expected ones, so a sort that did nothing would
        // fail in every case.
        g.m_entries = {entry("next day", 2002, 9, 6, 8, 0, 2), entry("late", 2002, 9, 5, 23, 0, 1),
                       entry("b", 2002, 9, 5, 7, 0, 1), entry("a", 2002, 9, 5, 9, 0, 1),
                       entry("Sunday", 2003, 1, 1, 6, 0, 0)};
        (g.*c.sort)();
        EXPECT_EQ(messages(g), c.expected) << c.what;
        freeGroup(g);
    }
}

// The three entries differ only in letter case. A case-sensitive comparison would give MEET, Meet,
// meet, because capitals sort first in ASCII; the order of insertion must survive instead.
TEST_F(Records, EqualEntriesKeepTheirOrderWhateverTheCase) {
    CSchGroup g;
    g.m_entries = {entry("MEET", 2002, 1, 9, 10, 0), entry("meet", 2002, 1, 9, 10, 0),
                   entry("Meet", 2002, 1, 9, 10, 0)};
    g.SortByDate();
    EXPECT_EQ(messages(g), (std::vector<std::string>{"MEET", "meet", "Meet"}));
    g.SortByDateTime();
    EXPECT_EQ(messages(g), (std::vector<std::string>{"MEET", "meet", "Meet"}));
    // The comparators never answer 0.
    EXPECT_EQ(CSchItem::CompareItemsByDate(g.m_entries[1], g.m_entries[0]), -1);
    // For equal entries -1 means "not after" rather than "strictly before". Passing "result < 0"
    // to std::sort would therefore break its rule that an element is never less than itself.
    EXPECT_EQ(CSchItem::CompareItemsByDOWTime(g.m_entries[0], g.m_entries[1]), -1);
    freeGroup(g);
}

TEST_F(Records, CopiesAreDeepAndACopiedSetIsNotSent) {
    CSchList set;
    set.m_nSend = 1;
    set.m_strName = "Football";
    set.m_strMemberDescription = "   TEAM";
    set.m_nType = 2;
    set.m_nSpare = 9;
    set.m_nSetNumber = 4;
    auto* g = new CSchGroup;
    g->m_strName = "DALLAS";
    g->m_nID = 3;
    g->m_nSend = 1;
    g->m_entries.push_back(entry("@ HOUSTON", 2002, 9, 8, 20, 30));
    set.m_schedules.push_back(g);

    // Both ways to copy are tested, the constructor that takes a pointer and the assignment, and
    // the loop below holds them to the same result.
    CSchList byPointer(&set);
    CSchList assigned;
    assigned.m_schedules.push_back(new CSchGroup);  // replaced by the assignment
    assigned = set;
    for (const CSchList* copy : {&byPointer, &assigned}) {
        EXPECT_EQ(copy->m_nSend, 0);
        EXPECT_EQ(copy->m_strName, "Football");
        EXPECT_EQ(copy->m_strMemberDescription, "   TEAM");
        EXPECT_EQ(copy->m_nType, 2);
        EXPECT_EQ(copy->m_nSpare, 9);
        EXPECT_EQ(copy->m_nSetNumber, 4);
        ASSERT_EQ(copy->m_schedules.size(), 1u);
        const CSchGroup* cg = copy->m_schedules[0];
        EXPECT_NE(cg, g);
        EXPECT_EQ(cg->m_nSend, 1);  // a copied schedule keeps its flag and id
        EXPECT_EQ(cg->m_nID, 3);
        ASSERT_EQ(cg->m_entries.size(), 1u);
        // Different pointers prove that the copy has entries of its own.
        EXPECT_NE(cg->m_entries[0], g->m_entries[0]);
        EXPECT_EQ(cg->m_entries[0]->m_strMessage, "@ HOUSTON");
        EXPECT_EQ(cg->m_entries[0]->m_dtDateTime, g->m_entries[0]->m_dtDateTime);
    }
    // Entries go first, then the schedules that list them. This relies on the copies being deep:
    // with shared pointers the second round would delete the same objects again.
    for (CSchList* s : {&set, &byPointer, &assigned}) {
        for (CSchGroup* sg : s->m_schedules) freeGroup(*sg);
        px::DestroyObjects(s->m_schedules);
    }
}

// The next id is the highest one plus 1, or 0 for an empty set. With ids 4, 0, 2 the answer 5
// rules out the count (3), the last id plus 1 (3) and the first gap (1).
TEST_F(Records, NextGroupId) {
    CSchList set;
    EXPECT_EQ(set.GetNextGroupID(), 0);
    for (std::uint16_t id : {4, 0, 2}) {
        auto* g = new CSchGroup;
        g->m_nID = id;
        set.m_schedules.push_back(g);
    }
    EXPECT_EQ(set.GetNextGroupID(), 5);
    px::DestroyObjects(set.m_schedules);
}

TEST_F(Records, EditorHelpersMakeSampleSchedulesInTheUsersLanguage) {
    struct Case {
        const char* language;  // the stored Language value; null: none stored
        const char* entry;
        const char* schedule;
    };
    const Case cases[] = {
        {nullptr, "SAMPLE #", "Sample Schedule"},
        {"1", "EXEMPLE #", "Horaire exemple"},
        {"3", "BEISPIEL #", "Beispielzeitplan"},
        {"5", "SAMPLE #", "Sample Schedule"},  // outside 0..4: English
    };
    const std::string key = px::registry::keyPath(px::registry::kMachine, px::brandSubKey(""));
    for (const Case& c : cases) {
        if (c.language)
            px::registry::setString(key, "Language", c.language);
        else
            px::registry::deleteValue(key, "Language");
        // LC_ALL overrides LANG, so it is removed before LANG is set; the locale of the machine
        // running the tests then has no say in the expected language.
        unsetenv("LC_ALL");
        setenv("LANG", "C", 1);

        CSchGroup g;
        const double before = px::oleNow();
        g.CreateNew(2);
        ASSERT_EQ(g.m_entries.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(g.m_entries[i]->m_strMessage, c.entry + std::to_string(i + 1));
            EXPECT_EQ(g.m_entries[i]->m_nIndex, i);
            EXPECT_EQ(g.m_entries[i]->m_nDayOfWeek, 0);
            // The values count days, so 1e-9 allows about 86 microseconds for rounding.
            EXPECT_GE(g.m_entries[i]->m_dtDateTime.value, before - 1e-9);
        }
        freeGroup(g);

        CSchList set;
        set.CreateNew(2);
        ASSERT_EQ(set.m_schedules.size(), 2u);
        for (CSchGroup* sg : set.m_schedules) {
            EXPECT_EQ(sg->m_strName, c.schedule);
            // Both schedules get id 0, so the id cannot tell them apart. The entry numbers also
            // start again at 1 in each schedule.
            EXPECT_EQ(sg->m_nID, 0);
            EXPECT_EQ(sg->m_nSend, 0);
            ASSERT_EQ(sg->m_entries.size(), 1u);
            EXPECT_EQ(sg->m_entries[0]->m_strMessage, std::string(c.entry) + "1");
            freeGroup(*sg);
        }
        px::DestroyObjects(set.m_schedules);
    }
}

}}  // namespace
using PX_UNIT_ID::Records;
