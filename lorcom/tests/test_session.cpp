// Whole transfer sessions against the simulated watch, without a window: a realistic
// download, the read-back of what the wearer changed, an incremental download, the
// other-watch rule, every fault the watch can show and the packet log.
#include "session_fixture.h"

#include "Library.h"
#include "SessionDialogs.h"

#include <platform/strings.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace { namespace PX_UNIT_ID {

using watchsim::Fault;
using px::MsgResult;

std::string hex(const Bytes& b)
{
    std::string s;
    char part[4];
    for (uint8_t v : b) {
        std::snprintf(part, sizeof part, "%02X ", v);
        s += part;
    }
    return s;
}

uint16_t word(const std::string& image, std::size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(image[at]) | (static_cast<uint8_t>(image[at + 1]) << 8));
}

Bytes usedPart(const std::string& image)
{
    return Bytes(image.begin(), image.begin() + word(image, 2));
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// ------------------------------------------------------------------ full send

TEST_F(SessionTest, FullSendPutsEveryApplicationIntoTheWatch)
{
    queueDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_FALSE(session().incremental());

    // The directory in the order of the queue, each database right after the one
    // before it, as the DB folder keeps its image.
    struct Want {
        uint8_t type;
        const char* image;
    };
    const Want want[] = {{0x20, "chrono0"},    {0xA0, "contact1"},  {0x60, "note2"},
                         {0xE1, "datebook3"},  {0xE0, "alarm4"},    {0x90, "occasion5"},
                         {0x80, nullptr},      {0xF0, "bandletdb7"}};
    const auto dir = watch().directory();
    ASSERT_EQ(dir.size(), 8u);
    unsigned next = 0x440;
    for (std::size_t i = 0; i < dir.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dir[i].watchType, want[i].type);
        EXPECT_EQ(dir[i].slot, i);
        EXPECT_EQ(dir[i].address, next);
        if (!want[i].image) {
            EXPECT_EQ(dir[i].allotted, 0);
            continue;
        }
        const std::string image = dbFile(std::string(want[i].image) + ".bin");
        ASSERT_GE(image.size(), 4u);
        EXPECT_EQ(watch().database(static_cast<int>(i)), usedPart(image));
        // Every database gets the same room to grow in.
        EXPECT_EQ(dir[i].allotted - word(image, 0), dir[0].allotted - word(dbFile("chrono0.bin"), 0));
        next += dir[i].allotted;
    }
    EXPECT_GT(dir[0].allotted, word(dbFile("chrono0.bin"), 0)) << "a full download leaves room";

    // The Bandlet's code right below the periodic task at the top of data memory.
    EXPECT_EQ(dir[7].codeAddress, 0x7F00 - 256 - 200);
    EXPECT_EQ(dir[7].codeLength, 200);
    EXPECT_TRUE(dir[7].password);
    EXPECT_EQ(watch().read(1, dir[7].codeAddress, 200), bandletCode());
    EXPECT_EQ(watch().read(1, 0x7E00, 256), taskImage());
    EXPECT_EQ(watch().word(0, 0xF223), 0x7E00);
    EXPECT_EQ(watch().word(0, 0xF23B), 0x7DFF);
    EXPECT_EQ(watch().timeOfDay()[0], 0x3F);

    // The new session id in the watch and in lorcom.ini, with what the watch is.
    EXPECT_EQ(watch().sessionId().size(), 14u);
    EXPECT_EQ(ini("SessionID"), watch().sessionId());
    EXPECT_EQ(ini("Dev1ID"), "SIMW01");
    EXPECT_EQ(ini("Dev2ID"), "1.02");
    char first[33] = {}, second[33] = {};
    ASSERT_EQ(LorxGetDeviceVersion(first, 32, second, 32), 0);
    EXPECT_STREQ(first, "SIMW01");
    EXPECT_STREQ(second, "1.02");

    // What the download recorded for the next one.
    EXPECT_EQ(ini("TotalApps"), "8");
    EXPECT_TRUE(startsWith(ini("APP2"), "7,2," + std::to_string(dir[2].allotted) + ","));
    EXPECT_TRUE(startsWith(ini("APP6"), "8,6,0,0,0,0,"));
    EXPECT_EQ(ini("APP7"), "17,7," + std::to_string(dir[7].allotted) + ",40,200,4660," +
                               std::to_string(dir[7].address) + ",bandletdb7,bandletcode7");
    for (const char* f : {"pertask0.bin", "bandletcode7.bin", "note2.bin"})
        EXPECT_TRUE(hasDbFile(f)) << f;
    EXPECT_EQ(option(LORX_OPT_LAST_RESULT), 0);
}

