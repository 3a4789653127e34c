// The settings file of every version, worked out by hand, and what happens to a file
// that cannot be read: it is kept aside, never written over.
#include "LegacyStrings.h"
#include "OutlookData.h"

#include <platform/language.h>
#include <platform/messages.h>
#include <platform/registry.h>
#include <testenv.h>

#include <addintest.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace { namespace PX_UNIT_ID {

using namespace outlooklegacy;

// Bytes from a hex text with blanks between groups.
std::string hex(const std::string& text) {
    std::string out;
    std::string digits;
    for (char c : text) {
        // Blanks only help the eye: digits pair up across groups, so "1E00 0000" gives the four
        // bytes 1E 00 00 00. The cast is needed because isxdigit is undefined for a negative char.
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
        if (digits.size() == 2) {
            out += static_cast<char>(std::stoi(digits, nullptr, 16));
            digits.clear();
        }
    }
    return out;
}

// The groups of the file, by hand.
const std::string kFlags1234 = "01000000 02000000 03000000 04000000";  // four flags 1, 2, 3, 4
// Twelve choices: include all-day 1, show end time 0, mark all-day 1, show location 1,
// mark tentative 0, include company 1, include e-mail 0, include job title 1, colour
// prefix 1, occasion flags 0 and 0, include address 1.
const std::string kChoices =
    "01000000 00000000 01000000 01000000 00000000 01000000 00000000 01000000 01000000 00000000 00000000 01000000";
// Four times, each status then the double's bytes: appointments valid 45000.5
// (0x40E5F91000000000: 1.0101111110010001b x 2^15); notes null 0.0; contacts valid 2.0
// (0x4000000000000000); occasions valid 3.25 (0x400A000000000000).
const std::string kTimes =
    "00000000 00000000 10F9E540"
    "02000000 00000000 00000000"
    "00000000 00000000 00000040"
    "00000000 0000000000000A40";
// Series days 30, include tentative 0, location at end 0, end time at end 1, the trailing 0.
const std::string kTail = "1E00 00000000 00000000 01000000 00000000";

// The file a fresh record writes: version 4, flags 0, the default choices (occasion
// flags 1), four valid times 1900-01-01 (2.0), 7 days, tentative 1, location at end 1,
// end time at end 0, the trailing 0.
const std::string kDefaultFile = hex(
    "0400"
    "00000000 00000000 00000000 00000000"
    "00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 01000000 01000000 00000000"
    "00000000 0000000000000040 00000000 0000000000000040 00000000 0000000000000040 00000000 0000000000000040"
    "0700 01000000 01000000 00000000 00000000");

// Every test works on a real settings file in a temporary AddIns folder. The member data is a
// fresh record that has neither loaded nor saved anything; tests that go through several files
// make a new record for each, so no value carries over from one to the next.
class Settings : public mailrules::test::AddInsFolderTest {
protected:
    void SetUp() override {
        AddInsFolderTest::SetUp();
        // The folder is passed without a closing slash; FileName adds it.
        data.SetDataPath(dir().path() + "AddIns");
    }
    std::string file() const { return dir().path() + "AddIns/Outlooklegacy.bin"; }
    COutlookData data;
    px::ScriptedMessages messages;
};

TEST_F(Settings, AMissingFileIsWrittenWithTheDefaults) {
    // Load answers 0 when it found nothing usable and wrote the defaults, so a file exists
    // afterwards either way.
    EXPECT_EQ(data.Load(), 0);
    EXPECT_EQ(dir().read("AddIns/Outlooklegacy.bin"), kDefaultFile);
    EXPECT_TRUE(messages.shown().empty());
    // Version 2 bytes, flags 4 x 4 = 16, choices 12 x 4 = 48, times 4 x (4 + 8) = 48, and the tail
    // 2 + 4 x 4 = 18: together 132. A new field changes this sum and needs a new version number.
    EXPECT_EQ(data.Bytes().size(), 132u);
}

