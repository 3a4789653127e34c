/*
 * Tests the timer store through its public calls, with files in the test's own folder. The
 * hand-made bytes of kGolden are the reference: a save must reproduce them exactly, and loads are
 * fed them whole, cut short or with bytes changed. LoadData takes the number of default timers,
 * the instance number and the language offset; it gives 1 when a file was read and 0 when a new
 * store was made. Other tests build sets in memory to check which one is sent and that a timer is
 * copied in full.
 */
#include <timerstore/Timerstore.h>

#include <storetesting.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace { namespace PX_UNIT_ID {

using px::test::hex;

// A store file worked out by hand: one set "Run" with two timers.
const std::string kGolden = hex(
    "01 00"                          // store version 1
    "6E 00 00 00  46 00 00 00"       // column widths 110, 70
    "6E 00 00 00  7D 00 00 00"       // column widths 110, 125
    "03 00 00 00"                    // default-timer count 3
    "01 00"                          // one set
    "FF FF 01 00 09 00 \"CTimerSet\""  // new class CTimerSet, schema 1 (class #1, object #2)
    "03 \"Run\""                     //   name
    "01 00 00 00"                    //   selected
    "02 00"                          //   two timers
    "FF FF 01 00 06 00 \"CTimer\""   //   new class CTimer, schema 1 (class #3, object #4)
    "03 \"Tea\""                     //     message
    "00 00 00 00  04 00 00 00  1E 00 00 00"  // 0:04.30
    "01 00 00 00"                    //     action at end: Repeat
    "00 00 00 00"                    //     hidden flag
    "01 00 00 00"                    //     halfway reminder on
    "00 00 00 00"                    //     order 0
    "03 80"                          //   class #3 again (object #5)
    "00"                             //     empty message
    "01 00 00 00  00 00 00 00  00 00 00 00"  // 1:00.00
    "02 00 00 00"                    //     action at end: Start Chrono
    "07 00 00 00"                    //     hidden flag kept as it is
    "00 00 00 00"                    //     halfway reminder off
    "01 00 00 00");                  //     order 1

class TimerstoreTest : public px::test::StoreFolderTest {
protected:
    // The library's call has to come before the test body makes a store. Repeating it for every
    // test changes nothing, because it keeps no state.
    void SetUp() override {
        StoreFolderTest::SetUp();
        TimerstoreInitDLL();
    }
};