// The order of a download: settings first, then 03 0A and 03 03, the binary data (the
// periodic task), every directory entry, and only then the databases.
TEST_F(SessionTest, DownloadGoesOutInItsOrder)
{
    queueDownload();
    watch().clearPackets();
    ASSERT_EQ(LorxSendData(nullptr), 0);

    std::vector<std::string> trace;
    for (const Bytes& p : watch().packets()) {
        char token[32];
        if (p[1] == 0x0B || p[1] == 0x0C)
            std::snprintf(token, sizeof token, "%02X:%d:%04X", p[1], p[4], p[2] | (p[3] << 8));
        else
            std::snprintf(token, sizeof token, "%02X", p[1]);
        // The databases, between 0x440 and the Bandlet's code, are shown as one run.
        const unsigned address = p.size() > 4 ? (p[2] | (p[3] << 8)) : 0;
        const bool data = p[1] == 0x0B && p[4] == 1 && address >= 0x440 && address < 0x7D38;
        if (data && !trace.empty() && trace.back() == "data")
            continue;
        trace.push_back(data ? "data" : token);
    }
    const std::vector<std::string> want = {
        "01",                                       // device information
        "0C:1:0030", "0C:0:0028",                   // session id, pointer table
        "0C:0:0102",                                // directory flags
        "0C:0:013C", "0C:0:017C", "0C:0:01BC", "0C:0:01FC",  // directory entries
        "0C:1:0030",                                // session id again
        "07", "0B:0:0200", "0B:0:020D",             // time of day, options, time line
        "0A", "03",
        "0B:0:F222", "0B:0:F223", "0B:0:F23B",      // the periodic task's pointers
        "0B:1:7E00", "0B:1:7E40", "0B:1:7E80", "0B:1:7EC0",  // and its image
        "08", "08", "08", "08", "08", "08", "08", "09",      // the directory
        "data",                                     // the databases, upward from 0x440
        "0B:1:7D38", "0B:1:7D78", "0B:1:7DB8", "0B:1:7DF8",  // the Bandlet's code
        "0B:1:0030", "02",                          // new session id, closing packet
    };
    EXPECT_EQ(trace, want);
}

TEST_F(SessionTest, WithoutAPeriodicTaskItsPointersSayThereIsNone)
{
    Download d;
    d.task = false;
    queueDownload(d);
    ASSERT_EQ(LorxSendData(nullptr), 0);
    EXPECT_EQ(watch().word(0, 0xF223), 0x7F00);
    EXPECT_EQ(watch().word(0, 0xF23B), 0x7EFF);
    EXPECT_EQ(watch().read(0, 0xF222, 1), Bytes{0});
    EXPECT_EQ(watch().directory()[7].codeAddress, 0x7F00 - 200);
    EXPECT_FALSE(hasDbFile("pertask0.bin"));
}

TEST_F(SessionTest, KeptRomApplicationsLeaveOutCommand03)
{
    queueDownload();
    LorxSaveROMApps();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    EXPECT_EQ(watch().commandCount(0x03), 0);
    EXPECT_EQ(watch().commandCount(0x0A), 1);
}

TEST_F(SessionTest, SoundsGoToTheSoundBlockAndTheirPointers)
{
    queueDownload();
    const Bytes tune = {0x11, 0x22, 0x33, 0xFF};
    ASSERT_EQ(LorxAddSoundItem(0, 1, 4, tune.data()), 0);
    ASSERT_EQ(LorxAddSoundItem(0, 4, 4, tune.data()), 0);
    watch().clearPackets();
    ASSERT_EQ(LorxSendData(nullptr), 0);

    // 05 06 with pointer-table word 10 first.
    const auto sixes = received(0x06);
    ASSERT_EQ(sixes.size(), 1u);
    EXPECT_EQ(hex(sixes[0]), "05 06 40 02 B3 ");
    // The block as the DB folder keeps it, at 0x2C0 in data memory.
    const std::string sounds = dbFile("sounds.bin");
    ASSERT_GE(sounds.size(), 4u);
    EXPECT_EQ(watch().read(1, 0x2C0, word(sounds, 2)), usedPart(sounds));
    // Pointer-table word 11 in the pointers of the sounds in use only.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(watch().word(0, 0x220 + 2 * i), i == 1 || i == 4 ? 0x02C0 : 0) << i;
}

// Lengths the watch reports are checked before anything is read on their word.
TEST_F(SessionTest, DatabaseLengthPastTheWatchMemoryIsAnInvalidAnswer)
{
    queueDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    const auto dir = watch().directory();
    watch().write(1, dir[2].address + 2u, {0x00, 0x7F});  // the note database "ends" past 0x7F00
    watch().clearPackets();
    EXPECT_EQ(LorxGetData(nullptr), LORX_INVALID_ANSWER);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{lib().text(107) + "\n\n" + lib().text(106)});
    for (const Bytes& p : received(0x0C))
        EXPECT_FALSE(p[4] == 1 && (p[2] | (p[3] << 8)) >= 0x440 && p[5] > 2) << "no database is read";
}

// --------------------------------------------------------------- incremental send

TEST_F(SessionTest, IncrementalSendWritesOnlyWhatChanged)
{
    queueDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    const auto before = watch().directory();
    const std::string contacts = dbFile("contact1.bin");

    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a note edited to the same length", "Buy MILK and bread"},
        {"a note grown within its room", "Buy milk and bread and eggs and butter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Download d;
        d.noteText = c.text;
        queueDownload(d);
        watch().clearPackets();
        ASSERT_EQ(LorxSendData(nullptr), 0);
        EXPECT_TRUE(session().incremental());
        EXPECT_FALSE(session().taskChanged());

        // The directory keeps its layout; the note's database is new.
        const auto dir = watch().directory();
        ASSERT_EQ(dir.size(), before.size());
        for (std::size_t i = 0; i < dir.size(); ++i) {
            EXPECT_EQ(dir[i].address, before[i].address);
            EXPECT_EQ(dir[i].allotted, before[i].allotted);
        }
        EXPECT_EQ(watch().database(2), usedPart(dbFile("note2.bin")));
        EXPECT_NE(watchsim::plainText(watch().database(2)).find(c.text), std::string::npos);

        // Data memory got the note and, as every download does, the Bandlet's database;
        // nothing else, not the Bandlet's code and not the periodic task.
        bool note = false, bandlet = false;
        for (auto [address, n] : dataWrites()) {
            // Bindings captured by copy: not every compiler that reads the tree (clang-tidy's)
            // captures a structured binding.
            const auto inside = [address = address, n = n](const watchsim::AppEntry& e) {
                return address >= e.address && address + n <= e.address + e.allotted;
            };
            note = note || inside(dir[2]);
            bandlet = bandlet || inside(dir[7]);
            EXPECT_TRUE(inside(dir[2]) || inside(dir[7])) << std::hex << address;
        }
        EXPECT_TRUE(note);
        EXPECT_TRUE(bandlet);
        EXPECT_EQ(dbFile("contact1.bin"), contacts);
    }
}

