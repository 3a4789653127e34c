// The mode record: its record versions, the mode table, watch labels and the
// Bandlet and periodic-task description files.
#include "bytes.h"

#include <Corestore.h>

#include <platform/language.h>
#include <platform/messages.h>
#include <platform/registry.h>
#include <testenv.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using px::test::bytes;

namespace { namespace PX_UNIT_ID {

// Fixture for tests that feed CMain hand-built record bytes or profile text and compare the
// resulting fields. Its helpers cover the two inputs a test cannot set on the object itself: a
// serialized record and the stored language value.
class ModeTest : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // Without a stored value the language follows the environment: keep it English.
        setenv("LANG", "C", 1);
        // By the POSIX rules LC_ALL and LC_MESSAGES both outrank LANG, so setting LANG alone would
        // not be enough on a machine that defines either of them.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
    }
    // Reads one CMain from the bytes of its fields (after the class tag).
    std::unique_ptr<CMain> read(const std::string& fields) {
        // The last pair of tag bytes, 05 00, is the length of "CMain" in low-byte-first order. The
        // tag stays the same for every record version; the version under test is the first 16-bit
        // word of the fields.
        std::string data = bytes({0xFF, 0xFF, 0x09, 0x00, 0x05, 0x00}) + "CMain" + fields;
        px::Archive ar(data, {&CMain::classInfo});
        px::Persistent* p = ar.ReadObject();
        ar.complete();
        // Every byte must be consumed. A reader that skips a field at the end of some record
        // version would otherwise pass, since the field checks look at only part of the record.
        EXPECT_EQ(ar.remaining(), 0u);
        return std::unique_ptr<CMain>(dynamic_cast<CMain*>(p));
    }
    // Stores the language as text under the machine key of the given skin's brand. Tests that
    // write no Default.ini pass an empty skin.
    void setLanguage(const std::string& skin, const std::string& value) {
        px::registry::setString(px::registry::keyPath(px::registry::kMachine, px::brandSubKey(skin)),
                                "Language", value);
    }
};

// The fields of a version 9 record of a Contact mode.
std::string contactV9() {
    // Serves both as input and as the expected output of the round trip. The version fills exactly
    // the first two bytes, which lets another test swap it with substr(2).
    return w16(9) + str("Phone.dll") + str("PhoneShow") + i32(1) + str("Contacts") +
           str(" CONTACT") + str(" ") + i32(0) + i32(1) +
           bytes({0x02, 0x05}) +                  // instance 2, application slot 5
           i32(9) + str("") + str("") + str("") + str("") +  // type 9, four files
           i32(1) + i32(1) + i32(0) + str("");   // send, default name, reserved, icon file
}

TEST_F(ModeTest, Version9RoundTripByteForByte) {
    auto mode = read(contactV9());
    EXPECT_EQ(mode->m_nType, 9);
    EXPECT_EQ(mode->m_nInstance, 2);
    EXPECT_EQ(mode->m_nAppSlot, 5);
    EXPECT_EQ(mode->m_nIconIndex, 9);  // SetIconIndex after the read
    px::Archive out;
    mode->Serialize(out);
    // Comparing the whole record also catches a changed field order or width, which the single
    // field checks above would miss.
    EXPECT_EQ(out.bytes(), contactV9());
}

