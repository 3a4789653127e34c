/*
 * Tests the interval timer store against a hand-made file with one set of two timers, first as
 * exact output and then as input. Later cases patch, cut or remove that file to show what a load
 * does with missing, damaged, out-of-range and duplicated data. Others check the defaults made for
 * a requested timer count, the language and instance of a store, and which set a download takes.
 */
#include <repeaterstore/Repeaterstore.h>

#include <storetesting.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace { namespace PX_UNIT_ID {

using px::test::hex;

// A store file worked out by hand: one set "Laps" (Repeat) with two interval timers.
const std::string kGolden = hex(
    "01 00"                               // store version 1
    "73 00 00 00  37 00 00 00  96 00 00 00"  // column widths 115, 55, 150
    "02 00 00 00"                         // default-timer count 2
    "01 00"                               // one set
    "FF FF 01 00 0C 00 \"CRepeaterSet\""  // new class CRepeaterSet, schema 1 (#1, object #2)
    "04 \"Laps\""                         //   name
    "01 00 00 00"                         //   selected
    "01 00 00 00"                         //   action at end: Repeat
    "02 00"                               //   two timers
    "FF FF 01 00 09 00 \"CRepeater\""     //   new class CRepeater, schema 1 (#3, object #4)
    "04 \"Work\""                         //     message
    "00 00 00 00  01 00 00 00  1E 00 00 00"  // 0:01.30
    "00 00 00 00"                         //     hidden flag
    "01 00 00 00"                         //     halfway reminder on
    "00 00 00 00"                         //     order 0
    "03 80"                               //   class #3 again (object #5)
    "04 \"Rest\""                         //     message
    "00 00 00 00  00 00 00 00  2D 00 00 00"  // 0:00.45
    "05 00 00 00"                         //     hidden flag kept as it is
    "00 00 00 00"                         //     halfway reminder off
    "01 00 00 00");                       //     order 1

class RepeaterstoreTest : public px::test::StoreFolderTest {
protected:
    void SetUp() override {
        StoreFolderTest::SetUp();
        RepeaterstoreInitDLL();
    }
};