TEST_F(SessionTest, NoteGrownPastItsRoomGivesAFullDownload)
{
    queueDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    queueDownload();
    // More than the room a full download leaves each database.
    for (int i = 10; i < 110; ++i) {
        Text t("A longer note that needs more room than the last download left " + std::to_string(i));
        ASSERT_EQ(LorxAddNoteItem(2, i, t, 0, 1), 0);
    }
    ASSERT_EQ(LorxSendData(nullptr), 0);
    EXPECT_FALSE(session().incremental());
    EXPECT_EQ(watch().database(2), usedPart(dbFile("note2.bin")));
}

TEST_F(SessionTest, ApplicationLeftWithoutItemsGivesAFullDownload)
{
    queueDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    queueDownload();
    ASSERT_EQ(LorxRemoveAllItems(LORX_ITEM_CONTACT, 1), 0);
    ASSERT_EQ(LorxSendData(nullptr), 0);
    EXPECT_FALSE(session().incremental());
    // The phone book has no entry now; every database after it sits where the watch
    // finds it.
    const auto dir = watch().directory();
    ASSERT_EQ(dir.size(), 7u);
    EXPECT_EQ(dir[1].watchType, 0x60);
    EXPECT_EQ(watch().database(1), usedPart(dbFile("note2.bin")));
    const Bytes bandlet = bandletDb();
    EXPECT_EQ(watch().database(6), Bytes(bandlet.begin(), bandlet.begin() + 40));
}

TEST_F(SessionTest, ForcedFullDownloadSkipsTheChangeCheck)
{
    queueDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    queueDownload();
    LorxForceFullDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    EXPECT_FALSE(session().incremental());
}

// ------------------------------------------------------------------- read-back

TEST_F(SessionTest, ReadBackFindsWhatTheWearerChanged)
{
    queueDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    ASSERT_TRUE(watch().editNote(2, 2, "Call Joe"));
    ASSERT_TRUE(watch().armAlarm(4, 2, 7, 45));
    watchsim::Workout run;
    run.year = 2024;
    run.month = 5;
    run.day = 17;
    run.laps = {{0, 4, 10, 50}, {0, 8, 30, 0}};
    ASSERT_TRUE(watch().recordWorkout(0, run));

    ASSERT_EQ(LorxGetData(nullptr), 0);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(session().chronoModified());

    // The note changed on the watch, and only it, comes back as modified.
    char text[LORX_TEXT_MAX + 1] = {};
    char* p = text;
    int ordinal = 0, flag = 0, modified = 0;
    ASSERT_EQ(LorxGetNoteItem(2, &ordinal, &p, &flag, &modified, LORX_CURSOR_FIRST_MODIFIED), 0);
    EXPECT_EQ(ordinal, 2);
    EXPECT_EQ(std::string(text, strnlen(text, sizeof text)), "Call Joe");
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(LorxGetNoteItem(2, &ordinal, &p, &flag, &modified, LORX_CURSOR_NEXT_MODIFIED), 18);

    int16_t alarm = 0;
    int code1 = 0, code2 = 0;
    char hour = 0, minute = 0;
    char message[LORX_TEXT_MAX + 1] = {};
    char* m = message;
    ASSERT_EQ(LorxGetAlarmItem(4, &alarm, &m, &code1, &code2, &hour, &minute, nullptr, &modified,
                               LORX_CURSOR_FIRST_MODIFIED),
              0);
    EXPECT_EQ(alarm, 2);
    EXPECT_EQ(hour, 7);
    EXPECT_EQ(minute, 45);
    EXPECT_EQ(code1, 3) << "armed on the watch";

    // The workout: its header and two laps.
    int item = 0, workout = 0, kind = 0, laps = 0, lap = 0, h = 0, mi = 0, s = 0, hs = 0, spare = 0;
    double start = 0;
    std::vector<int> kinds;
    for (int cursor = 0; LorxGetChronoItem(0, &item, &workout, &kind, &laps, &start, &lap, &h, &mi, &s,
                                           &hs, &spare, cursor) == 0;
         cursor = 1)
        kinds.push_back(kind);
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(mi, 8);
    EXPECT_EQ(s, 30);

    // The databases as read, in the DB folder, for the read-back module.
    for (const char* f : {"upchrono0.bin", "upnote2.bin", "updatebook3.bin", "upalarm4.bin",
                          "upbandletdb7.bin"})
        EXPECT_TRUE(hasDbFile(f)) << f;
    Bytes db(100);
    uint32_t size = static_cast<uint32_t>(db.size());
    ASSERT_EQ(LorxGetBandletDB(7, &size, db.data()), 0);
    db.resize(size);
    const Bytes bandlet = bandletDb();
    EXPECT_EQ(db, Bytes(bandlet.begin(), bandlet.begin() + 40));
    const std::string upnote = dbFile("upnote2.bin");
    EXPECT_EQ(Bytes(upnote.begin(), upnote.end()), watch().database(2));
}