// The saved bytes are compared with kGolden before anything is read back, so a mistake made the
// same way in writing and reading cannot cancel itself out.
TEST_F(TimerstoreTest, WritesTheGoldenFileAndReadsEveryFieldBack) {
    CTimerData store;
    store.SetDataPath(data);
    store.m_nColumnWidth[0] = 110;
    store.m_nColumnWidth[1] = 70;
    store.m_nColumnWidth[2] = 110;
    store.m_nColumnWidth[3] = 125;
    store.m_nDefaultTimerCount = 3;
    auto* set = new CTimerSet;
    set->m_strName = "Run";
    set->m_nSelected = 1;
    // Fields left alone here must start at zero: kGolden has zeros for this timer's hours, hidden
    // flag and order.
    auto* tea = new CTimer;
    tea->m_strMessage = "Tea";
    tea->m_nMinutes = 4;
    tea->m_nSeconds = 30;
    tea->m_nActionAtEnd = 1;
    tea->m_nHalfwayReminder = 1;
    auto* hour = new CTimer;
    hour->m_nHours = 1;
    hour->m_nActionAtEnd = 2;
    hour->m_nHiddenFlag = 7;
    hour->m_nOrder = 1;
    set->m_timerList = {tea, hour};
    store.m_setList.push_back(set);
    ASSERT_EQ(store.SaveData(), 1);
    EXPECT_EQ(read("timer.bin"), kGolden);

    CTimerData back;
    back.SetDataPath(data);
    EXPECT_EQ(back.LoadData(10, 0, 0), 1);
    EXPECT_EQ(back.m_nColumnWidth[0], 110);
    EXPECT_EQ(back.m_nColumnWidth[3], 125);
    EXPECT_EQ(back.m_nDefaultTimerCount, 3);
    ASSERT_EQ(back.m_setList.size(), 1u);
    const CTimerSet* s = back.m_setList[0];
    EXPECT_EQ(s->m_strName, "Run");
    EXPECT_EQ(s->m_nSelected, 1);
    ASSERT_EQ(s->m_timerList.size(), 2u);
    const CTimer* a = s->m_timerList[0];
    EXPECT_EQ(a->m_strMessage, "Tea");
    EXPECT_EQ(a->m_nHours, 0);
    EXPECT_EQ(a->m_nMinutes, 4);
    EXPECT_EQ(a->m_nSeconds, 30);
    EXPECT_EQ(a->m_nActionAtEnd, 1);
    EXPECT_EQ(a->m_nHalfwayReminder, 1);
    EXPECT_EQ(a->m_nOrder, 0);
    const CTimer* b = s->m_timerList[1];
    EXPECT_EQ(b->m_strMessage, "");
    EXPECT_EQ(b->m_nHours, 1);
    EXPECT_EQ(b->m_nActionAtEnd, 2);
    EXPECT_EQ(b->m_nHiddenFlag, 7);
    EXPECT_EQ(b->m_nOrder, 1);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(TimerstoreTest, MissingFileMakesTheCallersNumberOfTimers) {
    struct Case {
        // Unsigned, so the last case matters: 0xFFFFFFFF narrowed to int before being limited
        // would become -1, yet 100 timers are expected rather than none.
        unsigned long asked;
        std::size_t timers;
        int defaultCount;
        int lastHours, lastMinutes;
    };
    // The expected first and last timers fit a length of 5 + i minutes for index i: the tenth has
    // 5 + 9 = 14 minutes, the hundredth 5 + 99 = 104, which is held as 1 hour 44.
    const Case cases[] = {
        {10, 10, 10, 0, 14},
        {0, 0, 0, 0, 0},
        {55, 55, 55, 0, 59},
        {100, 100, 100, 1, 44},  // more than an hour is told in hours, never minute 60+
        {0xFFFFFFFFUL, 100, 100, 1, 44},  // no more than one set can send
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        // Each round saves the store it makes, so without this the next round would load that file
        // instead of making defaults.
        std::filesystem::remove(file("timer.bin"));
        CTimerData store;
        store.SetDataPath(data);
        EXPECT_EQ(store.LoadData(c.asked, 0, 0), 0);
        EXPECT_EQ(store.m_nDefaultTimerCount, c.defaultCount);
        ASSERT_EQ(store.m_setList.size(), 1u);
        const CTimerSet* set = store.m_setList[0];
        EXPECT_EQ(set->m_strName, "Default Timers");
        EXPECT_EQ(set->m_nSelected, 1);
        ASSERT_EQ(set->m_timerList.size(), c.timers);
        // Asking for 0 timers still makes the default set, but its list is empty and has no first
        // or last element to look at.
        if (c.timers) {
            EXPECT_EQ(set->m_timerList[0]->m_nMinutes, 5);
            EXPECT_EQ(set->m_timerList.back()->m_nHours, c.lastHours);
            EXPECT_EQ(set->m_timerList.back()->m_nMinutes, c.lastMinutes);
            EXPECT_EQ(set->m_timerList.back()->m_nOrder, static_cast<int>(c.timers - 1));
        }
        EXPECT_NE(read("timer.bin"), "<missing>");  // the new store is saved
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(TimerstoreTest, NewStoreSpeaksTheCallersLanguage) {
    CTimerData store;
    store.SetDataPath(data);
    store.LoadData(1, 0, 3000);
    ASSERT_EQ(store.m_setList.size(), 1u);
    EXPECT_EQ(store.m_setList[0]->m_strName, "Standard-Timer");
    // The offset is not among the fields CTimer::Serialize writes, so the store itself has to give
    // it to the timers it makes.
    EXPECT_EQ(store.m_setList[0]->m_timerList[0]->m_nLanguageOffset, 3000);
}

// A store made in one language reads in the user's: the set named as a new store names
// it takes the user's name, a set the user named keeps its name.
TEST_F(TimerstoreTest, DefaultSetNameTakesTheUsersLanguage) {
    {
        CTimerData english;
        english.SetDataPath(data);
        english.LoadData(1, 0, 0);
        auto* own = new CTimerSet;
        // Begins with the German default name without being equal to it, so a comparison of the
        // beginning alone would rename this set and fail the test.
        own->m_strName = "Standard-Timer x";
        english.m_setList.push_back(own);
        ASSERT_EQ(english.SaveData(), 1);
    }
    // The French literal is split after \xE9 because the letters f and a that follow are hex
    // digits and would be read as part of the escape.
    const std::pair<int, const char*> cases[] = {
        {3000, "Standard-Timer"}, {4000, "Timer predefiniti"}, {2000, "Temporizadores predeterminados"},
        {1000, "Minuteurs par d\xE9" "faut"}, {0, "Default Timers"}};
    for (const auto& [offset, name] : cases) {
        CTimerData store;
        store.SetDataPath(data);
        ASSERT_EQ(store.LoadData(1, 0, offset), 1);
        ASSERT_EQ(store.m_setList.size(), 2u);
        EXPECT_EQ(store.m_setList[0]->m_strName, name) << offset;
        EXPECT_EQ(store.m_setList[1]->m_strName, "Standard-Timer x") << offset;
        // Leaves this language's name in the file, so the next round has to recognise it: the
        // English name is replaced by the German, the German by the Italian, and so on back to
        // English.
        ASSERT_EQ(store.SaveData(), 1);
    }
}

TEST_F(TimerstoreTest, InstancesHaveTheirOwnFiles) {
    CTimerData store;
    store.SetDataPath(data);
    // Neither instance has a file yet, so both loads make a new store and save it, each under its
    // own name.
    store.LoadData(2, 3, 0);
    store.FreeMemory();
    store.LoadData(2, 0, 0);
    EXPECT_NE(read("timer3.bin"), "<missing>");
    EXPECT_NE(read("timer.bin"), "<missing>");
    // The instance is given in the call, so timer3.bin goes although the store last loaded
    // instance 0.
    store.KillData(data, 3);
    EXPECT_EQ(read("timer3.bin"), "<missing>");
    EXPECT_NE(read("timer.bin"), "<missing>");
}

TEST_F(TimerstoreTest, UnreadableFilesAreKeptAsideAndDefaultsTaken) {
    std::string schema = kGolden;
    // The \x03 is the length byte of "Tea" and keeps the search from stopping at "CTimerSet". Four
    // bytes before the name is the low byte of the schema, followed by its high byte and the
    // two-byte name length.
    schema[schema.find("CTimer\x03") - 4] = 2;  // CTimer schema 2
    // The first 22 bytes are the version (2), the four column widths (16) and the default count
    // (4), so the bytes added stand where the number of sets is read.
    std::string hugeCount = kGolden.substr(0, 22) + hex("FF FF FF FF FF 7F");
    // Taking 3 bytes off the end leaves only one of the four bytes of the last timer's order, so
    // that file fails at its very last field.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", kGolden.substr(0, kGolden.size() - 3)},
        {"unknown record schema", schema},
        {"count far past the end", hugeCount},
        {"empty file", ""},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // A copy kept from the round before must not pass for this round's; the messages are
        // cleared for the same reason, since exactly one is expected.
        std::filesystem::remove(file("timer.bin.unreadable"));
        messages.clear();
        write("timer.bin", bytes);
        CTimerData store;
        store.SetDataPath(data);
        EXPECT_EQ(store.LoadData(4, 0, 0), 0);
        EXPECT_EQ(read("timer.bin.unreadable"), bytes);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].caption, "Countdown Timer");
        EXPECT_NE(messages.shown()[0].text.find("Unknown version or corrupt data file."),
                  std::string::npos);
        ASSERT_EQ(store.m_setList.size(), 1u);
        EXPECT_EQ(store.m_setList[0]->m_timerList.size(), 4u);
    }
}

