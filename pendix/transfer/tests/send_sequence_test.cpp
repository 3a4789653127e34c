// The send sequence over a whole mode list, against the recorder: slots, the time
// line, the memory check, CommStat and the Send Data marks.
#include "fixture.h"

#include <festostore/Festostore.h>
#include <notestore/Notestore.h>
#include <optionstore/Optionstore.h>
#include <planstore/Planstore.h>

#include <platform/registry.h>

namespace { namespace PX_UNIT_ID {

// No value means that CommStat was not written, which differs from the single zero byte a finished
// transfer leaves.
std::optional<std::string> commStat() {
    return px::registry::getString(px::registry::keyPath(px::registry::kMachine, kBrandKey), "CommStat");
}

// Points the mode list at the test's data directory, where saveStore() puts the store files, so
// the builders load what a test prepared. A test sets up modes and stores, calls SendModes and
// reads the recorder.
class SendSequenceTest : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        modes.SetDataPath(dataDir());
        // Makes the recorder sample CommStat during the send. recorder().reset() clears this, so a
        // test that samples after a reset has to set it again.
        recorder().brandKey = kBrandKey;
    }
    // The types of the applications registered, with their slots.
    std::vector<std::pair<int, int>> apps() const {
        std::vector<std::pair<int, int>> v;
        for (const auto& a : recorder().apps) v.emplace_back(a.type, a.slot);
        return v;
    }
    // Writes a store file through the store class itself, with path and instance set before the
    // data is filled in. The file must exist before SendModes, which reads it. The ASSERT ends
    // this helper only; the calling test runs on.
    template <class Store, class Fill>
    void saveStore(int instance, Fill fill) {
        Store store;
        store.SetDataPath(dataDir());
        store.m_nInstance = instance;
        fill(store);
        ASSERT_EQ(store.SaveData(), 1);
        store.FreeMemory();
    }
};


TEST_F(SendSequenceTest, EmptiesTheDeviceLinkFirst) {
    transfer->ResetLorxLists();
    const auto& calls = recorder().calls;
    // The RemoveAllItems calls are recorded in their own list and don't count here.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "RemoveAllBinaryIntData");
    EXPECT_EQ(calls[1], "RemoveAllApps");
    EXPECT_EQ(calls[2], "SetTimeLine");
    EXPECT_EQ(calls[3], "RemovePeriodicTask");
    EXPECT_EQ(recorder().timeLines, (std::vector<std::pair<int, int>>{{0, 0}}));
    // Every type 0 to 17, every slot 0 to 13, type in the outer loop.
    const auto& items = recorder().removeAllItems;
    // With type in the outer loop, the call for a type and slot sits at type x 14 + slot, so index
    // 14 is type 1, slot 0 and the last index, 251, is type 17, slot 13.
    ASSERT_EQ(items.size(), 18u * 14u);
    EXPECT_EQ(items[0], std::make_pair(0, 0));
    EXPECT_EQ(items[13], std::make_pair(0, 13));
    EXPECT_EQ(items[14], std::make_pair(1, 0));
    EXPECT_EQ(items.back(), std::make_pair(17, 13));
}

