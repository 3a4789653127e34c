// A store file of a version newer than this build knows, over Main.bin and every store:
// nothing of it is read, the store stays empty and the load goes on as after a good
// read (result 1); the file is set aside as it stands and named in the one warning.
#include <alarmstore/Alarmstore.h>
#include <chronostore/Chronostore.h>
#include <corestore/Corestore.h>
#include <datebookstore/Datebookstore.h>
#include <daytimestore/Daytimestore.h>
#include <dialbook/PhoneData.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>
#include <optionstore/Optionstore.h>
#include <planstore/Planstore.h>
#include <repeaterstore/RepeaterData.h>
#include <timerstore/TimerData.h>

#include <platform/paths.h>
#include <storetesting.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace { namespace PX_UNIT_ID {

using px::test::bytes;

// Holds no state or set-up of its own. GoogleTest builds one fixture object per TEST_F, and the
// test below runs many rounds in one body, so the body has to reset folder and messages itself.
class StoreVersions : public px::test::StoreFolderTest {};

// One store: its file, the newest version word it writes, and a load that gives
// LoadData's result and whether the store was left empty (lists empty, header as
// constructed).
struct Case {
    // Name in the data folder; with ".unreadable" added it is also the name under which the
    // rejected file must turn up.
    const char* file;
    // Taken from the store's kVersion, so raising that constant moves the tested versions along
    // with it.
    unsigned newest;
    // The std::function hides the store's type, which lets unrelated store classes share one
    // array.
    std::function<std::pair<int, bool>(const std::string& data)> load;
};

// Store must be named by the caller because no argument mentions it; Load and Empty are deduced
// from the lambdas.
template <class Store, class Load, class Empty>
std::function<std::pair<int, bool>(const std::string&)> loader(Load load, Empty empty) {
    // Captures by copy, since the returned function outlives this call and its parameters. A new
    // Store is built on each run, so the second version of a file never sees what the first one
    // left.
    return [load, empty](const std::string& data) {
        Store store;
        // Must come before the load, which looks for its file in this folder.
        store.SetDataPath(data);
        const int result = load(store);
        // Judged before FreeMemory: that call empties lists, so a later check would pass for a
        // store that had wrongly read records, and would fail for CCorestore, whose one mode would
        // be gone.
        const bool wasEmpty = empty(store);
        // The requires test lets a store without FreeMemory compile too. For CCorestore the call
        // is needed, as its destructor does not destroy the modes.
        if constexpr (requires { store.FreeMemory(); }) store.FreeMemory();
        return std::make_pair(result, wasEmpty);
    };
}