// The editor writes the watch's timer count before loading; neither the file's count nor
// a new store's number replaces it, so its default set has as many timers as the watch.
TEST_F(TimerstoreTest, EditorsCountSurvivesLoading) {
    struct Case {
        bool file;
        int editors, loaded;
    };
    // An editor's count of 0 is a real count: it must give 0, neither the 3 in the file nor the 10
    // asked for, so zero cannot stand for "not set". Counts outside 0 to 100 are limited, 150 to
    // 100 and -3 to 0.
    const Case cases[] = {
        {true, 0, 0}, {true, 100, 100}, {true, 150, 100}, {true, -3, 0},
        {false, 0, 0}, {false, 42, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.editors);
        std::filesystem::remove(file("timer.bin"));
        if (c.file) write("timer.bin", kGolden);  // stores 3
        CTimerData store;
        store.SetDataPath(data);
        store.m_nDefaultTimerCount = c.editors;
        EXPECT_EQ(store.LoadData(10, 0, 0), c.file ? 1 : 0);
        EXPECT_EQ(store.m_nDefaultTimerCount, c.loaded);
        store.FreeMemory();
        // Loading again without a new count of the caller's takes the file's.
        std::filesystem::remove(file("timer.bin"));
        write("timer.bin", kGolden);
        store.LoadData(10, 0, 0);
        EXPECT_EQ(store.m_nDefaultTimerCount, 3);
    }
}