TEST_F(ModeTest, OlderRecordVersions) {
    // Differs from the version 9 layout in one place: a single instance byte stands where version
    // 9 has instance and slot.
    const std::string v8 = w16(8) + str("Alarm.dll") + str("AlarmShow") + i32(1) + str("Alarms") +
                           str("  ALARM") + str(" ") + i32(0) + i32(1) + bytes({0x01}) + i32(6) +
                           str("") + str("") + str("") + str("") + i32(1) + i32(1) + i32(0) +
                           str("");
    auto m8 = read(v8);
    EXPECT_EQ(m8->m_wVersion, 8);
    EXPECT_EQ(m8->m_nInstance, 1);
    EXPECT_EQ(m8->m_nAppSlot, 0);  // version 8 has no application slot
    EXPECT_EQ(m8->m_nType, 6);

    // Versions 3 to 7: the type comes from the marks and the entry name.
    auto v3to7 = [](int version, const std::string& entry, int bandletMark, int taskMark) {
        // Versions 1 to 7 carry an extra 16-bit word between the number after the entry name and
        // the mode name; versions 8 and 9 do not.
        std::string s = w16(version) + str("C:\\X\\Phone.dll") + str(entry) + i32(1) + w16(0) +
                        str("Name") + str("L1") + str("L2") + i32(0) + i32(1) + i32(bandletMark) +
                        i32(taskMark) + bytes({0x03}) + i32(4) + str("p") + str("c") + str("d") +
                        str("t") + i32(1) + i32(0);
        // The tail grows with the version: 5 adds the reserved number, 6 the icon file, and 7 two
        // more words that must be read past for the record to end cleanly.
        if (version >= 5) s += i32(7);
        if (version >= 6) s += str("x.ico");
        if (version == 7) s += w16(0) + w16(0);
        return s;
    };
    struct Case {
        int version;
        const char* entry;
        int bandletMark, taskMark;
        int type;
    };
    // A Bandlet mark gives 12 and a task mark 13, whatever the entry name says: PhoneShow alone
    // would be 9. Without marks the entry name decides, ignoring case, and an unknown one gives
    // 255.
    const Case cases[] = {
        {3, "PhoneShow", 1, 0, 12},  // Bandlet mark wins over the entry name
        {4, "PhoneShow", 0, 1, 13},
        {5, "PHONESHOW", 0, 0, 9},
        {6, "whatever", 0, 0, 255},
        {7, "noteshow", 0, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        auto m = read(v3to7(c.version, c.entry, c.bandletMark, c.taskMark));
        EXPECT_EQ(m->m_nType, c.type);
        EXPECT_EQ(m->m_strModuleFile, "Phone.dll");
        EXPECT_EQ(m->m_nInstance, 3);
        EXPECT_EQ(m->m_strDBFile, "d");
        EXPECT_EQ(m->m_nReserved, c.version >= 5 ? 7 : 0);
        EXPECT_EQ(m->m_strIconFile, c.version >= 6 ? "x.ico" : "");
    }

    // Version 1: a full module path is cut to its file name; the type is kept.
    auto m1 = read(w16(1) + str("C:\\X\\Phone.dll") + str("PhoneShow") + i32(1) + w16(0) +
                   str("Old") + i32(1) + i32(9));
    EXPECT_EQ(m1->m_strModuleFile, "Phone.dll");
    EXPECT_EQ(m1->m_nProtected, 1);
    EXPECT_EQ(m1->m_nType, 9);
    // The entry name "x" matches no mode, so the 10 can only come from the stored number. Version
    // 2 also adds the two label lines after the name.
    auto m2 = read(w16(2) + str("Note.dll") + str("x") + i32(0) + w16(0) + str("N") + str("A") +
                   str("B") + i32(0) + i32(10));
    EXPECT_EQ(m2->m_strLine2, "B");
    EXPECT_EQ(m2->m_nType, 10);
}

TEST_F(ModeTest, UnknownRecordVersionMakesTheFileUnreadable) {
    // The nearest values outside the readable range 1 to 9. The rest of the record is a valid
    // version 9 body, so only the version can cause the throw.
    for (int version : {0, 10}) {
        std::string data = bytes({0xFF, 0xFF, 0x09, 0x00, 0x05, 0x00}) + "CMain" + w16(version) +
                           contactV9().substr(2);
        px::Archive ar(data, {&CMain::classInfo});
        EXPECT_THROW(ar.ReadObject(), px::ArchiveError);
    }
}

TEST_F(ModeTest, SetupModeTable) {
    struct Case {
        int type;
        const char* name;
        const char* module;
        const char* entry;
        int password;
        int icon;
        const char* line1;
    };
    const Case cases[] = {
        {0, "Time Of Day", "Daytime.dll", "DaytimeShow", 0, 0, ""},
        {1, "Chrono", "Chrono.dll", "ChronoShow", 0, 1, " CHRONO"},
        {2, "Countdown Timer", "Timer.dll", "TimerShow", 0, 2, "COUNTDN"},
        {3, "Interval Timer", "Repeater.dll", "RepeaterShow", 0, 3, "INTERVAL"},
        {4, "Synchro Timer", "", "", 0, 4, "SYNCHRO"},
        {5, "Schedules", "Schedule.dll", "ScheduleShow", 1, 5, "SCHEDULE"},
        {6, "Alarms", "Alarm.dll", "AlarmShow", 1, 6, "  ALARM"},
        {7, "Appointments", "Datebook.dll", "DatebookShow", 1, 7, "DATEBOOK"},
        {8, "Occasions", "Festo.dll", "FestoShow", 1, 8, "OCCASION"},
        {9, "Contacts", "Phone.dll", "PhoneShow", 1, 9, " CONTACT"},
        {10, "Notes", "Note.dll", "NoteShow", 1, 10, "   NOTE"},
        {11, "Options", "Option.dll", "OptionShow", 0, 11, " OPTION"},
        {12, "", "", "", 0, 0, ""},  // only the type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A fresh object for each case, so that type 12, which sets only the type, shows
        // constructor defaults and not the values of the Options row.
        CMain m;
        m.SetupMode(c.type);
        EXPECT_EQ(m.m_nType, c.type);
        EXPECT_EQ(m.m_strName, c.name);
        EXPECT_EQ(m.m_strModuleFile, c.module);
        EXPECT_EQ(m.m_strEntryName, c.entry);
        EXPECT_EQ(m.m_nPasswordSupport, c.password);
        EXPECT_EQ(m.m_nIconIndex, c.icon);
        EXPECT_EQ(m.m_strLine1, c.line1);
        EXPECT_EQ(m.m_nDefaultName, 1);
    }
}

TEST_F(ModeTest, LanguageOffset) {
    struct Case {
        const char* skin;      // Default.ini Skin
        const char* keySkin;   // the brand key the value is written under
        const char* value;
        int offset;
    };
    // A value from 2 to 4 gives that many thousands; the values outside the range fall back to 0,
    // the English texts.
    const Case cases[] = {
        {"Olvari", "Olvari", "2", 2000},
        {"Pacefield", "Pacefield", "4", 4000},
        {"pacefield", "Olvari", "3", 3000},  // lower case: the first brand's key
        {"pacefield", "Pacefield", "3", 0},   // ... so the Pacefield key is not read
        {"Olvari", "Olvari", "5", 0},         // out of range
        {"Olvari", "Olvari", "-1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skin) + "/" + c.keySkin + "/" + c.value);
        // Clears what the previous case stored. The third case leaves 3 under the Olvari key,
        // which the fourth would pick up and return 3000 where 0 is expected.
        std::filesystem::remove_all(configDir());
        std::filesystem::create_directories(configDir());
        dir().write("prog/Default.ini", std::string("[Corestore]\r\nSkin=") + c.skin + "\r\n");
        setLanguage(c.keySkin, c.value);
        EXPECT_EQ(CMain::GetLanguageOffset(), c.offset);
    }
}

TEST_F(ModeTest, LocalisedSetup) {
    // Must come before the CMain is made: the constructor already takes the offset, as the check
    // ahead of SetupMode shows.
    setLanguage("", "2");
    CMain m;
    EXPECT_EQ(m.m_nLanguageOffset, 2000);
    m.SetupMode(9);
    EXPECT_EQ(m.m_strName, "Contactos");      // 52004
    EXPECT_EQ(m.m_strLine1, "CONTACTO");      // 52556
    // With a translated name the flag is 0, while the English setup in SetupModeTable gives 1.
    EXPECT_EQ(m.m_nDefaultName, 0);
    std::string l1, l2;
    m.GetDefaultModeName(&l1, &l2);
    // The default name stays the English label even though the mode itself was set up in Spanish.
    EXPECT_EQ(l1, " CONTACT");
}

TEST_F(ModeTest, EveryStringInEveryLanguage) {
    for (int lang = 0; lang < 5; ++lang) {
        setLanguage("", std::to_string(lang));
        for (int type = 0; type <= 11; ++type) {
            // One number names both loops: 209 is language 2, type 9.
            SCOPED_TRACE(lang * 100 + type);
            CMain m;
            m.SetupMode(type);
            EXPECT_FALSE(m.m_strName.empty());
            // Type 0 is left out because its first label line is empty by design, as in the mode
            // table.
            if (type > 0) {
                EXPECT_FALSE(m.m_strLine1.empty());
                // A label line holds at most 8; size() counts bytes, so a translation is measured
                // by its encoded length.
                EXPECT_LE(m.m_strLine1.size(), 8u);
                EXPECT_LE(m.m_strLine2.size(), 8u);
            }
        }
    }
}

TEST_F(ModeTest, CopyLeavesOutTheCountText) {
    CMain a;
    a.SetupMode(9);
    a.m_nInstance = 4;
    a.m_strCount = "12";
    a.m_wVersion = 3;
    CMain b(&a);
    EXPECT_EQ(b.m_nInstance, 4);
    EXPECT_EQ(b.m_strName, "Contacts");
    EXPECT_EQ(b.m_strCount, "");
    // The copy starts at the current record version and does not take over the 3 of its source.
    EXPECT_EQ(b.m_wVersion, 9);
    // A third value, neither empty nor the source's "12", tells apart an assignment that keeps the
    // text from one that clears or copies it.
    b.m_strCount = "3";
    b = a;
    EXPECT_EQ(b.m_strCount, "3");
}

TEST_F(ModeTest, StripPathAndUpdateAppType) {
    EXPECT_EQ(CMain::StripPath("C:\\X\\Phone.dll"), "Phone.dll");
    EXPECT_EQ(CMain::StripPath("Phone.dll"), "Phone.dll");
    EXPECT_EQ(CMain::StripPath(""), "");
    EXPECT_EQ(CMain::UpdateAppType(0, 0, "DaytimeShow"), 0);
    // Synchro is still recognised by entry name, although SetupMode gives type 4 no module or
    // entry.
    EXPECT_EQ(CMain::UpdateAppType(0, 0, "SynchroShow"), 4);
    // The bare suffix names no mode. Bandlets use exactly this entry name, so their type has to
    // come from the mark.
    EXPECT_EQ(CMain::UpdateAppType(0, 0, "Show"), 255);
}

TEST_F(ModeTest, BandletAndPeriodicTaskDescriptions) {
    const std::string app = dir().write(
        "prog/App/World.app",
        "[Bandlet]\r\nName=World Time\r\nPassword Support=1\r\nPAR=world.par\r\nCODE=world.cod\r\n"
        "DB=\r\nApp Interface=Zonedial.dll\r\nLine1=  WORLD\r\nLine2=\"   TIME\"\r\n");
    CMain b;
    // Set beforehand so that the empty DB= line can be seen to leave the field alone.
    b.m_strDBFile = "kept";
    b.LoadBandlet(app);
    EXPECT_EQ(b.m_nType, 12);
    EXPECT_EQ(b.m_strName, "World Time");
    EXPECT_EQ(b.m_nPasswordSupport, 1);
    EXPECT_EQ(b.m_strParFile, programDir() + "App/world.par");
    EXPECT_EQ(b.m_strCodeFile, programDir() + "App/world.cod");
    EXPECT_EQ(b.m_strDBFile, "kept");  // an empty value leaves it
    EXPECT_EQ(b.m_strModuleFile, "Zonedial.dll");
    // The description has no key for the entry name; LoadBandlet supplies this one.
    EXPECT_EQ(b.m_strEntryName, "Show");
    // Icon and text files have no key either: their paths are the description's own path with the
    // extension replaced, World.app giving World.ico and World.txt.
    EXPECT_EQ(b.m_strIconFile, programDir() + "App/World.ico");
    EXPECT_EQ(b.m_strTextFile, programDir() + "App/World.txt");
    EXPECT_EQ(b.m_strLine1, "WORLD");  // trimmed like every profile value
    // Quotes protect leading blanks from the trimming and are themselves removed.
    EXPECT_EQ(b.m_strLine2, "   TIME");

    const std::string tsk = dir().write("prog/App/Beat.tsk",
                                        "[Periodic Task]\r\nName=\r\nPAR=beat.par\r\nPassword Support=1\r\n");
    CMain t;
    t.LoadPeriodicTask(tsk);
    EXPECT_EQ(t.m_nType, 13);
    EXPECT_EQ(t.m_strName, tsk);  // empty name: the file's path
    EXPECT_EQ(t.m_nPasswordSupport, 0);  // not a key of .tsk files
    EXPECT_EQ(t.m_strParFile, programDir() + "App/beat.par");

    CMain missing;
    missing.LoadBandlet(programDir() + "App/None.app");
    EXPECT_EQ(missing.m_strName, programDir() + "App/None.app");
    // An absent PAR value leaves the path empty; it does not become the bare App folder.
    EXPECT_EQ(missing.m_strParFile, "");
}

}}  // namespace
using PX_UNIT_ID::ModeTest;
