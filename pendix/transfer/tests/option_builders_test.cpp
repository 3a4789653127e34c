// The Options builder with its melodies, and the Bandlet and periodic-task builders.
#include "fixture.h"

#include <optionstore/Optionstore.h>

#include <platform/oledate.h>

#include <chrono>
#include <filesystem>

namespace { namespace PX_UNIT_ID {

// Whole days sit before the decimal point and the time of day after it, so noon gives a value
// ending in .5. The date is fixed; the tests vary just the time.
double clock(int hour, int minute) { return *px::makeOleDate(2024, 6, 1, hour, minute); }
// 30 December 1899 is day zero of OLE dates, so the value is a bare time of day: 06:00 is 0.25.
// The windows of the store are kept this way, without a date.
px::OleDateTime dayTime(int hour, int minute) {
    return px::OleDateTime::fromParts(1899, 12, 30, hour, minute);
}

// Takes ints so that values above 0x7F can be listed without a narrowing error. The bytes are
// pushed one by one, so a zero byte would be kept as well.
std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

// A sound set with the examples of the melody rules, one event per section.
const char* kSoundSet =
    "[Description]\r\nName=Test\r\n"
    "[Button Beep]\r\nSound1=2000,250\r\n"                                  // 0x47
    "[Hourly Chime]\r\nSound1=0,500\r\n"                                    // 0x8F
    "[Alarm Alert]\r\nSound1=2000,250\r\nSound2=0,500\r\nSound3=-1,3\r\n"   // 47 8F FE 03
    "[Appointment Alert]\r\nSound1=1000,125 ; a comment\r\n"                // 0x73
    "[Countdown Timer Alert]\r\nSound1=-1,5\r\nSound2=3000,125\r\nSound4=4000,31\r\n"
    "[Communication Error]\r\nSound1=2000,0\r\nSound2=2000,-50\r\nSound3=2000,abc\r\n"
    "Sound4=2000,532\r\nSound5=2000,\r\nSound6=2000,10\r\nSound7=-1,300\r\n"
    "[Custom]\r\nSound1=4000\r\n";

// Gives the tests a store with known settings, so that a test changes just the fields it is about.
// The tests expect these values back in the recorded option item.
class OptionBuilderTest : public TransferTest {
protected:
    // The night window runs over midnight (22:00 to 06:00) and the chime window does not (08:00 to
    // 21:00), which covers both ways of comparing. The chime is stored as On, so its window has no
    // say until a test sets it to kAuto.
    void SetUp() override {
        TransferTest::SetUp();
        store.m_nNightModeStatus = COptionstore::kAuto;
        store.m_dtNightModeOn = dayTime(22, 0);
        store.m_dtNightModeOff = dayTime(6, 0);
        store.m_nChimeStatus = COptionstore::kOn;
        store.m_dtChimeOn = dayTime(8, 0);
        store.m_dtChimeOff = dayTime(21, 0);
        store.m_nBacklightHold = 255;
        store.m_nButtonBeep = 1;
        store.m_chPassword[0] = 'A';
        store.m_chPassword[1] = 'B';
    }
    void TearDown() override {
        store.FreeMemory();
        TransferTest::TearDown();
    }
    // Returns the path for tests that call ReadMelody directly. BuildOptions gets just a file name
    // from the store, so the set has to lie in this folder to be found.
    std::string soundSet() { return dir().write("prog/Sounds/Test.sf", kSoundSet); }
    COptionstore store;
};


TEST_F(OptionBuilderTest, OptionItemWithTheAutoWindows) {
    struct Case {
        int hour, minute;
        uint32_t night;
    };
    // The night window takes in 05:59 but no longer 06:00, its off time. The chime window further
    // down behaves otherwise: 21:00, its off time, still counts as inside.
    for (const Case& c : {Case{23, 30, 1}, Case{12, 0, 0}, Case{6, 0, 0}, Case{5, 59, 1}}) {
        // Shows the time as one number on failure: 23:30 prints 2330 and 05:59 prints 559.
        SCOPED_TRACE(c.hour * 100 + c.minute);
        recorder().reset();
        // The lambda holds c by reference, so this clock is valid just within its round of the
        // loop. A build after the loop needs a new clock first, as is set below.
        transfer->SetClock([&] { return PX_UNIT_ID::clock(c.hour, c.minute); });
        transfer->BuildOptionItem(3, &store);
        ASSERT_EQ(recorder().optionItems.size(), 1u);
        const auto& o = recorder().optionItems[0];
        EXPECT_EQ(o.r.nightMode, c.night);
        EXPECT_EQ(o.r.nightModeAuto, 1u);
        EXPECT_EQ(o.r.nightOnHour, 22);
        EXPECT_EQ(o.r.nightOnMinute, 0);
        EXPECT_EQ(o.r.nightOffHour, 6);
        EXPECT_EQ(o.r.backlight, 255);
        EXPECT_EQ(o.r.chime, 1u);  // On as stored
        EXPECT_EQ(o.r.chimeAuto, 0u);
        EXPECT_EQ(o.r.chimeOnHour, 8);
        EXPECT_EQ(o.r.chimeOffHour, 21);
        EXPECT_EQ(o.r.buttonBeep, 1u);
        EXPECT_EQ(o.r.charset, 'E');
        EXPECT_EQ(o.text(), "AB");
        EXPECT_EQ(o.r.passwordLength, 2u);
    }
    // A daytime window (on before off) and the international character set.
    store.m_nChimeStatus = COptionstore::kAuto;
    store.m_nInternational = 1;
    recorder().reset();
    transfer->SetClock([] { return PX_UNIT_ID::clock(21, 0); });
    transfer->BuildOptionItem(0, &store);
    EXPECT_EQ(recorder().optionItems[0].r.chime, 1u);  // 21:00 is inside 08:00 to 21:00
    EXPECT_EQ(recorder().optionItems[0].r.chimeAuto, 1u);
    EXPECT_EQ(recorder().optionItems[0].r.charset, 'W');
}

TEST_F(OptionBuilderTest, ToneCodes) {
    // The pairs stand on both sides of each step between codes: 1266 is still 7 and 1267 is 6.
    // Higher tones have lower codes, down to 0 from 3686 up. Exactly 0 is a rest (8), -1 is the
    // loop mark, and another negative value such as -5 falls into the lowest band.
    const std::pair<int, int> table[] = {
        {-1, 0xFE}, {0, 8}, {-5, 7},   {1000, 7}, {1266, 7}, {1267, 6}, {1500, 6},
        {1501, 5},  {1842, 5}, {1843, 4}, {2193, 4}, {2194, 3}, {2534, 3}, {2535, 2},
        {3002, 2},  {3003, 1}, {3685, 1}, {3686, 0}, {32000, 0}};
    for (const auto& [frequency, code] : table) EXPECT_EQ(CTransfer::ToneCode(frequency), code) << frequency;
}

TEST_F(OptionBuilderTest, MelodiesFromASoundSet) {
    const std::string path = soundSet();
    // An empty optional means the section is not there; an empty string means that the section is
    // there but yields no note. ReadMelody has to keep the two apart.
    struct Case {
        int event;
        std::optional<std::string> tune;
    };
    // A note is one byte: the tone code in the high half, the duration in steps of 31.25 ms less
    // one in the low half. For 2000,250 the tone is 4 and 250 / 31.25 - 1 is 7, so 0x47. For the
    // rest 0,500 it is 8 and 15, so 0x8F. The event number picks the section: 4 is the countdown
    // timer, 7 the communication error, 8 the custom sound.
    const Case cases[] = {
        {0, PX_UNIT_ID::bytes({0x47})},                      // 2000 Hz, 250 ms
        {1, PX_UNIT_ID::bytes({0x8F})},                      // a rest of 500 ms
        {2, PX_UNIT_ID::bytes({0x47, 0x8F, 0xFE, 0x03})},    // a loop mark after notes: FE and its count
        {3, PX_UNIT_ID::bytes({0x73})},                      // the comment is not read
        {4, PX_UNIT_ID::bytes({0x05, 0x23})},                // a loop mark first: the count alone; Sound3 ends it
        // Durations outside 31.25 to 500 ms are clamped to codes 0 to 15: 0, negative,
        // not a number and empty give 0 (not the end mark 0xFF); 532 gives 15 (not a
        // spill into the tone). A loop count of 300 stops short of the marks.
        {7, PX_UNIT_ID::bytes({0x40, 0x40, 0x40, 0x4F, 0x40, 0x40, 0xFE, 0xFD})},
        {6, std::nullopt},                       // no section: no sound
        {8, std::string()},                      // a first key without a duration: an empty sound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        const auto got = CTransfer::ReadMelody(c.event, path);
        // Ends the test if just one side has a value, so c.tune can be dereferenced below once got
        // is known to be set.
        ASSERT_EQ(got.has_value(), c.tune.has_value());
        if (got) {
            EXPECT_EQ(std::string(got->begin(), got->end()), *c.tune);
        }
    }
}

TEST_F(OptionBuilderTest, ALongMelodyStopsAtThirtySixBytes) {
    std::string text = "[Interval Timer Alert]\r\n";
    // Forty notes of one byte each would make 40 bytes; reading stops at 36.
    for (int k = 1; k <= 40; ++k) text += "Sound" + std::to_string(k) + "=2000,250\r\n";
    const std::string path = dir().write("long.sf", text);
    EXPECT_EQ(CTransfer::ReadMelody(5, path)->size(), 36u);

    // A loop mark with one byte left is not split.
    text = "[Interval Timer Alert]\r\n";
    // The 35 notes leave one byte of the 36, but a loop mark after notes takes two, 0xFE and its
    // count. It is dropped whole, since a lone 0xFE would have no count behind it.
    for (int k = 1; k <= 35; ++k) text += "Sound" + std::to_string(k) + "=2000,250\r\n";
    text += "Sound36=-1,2\r\n";
    const std::string path2 = dir().write("loop.sf", text);
    EXPECT_EQ(CTransfer::ReadMelody(5, path2)->size(), 35u);
}

TEST_F(OptionBuilderTest, OptionsModeSendsItsItemAndSoundsWhenMarked) {
    soundSet();
    // The file on disk is Test.sf. The store names it without a folder.
    store.m_strSoundSet = "TEST.SF";  // found without regard to case
    store.m_nAnyProtected = 1;
    CMain* mode = addMode(kModeOptions);
    mode->m_nSendData = 1;

    transfer->BuildOptions(4, mode, &store);
    EXPECT_EQ(recorder().optionItems.size(), 1u);
    // Seven events of the set have a section; each sound is padded with 0xFF.
    ASSERT_EQ(recorder().sounds.size(), 7u);
    EXPECT_EQ(recorder().sounds[0].index, 0);
    // The recorded bytes are the melody alone, without the padding.
    EXPECT_EQ(recorder().sounds[0].bytes, PX_UNIT_ID::bytes({0x47}));
    ASSERT_EQ(recorder().apps.size(), 1u);
    EXPECT_EQ(recorder().apps[0].type, 8);
    EXPECT_EQ(recorder().apps[0].slot, 4);
    EXPECT_EQ(recorder().apps[0].password, 1);

    // Not marked: the application alone, without protection.
    recorder().reset();
    // m_nAnyProtected is still 1 here, so the password flag of the application depends on
    // m_nSendData too.
    mode->m_nSendData = 0;
    transfer->BuildOptions(4, mode, &store);
    EXPECT_TRUE(recorder().optionItems.empty());
    EXPECT_TRUE(recorder().sounds.empty());
    EXPECT_EQ(recorder().apps.at(0).password, 0);

    // Marked but not in the watch: the options and sounds go, no application.
    recorder().reset();
    mode->m_nSendData = 1;
    // Stays 0 for the rest of the test, so the last build sends no application either.
    mode->m_nInWatch = 0;
    transfer->BuildOptions(4, mode, &store);
    EXPECT_EQ(recorder().optionItems.size(), 1u);
    EXPECT_EQ(recorder().sounds.size(), 7u);
    EXPECT_TRUE(recorder().apps.empty());

    // A sound set that is not there sends the options without sounds.
    recorder().reset();
    store.m_strSoundSet = "Gone.sf";
    transfer->BuildOptions(4, mode, &store);
    EXPECT_EQ(recorder().optionItems.size(), 1u);
    EXPECT_TRUE(recorder().sounds.empty());
    // The messages are not cleared between the builds, so this shows that none of the four said
    // anything.
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(OptionBuilderTest, TheShippedSoundSetsHaveEveryEvent) {
    const std::string folder = px::test::binDir() + "/Sounds/";
    for (const char* name : {"Default Tones.sf", "Chimes.sf"}) {
        SCOPED_TRACE(name);
        for (int event = 0; event < 9; ++event) {
            const auto tune = CTransfer::ReadMelody(event, folder + name);
            ASSERT_TRUE(tune.has_value()) << event;
            // The shortest melody that makes sense is a loop count and one note, hence two bytes.
            ASSERT_GE(tune->size(), 2u);
            EXPECT_NE(tune->front(), 0xFE);  // a melody begins with its loop count
        }
    }
}

// Bandlets and the periodic task.

std::string image(unsigned size, std::size_t fileBytes, char fill = 'x') {
    // Makes a file whose first two bytes state a size, low byte first, apart from its real length:
    // image(6, 10) is 06 00 and eight fill bytes. With fewer than two bytes the size word is cut
    // off, so damaged files can be made too.
    std::string s(fileBytes, fill);
    if (fileBytes >= 1) s[0] = static_cast<char>(size & 0xFF);
    if (fileBytes >= 2) s[1] = static_cast<char>(size >> 8);
    return s;
}

class BandletBuilderTest : public TransferTest {
protected:
    // Adds a mode record and writes the files it names. An empty argument writes nothing and
    // leaves that name empty. The paths are the same at each call, so a later call overwrites the
    // files of an earlier one.
    CMain* bandlet(const std::string& par, const std::string& code, const std::string& db) {
        CMain* m = addMode(kModeBandlet);
        m->m_strName = "World Time";
        m->m_nInstance = 2;
        m->m_nAppSlot = 6;
        // With 0 here the two lines below make the name sent to the watch, "WORLD\nTIME"; the
        // messages use m_strName instead.
        m->m_nDefaultName = 0;
        m->m_strLine1 = "WORLD";
        m->m_strLine2 = "TIME";
        m->m_strParFile = par.empty() ? "" : dir().write("prog/App/wt.par", par);
        m->m_strCodeFile = code.empty() ? "" : dir().write("prog/App/wt.cod", code);
        m->m_strDBFile = db.empty() ? "" : dir().write("prog/App/wt.db", db);
        return m;
    }
    std::string par28 = std::string(28, '\x01');
};


TEST_F(BandletBuilderTest, ABandletGoesWithItsThreeImages) {
    CMain* m = bandlet(par28, PX_UNIT_ID::image(6, 10), PX_UNIT_ID::image(4, 4, 'd'));
    transfer->BuildBandlet(&modes, m);
    ASSERT_EQ(recorder().apps.size(), 1u);
    const auto& app = recorder().apps[0];
    EXPECT_TRUE(app.ext);
    EXPECT_EQ(app.type, 17);
    EXPECT_EQ(app.slot, 6);  // the slot of its mode record
    EXPECT_EQ(app.name, "WORLD\nTIME");
    EXPECT_EQ(app.par, par28);
    // The code goes as the whole file of 10 bytes although it states 6. A periodic task is cut to
    // the stated size instead.
    EXPECT_EQ(app.code, PX_UNIT_ID::image(6, 10));
    EXPECT_EQ(app.db, PX_UNIT_ID::image(4, 4, 'd'));
    EXPECT_EQ(m->m_nInWatch, 1);
}

TEST_F(BandletBuilderTest, TheDatabaseReadBackFromTheWatchIsPreferred) {
    CMain* m = bandlet(par28, PX_UNIT_ID::image(6, 10), PX_UNIT_ID::image(4, 4, 'd'));
    modes.SetDataPath(dataDir());
    dir().write("prog/Data/BandletDB2.bin", PX_UNIT_ID::image(5, 5, 'w'));
    transfer->BuildBandlet(&modes, m);
    EXPECT_EQ(recorder().apps.at(0).db, PX_UNIT_ID::image(5, 5, 'w'));

    // An empty read-back file does not count.
    recorder().reset();
    // The copy is now newer than the Bandlet's own file but has no content, so being newer is not
    // enough.
    dir().write("prog/Data/BandletDB2.bin", "");
    transfer->BuildBandlet(&modes, m);
    EXPECT_EQ(recorder().apps.at(0).db, PX_UNIT_ID::image(4, 4, 'd'));
}

// The Bandlet's own database written after the last read-back (its plug-in saved the
// user's new choice) goes instead of the read-back copy; otherwise the copy goes.
TEST_F(BandletBuilderTest, TheBandletsOwnDatabaseGoesWhenItIsNewerThanTheReadBack) {
    using namespace std::chrono_literals;
    const std::string own = PX_UNIT_ID::image(4, 4, 'd'), readBack = PX_UNIT_ID::image(5, 5, 'w');
    struct Case {
        const char* what;
        std::chrono::seconds ownAfterReadBack;  // own file's time minus the read-back copy's
        bool ownThere;
        std::string sent;
    } cases[] = {
        {"the plug-in wrote its own after the read-back", 60s, true, own},
        {"a second later is later", 1s, true, own},
        {"the read-back came after the plug-in's save", -60s, true, readBack},
        {"both at the same moment", 0s, true, readBack},
        {"the own file is gone", 60s, false, readBack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the record of the round before; bandlet() then makes a new one, and m must be
        // taken from it each time.
        modes.FreeMemory();
        recorder().reset();
        CMain* m = bandlet(par28, PX_UNIT_ID::image(6, 10), own);
        modes.SetDataPath(dataDir());
        const std::string copy = dir().write("prog/Data/BandletDB2.bin", readBack);
        // Both times are set by hand from one base, so the result does not hang on how fast the
        // files were written. A day back keeps even the time 60 s later in the past.
        const auto base = std::filesystem::file_time_type::clock::now() - 24h;
        std::filesystem::last_write_time(copy, base);
        std::filesystem::last_write_time(m->m_strDBFile, base + c.ownAfterReadBack);
        // Comes after the time is set, because last_write_time throws for a file that does not
        // exist. The record still names the removed file.
        if (!c.ownThere) std::filesystem::remove(m->m_strDBFile);
        transfer->BuildBandlet(&modes, m);
        ASSERT_EQ(recorder().apps.size(), 1u);
        EXPECT_EQ(recorder().apps[0].db, c.sent);
    }
}

TEST_F(BandletBuilderTest, RefusedBandletsLeaveTheWatchWithOneMessage) {
    const std::string missing =
        "The PAR file or Code file is missing for World Time.  The mode will not be sent to the watch.";
    const std::string broken =
        "The files of World Time are damaged or too large for the watch.  The mode will not be sent "
        "to the watch.";
    struct Case {
        const char* what;
        std::string par, code, db;
        std::string message;
    };
    // A file that is not named gives the first message, one with wrong sizes the second. The code
    // of 31425 bytes states just 100 and the database of 70000 states 4, so the length of the file
    // itself is checked as well as the size it states.
    const Case cases[] = {
        {"no PAR file named", "", PX_UNIT_ID::image(6, 10), "", missing},
        {"no code file named", par28, "", "", missing},
        {"PAR longer than the watch's 28 bytes", std::string(29, '\0'), PX_UNIT_ID::image(6, 10), "", broken},
        {"PAR shorter than its resource needs", std::string(12, '\0'), PX_UNIT_ID::image(6, 10), "", broken},
        {"code stating more than the file holds", par28, PX_UNIT_ID::image(11, 10), "", broken},
        {"code of one byte", par28, std::string(1, '\x01'), "", broken},
        {"code larger than the watch's memory", par28, PX_UNIT_ID::image(100, 31425), "", broken},
        {"database stating more than the file holds", par28, PX_UNIT_ID::image(6, 10), PX_UNIT_ID::image(9, 4), broken},
        {"database larger than the watch's memory", par28, PX_UNIT_ID::image(6, 10), PX_UNIT_ID::image(4, 70000), broken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modes.FreeMemory();
        recorder().reset();
        messages->clear();
        CMain* m = bandlet(c.par, c.code, c.db);
        transfer->BuildBandlet(&modes, m);
        EXPECT_TRUE(recorder().apps.empty());
        // Compares the whole list, so a second message for the same Bandlet would fail too.
        EXPECT_EQ(messages->texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(m->m_nInWatch, 0);
    }
    // Named but not on disk.
    modes.FreeMemory();
    messages->clear();
    CMain* m = bandlet(par28, PX_UNIT_ID::image(6, 10), "");
    // wt.cod is on disk, so the name is changed to one that has no file. The message is the same
    // as for an empty name.
    m->m_strCodeFile += ".gone";
    transfer->BuildBandlet(&modes, m);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{missing});
}

TEST_F(BandletBuilderTest, PeriodicTaskTakesTheLengthItStates) {
    CMain* task = addMode(kModePeriodicTask);
    task->m_strName = "Pulse";
    task->m_strCodeFile = dir().write("prog/App/pulse.bin", PX_UNIT_ID::image(6, 10));
    transfer->BuildPeriodicTask(task);
    ASSERT_EQ(recorder().tasks.size(), 1u);
    // The file has 10 bytes but states 6, so the first 6 go, size word included.
    EXPECT_EQ(recorder().tasks[0], PX_UNIT_ID::image(6, 6));

    struct Case {
        const char* what;
        std::string file;
    };
    // The size word counts itself, so a stated size below 2 cannot be right. In the last case
    // stated and real size agree at 0x7F01 (32513) bytes, so it is refused for its size alone.
    const Case broken[] = {
        {"stating more than the file holds", PX_UNIT_ID::image(20, 10)},
        {"one byte", std::string(1, '\x05')},
        {"stating less than its own size word", PX_UNIT_ID::image(1, 10)},
        {"larger than the task area", PX_UNIT_ID::image(0x7F01, 0x7F01)},
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.what);
        recorder().reset();
        messages->clear();
        // The refusal in the round before set this to 0, and a task that is not in the watch is
        // passed over without a message. Without this line the later cases would not reach the
        // check.
        task->m_nInWatch = 1;
        dir().write("prog/App/pulse.bin", c.file);
        transfer->BuildPeriodicTask(task);
        EXPECT_TRUE(recorder().tasks.empty());
        EXPECT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(task->m_nInWatch, 0);
    }

    // Not in the watch: nothing read, nothing said.
    recorder().reset();
    messages->clear();
    // The file is good again, so m_nInWatch alone accounts for nothing being sent.
    dir().write("prog/App/pulse.bin", PX_UNIT_ID::image(6, 10));
    task->m_nInWatch = 0;
    transfer->BuildPeriodicTask(task);
    EXPECT_TRUE(recorder().tasks.empty());
    EXPECT_TRUE(messages->shown().empty());
}

}}  // namespace