TEST_F(RepeaterstoreTest, WritesTheGoldenFileAndReadsEveryFieldBack) {
    CRepeaterData store;
    store.SetDataPath(data);
    store.m_nColumnWidth[0] = 115;
    store.m_nColumnWidth[1] = 55;
    store.m_nColumnWidth[2] = 150;
    store.m_nDefaultTimerCount = 2;
    auto* set = new CRepeaterSet;
    set->m_strName = "Laps";
    set->m_nSelected = 1;
    set->m_nActionAtEnd = 1;
    auto* work = new CRepeater;
    work->m_strMessage = "Work";
    work->m_nMinutes = 1;
    work->m_nSeconds = 30;
    work->m_nHalfwayReminder = 1;
    auto* rest = new CRepeater;
    rest->m_strMessage = "Rest";
    rest->m_nSeconds = 45;
    // A value the editor does not set, to show that the store carries the field through unchanged.
    rest->m_nHiddenFlag = 5;
    rest->m_nOrder = 1;
    set->m_repeaterList = {work, rest};
    store.m_setList.push_back(set);
    ASSERT_EQ(store.SaveData(), 1);
    EXPECT_EQ(read("repeater.bin"), kGolden);

    CRepeaterData back;
    back.SetDataPath(data);
    // With a readable file the requested count of 100 adds no timers; the set keeps its stored
    // two.
    EXPECT_EQ(back.LoadData(100, 0, 0), 1);
    EXPECT_EQ(back.m_nColumnWidth[0], 115);
    EXPECT_EQ(back.m_nColumnWidth[1], 55);
    EXPECT_EQ(back.m_nColumnWidth[2], 150);
    EXPECT_EQ(back.m_nDefaultTimerCount, 2);
    ASSERT_EQ(back.m_setList.size(), 1u);
    const CRepeaterSet* s = back.m_setList[0];
    EXPECT_EQ(s->m_strName, "Laps");
    EXPECT_EQ(s->m_nSelected, 1);
    EXPECT_EQ(s->m_nActionAtEnd, 1);
    ASSERT_EQ(s->m_repeaterList.size(), 2u);
    const CRepeater* a = s->m_repeaterList[0];
    EXPECT_EQ(a->m_strMessage, "Work");
    EXPECT_EQ(a->m_nHours, 0);
    EXPECT_EQ(a->m_nMinutes, 1);
    EXPECT_EQ(a->m_nSeconds, 30);
    EXPECT_EQ(a->m_nHiddenFlag, 0);
    EXPECT_EQ(a->m_nHalfwayReminder, 1);
    EXPECT_EQ(a->m_nOrder, 0);
    const CRepeater* b = s->m_repeaterList[1];
    EXPECT_EQ(b->m_strMessage, "Rest");
    EXPECT_EQ(b->m_nSeconds, 45);
    EXPECT_EQ(b->m_nHiddenFlag, 5);
    EXPECT_EQ(b->m_nHalfwayReminder, 0);
    EXPECT_EQ(b->m_nOrder, 1);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RepeaterstoreTest, MissingFileMakesTheCallersNumberOfTimers) {
    struct Case {
        unsigned long asked;  // the main program passes 10, the Repeater editor 100
        std::size_t timers;
        int defaultCount;
        int lastHours, lastMinutes;
    };
    // The expected lengths fit n + 4 minutes for timer n: the first lasts 5 minutes, the 10th 14,
    // and the 100th 104, which is 1 hour 44. A request above 100 is cut to 100, and a request for
    // 0 still gives a set, but an empty one.
    const Case cases[] = {
        {10, 10, 100, 0, 14},
        {100, 100, 100, 1, 44},
        {0, 0, 100, 0, 0},
        {0xFFFFFFFFUL, 100, 100, 1, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        // A file left by the previous case would be loaded in place of new defaults.
        std::filesystem::remove(file("repeater.bin"));
        CRepeaterData store;
        store.SetDataPath(data);
        store.m_nDefaultTimerCount = 100;  // what the Repeater editor writes before loading; it stays
        EXPECT_EQ(store.LoadData(c.asked, 0, 0), 0);
        EXPECT_EQ(store.m_nDefaultTimerCount, c.defaultCount);
        ASSERT_EQ(store.m_setList.size(), 1u);
        const CRepeaterSet* set = store.m_setList[0];
        EXPECT_EQ(set->m_strName, "Default Interval Timers");
        EXPECT_EQ(set->m_nSelected, 1);
        EXPECT_EQ(set->m_nActionAtEnd, 0);
        ASSERT_EQ(set->m_repeaterList.size(), c.timers);
        // The case that asks for 0 timers has no first or last element to look at.
        if (c.timers) {
            EXPECT_EQ(set->m_repeaterList[0]->m_nMinutes, 5);
            EXPECT_EQ(set->m_repeaterList.back()->m_nHours, c.lastHours);
            EXPECT_EQ(set->m_repeaterList.back()->m_nMinutes, c.lastMinutes);
        }
        // The new store is written during the load, even when its set is empty.
        EXPECT_NE(read("repeater.bin"), "<missing>");
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RepeaterstoreTest, NewStoreSpeaksTheCallersLanguage) {
    CRepeaterData store;
    store.SetDataPath(data);
    store.LoadData(1, 0, 1000);
    ASSERT_EQ(store.m_setList.size(), 1u);
    // Offset 1000 picks language 1. The table is filled from UTF-8, but the text comes out with
    // one byte for each accented letter, E0 and E9. The literal is split after \xE9 because the
    // escape would otherwise take in the hex digits f and a.
    EXPECT_EQ(store.m_setList[0]->m_strName, "Minuteurs \xE0 intervalles par d\xE9" "faut");
}

TEST_F(RepeaterstoreTest, InstancesHaveTheirOwnFiles) {
    CRepeaterData store;
    store.SetDataPath(data);
    // The arguments are the timer count, the instance and the language offset, so this load makes
    // repeater2.bin and the next one repeater.bin.
    store.LoadData(2, 2, 0);
    store.FreeMemory();
    store.LoadData(2, 0, 0);
    EXPECT_NE(read("repeater2.bin"), "<missing>");
    store.KillData(data, 2);
    EXPECT_EQ(read("repeater2.bin"), "<missing>");
    EXPECT_NE(read("repeater.bin"), "<missing>");
}

TEST_F(RepeaterstoreTest, UnreadableFilesAreKeptAsideAndDefaultsTaken) {
    std::string schema = kGolden;
    // A 2-byte name length stands right before the class name and the 2-byte schema before that,
    // so minus 4 hits the schema's low byte.
    schema[schema.find("CRepeaterSet") - 4] = 9;  // CRepeaterSet schema 9
    // The 18 bytes kept in the last case are the version (2), three column widths (12) and the
    // default-timer count (4). In place of the set count, FF FF then announces a 4-byte count,
    // 0x7FFFFFFF.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", kGolden.substr(0, kGolden.size() - 1)},
        {"unknown record schema", schema},
        {"count far past the end", kGolden.substr(0, 18) + hex("FF FF FF FF FF 7F")},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove(file("repeater.bin.unreadable"));
        messages.clear();
        write("repeater.bin", bytes);
        CRepeaterData store;
        store.SetDataPath(data);
        EXPECT_EQ(store.LoadData(3, 0, 0), 0);
        EXPECT_EQ(read("repeater.bin.unreadable"), bytes);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].caption, "Interval Timer");
        ASSERT_EQ(store.m_setList.size(), 1u);
        // The set has the 3 timers asked for, not the two of the damaged file.
        EXPECT_EQ(store.m_setList[0]->m_repeaterList.size(), 3u);
    }
}

