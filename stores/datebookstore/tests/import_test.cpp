// Merging imported appointments, and the automatic import that removes the imported
// appointments the add-in no longer reports.
#include "testutil.h"

#include <freedpointers.h>
#include <testenv.h>
#include <platform/messages.h>
#include <platform/module.h>
#include <platform/paths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using px::test::at;

namespace { namespace PX_UNIT_ID {

_DATEBOOK_IMPORT_ITEM item(const char* message, const px::OleDateTime& date, const char* sourceId = nullptr,
                           std::uint16_t ordinal = 0, double occurrence = 0.0) {
    _DATEBOOK_IMPORT_ITEM it{};
    it.ordinal = ordinal;
    it.message = const_cast<char*>(message);
    it.messageLength = static_cast<std::int32_t>(std::strlen(message));
    it.dateTime = date.value;
    it.status = 1;
    it.recurrence = 11;
    it.alert = 6;
    it.occurrence = occurrence;
    if (sourceId) {
        it.sourceId = const_cast<char*>(sourceId);
        it.sourceIdLength = static_cast<std::int32_t>(std::strlen(sourceId));
    }
    return it;
}
// An item of a full list that names an appointment gone from its source.
_DATEBOOK_IMPORT_ITEM goneItem(const char* sourceId) {
    _DATEBOOK_IMPORT_ITEM it = item("", px::OleDateTime{0.0, px::DateStatus::Valid}, sourceId);
    it.flag = datebookstore::kGoneFromSource;
    return it;
}

TEST_F(DatebookTest, ImportItemsUpdateTheirAppointmentOrBecomeNewOnes) {
    const px::OleDateTime d1 = at(2024, 3, 15, 12, 0), d2 = at(2024, 4, 1, 9, 0), d3 = at(2024, 5, 1, 8, 0);
    const px::OleDateTime other = at(2024, 6, 1, 10, 0);
    const struct {
        const char* what;
        _DATEBOOK_IMPORT_ITEM item;
        int match;
        int updated;  // index of the stored appointment updated; -1: a new one
    } cases[] = {
        {"by ordinal", item("New lunch  ", other, nullptr, 3), 1, 0},
        {"by source id", item("Series moved", other, "cal-7"), 1, 1},
        {"an occurrence at another date is another appointment", item("Series", other, "cal-7", 0, 1.0), 1, -1},
        {"an occurrence at the same date", item("Series", d2, "cal-7", 0, 1.0), 1, 1},
        {"an empty message at the same date", item("", d3), 1, 2},
        {"same message at another minute", item("Lunch", at(2024, 3, 15, 12, 1)), 1, -1},
        {"no match asked", item("Lunch", d1, nullptr, 3), 0, -1},
        {"an ordinal the store does not hold", item("Lunch", d1, nullptr, 9), 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store.FreeMemory();
        store.m_nLanguageOffset = 2000;
        CDatebook* lunch = add("Lunch", d1, 0, 3);
        CDatebook* series = add("Series", d2, 13, 4);
        series->m_strSourceId = "cal-7";
        add("", d3, 0, 5);
        for (CDatebook* a : store.m_appointments) a->m_nSend = 0;
        (void)lunch;

        _DATEBOOK_IMPORT_ITEM items[] = {c.item};
        store.AddImportData(items, 1, 0, c.match);
        const CDatebook* a;
        if (c.updated >= 0) {
            ASSERT_EQ(store.m_appointments.size(), 3u);
            a = store.m_appointments[c.updated];
            EXPECT_EQ(a->m_nSend, 0);  // the send flag and ordinal stay
            EXPECT_EQ(a->m_nOrdinal, 3 + c.updated);
        } else {
            ASSERT_EQ(store.m_appointments.size(), 4u);
            a = store.m_appointments[3];
            EXPECT_EQ(a->m_nSend, 1);
            EXPECT_EQ(a->m_nOrdinal, 6);
            EXPECT_EQ(a->m_nLanguageOffset, 2000);
        }
        std::string message = c.item.message;
        while (!message.empty() && message.back() == ' ') message.pop_back();
        EXPECT_EQ(a->m_strMessage, message);
        EXPECT_EQ(a->m_dtDateTime.value, c.item.dateTime);
        EXPECT_EQ(a->m_nRecurrence, 11);
        EXPECT_EQ(a->m_nAlert, 6);
        EXPECT_EQ(a->m_nEntryType, 1);
        EXPECT_EQ(a->m_nArmed, 0);
        EXPECT_EQ(a->m_strSourceId, c.item.sourceId ? c.item.sourceId : "");
    }
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(px::paths::exists(file("datebook.bin")));
}

// A batch that names ordinals: the first appointment of an ordinal in list order takes the
// update, and an appointment the batch itself added can be updated by a later item.
TEST_F(DatebookTest, ImportedOrdinalsFindTheFirstHolderAndTheBatchsOwnAdditions) {
    const px::OleDateTime d = at(2024, 3, 15, 12, 0);
    add("Twin A", d, 0, 3);
    add("Twin B", d, 0, 3);
    add("Five", d, 0, 5);
    _DATEBOOK_IMPORT_ITEM items[] = {item("First", d, nullptr, 3), item("Added", d, nullptr, 9),
                                     item("Again", d, nullptr, 6), item("Five moved", d, nullptr, 5)};
    store.AddImportData(items, 4, 0, 1);
    ASSERT_EQ(store.m_appointments.size(), 4u);
    EXPECT_EQ(store.m_appointments[0]->m_strMessage, "First");
    EXPECT_EQ(store.m_appointments[1]->m_strMessage, "Twin B");
    EXPECT_EQ(store.m_appointments[2]->m_strMessage, "Five moved");
    // Ordinal 9 is held by none: a new appointment, numbered after the highest (5), which
    // the item naming 6 then updates.
    EXPECT_EQ(store.m_appointments[3]->m_nOrdinal, 6);
    EXPECT_EQ(store.m_appointments[3]->m_strMessage, "Again");
}

// A batch matched by source id and by message and moment: every item finds the first
// appointment that matches after what the items before it changed or added.
TEST_F(DatebookTest, ImportedItemsMatchAfterTheChangesOfTheItemsBefore) {
    const px::OleDateTime d1 = at(2024, 3, 15, 12, 0), d2 = at(2024, 4, 1, 9, 0), d3 = at(2024, 5, 1, 8, 0);
    add("Lunch", d1, 0, 1);
    add("Series", d2, 13, 2)->m_strSourceId = "cal-7";
    add("Series", d3, 13, 3)->m_strSourceId = "cal-7";
    _DATEBOOK_IMPORT_ITEM items[] = {
        item("Series", d3, "cal-7", 0, 1.0),  // the occurrence at d3: the third
        item("Moved", d1, "cal-7"),           // the first of the series: the second
        item("Moved", d1),                    // by message and moment: the second, its source id gone
        item("Again", d1, "cal-7", 0, 1.0),   // none of the series at d1 now: a new one
        item("Lunch", d1),                    // the first
        item("Again", d1),                    // the new one, its source id gone
        item("Tail", d2, "cal-7"),            // the only one of the series left: the third
    };
    store.AddImportData(items, 7, 0, 1);
    std::string got;
    for (const CDatebook* a : store.m_appointments)
        got += a->m_strMessage + "/" + std::to_string(a->m_nOrdinal) + "/" + a->m_strSourceId + "|";
    EXPECT_EQ(got, "Lunch/1/|Moved/2/|Tail/3/cal-7|Again/4/|");
    EXPECT_EQ(store.m_appointments[2]->m_dtDateTime, d2);
}

TEST_F(DatebookTest, NewImportedAppointmentsAreTrimmedCutArmedAndSaved) {
    const std::string longText = std::string(120, 'x') + "   ";
    _DATEBOOK_IMPORT_ITEM items[] = {item(longText.c_str(), at(2024, 3, 15)), item("Armed", at(2024, 3, 16)),
                                     item("No day", at(2024, 3, 17)), item("Far", at(2024, 3, 18))};
    items[1].status = 3;
    items[2].dateTime = std::nan("");
    items[3].dateTime = 1e9;
    store.AddImportData(items, 4, 1, 1);
    ASSERT_EQ(store.m_appointments.size(), 4u);
    EXPECT_EQ(store.m_appointments[0]->m_strMessage, std::string(100, 'x'));
    EXPECT_EQ(store.m_appointments[1]->m_nArmed, 1);
    EXPECT_EQ(store.m_appointments[1]->m_nEntryType, 3);
    // Dates that are no moment: kept on 1 January 2000, with one warning.
    EXPECT_EQ(store.m_appointments[2]->m_dtDateTime, at(2000, 1, 1));
    EXPECT_EQ(store.m_appointments[3]->m_dtDateTime, at(2000, 1, 1));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].caption, "Appointment");
    EXPECT_TRUE(px::paths::exists(file("datebook.bin")));
}

// Hundreds of imported appointments against a full list in another order, many at one
// moment: each goes exactly when the list names it gone from its source, whatever its
// text, its moment or the texts of the others at its moment.
TEST_F(DatebookTest, UnlistedImportsAreFoundAmongManyAtTheSameMoments) {
    enum Kind { Listed, ListedLonger, Gone, OtherSource, ListedOtherMoment, GoneButListed, NoSourceId, InvalidDate };
    constexpr int kKinds = 8;
    constexpr int kCount = 800;
    struct Case {
        const char* name;
        bool itemWithoutSourceId;  // the list then names not every one: nothing goes
    };
    for (const Case c : {Case{"full list", false}, Case{"an item without source id", true}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> texts, ids;
        texts.reserve(kCount);
        ids.reserve(2 * kCount);  // the items point into both
        std::vector<_DATEBOOK_IMPORT_ITEM> listed;
        std::vector<std::string> expected;
        for (int i = 0; i < kCount; ++i) {
            const Kind kind = static_cast<Kind>(i % kKinds);
            // Five moments for all: every lookup sees many neighbours, and a listed item
            // of another id shares each one's moment and text start.
            const px::OleDateTime moment = at(2024, 3, 10 + (i * 3) % 5, 9, 0);
            const std::string message = (i % 2 ? "Réunion " : "Zahnarzt ") + std::to_string(i) + ".";
            CDatebook* a = add(message.c_str(), moment);
            ids.push_back("uid-" + std::to_string(i));
            if (kind != NoSourceId) a->m_strSourceId = ids.back();
            if (kind == InvalidDate) a->m_dtDateTime.status = px::DateStatus::Invalid;
            const bool goes = !c.itemWithoutSourceId && (kind == Gone || kind == InvalidDate);
            if (!goes) expected.push_back(message);

            texts.push_back(message + " and more");
            if (kind == Gone || kind == InvalidDate || kind == GoneButListed) listed.push_back(goneItem(ids.back().c_str()));
            if (kind == Gone || kind == InvalidDate || kind == OtherSource || kind == NoSourceId) {
                // Another id with a text that starts with this one's, at its moment.
                ids.push_back("other-" + std::to_string(i));
                listed.push_back(item(texts.back().c_str(), moment, ids.back().c_str()));
                continue;
            }
            const px::OleDateTime itemMoment = kind == ListedOtherMoment ? at(2024, 3, 10 + (i * 3) % 5, 9, 1) : moment;
            listed.push_back(item(kind == ListedLonger ? texts.back().c_str() : "changed", itemMoment, ids.back().c_str()));
        }
        // The source's own order, not the store's.
        std::reverse(listed.begin(), listed.end());
        std::rotate(listed.begin(), listed.begin() + static_cast<std::ptrdiff_t>(listed.size() / 3), listed.end());
        if (c.itemWithoutSourceId) listed.push_back(item("Anything", at(2024, 3, 10, 9, 0)));

        store.RemoveUnlistedImports(listed.data(), static_cast<int>(listed.size()), nullptr, 0);
        std::vector<std::string> left;
        for (const CDatebook* a : store.m_appointments) left.push_back(a->m_strMessage);
        EXPECT_EQ(left, expected);
        store.FreeMemory();
    }
}

// What an import removes: an old version goes only when the run brings its id again;
// an id the source no longer lists goes; a date that is no moment is compared as the
// store keeps it (1 January 2000), so the item that still holds it keeps it.
TEST_F(DatebookTest, AnOldVersionGoesOnlyWhenItsNewOneCame) {
    const px::OleDateTime at13 = at(2031, 5, 6, 13, 0), at17 = at(2031, 5, 6, 17, 0);
    const double noMoment = std::nan("");
    struct Case {
        const char* name;
        double listedAt;   // K's moment in the full list
        bool brought;      // the run brings K
        bool keptK;
    } cases[] = {
        {"listed as stored", at13.value, false, true},
        {"moved, and the new version came", at17.value, true, false},
        {"moved, but not brought by this run", at17.value, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        add("Item K", at13)->m_strSourceId = "K";
        add("Item G", at13)->m_strSourceId = "G";                // gone from the source
        add("Item D", at(2000, 1, 1))->m_strSourceId = "D";      // its date was no moment
        std::vector<_DATEBOOK_IMPORT_ITEM> listed{item("Item K", {c.listedAt, px::DateStatus::Valid}, "K"),
                                                  item("Item D", {noMoment, px::DateStatus::Valid}, "D"),
                                                  goneItem("G")};
        const int brought = c.brought ? 1 : 0;
        std::vector<std::string> unlisted;
        for (const CDatebook* a : store.UnlistedImports(listed.data(), 3, listed.data(), brought))
            unlisted.push_back(a->m_strMessage);
        const std::vector<std::string> expected =
            c.keptK ? std::vector<std::string>{"Item G"} : std::vector<std::string>{"Item K", "Item G"};
        EXPECT_EQ(unlisted, expected);
        store.FreeMemory();
    }
}

// An item of the full list whose source id has a pointer but the length 0 names no
// appointment: the list cannot be trusted, and nothing goes, not even what it marks gone.
TEST_F(DatebookTest, AListItemWithAnEmptySourceIdRemovesNothing) {
    add("Item G", at(2031, 5, 6, 13, 0))->m_strSourceId = "G";
    char empty[] = "";
    _DATEBOOK_IMPORT_ITEM blank = item("Item K", at(2031, 5, 6, 9, 0), "K");
    blank.sourceId = empty;
    blank.sourceIdLength = 0;
    const std::vector<_DATEBOOK_IMPORT_ITEM> listed{goneItem("G"), blank};
    EXPECT_TRUE(store.UnlistedImports(listed.data(), 2, nullptr, 0).empty());
    EXPECT_EQ(store.UnlistedImports(listed.data(), 1, nullptr, 0).size(), 1u) << "the gone mark alone";
    store.FreeMemory();
}

class AutoImportTest : public DatebookTest {
protected:
    void SetUp() override {
        DatebookTest::SetUp();
        addIns = programDir() + "AddIns/";
        std::filesystem::create_directories(addIns);
        std::filesystem::copy_file(std::string(TEST_ADDINS_DIR) + "/Datefeed.so", addIns + "Datefeed.so");
        ASSERT_TRUE(feed.load(addIns, "Datefeed.so"));
        feed.entry<void (*)()>("TestReset")();
        addNew = feed.entry<void (*)(const char*, double, const char*, double)>("TestAddNew");
        addAll = feed.entry<void (*)(const char*, double, const char*)>("TestAddAll");

        store.LoadData(1, 0, 1, 0, 0);  // the two samples, without source ids
        ASSERT_EQ(store.m_availableAutoImportAddIns.size(), 1u);
        store.AddAutoImportAddIn(new CAddInData(store.m_availableAutoImportAddIns[0]));
    }
    // Runs the import and checks that the store freed everything the add-in handed out.
    int import() {
        px::test::FreedPointers freed;
        const int confirmed = store.ImportAppointments();
        freed.stop();
        void* pointers[64];
        const int n = feed.entry<int (*)(void**, int)>("TestHandedOut")(pointers, 64);
        for (int i = 0; i < n && i < 64; ++i) EXPECT_TRUE(freed.contains(pointers[i])) << "not freed: " << i;
        feed.entry<void (*)()>("TestReset")();
        return confirmed;
    }
    std::vector<std::string> messagesOf() const {
        std::vector<std::string> out;
        for (const CDatebook* a : store.m_appointments) out.push_back(a->m_strMessage);
        return out;
    }
    std::string addIns;
    px::Module feed;
    void (*addNew)(const char*, double, const char*, double) = nullptr;
    void (*addAll)(const char*, double, const char*) = nullptr;
};

TEST_F(AutoImportTest, AppointmentsTheSourceNoLongerHoldsAreRemoved) {
    const double d1 = at(2024, 3, 15, 9, 0).value, d2 = at(2024, 3, 16, 9, 0).value;
    const std::string longText(120, 'L');
    addNew("Standup", d1, "e1", 0);
    addNew("Review", d2, "e2", 0);
    addNew(longText.c_str(), d2, "e3", 0);  // stored cut to 100 characters
    addAll("Standup", d1, "e1");
    addAll("Review", d2, "e2");
    addAll(longText.c_str(), d2, "e3");
    import();
    EXPECT_EQ(messagesOf(), (std::vector<std::string>{"Doctor", "Monthly Meeting", "Standup", "Review",
                                                       std::string(100, 'L')}));

    // "Review" left the source, which names it gone: removed. The samples have no source
    // id and stay.
    addAll("Standup", d1, "e1");
    addAll(longText.c_str(), d2, "e3");
    feed.entry<void (*)(const char*)>("TestAddGone")("e2");
    import();
    EXPECT_EQ(messagesOf(),
              (std::vector<std::string>{"Doctor", "Monthly Meeting", "Standup", std::string(100, 'L')}));

    // Listed at another date but not brought by the run: the old version stays until the
    // new one comes; then the appointment is the new one, once.
    addAll("Standup", d2, "e1");
    addAll(longText.c_str(), d2, "e3");
    import();
    EXPECT_EQ(messagesOf(),
              (std::vector<std::string>{"Doctor", "Monthly Meeting", "Standup", std::string(100, 'L')}));
    EXPECT_EQ(store.m_appointments[2]->m_dtDateTime.value, d1);
    addNew("Standup", d2, "e1", 0);
    addAll("Standup", d2, "e1");
    addAll(longText.c_str(), d2, "e3");
    import();
    EXPECT_EQ(messagesOf(),
              (std::vector<std::string>{"Doctor", "Monthly Meeting", "Standup", std::string(100, 'L')}));
    EXPECT_EQ(store.m_appointments[2]->m_dtDateTime.value, d2);

    // The removal was saved.
    CDatebookstore again;
    again.SetDataPath(data);
    again.LoadData(1, 0, 0, 0, 0);
    EXPECT_EQ(again.m_appointments.size(), 4u);
    again.FreeMemory();
}

TEST_F(AutoImportTest, NothingIsRemovedWhenAnItemHasNoSourceIdOrTheListIsEmpty) {
    const double d1 = at(2024, 3, 15, 9, 0).value;
    addNew("Standup", d1, "e1", 0);
    addNew("Review", d1, "e2", 0);
    addAll("Standup", d1, "e1");
    addAll("Review", d1, "e2");
    import();
    ASSERT_EQ(store.m_appointments.size(), 4u);

    addAll("Other", d1, "e9");
    addAll("Unknown", d1, nullptr);  // no source id: the list names not every one
    import();
    EXPECT_EQ(store.m_appointments.size(), 4u);

    import();  // an empty full list
    EXPECT_EQ(store.m_appointments.size(), 4u);

    feed.entry<void (*)(int)>("TestSetResult")(0);  // the add-in fails
    import();
    EXPECT_EQ(store.m_appointments.size(), 4u);
}

// The import answers what the add-in's confirmation answered: the add-in is told only
// after a saved store, and one that keeps its record is not taken as confirmed.
TEST_F(AutoImportTest, TheImportAnswersWhetherTheAddInTookItsItemsAsSaved) {
    const double d1 = at(2024, 3, 15, 9, 0).value;
    struct Case {
        const char* name;
        int addInAnswers;
        bool saveFails;
        int calls;
        int answer;
    } cases[] = {
        {"saved and confirmed", 1, false, 1, 1},
        {"the add-in kept its record", 0, false, 1, 0},
        {"the save failed", 1, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        feed.entry<void (*)(int)>("TestSetSaved")(c.addInAnswers);
        addNew("Standup", d1, "e1", 0);
        int answer = -1;
        int calls = -1;
        px::ScriptedMessages messages;  // the failed save is told
        const auto run = [&] {
            px::test::FreedPointers freed;
            answer = store.ImportAppointments();
            freed.stop();
            calls = feed.entry<int (*)()>("TestSavedCalls")();
        };
        // A save fails when the data folder is gone.
        const std::string away = std::filesystem::path(data).parent_path().string() + "-away";
        if (c.saveFails) std::filesystem::rename(data, away);
        run();
        if (c.saveFails) std::filesystem::rename(away, data);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(answer, c.answer);
        feed.entry<void (*)()>("TestReset")();
    }
}

TEST_F(AutoImportTest, OneArrayForBothListsIsFreedOnce) {
    const double d1 = at(2024, 3, 15, 9, 0).value;
    feed.entry<void (*)(int)>("TestSetSameArray")(1);
    addNew("Standup", d1, "e1", 0);
    import();
    EXPECT_EQ(messagesOf(), (std::vector<std::string>{"Doctor", "Monthly Meeting", "Standup"}));
}

TEST_F(AutoImportTest, LoadingWithTheAutomaticImportMergesAndChoosesWhatToSend) {
    store.m_nDaysAhead = 7;
    ASSERT_EQ(store.SaveData(), 1);  // with the add-in chosen
    store.FreeMemory();

    CDatebookstore s;
    s.SetDataPath(data);
    addNew("Tomorrow", px::addDays(px::OleDateTime::now(), 1).value, "t1", 0);
    addNew("Next year", px::addDays(px::OleDateTime::now(), 400).value, "t2", 0);
    ASSERT_EQ(s.LoadData(1, 0, 0, 1, 0), 1);
    ASSERT_EQ(s.m_appointments.size(), 4u);
    EXPECT_EQ(s.m_appointments[2]->m_nSend, 1);
    EXPECT_EQ(s.m_appointments[3]->m_nSend, 0);  // outside the 7-day window
    s.FreeMemory();
}

}}  // namespace
using PX_UNIT_ID::AutoImportTest;