TEST_F(Settings, FileNamesByInstance) {
    EXPECT_EQ(data.FileName(), dir().path() + "AddIns/Outlooklegacy.bin");
    // Instance 0 has no number in its name; others put theirs before the extension. The name is
    // worked out at each call, so changing the instance redirects the next Save.
    data.m_instance = 2;
    EXPECT_EQ(data.FileName(), dir().path() + "AddIns/Outlooklegacy2.bin");
    data.Save();
    EXPECT_TRUE(std::filesystem::exists(dir().path() + "AddIns/Outlooklegacy2.bin"));
}

TEST_F(Settings, EveryVersionReads) {
    // Each version only appends a group to the one before, so the three marks can only turn true
    // from left to right. The files are 18, 66, 114 and 132 bytes long.
    struct Case {
        const char* name;
        std::string bytes;
        bool choicesRead, timesRead, tailRead;
    };
    const Case cases[] = {
        {"version 1: the flags", hex("0100" + kFlags1234), false, false, false},
        {"version 2: and the choices", hex("0200" + kFlags1234 + kChoices), true, false, false},
        {"version 3: and the times", hex("0300" + kFlags1234 + kChoices + kTimes), true, true, false},
        {"version 4: all", hex("0400" + kFlags1234 + kChoices + kTimes + kTail), true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir().write("AddIns/Outlooklegacy.bin", c.bytes);
        COutlookData d;
        d.SetDataPath(dir().path() + "AddIns");
        // Older versions leave these as they were before the read.
        d.m_seriesDays = 60;
        // These three are the opposite of what kTail holds (0, 0, 1), and 60 days is neither the
        // file's 30 nor the default 7. Whether the tail was read or left alone therefore shows in
        // every field.
        d.m_includeTentative = 1;
        d.m_locationAtEnd = 1;
        d.m_endTimeAtEnd = 0;
        EXPECT_EQ(d.Load(), 1);
        EXPECT_EQ(d.m_flags[0], 1);
        // Checking the first and the last flag proves that all four were read, in order.
        EXPECT_EQ(d.m_flags[3], 4);
        if (c.choicesRead) {
            EXPECT_EQ(d.m_includeAllDay, 1);
            EXPECT_EQ(d.m_showEndTime, 0);
            EXPECT_EQ(d.m_markAllDay, 1);
            EXPECT_EQ(d.m_showLocation, 1);
            EXPECT_EQ(d.m_includeCompany, 1);
            EXPECT_EQ(d.m_includeJobTitle, 1);
            EXPECT_EQ(d.m_colourPrefix, 1);
            // The occasion flags default to 1, so the 0 in the file shows they were really read.
            EXPECT_EQ(d.m_occasionFlag1, 0);
            EXPECT_EQ(d.m_includeAddress, 1);
        } else {
            EXPECT_EQ(d.m_includeAllDay, 0);
            EXPECT_EQ(d.m_includeAddress, 0);
            // With version 1 the choices keep their defaults, which are not all 0: both occasion
            // flags are on.
            EXPECT_EQ(d.m_occasionFlag1, 1);
            EXPECT_EQ(d.m_occasionFlag2, 1);
        }
        if (c.timesRead) {
            // The file holds the times in the order appointments, notes, contacts, occasions.
            // 45000.5 is noon of day 45000; the half proves that the fraction survives, not just
            // the day.
            EXPECT_EQ(d.m_lastImport[kAppointments], (px::OleDateTime{45000.5, px::DateStatus::Valid}));
            // Kept exactly as read, yet compared as "never".
            EXPECT_EQ(d.m_lastImport[kNotes].status, px::DateStatus::Null);
            // The status decides here, not the number: the stored 0.0 is not handed out, as a null
            // time stands for no import yet.
            EXPECT_EQ(d.LastImportValue(kNotes), COutlookData::kNever);
            EXPECT_EQ(d.LastImportValue(kOccasions), 3.25);
        } else {
            // Files older than version 3 carry no times, so every kind counts as never imported
            // and its next import takes everything as new.
            for (int i = 0; i < 4; ++i) EXPECT_EQ(d.LastImportValue(ImportKind(i)), COutlookData::kNever);
        }
        if (c.tailRead) {
            EXPECT_EQ(d.m_seriesDays, 30);
            EXPECT_EQ(d.m_includeTentative, 0);
            EXPECT_EQ(d.m_locationAtEnd, 0);
            EXPECT_EQ(d.m_endTimeAtEnd, 1);
        } else {
            EXPECT_EQ(d.m_seriesDays, 60);
            EXPECT_EQ(d.m_includeTentative, 1);
            EXPECT_EQ(d.m_locationAtEnd, 1);
            EXPECT_EQ(d.m_endTimeAtEnd, 0);
        }
        // A version 4 file comes back byte for byte.
        if (c.tailRead) {
            // This includes the null notes time, which must go out as status 2 with 0.0 just as it
            // came in, not replaced by the value for "never". An older file could not match, since
            // the record is written in the version 4 layout.
            EXPECT_EQ(d.Bytes(), c.bytes);
        }
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Settings, ACutFileIsKeptAsideAndTheDefaultsWritten) {
    // Version 4 without its trailing int32.
    const std::string cut = hex("0400" + kFlags1234 + kChoices + kTimes + "1E00 00000000 00000000 01000000");
    // Three ways to end early: 128 of 132 bytes, half of the two-byte version number, and an empty
    // file. An empty file counts as damaged, not as missing, so it too is kept and reported.
    for (const std::string& bytes : {cut, hex("04"), std::string()}) {
        SCOPED_TRACE(bytes.size());
        // Without this a copy kept in the round before could hide that the present file was not
        // set aside. Removing a file that does not exist is no error.
        std::filesystem::remove(file() + ".unreadable");
        dir().write("AddIns/Outlooklegacy.bin", bytes);
        messages.clear();
        COutlookData d;
        d.SetDataPath(dir().path() + "AddIns");
        EXPECT_EQ(d.Load(), 0);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.texts()[0], "Unknown version of Outlook 97/98 data files.\n\nThe file was kept as:\n" +
                                           file() + ".unreadable");
        EXPECT_EQ(messages.shown()[0].caption, "Olvari Norvane USB");
        EXPECT_EQ(messages.shown()[0].icon, px::MsgIcon::Warning);
        // The kept copy must hold the very bytes found, even when there are none, so that nothing
        // of the user's file is lost when the defaults take its place.
        EXPECT_EQ(dir().read("AddIns/Outlooklegacy.bin.unreadable"), bytes);
        EXPECT_EQ(dir().read("AddIns/Outlooklegacy.bin"), kDefaultFile);
        // In the longest case the 30 days had already been read when the file ran out. Finding 7
        // shows that Load drops the whole record rather than mixing read values with defaults.
        EXPECT_EQ(d.m_seriesDays, 7) << "nothing half-read is kept";
    }
}

TEST_F(Settings, AnUnknownVersionIsKeptAsideAndTheDefaultsServeThisRun) {
    // The body is a complete version 4 one, so only the number 5 can be the reason for refusing
    // it. The second file tries 0, just below the known range of 1 to 4.
    const std::string newer = hex("0500" + kFlags1234 + kChoices + kTimes + kTail);
    for (const std::string& bytes : {newer, hex("0000" + kFlags1234)}) {
        std::filesystem::remove(file() + ".unreadable");
        dir().write("AddIns/Outlooklegacy.bin", bytes);
        messages.clear();
        COutlookData d;
        d.SetDataPath(dir().path() + "AddIns");
        // Unlike the cut file this answers 1 and writes nothing: the defaults live in memory only,
        // and the old name stays free until something is saved.
        EXPECT_EQ(d.Load(), 1);
        ASSERT_EQ(messages.shown().size(), 1u);
        // The first 44 characters are exactly the opening sentence; where the file was kept is
        // checked in the test before.
        EXPECT_EQ(messages.texts()[0].substr(0, 44), "Unknown version of Outlook 97/98 data files.");
        EXPECT_EQ(d.Bytes(), kDefaultFile);
        EXPECT_FALSE(std::filesystem::exists(file()));
        // The next save writes a new file; the kept one stays as it was.
        EXPECT_EQ(d.Save(), 1);
        EXPECT_EQ(dir().read("AddIns/Outlooklegacy.bin.unreadable"), bytes);
    }
}

TEST_F(Settings, AFailedSaveWarnsAndKeepsTheOldFile) {
    data.Save();
    data.m_seriesDays = 90;
    // The limit of 10 bytes stops the 132-byte file partway. The old file must come through whole,
    // so Save may not empty it before the new content is complete.
    px::test::withFileSizeLimit(10, [&] { EXPECT_EQ(data.Save(), 0); });
    ASSERT_EQ(messages.texts(), std::vector<std::string>{"Error writing to the data file."});
    // Still the defaults with 7 days: the 90 set above reached neither the file nor a part of it.
    EXPECT_EQ(dir().read("AddIns/Outlooklegacy.bin"), kDefaultFile);

    COutlookData gone;
    // Save does not create a missing folder; it fails and answers 0.
    gone.SetDataPath(dir().path() + "no such folder");
    EXPECT_EQ(gone.Save(), 0);
}

TEST_F(Settings, ResetKeepsTheSeriesDays) {
    // Every value set here differs from its default, so what Reset puts back and what it leaves
    // alone can be told apart.
    data.m_seriesDays = 21;
    data.m_includeEmail = 1;
    data.m_occasionFlag1 = 0;
    data.m_lastImport[kContacts] = {45000.0, px::DateStatus::Valid};
    data.Reset();
    EXPECT_EQ(data.m_seriesDays, 21);
    EXPECT_EQ(data.m_includeEmail, 0);
    EXPECT_EQ(data.m_occasionFlag1, 1);
    EXPECT_EQ(data.LastImportValue(kContacts), COutlookData::kNever);
    // Nothing was loaded or saved before, so the file can only come from Reset, which stores the
    // defaults at once. The forgotten import times therefore outlast the run too.
    EXPECT_TRUE(std::filesystem::exists(file()));
}

TEST_F(Settings, TheBrandChoosesCaptionTextsAndLanguage) {
    struct Case {
        const char* skin;
        const char* language;
        // Added to a text's id to reach its translation: language 3 gives 3000, 1 gives 1000,
        // while 7 gives 0, the base texts.
        int offset;
        const char* caption;
    };
    const Case cases[] = {
        {"Pacefield", "7", 0, "Pacefield Stride_Log_Suite"},
        {"Pacefield", "3", 3000, "Pacefield Stride_Log_Suite"},
        {"Olvari", "1", 1000, "Olvari Norvane USB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin + std::string(" ") + c.language);
        dir().write("prog/Default.ini", std::string("[Corestore]\r\nSkin=") + c.skin + "\r\n");
        // The language is read from the key of the skin named in Default.ini, so both must be
        // written before the brand is asked for. The first two cases share a key, and the second
        // overwrites the first one's value.
        px::registry::setString(px::registry::keyPath(px::registry::kMachine, px::brandSubKey(c.skin)),
                                "Language", c.language);
        const Brand b = Brand::forProgramFolder(programDir());
        EXPECT_EQ(b.languageOffset, c.offset);
        EXPECT_EQ(b.caption, c.caption);
        // The skin picks the text and the language its translation, so both choices are checked by
        // looking the text up independently.
        EXPECT_EQ(b.autoImportText,
                  text(b.pacefield ? IDS_AUTO_IMPORT_PACEFIELD : IDS_AUTO_IMPORT, c.offset));
    }
    // Built from skin and offset directly, with no ini file or registry involved. These spell out
    // the finished wording, product name included; the occasion text alone carries an ampersand,
    // which marks its access key.
    EXPECT_EQ(Brand::forSkin("Pacefield", 0).autoImportText,
              "Import items automatically when starting Pacefield Stride_Log_Suite, using these settings.");
    EXPECT_EQ(Brand::forSkin("Pacefield", 0).occasionAutoImportText,
              "&Import items automatically when starting Pacefield Stride_Log_Suite.");
}

}}  // namespace
using PX_UNIT_ID::Settings;