TEST_F(RepeaterstoreTest, StoredDefaultCountIsKeptWithinOneDownload) {
    // The loaded value is held within 0 to 100: 1000 becomes 100, -1 becomes 0 and 12 stays.
    for (auto [stored, loaded] : {std::pair{1000, 100}, {-1, 0}, {12, 12}}) {
        std::string bytes = kGolden;
        // Offset 14 is the default-timer count, behind the version and the widths, with its low
        // byte first: 1000 is 0x3E8 and goes in as E8 03 00 00.
        for (int i = 0; i < 4; ++i) bytes[14 + i] = static_cast<char>((stored >> (8 * i)) & 0xFF);
        write("repeater.bin", bytes);
        CRepeaterData store;
        store.SetDataPath(data);
        EXPECT_EQ(store.LoadData(100, 0, 0), 1);
        EXPECT_EQ(store.m_nDefaultTimerCount, loaded) << stored;
    }
}

TEST_F(RepeaterstoreTest, TimerListedTwiceInTheFileIsListedOnce) {
    // Cuts the file where the second timer starts. The list's count still says two, so the
    // reference added next fills the second place.
    std::string bytes = kGolden.substr(0, kGolden.find("\x03\x80"));
    bytes += hex("04 00");  // a back-reference to object #4, the first timer
    write("repeater.bin", bytes);
    CRepeaterData store;
    store.SetDataPath(data);
    EXPECT_EQ(store.LoadData(100, 0, 0), 1);
    ASSERT_EQ(store.m_setList[0]->m_repeaterList.size(), 1u);
}

TEST_F(RepeaterstoreTest, DownloadCountFollowsTheSetToSend) {
    auto makeSet = [](int timers, int selected) {
        auto* s = new CRepeaterSet;
        s->m_nSelected = selected;
        for (int i = 0; i < timers; ++i) s->m_repeaterList.push_back(new CRepeater);
        return s;
    };
    CRepeaterData store;
    // A store that was never loaded has no set to send, which gives a count of 0 and a null set.
    EXPECT_EQ(store.GetDownloadCount(), 0);
    EXPECT_EQ(store.SetToSend(), nullptr);
    store.m_setList = {makeSet(2, 0), makeSet(4, 0)};
    EXPECT_EQ(store.GetDownloadCount(), 4);  // none selected: the last set
    store.m_setList.push_back(makeSet(120, 0));
    store.m_setList[0]->m_nSelected = 1;
    // A selected set goes before the last one, so the 2 timers of the first set count, not the
    // 120.
    EXPECT_EQ(store.GetDownloadCount(), 2);
    store.m_setList[0]->m_nSelected = 0;
    // With none selected the last set is taken again, and its 120 timers are capped at 100.
    EXPECT_EQ(store.GetDownloadCount(), 100);
    EXPECT_EQ(store.SetToSend(), store.m_setList[2]);
}

TEST_F(RepeaterstoreTest, EveryCutAndEveryDamagedByteIsHandled) {
    expectEveryCutAndDamagedByteHandled(kGolden, "repeater.bin", [&] {
        CRepeaterData store;
        store.SetDataPath(data);
        const int result = store.LoadData(10, 0, 0);
        // Freeing inside the callback makes the release of whatever a damaged file produced part
        // of the check.
        store.FreeMemory();
        return result;
    });
}

TEST_F(RepeaterstoreTest, LoadingAgainHoldsOnlyTheNewInstance) {
    write("repeater.bin", kGolden);
    CRepeaterData store;
    store.SetDataPath(data);
    EXPECT_EQ(store.LoadData(10, 0, 0), 1);
    // Instance 4 has no file, so one default timer is made. The set read for instance 0 must be
    // gone, or the store would hold two sets.
    EXPECT_EQ(store.LoadData(1, 4, 0), 0);
    ASSERT_EQ(store.m_setList.size(), 1u);
    EXPECT_EQ(store.m_setList[0]->m_repeaterList.size(), 1u);
}

}}  // namespace
using PX_UNIT_ID::RepeaterstoreTest;