// Runs two rounds per store, each writing a file with a version too high, loading it and checking
// result, contents, kept file and warning.
TEST_F(StoreVersions, ANewerProgramsFileIsKeptAndTheStoreStaysEmpty) {
    // The lambdas hide the differing LoadData parameter lists; a new store joins the test by
    // adding its row here.
    const Case cases[] = {
        {"Main.bin", CCorestore::kVersion,
         loader<CCorestore>([](CCorestore& s) { return s.LoadData(0); },
                            [](CCorestore& s) {
                                // Only the Time of Day mode that every list holds.
                                return s.m_modeList.size() == 1 && s.m_modeList[0]->m_nType == kModeTimeOfDay;
                            })},
        {"phone.bin", CPhoneData::kVersion,
         loader<CPhoneData>([](CPhoneData& s) { return s.LoadData(0, 0, 1, 0); },
                            [](CPhoneData& s) { return s.m_contactList.empty(); })},
        {"Note.bin", CNotestore::kVersion,
         loader<CNotestore>([](CNotestore& s) { return s.LoadData(10, 0, 0, 1, 0); },
                            [](CNotestore& s) { return s.m_noteList.empty(); })},
        {"alarm.bin", CAlarmstore::kVersion,
         loader<CAlarmstore>([](CAlarmstore& s) { return s.LoadData(0, 0, 1, 0); },
                             [](CAlarmstore& s) { return s.m_alarmList.empty(); })},
        {"schedule.bin", CPlanstore::kVersion,
         loader<CPlanstore>([](CPlanstore& s) { return s.LoadData(0, 0, 1, 0); },
                            [](CPlanstore& s) { return s.m_scheduleSets.empty(); })},
        {"datebook.bin", CDatebookstore::kVersion,
         loader<CDatebookstore>([](CDatebookstore& s) { return s.LoadData(1, 0, 0, 1, 0); },
                                [](CDatebookstore& s) { return s.m_appointments.empty(); })},
        {"Festo.bin", CFestostore::kVersion,
         loader<CFestostore>([](CFestostore& s) { return s.LoadData(1, 0, 0, 1, 0); },
                             [](CFestostore& s) { return s.m_occasions.empty(); })},
        {"chrono.bin", CChronostore::kVersion,
         loader<CChronostore>([](CChronostore& s) { return s.LoadData(0); },
                              [](CChronostore& s) {
                                  // There is no list to look at here, so values as constructed
                                  // stand for empty; the record count is compared with its
                                  // default.
                                  return s.m_nRecordCount == CChronostore::kDefaultRecords &&
                                         s.m_nSecondValue == 0;
                              })},
        {"options.bin", COptionstore::kVersion,
         loader<COptionstore>([](COptionstore& s) { return s.LoadData(0, 0); },
                              [](COptionstore& s) { return s.m_protectedModes.empty(); })},
        {"daytime.bin", CDaytimestore::kVersion,
         loader<CDaytimestore>([](CDaytimestore& s) { return s.LoadData(0); },
                               [](CDaytimestore& s) {
                                   // Every page must equal a newly constructed CTimeZone in its
                                   // zone and have no label; one differing page means that
                                   // something was read.
                                   for (const CTimeZone& page : s.m_timeZone)
                                       if (page.m_nZone != CTimeZone().m_nZone || !page.m_strLabel.empty())
                                           return false;
                                   return true;
                               })},
        {"timer.bin", CTimerData::kVersion,
         loader<CTimerData>([](CTimerData& s) { return s.LoadData(10, 0, 0); },
                            [](CTimerData& s) { return s.m_setList.empty(); })},
        {"repeater.bin", CRepeaterData::kVersion,
         loader<CRepeaterData>([](CRepeaterData& s) { return s.LoadData(10, 0, 0); },
                               [](CRepeaterData& s) { return s.m_setList.empty(); })},
    };
    for (const Case& c : cases) {
        // The first version past the known ones and the highest a 16-bit word can hold: for
        // Main.bin, with kVersion 10, these are 11 and 65535.
        for (unsigned version : {c.newest + 1, 0xFFFFu}) {
            SCOPED_TRACE(std::string(c.file) + " version " + std::to_string(version));
            // Warnings of the round before would otherwise spoil the count of exactly one below.
            messages.clear();
            // Removes the ".unreadable" file of the previous round as well, so the check of the
            // kept file cannot pass on an old copy.
            std::filesystem::remove_all(data);
            std::filesystem::create_directories(data);
            // The version word, then bytes this build would misread as its own fields.
            const std::string content = bytes({static_cast<int>(version & 0xFF), static_cast<int>(version >> 8)}) +
                                        bytes({0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x01, 0x00});
            // The version goes in low byte first: 11 is written as 0B 00, and the whole file is
            // ten bytes long.
            write(c.file, content);

            const auto [result, empty] = c.load(data);
            // Separates this outcome from a damaged file, for which CCorestore returns 0.
            EXPECT_EQ(result, 1);
            EXPECT_TRUE(empty);
            EXPECT_EQ(read(std::string(c.file) + ".unreadable"), content);
            // An ASSERT because the next check indexes the first message; on failure it leaves the
            // whole test, so the remaining stores are not tried.
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_NE(messages.shown()[0].text.find(file(std::string(c.file) + ".unreadable")), std::string::npos)
                << messages.shown()[0].text;
        }
    }
}

}}  // namespace
using PX_UNIT_ID::StoreVersions;