TEST_F(SessionTest, IncrementalSendAfterAReadBackRewritesTheListsReadBack)
{
    queueDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    ASSERT_EQ(LorxGetData(nullptr), 0);
    queueDownload();
    watch().clearPackets();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    EXPECT_TRUE(session().incremental());
    // Notes, appointments and alarms read back are written again and their files go.
    const auto dir = watch().directory();
    std::vector<int> written;
    for (auto [address, n] : dataWrites())
        for (std::size_t i = 0; i < dir.size(); ++i)
            if (address >= dir[i].address && address < dir[i].address + dir[i].allotted &&
                std::find(written.begin(), written.end(), static_cast<int>(i)) == written.end())
                written.push_back(static_cast<int>(i));
    EXPECT_EQ(written, (std::vector<int>{2, 3, 4, 7}));
    for (const char* f : {"upnote2.bin", "updatebook3.bin", "upalarm4.bin"})
        EXPECT_FALSE(hasDbFile(f)) << f;
}

// A watch without anything to read passes the reading states with empty queues.
TEST_F(SessionTest, EmptyWatchIsReadStepByStep)
{
    ASSERT_TRUE(session().openWatch());
    session().begin(1);
    struct Seen {
        int state;
        int percent;
        int count;
        std::string status;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    uint8_t percent = 0;
    uint16_t count = 0;
    std::string status;
    for (int i = 0; i < 20 && percent <= 100; ++i) {
        ASSERT_EQ(session().step(device(), nullptr, &percent, &count, &status), 0);
        seen.push_back({session().state(), percent, count, status});
    }
    const std::vector<Seen> want = {
        {1, 0, 0, "Initializing 1"},  {2, 5, 1, "Initializing 2"},  {10, 0, 0, "Initializing 3"},
        {11, 0, 0, "Initializing 4"}, {11, 1, 1, "Initializing 5"}, {11, 2, 2, "Initializing 5"},
        {11, 3, 3, "Initializing 5"}, {12, 5, 4, "Initializing 5"}, {20, 5, 0, "Initializing 6"},
        {21, 0, 0, "Reading 1"},      {22, 0, 0, "Reading 1"},      {40, 0, 0, "Reading 3"},
        {40, 101, 0, "Reading 3"},
    };
    ASSERT_EQ(seen.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_TRUE(seen[i] == want[i]) << i << ": state " << seen[i].state << " percent " << seen[i].percent
                                        << " count " << seen[i].count << " " << seen[i].status;
}

TEST_F(SessionTest, ReadRequestsByHandBringTheirData)
{
    queueDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    ASSERT_EQ(LorxRequestBinaryData(1, 0x440, 100), 0);
    ASSERT_EQ(LorxRequestBinaryData(0, 40, 24), 0);
    watch().clearPackets();
    ASSERT_EQ(LorxGetData(nullptr), 0);
    Bytes data(100);
    ASSERT_EQ(LorxGetBinaryData(1, 0x440, 100, data.data()), 0);
    EXPECT_EQ(data, watch().read(1, 0x440, 100));
    Bytes table(24);
    ASSERT_EQ(LorxGetBinaryData(0, 40, 24, table.data()), 0);
    EXPECT_EQ(table, watch().read(0, 40, 24));
    // No directory was read; the session still ends with a new id and the closing packet.
    EXPECT_EQ(received(0x0C).size(), 3u);
    EXPECT_EQ(received(0x02).size(), 1u);
}

// ------------------------------------------------------------ another watch

TEST_F(SessionTest, SendToAnotherWatch)
{
    struct Case {
        const char* what;
        bool dialogs;
        MsgResult answer;
        int result;
    };
    const Case cases[] = {
        {"Yes: a full download", true, MsgResult::Yes, 0},
        {"No: nothing at all", true, MsgResult::No, LORX_DECLINED},
        {"no dialogs: no question, a full download", false, MsgResult::Ok, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        watch().reset();
        watch().setSessionId("20200101010101");
        setIni(lorx::kDeviceSection, "SessionID", "20210202020202");
        setIni(lorx::kDeviceSection, "TotalApps", "3");
        px::paths::makeDirs(lib().dataFolder);
        ASSERT_EQ(lorx::writeImageFile(lib().dataFolder, "note2", Bytes(64, 1)), 0);
        ASSERT_EQ(lorx::writeImageFile(lib().dataFolder, "upnote2", Bytes(64, 1)), 0);
        queueDownload();
        messages->clear();
        messages->answer(c.answer);
        LorxShowDialog(c.dialogs ? 1 : 0);

        EXPECT_EQ(LorxSendData(nullptr), c.result);
        if (c.dialogs) {
            ASSERT_EQ(messages->shown().size(), 1u) << "the question and nothing after it";
            const px::Message& q = messages->shown()[0];
            EXPECT_EQ(q.text, lib().text(102));
            EXPECT_EQ(q.caption, "Olvari Norvane USB");
            EXPECT_EQ(q.buttons, px::MsgButtons::YesNo);
            EXPECT_EQ(q.icon, px::MsgIcon::Warning);
        } else {
            EXPECT_TRUE(messages->shown().empty());
        }
        if (c.result == LORX_DECLINED) {
            EXPECT_TRUE(dbFiles().empty());
            EXPECT_EQ(watch().sessionId(), "20200101010101");
            EXPECT_EQ(ini("SessionID"), "20210202020202");
            EXPECT_EQ(watch().commandCount(0x0A), 0);
            EXPECT_EQ(watch().commandCount(0x0B), 0);
        } else {
            EXPECT_FALSE(session().incremental());
            EXPECT_EQ(watch().directory().size(), 8u);
            EXPECT_EQ(ini("SessionID"), watch().sessionId());
            EXPECT_FALSE(hasDbFile("upnote2.bin"));
        }
    }
}

TEST_F(SessionTest, SessionIdsAreComparedOnTheirFirst14Characters)
{
    queueDownload();
    watch().setSessionId("20200101010101AA");
    setIni(lorx::kDeviceSection, "SessionID", "20200101010101BB");
    LorxShowDialog(1);
    ASSERT_EQ(LorxSendData(nullptr), 0);
    EXPECT_TRUE(messages->shown().empty()) << "the same watch: no question";
}

TEST_F(SessionTest, ReadingAnotherWatchReadsNothingAndIsNotASuccess)
{
    queueDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    ASSERT_EQ(LorxGetData(nullptr), 0);
    ASSERT_FALSE(dbFiles("up*.bin").empty());
    int32_t notes = 0;
    ASSERT_EQ(LorxGetOption(LORX_OPT_NOTE_COUNT, &notes, 2), 0);
    ASSERT_GT(notes, 0);

    watch().setSessionId("19990101000000");
    watch().clearPackets();
    EXPECT_EQ(LorxGetData(nullptr), LORX_DECLINED);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(dbFiles("up*.bin").empty());
    EXPECT_EQ(option(LORX_OPT_NOTE_COUNT, 2), 0);
    EXPECT_EQ(option(LORX_OPT_LAST_RESULT), LORX_DECLINED);
    for (const Bytes& p : received(0x0C))
        EXPECT_FALSE(p[4] == 1 && (p[2] | (p[3] << 8)) >= 0x440) << "no database is read";
}

// ------------------------------------------------------------------- failures

TEST_F(SessionTest, EveryFaultOfTheWatchGivesItsResultAndMessage)
{
    struct Case {
        const char* what;
        std::function<void()> arm;
        int result;
        int main;     // string id of the message
        int details;  // 0: none
    };
    auto errorAnswer = [](uint8_t code) {
        return [code] { watch().failNext(Fault::ErrorAnswer, -1, 12, code); };
    };
    const Case cases[] = {
        {"no answer", [] { watch().failNext(Fault::NoAnswer, -1, 12); }, 16, 108, 106},
        {"bad checksum", [] { watch().failNext(Fault::BadChecksum, 1, 12); }, 11, 107, 106},
        {"checksum error in the watch", errorAnswer(0), 12, 110, 113},
        {"length error in the watch", errorAnswer(1), 13, 110, 114},
        {"no device information request", errorAnswer(2), 14, 110, 111},
        {"packet refused", errorAnswer(3), 15, 112, 109},
        {"packet not in time", errorAnswer(4), 16, 108, 106},
        {"unknown watch error", errorAnswer(9), 11, 107, 106},
        {"memory full", [] { watch().setMemoryFull(true); }, 15, 112, 109},
        {"unplugged mid-transfer", [] { watch().disconnectAfter(30); }, 183, 105, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        watch().reset();
        messages->clear();
        setIni(lorx::kDeviceSection, "TotalApps", "8");
        setIni(lorx::kDeviceSection, "APP0", "2,0,128,27,0,0,1088,chrono0,");
        setIni(lorx::kDeviceSection, "APP14", "x");
        queueDownload();
        c.arm();

        EXPECT_EQ(LorxSendData(nullptr), c.result);
        EXPECT_EQ(option(LORX_OPT_LAST_RESULT), c.result);
        ASSERT_EQ(messages->shown().size(), 1u);
        const px::Message& m = messages->shown()[0];
        EXPECT_EQ(m.caption, "Olvari Norvane USB");
        if (c.result == 183) {
            EXPECT_EQ(m.text, lib().text(105));
            EXPECT_EQ(m.icon, px::MsgIcon::Warning);
        } else {
            EXPECT_EQ(m.text, lib().text(c.main) + "\n\n" + lib().text(c.details));
            EXPECT_EQ(m.icon, px::MsgIcon::Error);
        }
        // The failed download is forgotten, so the next one is a full one...
        EXPECT_EQ(ini("TotalApps"), "0");
        for (int i = 0; i <= 14; ++i)
            EXPECT_EQ(ini("APP" + std::to_string(i)), "") << i;
        EXPECT_EQ(ini("SessionID"), "<none>");
        // ...and everything queued is still there for it.
        EXPECT_EQ(option(LORX_OPT_NOTE_COUNT, 2), 3);
        EXPECT_EQ(option(LORX_OPT_CONTACT_COUNT, 1), 3);
        EXPECT_EQ(device().apps()[7].type, LORX_APP_BANDLET);
        watch().clearFaults();
        watch().plugIn();
        watch().setMemoryFull(false);
    }
}

TEST_F(SessionTest, CodeWithoutOwnTextShowsTheGeneralMessageWithoutDetails)
{
    const lorx::SessionErrorTexts t = lorx::sessionErrorTexts(49);
    EXPECT_EQ(t.main, 107);
    EXPECT_EQ(t.details, 0);
    lorx::showSessionResult(lib(), 49, nullptr);
    lorx::showSessionResult(lib(), 0, nullptr);
    lorx::showSessionResult(lib(), LORX_DECLINED, nullptr);
    ASSERT_EQ(messages->texts(), std::vector<std::string>{lib().text(107)});
}

TEST_F(SessionTest, ErrorMessageInTheLanguageOfTheOffset)
{
    lib().languageOffset = 2000;
    const px::StringTable& s = lorx::strings();
    struct Case {
        std::function<void()> arm;
        int result;
        int main, details;
    };
    const Case cases[] = {
        {[] { watch().setMemoryFull(true); }, 15, 2112, 2109},
        {[] { watch().failNext(Fault::ErrorAnswer, -1, 12, 0); }, 12, 2110, 2113},
    };
    for (const Case& c : cases) {
        watch().reset();
        messages->clear();
        queueDownload();
        c.arm();
        EXPECT_EQ(LorxSendData(nullptr), c.result);
        ASSERT_EQ(messages->texts(), std::vector<std::string>{s.get(c.main) + "\n\n" + s.get(c.details)});
        EXPECT_FALSE(s.get(c.main).empty());
    }
}

TEST_F(SessionTest, FailedReadKeepsTheDownloadRecord)
{
    queueDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    const std::string id = ini("SessionID");
    watch().failNext(Fault::NoAnswer, -1, 3);
    EXPECT_EQ(LorxGetData(nullptr), 16);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{lib().text(108) + "\n\n" + lib().text(106)});
    EXPECT_EQ(ini("TotalApps"), "8");
    EXPECT_EQ(ini("SessionID"), id);
}

// A read cut off part-way must leave nothing behind that steers the next session: the
// following send still writes the whole download.
TEST_F(SessionTest, SendAfterABrokenReadStillSendsEverything)
{
    watch().disconnectAfter(4);
    EXPECT_NE(LorxGetData(nullptr), 0);
    watch().plugIn();
    messages->clear();
    queueDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    EXPECT_EQ(watch().directory().size(), 8u);
    EXPECT_TRUE(messages->shown().empty());
}

// Every database of the last download, as the DB folder keeps it, is in the watch.
void expectWatchHoldsTheDownload(watchsim::Watch& w, const std::function<std::string(const std::string&)>& dbFile)
{
    const char* const images[] = {"chrono0", "contact1", "note2", "datebook3", "alarm4",
                                  "occasion5", nullptr, "bandletdb7"};
    const auto dir = w.directory();
    ASSERT_EQ(dir.size(), 8u);
    for (std::size_t i = 0; i < dir.size(); ++i) {
        if (!images[i])
            continue;
        const std::string image = dbFile(std::string(images[i]) + ".bin");
        ASSERT_GE(image.size(), 4u) << images[i];
        EXPECT_EQ(w.database(static_cast<int>(i)), usedPart(image)) << images[i];
    }
}

// The program dies part-way through a send (in a child process: no clean-up runs).
// Whatever the DB folder and lorcom.ini say by then, they were not confirmed by the
// watch: the next send is a full one, and afterwards the watch holds every database.
TEST_F(SessionTest, SendThatDiedPartWayIsFollowedByAFullOne)
{
    queueDownload();
    watch().clearPackets();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    const auto sent = watch().packets();
    ASSERT_GT(sent.size(), 10u);
    const auto firstOf = [&](const std::function<bool(const Bytes&)>& pred) {
        return static_cast<int>(std::find_if(sent.begin(), sent.end(), pred) - sent.begin());
    };
    const int directoryStart = firstOf([](const Bytes& p) { return p[1] == 0x0A; });
    const int firstDatabase = firstOf([](const Bytes& p) {
        return p[1] == 0x0B && p[4] == 1 && (p[2] | (p[3] << 8)) >= 0x440;
    });
    const int last = static_cast<int>(sent.size()) - 1;
    ASSERT_LT(directoryStart, firstDatabase);
    struct Case {
        const char* what;
        int packet;
        bool watchComplete;  // everything but the closing words had arrived
    };
    for (const Case& c : {Case{"at the directory's start", directoryStart, false},
                          Case{"among the directory entries", directoryStart + 3, false},
                          Case{"at the first database", firstDatabase, false},
                          Case{"among the databases", (firstDatabase + last) / 2, false},
                          Case{"at the new session id", last - 1, true},
                          Case{"at the closing packet", last, true}}) {
        SCOPED_TRACE(c.what);
        // Paired under an older id, so the id the dying send writes is told apart.
        watch().setSessionId("20200101000000");
        setIni(lorx::kDeviceSection, "SessionID", "20200101000000");
        EXPECT_EXIT(
            {
                LorxForceFullDownload();
                queueDownload();
                watch().failNext(Fault::ProgramDies, 1, c.packet);
                LorxSendData(nullptr);
                std::exit(0);  // not reached
            },
            testing::ExitedWithCode(watchsim::kProgramDiedExitCode), "");
        watch().reload();
        if (c.watchComplete) {
            // The watch already holds the id of the download that died; it is still
            // this PC's watch, and reading it back is no refusal.
            EXPECT_EQ(ini("SessionID"), "20200101000000");
            EXPECT_EQ(watch().sessionId(), ini("SendStarted"));
            EXPECT_EQ(LorxGetData(nullptr), 0);
        }
        queueDownload();
        watch().clearPackets();
        ASSERT_EQ(LorxSendData(nullptr), 0);
        EXPECT_FALSE(session().incremental());
        EXPECT_EQ(received(0x08).size() + received(0x09).size(), 8u);
        expectWatchHoldsTheDownload(watch(), dbFile);
        EXPECT_EQ(watch().sessionId(), ini("SessionID"));
        EXPECT_TRUE(messages->shown().empty());

        // Confirmed now: the next send goes by the record again.
        queueDownload();
        ASSERT_EQ(LorxSendData(nullptr), 0);
        EXPECT_TRUE(session().incremental());
    }
}

// lorcom.ini replaced by a folder that holds a file: it can be neither read nor
// replaced until the guard goes.
class IniBlocked {
public:
    explicit IniBlocked(std::string path) : path_(std::move(path))
    {
        std::filesystem::rename(path_, path_ + ".kept");
        std::filesystem::create_directories(path_ + "/in-the-way");
    }
    ~IniBlocked()
    {
        std::filesystem::remove_all(path_);
        std::filesystem::rename(path_ + ".kept", path_);
    }
    IniBlocked(const IniBlocked&) = delete;
    IniBlocked& operator=(const IniBlocked&) = delete;

private:
    std::string path_;
};

// What the PC records of the watch cannot be written: the send is no success, and the
// next send is a full one that leaves the watch holding every database.
TEST_F(SessionTest, LorcomIniThatCannotBeWrittenFailsTheSend)
{
    queueDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    const int entriesBefore = watch().commandCount(0x08);
    std::vector<Bytes> databases;
    for (int i = 0; i < 8; ++i)
        databases.push_back(watch().database(i));
    {
        IniBlocked blocked(lib().iniPath);
        queueDownload();
        EXPECT_EQ(LorxSendData(nullptr), LORX_WRITE_FAILED);
    }
    EXPECT_EQ(messages->texts(), std::vector<std::string>{lib().text(107)});
    // Refused before the download began: the watch is as it was.
    EXPECT_EQ(watch().commandCount(0x0A), 1);
    EXPECT_EQ(watch().commandCount(0x08), entriesBefore);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(watch().database(i), databases[static_cast<std::size_t>(i)]) << i;

    messages->clear();
    queueDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    EXPECT_FALSE(session().incremental()) << "the record of the last send was given up";
    expectWatchHoldsTheDownload(watch(), dbFile);
}

// The watch took the whole download, but the new session id cannot be recorded: the
// send ends with the write error, and neither the next read-back nor the next send
// takes the watch for another one.
TEST_F(SessionTest, SessionIdThatCannotBeRecordedFailsTheSend)
{
    queueDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    watch().setSessionId("20200101000000");
    setIni(lorx::kDeviceSection, "SessionID", "20200101000000");
    Download changed;
    changed.noteText = "Buy cheese";
    queueDownload(changed);

    ASSERT_TRUE(session().openWatch());
    session().begin(0);
    uint8_t percent = 0;
    uint16_t count = 0;
    std::string status;
    // Up to the last packet of the download.
    while (session().state() != lorx::Session::kSend ||
           session().queue().cursor() + 1 < session().queue().count())
        ASSERT_EQ(session().step(device(), nullptr, &percent, &count, &status), 0);
    int result = 0;
    {
        IniBlocked blocked(lib().iniPath);
        result = session().step(device(), nullptr, &percent, &count, &status);
        session().finish(device(), result, nullptr);
        session().hid().CloseWatch();
    }
    EXPECT_EQ(result, LORX_WRITE_FAILED);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{lib().text(107)});
    EXPECT_EQ(ini("SessionID"), "20200101000000");
    EXPECT_EQ(watch().sessionId(), ini("SendStarted"));

    messages->clear();
    EXPECT_EQ(LorxGetData(nullptr), 0) << "still this PC's watch";
    queueDownload(changed);
    ASSERT_EQ(LorxSendData(nullptr), 0);
    EXPECT_FALSE(session().incremental());
    expectWatchHoldsTheDownload(watch(), dbFile);
    EXPECT_EQ(watch().sessionId(), ini("SessionID"));
    EXPECT_TRUE(messages->shown().empty());
}

// A watch unplugged at the very end did not take the download: the closing packet and
// the new session id must arrive before the session counts as done.
TEST_F(SessionTest, WatchUnpluggedAtTheEndFailsTheSend)
{
    struct Case {
        const char* what;
        int lost;  // packets at the end that do not reach the watch
    };
    const Case cases[] = {
        {"closing packet lost", 1},
        {"session id write lost", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        watch().reset();
        queueDownload();
        ASSERT_EQ(LorxSendData(nullptr), 0);
        queueDownload();
        watch().clearPackets();
        ASSERT_EQ(LorxSendData(nullptr), 0);
        ASSERT_TRUE(session().incremental());
        const int packets = static_cast<int>(watch().packets().size());
        const std::string id = ini("SessionID");

        queueDownload();
        messages->clear();
        watch().disconnectAfter(packets - c.lost);
        EXPECT_EQ(LorxSendData(nullptr), 183);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{lib().text(105)});
        EXPECT_EQ(ini("SessionID"), id);
        EXPECT_EQ(ini("TotalApps"), "0");
        EXPECT_TRUE(dbFiles().empty()) << "an incremental download that failed forgets its images";
        watch().plugIn();
    }
}

TEST_F(SessionTest, ResetRequestEndsTheSendWithTheResetPacket)
{
    queueDownload();
    LorxResetDevice();
    watch().clearPackets();
    LorxForceFullDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    const int total = static_cast<int>(watch().packets().size());
    EXPECT_EQ(watch().resets(), 1);
    EXPECT_EQ(received(0x02).size(), 0u);
    EXPECT_EQ(hex(watch().packets().back()), "05 06 5B 6E 2C ");
    EXPECT_FALSE(device().resetRequested());

    watch().reset();
    queueDownload();
    LorxResetDevice();
    watch().clearPackets();
    // The watch restarts at once and does not answer the reset.
    watch().failNext(Fault::NoAnswer, -1, total - 1);
    EXPECT_EQ(LorxSendData(nullptr), 0) << "the reset is not checked";
    EXPECT_EQ(ini("SessionID"), watch().sessionId());
    EXPECT_TRUE(messages->shown().empty());
}

// --------------------------------------------------------- oversized downloads

void queueSchedules(int slot, int entries)
{
    Text name("Plan"), shortName("PLAN");
    Text text(std::string(100, 'x'));
    for (int i = 0; i < entries; ++i) {
        const int r = LorxAddScheduleItem(static_cast<BYTE>(slot), 1, name, 4, shortName, 4, 1, i + 1,
                                          text, 100, 45500.0 + i, 0);
        ASSERT_TRUE(r == LORX_OK || r == LORX_LIMIT_PASSED) << i << ": " << r;
    }
    ASSERT_EQ(LorxAddApp(11, static_cast<BYTE>(slot), 0, "Plan"), 0);
}

// LorxSendData refuses a download above 100 percent before the session starts; the
// session itself must not write one either, whoever starts it.
TEST_F(SessionTest, DownloadThatDoesNotFitIsRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* what;
        std::function<void()> queue;
    };
    const Case cases[] = {
        {"one image past the watch's memory", [] { queueSchedules(0, 300); }},
        {"databases running into the code and the task",
         [] {
             queueSchedules(0, 150);
             queueSchedules(1, 150);
         }},
        {"a Bandlet database longer than its room",
         [] {
             queueSchedules(0, 286);  // leaves no room to spare
             Bytes db(2000, 0);
             db[0] = 64;  // allocated
             db[2] = 0xD0;  // used: 2000
             db[3] = 0x07;
             const Bytes code = bandletCode();
             Bytes par(28, 0);
             ASSERT_EQ(LorxAddAppExt(17, 1, 0, "World", par.data(), 28, code.data(), 200, db.data(), 2000), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        watch().reset();
        messages->clear();
        LorxRemoveAllApps();
        c.queue();
        watch().clearPackets();
        ASSERT_TRUE(session().openWatch());
        EXPECT_EQ(session().send(device(), nullptr), LORX_TOO_MUCH_DATA);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{lib().text(103)});
        EXPECT_EQ(watch().commandCount(0x0A), 0);
        EXPECT_EQ(watch().commandCount(0x0B), 0);
        EXPECT_EQ(watch().commandCount(0x08), 0);
        EXPECT_EQ(ini("TotalApps"), "0");
    }
    // Through the export the estimate already stops the first.
    LorxRemoveAllApps();
    queueSchedules(0, 300);
    messages->clear();
    EXPECT_EQ(LorxSendData(nullptr), LORX_TOO_MUCH_DATA);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{lib().text(103)});
}

// ----------------------------------------------------------- packet log, framing

TEST_F(SessionTest, PacketLogOfASmallSession)
{
    const std::string logs = dir().path() + "logs";
    px::paths::makeDirs(logs);
    setIni("Debug", "PacketOutPath", logs);
    reload();
    const uint8_t raw[] = {0x03, 0x03, 0xFA};
    ASSERT_EQ(LorxAddPacket(raw), 0);
    ASSERT_EQ(LorxSendData(nullptr), 0);

    const auto files = px::paths::list(logs, "*.hex");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].size(), std::string("2024-05-17 093000.hex").size());
    const std::string id = watch().sessionId();
    ASSERT_EQ(id.size(), 14u);
    Bytes idWrite = {0x14, 0x0B, 0x30, 0x00, 0x01};
    idWrite.insert(idWrite.end(), id.begin(), id.end());
    unsigned sum = 0;
    for (uint8_t b : idWrite)
        sum += b;
    idWrite.push_back(static_cast<uint8_t>(0u - sum));
    auto report = [](const char* what, const Bytes& packet, std::size_t at) {
        Bytes r(9, 0);
        for (std::size_t i = 0; i < 8 && at + i < packet.size(); ++i)
            r[1 + i] = packet[at + i];
        std::string line = std::string(what) + ": " + hex(r);
        line.pop_back();
        return line + "\n";
    };
    const Bytes ack03 = {0x04, 0x0D, 0x03, 0xEC}, ack0B = {0x04, 0x0D, 0x0B, 0xE4},
                ack02 = {0x04, 0x0D, 0x02, 0xED};
    std::string want;
    // The raw packet, its one report out and the acknowledgement's one report in.
    want += "03 03 FA \n" + report("Send", {0x03, 0x03, 0xFA}, 0) + report("Read", ack03, 0) +
            hex(ack03) + "\n\n";
    // The new session id: 20 bytes in three reports.
    want += hex(idWrite) + "\n" + report("Send", idWrite, 0) + report("Send", idWrite, 8) +
            report("Send", idWrite, 16) + report("Read", ack0B, 0) + hex(ack0B) + "\n\n";
    // The closing packet.
    want += "03 02 FB \n" + report("Send", {0x03, 0x02, 0xFB}, 0) + report("Read", ack02, 0) +
            hex(ack02) + "\n\n";
    EXPECT_EQ(px::paths::readFile(px::paths::join(logs, files[0])).value_or(""), want);
}