TEST_F(TimerstoreTest, StoredDefaultCountIsKeptWithinOneDownload) {
    for (auto [stored, loaded] : {std::pair{1000, 100}, {-4, 0}, {7, 7}}) {
        std::string bytes = kGolden;
        // The default count is at offsets 18 to 21, low byte first. 1000 is 0x3E8 and becomes E8
        // 03 00 00, which loads as 100; -4 becomes FC FF FF FF and loads as 0.
        bytes[18] = static_cast<char>(stored & 0xFF);
        bytes[19] = static_cast<char>((stored >> 8) & 0xFF);
        bytes[20] = static_cast<char>((stored >> 16) & 0xFF);
        bytes[21] = static_cast<char>((stored >> 24) & 0xFF);
        write("timer.bin", bytes);
        CTimerData store;
        store.SetDataPath(data);
        EXPECT_EQ(store.LoadData(10, 0, 0), 1);
        EXPECT_EQ(store.m_nDefaultTimerCount, loaded) << stored;
    }
}

TEST_F(TimerstoreTest, TimerListedTwiceInTheFileIsListedOnce) {
    // The second entry of the set's list refers back to object #4, the first timer.
    std::string bytes = kGolden.substr(0, kGolden.find("\x03\x80"));
    // The list's count of two is still in front, so a second entry is read: this reference takes
    // the place of the class tag 03 80 and the fields after it.
    bytes += hex("04 00");
    write("timer.bin", bytes);
    CTimerData store;
    store.SetDataPath(data);
    EXPECT_EQ(store.LoadData(10, 0, 0), 1);
    ASSERT_EQ(store.m_setList.size(), 1u);
    ASSERT_EQ(store.m_setList[0]->m_timerList.size(), 1u);
    EXPECT_EQ(store.m_setList[0]->m_timerList[0]->m_strMessage, "Tea");
}