// Slots come from a running count over the list. Time of Day, the Chronograph and a periodic task
// end at 0 without moving it on; Options moves it on even when out of the watch, though it then
// registers no application. So {Options out, Note out, Note in} gives the last note slot 1.
TEST_F(SendSequenceTest, SlotsAsTheWatchNumbersThem) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> list;             // type, in watch
        std::vector<int> slotsAfter;                         // each mode's slot afterwards
        std::vector<std::pair<int, int>> apps;             // application type, slot
    };
    const Case cases[] = {
        {"the Chronograph does not move the count on",
         {{kModeTimeOfDay, 1}, {kModeChrono, 1}, {kModeAlarm, 1}}, {0, 0, 0}, {{2, 0}, {5, 0}}},
        {"an Alarm before the Chronograph",
         {{kModeTimeOfDay, 1}, {kModeAlarm, 1}, {kModeChrono, 1}}, {0, 0, 0}, {{5, 0}, {2, 0}}},
        {"Options out of the watch is numbered; a mode out of the watch is not",
         {{kModeOptions, 0}, {kModeNote, 0}, {kModeNote, 1}}, {0, 0, 1}, {{7, 1}}},
        {"a periodic task takes none",
         {{kModePeriodicTask, 1}, {kModeSynchroTimer, 1}, {kModeCountdownTimer, 1}},
         {0, 0, 1}, {{12, 0}, {3, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modes.FreeMemory();
        // The recorded applications would otherwise pile up from case to case.
        recorder().reset();
        int instance = 0;
        for (const auto& [type, inWatch] : c.list) {
            // The instance alternates between 1 and 0 along the list, which keeps the two notes of
            // the third case apart.
            CMain* m = addMode(type, inWatch, instance++ % 2);
            // A mode that gets no number must come out as 0, so a leftover 9 would show that its
            // slot was not written.
            m->m_nAppSlot = 9;  // what an earlier send left
        }
        transfer->SendModes(&modes);
        for (std::size_t i = 0; i < c.slotsAfter.size(); ++i)
            EXPECT_EQ(modes.m_modeList[i]->m_nAppSlot, c.slotsAfter[i]) << i;
        EXPECT_EQ(apps(), c.apps);
        EXPECT_EQ(recorder().sendCalls, 1);
    }
}

// The schedule's store file exists but holds no sets, so no application is registered for it and
// the note behind it gets slot 0 instead of 1.
TEST_F(SendSequenceTest, AScheduleModeWithoutSetsTakesNoSlot) {
    saveStore<CPlanstore>(0, [](CPlanstore&) {});
    addMode(kModeSchedule);
    CMain* note = addMode(kModeNote);
    transfer->SendModes(&modes);
    EXPECT_EQ(note->m_nAppSlot, 0);
    EXPECT_EQ(apps(), (std::vector<std::pair<int, int>>{{7, 0}}));
}

// The timers take slots 0 to 12 and Options 13, although it is out of the watch. That is the last
// one that fits; a fifteenth application must be refused before SendData and before CommStat is
// written.
TEST_F(SendSequenceTest, MoreApplicationsThanSlotsAreRefusedBeforeAnythingIsSent) {
    // Thirteen Synchro Timers and the Options mode fill the fourteen slots.
    for (int i = 0; i < 13; ++i) addMode(kModeSynchroTimer, 1, i);
    addMode(kModeOptions, 0);
    EXPECT_EQ(transfer->SendModes(&modes), CTransfer::SendResult::Sent);
    EXPECT_EQ(modes.m_modeList.back()->m_nAppSlot, 13);
    EXPECT_TRUE(messages->shown().empty());

    // One more would have gone without a word (or past the slot tables).
    recorder().reset();
    // The first send left CommStat behind. Deleting it makes a missing value proof that the
    // refused send did not write it.
    px::registry::deleteValue(px::registry::keyPath(px::registry::kMachine, kBrandKey), "CommStat");
    addMode(kModeSynchroTimer, 1, 13);
    EXPECT_EQ(transfer->SendModes(&modes), CTransfer::SendResult::TooManySlots);
    EXPECT_EQ(recorder().sendCalls, 0);
    EXPECT_FALSE(PX_UNIT_ID::commStat().has_value());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text,
              "The watch has room for 14 applications, and the modes selected to be in the watch "
              "need more. Please uncheck modes before trying to send to the watch.");
    // Applications may have been registered before the refusal, but none with a slot past 13.
    for (const auto& app : recorder().apps) EXPECT_LT(app.slot, 14);
}

// The answer to option 14 decides: 100 is sent and 101 is refused with a message.
TEST_F(SendSequenceTest, TheMemoryCheckAllowsExactlyOneHundredPercent) {
    addMode(kModeSynchroTimer);
    recorder().options[14] = 100;
    EXPECT_EQ(transfer->SendModes(&modes), CTransfer::SendResult::Sent);
    EXPECT_EQ(recorder().sendCalls, 1);

    recorder().reset();
    // Has to follow reset(), which puts this answer back to 0.
    recorder().options[14] = 101;
    px::registry::deleteValue(px::registry::keyPath(px::registry::kMachine, kBrandKey), "CommStat");
    EXPECT_EQ(transfer->SendModes(&modes), CTransfer::SendResult::TooMuchData);
    EXPECT_EQ(recorder().sendCalls, 0);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "There is too much data selected to send.");
    EXPECT_EQ(messages->shown()[0].caption, "Norvane Download");
    EXPECT_EQ(messages->shown()[0].icon, px::MsgIcon::Warning);
    EXPECT_FALSE(PX_UNIT_ID::commStat().has_value());  // CommStat not touched
}