TEST_F(SessionTest, RetriesShowInThePacketLog)
{
    const std::string logs = dir().path() + "logs";
    px::paths::makeDirs(logs);
    setIni("Debug", "PacketOutPath", logs);
    reload();
    queueDownload();
    // Two checksum errors in the watch, then the packet goes through.
    watch().failNext(Fault::ErrorAnswer, 2, 12, 0);
    ASSERT_EQ(LorxSendData(nullptr), 0);
    const auto files = px::paths::list(logs, "*.hex");
    ASSERT_EQ(files.size(), 1u);
    const std::string log = px::paths::readFile(px::paths::join(logs, files[0])).value_or("");
    std::size_t retries = 0;
    for (std::size_t at = log.find("Retry\n"); at != std::string::npos; at = log.find("Retry\n", at + 1))
        ++retries;
    EXPECT_EQ(retries, 2u);
    EXPECT_NE(log.find("04 FF 00 FD \nRetry\n"), std::string::npos);
}

TEST_F(SessionTest, NumberedInputReportsWorkTheSame)
{
    watch().setNumberedInputReports(true);
    queueDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    ASSERT_EQ(LorxGetData(nullptr), 0);
    EXPECT_EQ(watch().directory().size(), 8u);
}

TEST_F(SessionTest, NoWatchNoSession)
{
    watch().disconnectAfter(0);
    queueDownload();
    EXPECT_EQ(LorxSendData(nullptr), LORX_NO_WATCH);
    EXPECT_EQ(LorxGetData(nullptr), LORX_NO_WATCH);
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{lib().text(105), lib().text(115)}));
}

}}  // namespace
