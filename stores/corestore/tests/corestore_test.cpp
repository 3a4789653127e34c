// The mode list store: Main.bin by hand and in round trips, older versions, the
// default list from Default.ini, and files that cannot be read or written.
#include "bytes.h"

#include <Corestore.h>

#include <platform/codec.h>
#include <platform/paths.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using px::test::bytes;

namespace { namespace PX_UNIT_ID {

class CorestoreTest : public px::test::StoreFixture<CCorestore> {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        setenv("LANG", "C", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
    }
    std::string mainBin() const { return file("Main.bin"); }
    std::vector<int> types() const {
        std::vector<int> t;
        for (const CMain* m : store.m_modeList) t.push_back(m->m_nType);
        return t;
    }
};

// The Time of Day record as SetupMode(0) makes it, version 9.
std::string timeOfDayRecord() {
    return w16(9) + str("Daytime.dll") + str("DaytimeShow") + i32(2) + str("Time Of Day") +
           str("") + str("") + i32(0) + i32(0) + bytes({0x00, 0x00}) + i32(0) + str("") +
           str("") + str("") + str("") + i32(1) + i32(1) + i32(0) + str("");
}

// Main.bin version 10 with the Time of Day mode and the default options.
std::string mainBinV10(const std::string& folder) {
    return w16(10) +                       // version
           i32(30) +                       // unused-entry characters
           str("Default Tones") +          // sound set
           i32(0) +                        // reserved A
           w16(1) +                        // one mode
           bytes({0xFF, 0xFF, 0x09, 0x00, 0x05, 0x00}) + "CMain" +  // new class, schema 9
           timeOfDayRecord() +
           i32(1) + i32(0) + i32(0) +      // confirm deletion, always send time, reserved B
           i32(1) + i32(1) + i32(0) +      // show imported, read modified, read workouts
           i32(1) + i32(0) +               // show modified, workout destination
           str(folder) +                   // workouts folder
           i32(0) + i32(0);                // reserved C, options protection
}

TEST_F(CorestoreTest, GoldenMainBin) {
    const std::string folder = "/w/Chrono Workouts";
    dir().write("Data/Main.bin", mainBinV10(folder));
    ASSERT_EQ(store.LoadData(0), 1);
    EXPECT_EQ(types(), std::vector<int>{0});
    EXPECT_EQ(store.m_strWorkoutFolder, folder);
    std::filesystem::remove(mainBin());
    ASSERT_EQ(store.SaveData(), 1);
    EXPECT_EQ(dir().read("Data/Main.bin"), mainBinV10(folder));

    // What CreateNew would save for an empty Default.ini list holds the same bytes at
    // its head.
    store.m_nUnusedChars = 55;
    store.m_nOptionsProtection = 1;
    ASSERT_EQ(store.SaveData(), 1);
    const std::string saved = dir().read("Data/Main.bin");
    EXPECT_EQ(saved.substr(2, 4), i32(55));
    EXPECT_EQ(saved.substr(saved.size() - 4), i32(1));
}

// The program folder is a portable install: a workouts folder inside it is written
// relative to it and found beside the program wherever the folder was copied to; any
// other folder is kept as it was chosen.
TEST_F(CorestoreTest, WorkoutsFolderInsideTheProgramFolderMovesWithIt) {
    const std::string moved = dir().path() + "copy/";
    struct Case {
        const char* what;
        std::string chosen;  // "" : the default of a new store
        std::string stored;  // as the file holds it
        std::string loaded;  // after the program folder was copied to moved
    };
    const Case cases[] = {
        {"the default", "", "Chrono Workouts", moved + "Chrono Workouts"},
        {"below the program folder", programDir() + "runs/2024", "runs/2024", moved + "runs/2024"},
        {"elsewhere", "/home/user/Workouts", "/home/user/Workouts", "/home/user/Workouts"},
        {"the program folder's name as a prefix only", dir().path() + "progress/w",
         dir().path() + "progress/w", dir().path() + "progress/w"},
        {"a Windows path", "C:\\Workouts", "C:\\Workouts", "C:\\Workouts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setenv("PENDIX_PROGRAM_DIR", programDir().c_str(), 1);
        store.FreeMemory();
        std::filesystem::remove(mainBin());
        ASSERT_EQ(store.LoadData(0), 0);
        EXPECT_EQ(store.m_strWorkoutFolder, programDir() + "Chrono Workouts");
        if (!c.chosen.empty()) store.m_strWorkoutFolder = c.chosen;
        ASSERT_EQ(store.SaveData(), 1);
        const std::string bytes = dir().read("Data/Main.bin");
        // The folder is the file's last text, before reserved C and the protection.
        EXPECT_EQ(bytes.substr(bytes.size() - 8 - c.stored.size() - 1, c.stored.size() + 1), str(c.stored));

        setenv("PENDIX_PROGRAM_DIR", moved.c_str(), 1);
        CCorestore again;
        again.SetDataPath(data);
        ASSERT_EQ(again.LoadData(0), 1);
        EXPECT_EQ(again.m_strWorkoutFolder, c.loaded);
        again.FreeMemory();
    }
    setenv("PENDIX_PROGRAM_DIR", programDir().c_str(), 1);
}

// A data folder made in one language (whoever started the program first) reads in the
// user's: built-in names and labels follow the language the list is loaded in, names and
// labels of the user's own stay.
TEST_F(CorestoreTest, DefaultNamesTakeTheUsersLanguage) {
    ASSERT_EQ(store.LoadData(0), 0);  // made in English
    ASSERT_EQ(types(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    store.m_modeList[6]->m_strName = "My alarms";    // renamed by the user
    store.m_modeList[7]->m_strLine1 = "MEETINGS";    // a label of the user's own
    ASSERT_EQ(store.SaveData(), 1);
    struct Case {
        int offset;
        const char* timeOfDay;
        const char* interval;  // type 3
        const char* line1, *line2;  // the interval timer's labels
        int defaultName;
    };
    const Case cases[] = {
        {3000, "Uhrzeit", "Intervall-Timer", "INTERVAL", "  TIMER", 0},
        {1000, "Heure", "Minuteur \u00e0 intervalles", "INTERVAL", "MINUTEUR", 0},
        {2000, "Hora del d\u00eda", "Temporizador de intervalos", "INTERVAL", "TEMPORIZ", 0},
        {4000, "Ora del giorno", "Timer a intervalli", "INTERVAL", "  TIMER", 0},
        {0, "Time Of Day", "Interval Timer", "INTERVAL", "  TIMER", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        store.FreeMemory();
        ASSERT_EQ(store.LoadData(c.offset), 1);
        auto utf8 = [](const std::string& s) { return px::cp1252::toUtf8(s); };
        EXPECT_EQ(utf8(store.m_modeList[0]->m_strName), c.timeOfDay);
        EXPECT_EQ(utf8(store.m_modeList[3]->m_strName), c.interval);
        EXPECT_EQ(store.m_modeList[3]->m_strLine1, c.line1);
        EXPECT_EQ(store.m_modeList[3]->m_strLine2, c.line2);
        EXPECT_EQ(store.m_modeList[3]->m_nDefaultName, c.defaultName);
        EXPECT_EQ(store.m_modeList[6]->m_strName, "My alarms");
        EXPECT_EQ(store.m_modeList[7]->m_strLine1, "MEETINGS");
        EXPECT_EQ(store.m_modeList[7]->m_strLine2, " ");
        // What the store saves is what it shows.
        ASSERT_EQ(store.SaveData(), 1);
    }
}

TEST_F(CorestoreTest, RoundTripWithBandletAndPeriodicTask) {
    dir().write("prog/App/World.app", "[Bandlet]\r\nName=World Time\r\nPAR=w.par\r\nCODE=w.cod\r\nDB=w.db\r\n"
                                      "App Interface=Zonedial.dll\r\nLine1=WORLD\r\n");
    dir().write("prog/App/Beat.tsk", "[Periodic Task]\r\nName=Heart Beat\r\nPAR=b.par\r\nCODE=b.cod\r\n");
    dir().write("prog/Default.ini",
                "[Corestore]\r\nMode1=12 1 World.app\r\nMode2=13 1 beat.TSK\r\nMode3=9 0\r\n");
    EXPECT_EQ(store.LoadData(0), 0);
    ASSERT_EQ(types(), (std::vector<int>{0, 12, 13, 9}));
    store.m_modeList[1]->m_nAppSlot = 3;
    store.m_nAlwaysSendTime = 1;
    store.m_strSoundSet = "Bells";
    ASSERT_EQ(store.SaveData(), 1);

    CCorestore again;
    again.SetDataPath(data);
    ASSERT_EQ(again.LoadData(0), 1);
    ASSERT_EQ(again.m_modeList.size(), 4u);
    const CMain* bandlet = again.m_modeList[1];
    EXPECT_EQ(bandlet->m_strName, "World Time");
    EXPECT_EQ(bandlet->m_strModuleFile, "Zonedial.dll");
    EXPECT_EQ(bandlet->m_strEntryName, "Show");
    EXPECT_EQ(bandlet->m_strDBFile, programDir() + "App/w.db");
    EXPECT_EQ(bandlet->m_strLine1, "WORLD");
    EXPECT_EQ(bandlet->m_nAppSlot, 3);
    EXPECT_EQ(bandlet->m_nInWatch, 1);
    const CMain* task = again.m_modeList[2];
    EXPECT_EQ(task->m_strName, "Heart Beat");
    EXPECT_EQ(task->m_strParFile, programDir() + "App/b.par");  // found without regard to case
    EXPECT_EQ(again.m_modeList[3]->m_nInWatch, 0);
    EXPECT_EQ(again.m_nAlwaysSendTime, 1);
    EXPECT_EQ(again.m_strSoundSet, "Bells");
    px::Archive a, b;
    store.Serialize(a);
    again.Serialize(b);
    EXPECT_EQ(a.bytes(), b.bytes());
    again.FreeMemory();

    // The Bandlet's files lie beside the program: the file names them relative to it, and
    // a copied program folder finds them in its own App folder.
    EXPECT_EQ(a.bytes().find(programDir()), std::string::npos);
    const std::string moved = dir().path() + "copy/";
    setenv("PENDIX_PROGRAM_DIR", moved.c_str(), 1);
    ASSERT_EQ(again.LoadData(0), 1);
    setenv("PENDIX_PROGRAM_DIR", programDir().c_str(), 1);
    EXPECT_EQ(again.m_modeList[1]->m_strDBFile, moved + "App/w.db");
    EXPECT_EQ(again.m_modeList[1]->m_strIconFile, moved + "App/World.ico");
    EXPECT_EQ(again.m_modeList[2]->m_strParFile, moved + "App/b.par");
    again.FreeMemory();
}

TEST_F(CorestoreTest, DefaultListFromDefaultIni) {
    struct Case {
        const char* what;
        const char* ini;  // null: no Default.ini
        std::vector<int> types;
        std::vector<int> instances;
    };
    const Case cases[] = {
        {"no file", nullptr, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
        {"empty Mode1", "[Corestore]\r\nMode1=\r\nMode2=9 1\r\n", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
        {"Mode0 never read", "[Corestore]\r\nMode0=5 1\r\nMode1=9 0\r\n", {0, 9}, {0, 0}},
        {"two contacts", "[Corestore]\r\nMode1=9 1\r\nMode2=9 1\r\nMode3=6 1\r\n", {0, 9, 9, 6}, {0, 0, 1, 0}},
        {"stops at the first missing key", "[Corestore]\r\nMode1=7 1\r\nMode3=8 1\r\n", {0, 7}, {}},
        {"other types skipped", "[Corestore]\r\nMode1=0 1\r\nMode2=14 1\r\nMode3=x\r\nMode4=10 1\r\n", {0, 10}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.FreeMemory();
        std::filesystem::remove(mainBin());
        std::filesystem::remove(programDir() + "Default.ini");
        if (c.ini) dir().write("prog/Default.ini", c.ini);
        EXPECT_EQ(store.LoadData(0), 0);
        EXPECT_EQ(types(), c.types);
        for (std::size_t i = 0; i < c.instances.size(); ++i)
            EXPECT_EQ(store.m_modeList[i]->m_nInstance, c.instances[i]);
        EXPECT_EQ(store.m_strWorkoutFolder, programDir() + "Chrono Workouts");
        EXPECT_TRUE(px::paths::exists(mainBin()));
    }
    // The built-in list: in watch 2, instance 0.
    store.FreeMemory();
    std::filesystem::remove(mainBin());
    std::filesystem::remove(programDir() + "Default.ini");
    store.LoadData(0);
    EXPECT_EQ(store.m_modeList[5]->m_nInWatch, 2);
    EXPECT_EQ(store.m_modeList[5]->m_strName, "Schedules");
}

TEST_F(CorestoreTest, DefaultIniBandletWithMissingFile) {
    dir().write("prog/Default.ini", "[Corestore]\r\nMode1=12 1 Gone.app\r\nMode2=9 0\r\n");
    store.LoadData(0);
    ASSERT_EQ(types(), (std::vector<int>{0, 12, 9}));
    EXPECT_EQ(store.m_modeList[1]->m_strName, programDir() + "App/Gone.app");
    EXPECT_EQ(store.m_modeList[1]->m_strParFile, "");
    EXPECT_EQ(store.m_modeList[2]->m_nInWatch, 0);
    EXPECT_EQ(store.m_modeList[2]->m_nInstance, 0);
}

TEST_F(CorestoreTest, OlderMainBinVersions) {
    // Version 7: items 1 to 13; the workouts folder comes from the program folder.
    std::string v7 = w16(7) + i32(40) + str("Tones") + i32(0) + w16(0) + i32(0) + i32(1) + i32(0) +
                     i32(0) + i32(0) + i32(1) + i32(0) + i32(2);
    dir().write("Data/Main.bin", v7);
    ASSERT_EQ(store.LoadData(0), 1);
    EXPECT_EQ(store.m_nVersion, 7);
    EXPECT_EQ(store.m_nUnusedChars, 40);
    EXPECT_EQ(store.m_nConfirmDelete, 0);
    EXPECT_EQ(store.m_nAlwaysSendTime, 1);
    EXPECT_EQ(store.m_nShowImported, 0);
    EXPECT_EQ(store.m_nReadModified, 0);
    EXPECT_EQ(store.m_nReadWorkouts, 1);
    EXPECT_EQ(store.m_nShowModified, 0);
    EXPECT_EQ(store.m_nWorkoutDest, 2);
    EXPECT_EQ(store.m_strWorkoutFolder, programDir() + "Chrono Workouts");
    EXPECT_EQ(types(), std::vector<int>{0});  // Time of Day put at the head

    // Version 4: items 1 to 5, the rest defaults.
    store.FreeMemory();
    std::string v4 = w16(4) + i32(30) + str("T") + i32(0) + w16(1) +
                     bytes({0xFF, 0xFF, 0x09, 0x00, 0x05, 0x00}) + "CMain" +
                     w16(9) + str("Phone.dll") + str("PhoneShow") + i32(1) + str("Contacts") +
                     str("") + str("") + i32(0) + i32(1) + bytes({0, 0}) + i32(9) + str("") +
                     str("") + str("") + str("") + i32(1) + i32(1) + i32(0) + str("");
    dir().write("Data/Main.bin", v4);
    ASSERT_EQ(store.LoadData(0), 1);
    EXPECT_EQ(types(), (std::vector<int>{0, 9}));  // a list without Time of Day gets one
    EXPECT_EQ(store.m_nConfirmDelete, 1);
    EXPECT_EQ(store.m_nShowImported, 1);
    EXPECT_EQ(store.m_nShowModified, 1);
    EXPECT_EQ(store.m_strWorkoutFolder, programDir() + "Chrono Workouts");
}

TEST_F(CorestoreTest, RepeatedModeObjectIsListedOnce) {
    // A list that names its one record twice: the second entry is the word 2, a
    // reference to object 2 (the class took index 1). The program deletes a mode by
    // pointer, so a record listed twice would be deleted while still listed.
    std::string file = mainBinV10("/w");
    const std::size_t count = 2 + 4 + 14 + 4;
    ASSERT_EQ(file.substr(count, 2), w16(1));
    file.replace(count, 2, w16(2));
    const std::size_t afterRecord = count + 2 + 6 + 5 + timeOfDayRecord().size();
    file.insert(afterRecord, w16(2));  // object 2 again
    dir().write("Data/Main.bin", file);
    ASSERT_EQ(store.LoadData(0), 1);
    ASSERT_EQ(store.m_modeList.size(), 1u);
    EXPECT_EQ(types(), std::vector<int>{0});
}

TEST_F(CorestoreTest, UnreadableMainBinIsKept) {
    const std::string good = mainBinV10("/w");
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"truncated after the first mode", good.substr(0, good.size() - 20)},
        {"corrupt class", [&] {
             std::string s = good;
             s[s.find("CMain")] = 'X';
             return s;
         }()},
        {"older than 4", w16(3) + good.substr(2)},
        {"unknown record version", [&] {
             std::string s = good;
             s[s.find("CMain") + 5] = 12;
             return s;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.FreeMemory();
        messages.clear();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        dir().write("Data/Main.bin", c.content);
        dir().write("prog/Default.ini", "[Corestore]\r\nMode1=9 1\r\n");
        EXPECT_EQ(store.LoadData(0), 0);
        EXPECT_EQ(dir().read("Data/Main.bin.unreadable"), c.content);
        // The defaults alone: nothing half-read stays with them.
        EXPECT_EQ(types(), (std::vector<int>{0, 9}));
        EXPECT_EQ(store.m_nUnusedChars, 30);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].caption, "Olvari Norvane USB");
        EXPECT_EQ(messages.shown()[0].icon, px::MsgIcon::Warning);
        EXPECT_EQ(messages.shown()[0].text.rfind("Unknown version of Main data files.", 0), 0u);
        EXPECT_NE(messages.shown()[0].text.find("Main.bin.unreadable"), std::string::npos);
        // The new file is a good one.
        CCorestore again;
        again.SetDataPath(data);
        EXPECT_EQ(again.LoadData(0), 1);
        again.FreeMemory();
    }
}

TEST_F(CorestoreTest, FailedSaveKeepsTheOldFile) {
    dir().write("Data/Main.bin", mainBinV10("/w"));
    ASSERT_EQ(store.LoadData(3000), 1);
    for (int i = 0; i < 50; ++i) {
        auto* m = new CMain;
        m->SetupMode(9);
        store.m_modeList.push_back(m);
    }
    int result = -1;
    px::test::withFileSizeLimit(100, [&] { result = store.SaveData(); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dir().read("Data/Main.bin"), mainBinV10("/w"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Fehler beim Schreiben der Datendatei.");
    EXPECT_EQ(store.m_modeList.size(), 51u);
}

TEST_F(CorestoreTest, GetFirstAvailableInstance) {
    auto add = [&](int type, int instance) {
        auto* m = new CMain;
        m->m_nType = type;
        m->m_nInstance = static_cast<std::uint8_t>(instance);
        store.m_modeList.push_back(m);
    };
    CMain contact;
    contact.m_nType = 9;
    EXPECT_EQ(store.GetFirstAvailableInstance(&contact), 0);
    add(9, 0);
    add(9, 2);
    add(6, 1);
    EXPECT_EQ(store.GetFirstAvailableInstance(&contact), 1);
    add(9, 1);
    EXPECT_EQ(store.GetFirstAvailableInstance(&contact), 3);
    for (int i = 3; i < 255; ++i) add(9, i);
    EXPECT_EQ(store.GetFirstAvailableInstance(&contact), 255);  // never handed out
    CMain alarm;
    alarm.m_nType = 6;
    EXPECT_EQ(store.GetFirstAvailableInstance(&alarm), 0);
}

}}  // namespace
using PX_UNIT_ID::CorestoreTest;