TEST_F(TimerstoreTest, DownloadCountFollowsTheSetToSend) {
    auto makeSet = [](int timers, int selected) {
        auto* s = new CTimerSet;
        s->m_nSelected = selected;
        for (int i = 0; i < timers; ++i) s->m_timerList.push_back(new CTimer);
        return s;
    };
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sets;  // timers, selected
        // The number of timers the watch would be sent, which is the chosen set's size up to 100.
        int count;
        // Position in sets of the set that must be chosen, or -1 when SetToSend must give null.
        int sentIndex;
    };
    // Selection goes by the first set with its flag on, not by size, and falls back to the last
    // set. The limit of 100 applies to the count alone: the set of 101 timers is still the one
    // chosen.
    const Case cases[] = {
        {"no set", {}, 0, -1},
        {"the selected set", {{3, 0}, {5, 1}, {7, 0}}, 5, 1},
        {"the first selected set", {{3, 1}, {5, 1}}, 3, 0},
        {"none selected: the last set", {{3, 0}, {6, 0}}, 6, 1},
        {"at most 100", {{101, 1}}, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTimerData store;
        for (auto [n, sel] : c.sets) store.m_setList.push_back(makeSet(n, sel));
        EXPECT_EQ(store.GetDownloadCount(), c.count);
        // Compares pointers, so the store must hand out its own set and not a copy.
        EXPECT_EQ(store.SetToSend(), c.sentIndex < 0 ? nullptr : store.m_setList[c.sentIndex]);
    }
}

TEST_F(TimerstoreTest, TimerCopiesEveryField) {
    CTimer a;
    a.m_strMessage = "Eggs";
    a.m_nHours = 2;
    a.m_nMinutes = 3;
    a.m_nSeconds = 4;
    a.m_nActionAtEnd = 2;
    a.m_nHiddenFlag = 1;
    a.m_nHalfwayReminder = 1;
    a.m_nOrder = 9;
    a.m_nLanguageOffset = 4000;
    // Copying from a pointer and assigning are separate paths, and a field added to CTimer has to
    // be carried by both.
    CTimer b(&a);
    CTimer c;
    c = a;
    for (const CTimer* t : {&b, &c}) {
        EXPECT_EQ(t->m_strMessage, "Eggs");
        // Puts the three parts into one number with two digits each for minutes and seconds: 2, 3
        // and 4 give 20304, so swapped parts would show.
        EXPECT_EQ(t->m_nHours * 10000 + t->m_nMinutes * 100 + t->m_nSeconds, 20304);
        EXPECT_EQ(t->m_nActionAtEnd, 2);
        EXPECT_EQ(t->m_nHiddenFlag, 1);
        EXPECT_EQ(t->m_nHalfwayReminder, 1);
        EXPECT_EQ(t->m_nOrder, 9);
        EXPECT_EQ(t->m_nLanguageOffset, 4000);
    }
}

TEST_F(TimerstoreTest, EveryCutAndEveryDamagedByteIsHandled) {
    // The helper varies the bytes of timer.bin and the lambda does one complete load for it, with
    // a new store each time so that nothing carries over.
    expectEveryCutAndDamagedByteHandled(kGolden, "timer.bin", [&] {
        CTimerData store;
        store.SetDataPath(data);
        const int result = store.LoadData(10, 0, 0);
        store.FreeMemory();
        return result;
    });
}

TEST_F(TimerstoreTest, LoadingAgainHoldsOnlyTheNewInstance) {
    // The download loads one store object for every Countdown Timer mode in turn.
    write("timer.bin", kGolden);
    CTimerData store;
    store.SetDataPath(data);
    EXPECT_EQ(store.LoadData(10, 0, 0), 1);
    // Instance 5 has no file, so the result is 0 and two default timers are made; set "Run" of the
    // load before must be gone. The third load checks the opposite direction, from defaults back
    // to the file.
    EXPECT_EQ(store.LoadData(2, 5, 0), 0);
    ASSERT_EQ(store.m_setList.size(), 1u);
    EXPECT_EQ(store.m_setList[0]->m_strName, "Default Timers");
    EXPECT_EQ(store.m_setList[0]->m_timerList.size(), 2u);
    EXPECT_EQ(store.LoadData(10, 0, 0), 1);
    ASSERT_EQ(store.m_setList.size(), 1u);
    EXPECT_EQ(store.m_setList[0]->m_strName, "Run");
}

}}  // namespace
using PX_UNIT_ID::TimerstoreTest;
