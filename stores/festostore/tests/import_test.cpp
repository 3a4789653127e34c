// Merging imported occasions and the automatic import.
#include "testutil.h"

#include <platform/paths.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using px::test::at;

namespace { namespace PX_UNIT_ID {

// Builds an item that borrows its text: nothing is copied, so the string must outlive the item.
// The const_cast means the store may read the text but must not write to it.
OCCASION_ITEM item(const char* text, const px::OleDateTime& date, int recurring = 1, int type = 1,
                   unsigned ignoreYear = 0) {
    // The braces set to zero whatever is not assigned below.
    OCCASION_ITEM it{};
    it.text = const_cast<char*>(text);
    it.textLength = static_cast<std::int32_t>(std::strlen(text));
    it.date = date.value;
    it.recurring = static_cast<BYTE>(recurring);
    it.type = type;
    it.ignoreYear = ignoreYear;
    return it;
}

// An item updates an occasion if message, day and month agree and either the year is the same or
// both ignore it. The message is compared with its case, and an empty one matches nothing.
TEST_F(FestoTest, ImportItemsUpdateTheirOccasionOrAreAppended) {
    const struct {
        const char* what;
        OCCASION_ITEM item;
        int updated;  // index of the stored occasion updated; -1: a new one
    } cases[] = {
        {"same message, day, month and year", item("ANNA", at(1979, 5, 25, 8, 0), 0, 2), 0},
        {"another year", item("ANNA", at(1980, 5, 25)), -1},
        {"another year, both ignoring it", item("HOLIDAY", at(2030, 12, 24), 1, 3, 1), 1},
        {"another year, only the item ignoring it", item("ANNA", at(1980, 5, 25), 1, 1, 1), -1},
        {"the message differs in case", item("anna", at(1979, 5, 25)), -1},
        {"an empty message is always new", item("", at(2000, 1, 1)), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same store serves all cases, so the list is emptied and rebuilt before each.
        store.FreeMemory();
        CFesto* anna = add("ANNA", at(1979, 5, 25), 1);
        anna->m_nOrdinal = 4;
        CFesto* holiday = add("HOLIDAY", at(2003, 12, 24), 1, 1);
        holiday->m_nOrdinal = 9;
        // Has the same date as the item with the empty message, so only the empty text can be the
        // reason that item is appended.
        add("", at(2000, 1, 1), 0)->m_nOrdinal = 2;
        // Cleared so that the 1 expected on a new occasion stands out from an updated one, which
        // keeps its 0.
        for (CFesto* f : store.m_occasions) f->m_nSend = 0;

        OCCASION_ITEM items[] = {c.item};
        store.AddImportData(items, 1, 0);
        const CFesto* f;
        if (c.updated >= 0) {
            ASSERT_EQ(store.m_occasions.size(), 3u);
            f = store.m_occasions[c.updated];
            EXPECT_EQ(f->m_nSend, 0);  // ordinal and send flag stay
            EXPECT_EQ(f->m_nOrdinal, c.updated == 0 ? 4 : 9);
        } else {
            ASSERT_EQ(store.m_occasions.size(), 4u);
            f = store.m_occasions[3];
            EXPECT_EQ(f->m_nSend, 1);
            // One above the highest ordinal, 9. Neither the count of 3 nor the last record's
            // ordinal of 2 would give 10.
            EXPECT_EQ(f->m_nOrdinal, 10);
            EXPECT_EQ(f->m_nSpare, 1);
        }
        EXPECT_EQ(f->m_strMessage, c.item.text);
        // The item's time of day comes along: the first case matches by day but brings 8:00, which
        // replaces the stored date.
        EXPECT_EQ(f->m_dtDate.value, c.item.date);
        EXPECT_EQ(f->m_dtNextOccurrence.value, c.item.date);
        EXPECT_EQ(f->m_nRecurring, c.item.recurring);
        EXPECT_EQ(f->m_nType, c.item.type);
        EXPECT_EQ(f->m_nIgnoreYear, static_cast<int>(c.item.ignoreYear));
    }
    // The last argument of AddImportData was 0, so nothing was saved; the test further down passes
    // 1 and expects the file.
    EXPECT_FALSE(px::paths::exists(file("Festo.bin")));
}

// A batch: every item finds the first occasion that matches after what the items before
// it changed or added, by its year or, both ignoring it, by day and month alone.
TEST_F(FestoTest, ImportedItemsMatchAfterTheChangesOfTheItemsBefore) {
    add("ANNA", at(1979, 5, 25), 1)->m_nOrdinal = 4;
    add("ANNA", at(1985, 5, 25), 1, 1)->m_nOrdinal = 5;
    add("BEN", at(1990, 3, 1), 1)->m_nOrdinal = 6;
    // The order of the items matters. If the second came first, it would find the stored 1985
    // occasion still ignoring its year and update that one instead of adding a new one.
    OCCASION_ITEM items[] = {
        item("ANNA", at(1985, 5, 25)),           // by its year: the second, which stops ignoring it
        item("ANNA", at(2001, 5, 25), 1, 1, 1),  // none ignores the year now: a new one
        item("ANNA", at(2010, 5, 25), 1, 1, 1),  // the new one
        item("ANNA", at(2010, 5, 25)),           // the new one by its new year: it stops ignoring it
        item("BEN", at(1990, 3, 1)),
        item("ANNA", at(1979, 5, 25), 1, 1, 1),  // the first by its year, before the new one
        item("BEN", at(1990, 3, 2)),             // another day: a new one
    };
    store.AddImportData(items, 7, 0);
    std::string got;
    for (const CFesto* f : store.m_occasions)
        got += f->m_strMessage + "/" + std::to_string(f->m_nOrdinal) + "/" + std::to_string(f->m_dtDate.year()) + "/" +
               std::to_string(f->m_nIgnoreYear) + "|";
    // Each entry is message, ordinal, year and ignore-year flag. Seven items leave five occasions,
    // so two were added, with ordinals 7 and 8.
    EXPECT_EQ(got, "ANNA/4/1979/1|ANNA/5/1985/0|BEN/6/1990/0|ANNA/7/2010/0|BEN/8/1990/0|");
}

TEST_F(FestoTest, NewOccasionsAreNumberedOnCutAndDatesThatAreNoDayAreReplaced) {
    add("OLD", at(1990, 1, 1), 1)->m_nOrdinal = 7;
    const std::string longText(130, 'Z');
    OCCASION_ITEM items[] = {item(longText.c_str(), at(2001, 1, 1)), item("NAN", at(2001, 1, 1)),
                             item("FAR", at(2001, 1, 1))};
    // Neither number is a date: one is not a number, the other lies millions of days before the
    // earliest date the format can hold. Both items are kept, on 1 January 2000.
    items[1].date = std::nan("");
    items[2].date = -1e7;
    store.AddImportData(items, 3, 1);
    ASSERT_EQ(store.m_occasions.size(), 4u);
    // The message is cut from 130 to 100 characters; the item is not refused.
    EXPECT_EQ(store.m_occasions[1]->m_strMessage, std::string(100, 'Z'));
    EXPECT_EQ(store.m_occasions[1]->m_nOrdinal, 8);
    EXPECT_EQ(store.m_occasions[2]->m_nOrdinal, 9);
    EXPECT_EQ(store.m_occasions[2]->m_dtDate, at(2000, 1, 1));
    EXPECT_EQ(store.m_occasions[3]->m_dtDate, at(2000, 1, 1));
    EXPECT_EQ(store.m_occasions[3]->m_nDay, 1);
    // Two dates were replaced, but the user is told once.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].caption, "Occasion");
    EXPECT_TRUE(px::paths::exists(file("Festo.bin")));
}

TEST_F(FestoTest, AutomaticImportAddsTheAddInsOccasions) {
    const std::string addIns = programDir() + "AddIns/";
    std::filesystem::create_directories(addIns);
    // The add-in has to be in the AddIns folder before LoadData, which looks for add-ins there
    // when its third argument is 1.
    std::filesystem::copy_file(std::string(TEST_ADDINS_DIR) + "/Festfeed.so", addIns + "Festfeed.so");
    store.LoadData(1, 0, 1, 0, 0);
    ASSERT_EQ(store.m_availableAutoImportAddIns.size(), 1u);
    // A new object is handed over, so the list of chosen add-ins does not share its entry with the
    // list of available ones.
    store.AddAutoImportAddIn(new CAddInData(store.m_availableAutoImportAddIns[0]));
    ASSERT_EQ(store.SaveData(), 1);
    store.FreeMemory();

    CFestostore s;
    s.SetDataPath(data);
    // This load does not look for add-ins but runs the automatic import, so it works from the list
    // saved in the file.
    EXPECT_EQ(s.LoadData(1, 0, 0, 1, 0), 1);
    ASSERT_EQ(s.m_occasions.size(), 5u);  // the samples and two birthdays, in date order
    int found = 0;
    for (const CFesto* f : s.m_occasions)
        if (f->m_strMessage == "ANNA" || f->m_strMessage == "BEN") {
            ++found;
            // The add-in's type 1 arrives as Birthday.
            EXPECT_EQ(f->m_nType, CFesto::Birthday);
            EXPECT_EQ(f->m_nSend, 1);
        }
    EXPECT_EQ(found, 2);
    // Neighbours are compared by next occurrence, not by the stored date, since that is the order
    // the load leaves them in.
    for (std::size_t i = 1; i < s.m_occasions.size(); ++i)
        EXPECT_LE(s.m_occasions[i - 1]->m_dtNextOccurrence.value, s.m_occasions[i]->m_dtNextOccurrence.value);
    s.FreeMemory();
}

}}  // namespace