// The value is 1 while SendData runs and 0 once it is over. The expected strings are built with a
// length of 1, since a literal "\x00" would turn into an empty string.
TEST_F(SendSequenceTest, CommStatBracketsTheTransferAsOneByte) {
    addMode(kModeSynchroTimer);
    transfer->SendModes(&modes);
    EXPECT_EQ(recorder().commStatDuringSend, std::vector<std::string>{std::string(1, '\x01')});
    EXPECT_EQ(PX_UNIT_ID::commStat(), std::string(1, '\x00'));
    // The registry stand-in holds the one data byte as hex, which a text file can carry.
    const std::string file = dir().read("config/registry.ini");
    // Read from the file itself, as getString() would hide how the byte is stored.
    EXPECT_NE(file.find("CommStat=hex:00\r\n"), std::string::npos) << file;
    EXPECT_EQ(file.find('\0'), std::string::npos);
}

// A successful send clears the marks, except that Time of Day stays marked when it is set to be
// sent each time. After a failure both marks stay, so the data is still due at the next send.
// CommStat goes back to 0 in either case.
TEST_F(SendSequenceTest, SendDataMarksAfterTheDownload) {
    struct Case {
        const char* what;
        int result;
        int alwaysSendTime;
        int timeFlag, optionsFlag;  // afterwards
    };
    const Case cases[] = {
        {"success", 0, 0, 0, 0},
        {"success, time always sent", 0, 1, 1, 0},
        {"failure keeps both", 16, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modes.FreeMemory();
        recorder().reset();
        recorder().brandKey = kBrandKey;
        recorder().sendResult = c.result;
        modes.m_nAlwaysSendTime = c.alwaysSendTime;
        CMain* time = addMode(kModeTimeOfDay);
        CMain* options = addMode(kModeOptions);
        time->m_nSendData = 1;
        options->m_nSendData = 1;
        transfer->SendModes(&modes);
        EXPECT_EQ(time->m_nSendData, c.timeFlag);
        EXPECT_EQ(options->m_nSendData, c.optionsFlag);
        EXPECT_EQ(recorder().daytime.size(), 3u);
        EXPECT_EQ(PX_UNIT_ID::commStat(), std::string(1, '\x00'));
    }
}

// An unmarked mode sends no time records; with the always-send setting the same unmarked mode
// sends its three.
TEST_F(SendSequenceTest, TimeOfDayGoesWhenMarkedOrAlwaysSent) {
    CMain* time = addMode(kModeTimeOfDay);
    time->m_nSendData = 0;
    transfer->SendModes(&modes);
    EXPECT_TRUE(recorder().daytime.empty());

    recorder().reset();
    modes.m_nAlwaysSendTime = 1;
    transfer->SendModes(&modes);
    EXPECT_EQ(recorder().daytime.size(), 3u);
}

// The two arguments stand for the first and the second occasion mode, and a call is made as each
// marked one is reached: (1, 0), then (1, 1). The third mode adds no call even when marked. With
// only the second marked the single call is (0, 1).
TEST_F(SendSequenceTest, OccasionModesOnTheTimeLine) {
    struct Case {
        const char* what;
        std::vector<int> timeLine;  // the setting of each occasion mode
        std::vector<std::pair<int, int>> calls;
    };
    const Case cases[] = {
        {"all three", {1, 1, 1}, {{0, 0}, {1, 0}, {1, 1}}},
        {"only the second", {0, 1, 0}, {{0, 0}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modes.FreeMemory();
        recorder().reset();
        for (int i = 0; i < static_cast<int>(c.timeLine.size()); ++i) {
            // The setting is read from each mode's own store file, so it is saved under the
            // instance given to the mode below.
            saveStore<CFestostore>(i, [&](CFestostore& s) { s.m_nTimeLine = c.timeLine[i]; });
            addMode(kModeOccasion, 1, i);
        }
        transfer->SendModes(&modes);
        EXPECT_EQ(recorder().timeLines, c.calls);  // the reset's (0, 0) first
    }
}

// The options store keeps copies of modes with their protection flag, and a marked Options mode
// brings those flags to the matching modes in the list. A copy whose instance is no longer in the
// list is passed over.
TEST_F(SendSequenceTest, MarkedOptionsCarryTheModeProtection) {
    CMain* alarm = addMode(kModeAlarm);
    CMain* options = addMode(kModeOptions);
    saveStore<COptionstore>(0, [&](COptionstore& s) {
        auto* copy = new CMain(*alarm);
        copy->m_nProtected = 1;
        s.m_protectedModes.push_back(copy);
        auto* gone = new CMain(*alarm);
        gone->m_nInstance = 7;  // no such mode any more
        gone->m_nProtected = 1;
        s.m_protectedModes.push_back(gone);
        s.m_nAnyProtected = 1;
    });

    // Unmarked options leave the protection alone, though the store file already holds it.
    options->m_nSendData = 0;
    transfer->SendModes(&modes);
    EXPECT_EQ(alarm->m_nProtected, 0);
    EXPECT_EQ(modes.m_nOptionsProtection, 0);

    recorder().reset();
    options->m_nSendData = 1;
    transfer->SendModes(&modes);
    EXPECT_EQ(alarm->m_nProtected, 1);
    EXPECT_EQ(modes.m_nOptionsProtection, 1);
    ASSERT_EQ(recorder().apps.size(), 2u);
    // The alarm stands before Options in the list, so its flag must be brought over before
    // applications are registered; otherwise it would go out with password 0.
    EXPECT_EQ(recorder().apps[0].password, 1);  // the alarm, protected in this send
    EXPECT_EQ(recorder().apps[1].password, 1);  // the options
}

// The slots are numbered before the Bandlet turns out to have no files. It drops out of the watch
// with one message, but the note keeps slot 1 and the send still succeeds.
TEST_F(SendSequenceTest, ABandletWithoutFilesLeavesTheWatchButKeepsItsSlot) {
    CMain* bandlet = addMode(kModeBandlet);
    bandlet->m_strName = "Compass";
    CMain* note = addMode(kModeNote);
    EXPECT_EQ(transfer->SendModes(&modes), CTransfer::SendResult::Sent);
    EXPECT_EQ(bandlet->m_nInWatch, 0);
    EXPECT_EQ(bandlet->m_nAppSlot, 0);
    EXPECT_EQ(note->m_nAppSlot, 1);
    EXPECT_EQ(messages->shown().size(), 1u);
}

TEST_F(SendSequenceTest, AFailedDownloadLeavesTheStoresAsTheyWere) {
    // What the builders change (renumbered schedule entries, clamped timers) lives in
    // memory only: a failed send writes no store file.
    saveStore<CNotestore>(0, [](CNotestore& s) {
        auto* n = new CNote;
        n->m_strText = "Keep";
        s.m_noteList.push_back(n);
    });
    addMode(kModeNote);
    addMode(kModeSchedule);
    addMode(kModeCountdownTimer);
    addMode(kModeOptions);
    // A first, successful send, so that the snapshot below is complete and a file created by the
    // second send would count as a change.
    transfer->SendModes(&modes);  // makes every store file that was missing
    const auto before = px::paths::list(dataDir(), "*.bin");
    std::vector<std::string> contents;
    for (const auto& f : before) contents.push_back(dir().read("prog/Data/" + f));

    recorder().reset();
    recorder().sendResult = 10;
    EXPECT_EQ(transfer->SendModes(&modes), CTransfer::SendResult::Failed);
    // Comparing the names catches added or removed files; the loop then compares the contents.
    ASSERT_EQ(px::paths::list(dataDir(), "*.bin"), before);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(dir().read("prog/Data/" + before[i]), contents[i]) << before[i];
}

TEST_F(SendSequenceTest, DamagedFilesNeverStopTheOtherModes) {
    // A store file of garbage: the store warns once, keeps the file aside and starts
    // anew; a sound set of garbage sends what it can; the rest of the list goes.
    dir().write("prog/Data/Note.bin", std::string("\x03\x00\xFF\xFF\x7F\x00garbage", 12));
    // The 30th byte is the literal's closing NUL, as this file has always been written.
    dir().write("prog/Sounds/Broken.sf",
                std::string("\x00\xFF[Button Beep]\nSound1=\xFF\xFE,\x01\n\x00", 30));  // NOLINT(bugprone-string-constructor)
    // Names the damaged sound set in the options store, which is how the Options builder comes to
    // open it. The mode is marked below because unmarked options would not be sent.
    saveStore<COptionstore>(0, [](COptionstore& s) { s.m_strSoundSet = "Broken.sf"; });
    addMode(kModeNote);
    CMain* options = addMode(kModeOptions);
    options->m_nSendData = 1;
    addMode(kModeSynchroTimer);
    EXPECT_EQ(transfer->SendModes(&modes), CTransfer::SendResult::Sent);
    // A second message would mean that the damaged sound set had warned too.
    EXPECT_EQ(messages->shown().size(), 1u);  // the note store's warning
    EXPECT_TRUE(px::paths::exists(dataDir() + "/Note.bin.unreadable"));
    // The damaged note store still gives a note application, so the slots run on as usual: 0, 1,
    // 2.
    EXPECT_EQ(apps(), (std::vector<std::pair<int, int>>{{7, 0}, {8, 1}, {12, 2}}));
    EXPECT_EQ(recorder().optionItems.size(), 1u);
    // Whatever was made of the broken set, no sound may be longer than 36 bytes.
    for (const auto& sound : recorder().sounds) EXPECT_LE(sound.bytes.size(), 36u);
}

}}  // namespace
