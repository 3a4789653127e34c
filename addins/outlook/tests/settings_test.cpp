// The settings file, byte for byte: every version it was ever written in is read, a
// version-4 file is written back as it was read, and a file that cannot be read (cut,
// damaged, of an unknown version) is kept aside before the defaults take its place.
#include "OutlookData.h"
#include "OutlookStrings.h"

#include <platform/messages.h>
#include <platform/paths.h>
#include <testenv.h>

#include <addintest.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace { namespace PX_UNIT_ID {

using namespace outlook;

// "04 00 ff" -> the bytes; blanks and line breaks between pairs are ignored.
std::string hex(const std::string& text) {
    std::string bytes;
    std::string pair;
    for (char c : text) {
        if (c == ' ' || c == '\n') continue;
        pair += c;
        if (pair.size() == 2) {
            bytes += static_cast<char>(std::strtol(pair.c_str(), nullptr, 16));
            pair.clear();
        }
    }
    return bytes;
}

// The groups of a file, each as it is written.
const std::string kFlags = "01000000 02000000 03000000 04000000";       // the four flags
// include all-day, show end time, mark all-day, show location, mark tentative, include
// company, include e-mail, include job title, colour prefix, occasions from calendar,
// occasions from contacts, include address: values 0x21 to 0x2C, so that any mix-up shows
const std::string kChoices =
    "21000000 22000000 23000000 24000000 25000000 26000000 27000000 28000000 29000000 2a000000 "
    "2b000000 2c000000";
// four last-import times, each status (int32) then the double: 2025-03-01 (45717.0)
// valid; 1900-01-01 (2.0) valid; 45717.0 null (status 2, kept as read); 2.0 valid
const std::string kTimes =
    "00000000 00000000a052e640  00000000 0000000000000040  02000000 00000000a052e640  "
    "00000000 0000000000000040";
// recurring as single entry 0x31; series days (word) 30; include tentative 0x32,
// location at end 0x33, end time at end 0x34; the trailing int32
const std::string kTail = "31000000 1e00 32000000 33000000 34000000";

class Settings : public mailrules::test::AddInsFolderTest {
protected:
    COutlookData fresh(int instance = 0) {
        COutlookData d;
        d.SetDataPath(folder);
        d.m_nInstance = instance;
        return d;
    }
    void write(const std::string& bytes, const std::string& name = "Outlook.bin") {
        dir().write("AddIns/" + name, bytes);
    }
    std::string read(const std::string& name = "Outlook.bin") { return dir().read("AddIns/" + name); }

    px::ScriptedMessages messages;
};

TEST_F(Settings, AVersionFourFileIsReadAndWrittenBackByteForByte) {
    write(hex("0400" + kFlags + kChoices + kTimes + kTail + "99000000"));
    COutlookData d = fresh();
    EXPECT_EQ(d.Load(), 1);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(d.m_nFlags[0], 1);
    EXPECT_EQ(d.m_nFlags[3], 4);
    EXPECT_EQ(d.m_nIncludeAllDay, 0x21);
    EXPECT_EQ(d.m_nShowEndTime, 0x22);
    EXPECT_EQ(d.m_nMarkAllDay, 0x23);
    EXPECT_EQ(d.m_nShowLocation, 0x24);
    EXPECT_EQ(d.m_nMarkTentative, 0x25);
    EXPECT_EQ(d.m_nIncludeCompany, 0x26);
    EXPECT_EQ(d.m_nIncludeEmail, 0x27);
    EXPECT_EQ(d.m_nIncludeJobTitle, 0x28);
    EXPECT_EQ(d.m_nColorPrefix, 0x29);
    EXPECT_EQ(d.m_nOccasionsFromCalendar, 0x2a);
    EXPECT_EQ(d.m_nOccasionsFromContacts, 0x2b);
    EXPECT_EQ(d.m_nIncludeAddress, 0x2c);
    EXPECT_EQ(d.m_lastImport[0], (px::OleDateTime{45717.0, px::DateStatus::Valid}));
    EXPECT_EQ(d.m_lastImport[2], (px::OleDateTime{45717.0, px::DateStatus::Null}));
    EXPECT_EQ(d.m_nRecurringAsSingle, 0x31);
    EXPECT_EQ(d.m_wSeriesDays, 30);
    EXPECT_EQ(d.m_nIncludeTentative, 0x32);
    EXPECT_EQ(d.m_nLocationAtEnd, 0x33);
    EXPECT_EQ(d.m_nEndTimeAtEnd, 0x34);

    ASSERT_EQ(d.Save(), 1);
    // The trailing int32 is read and dropped, and written as 0.
    EXPECT_EQ(read(), hex("0400" + kFlags + kChoices + kTimes + kTail + "00000000"));
}

TEST_F(Settings, AMissingFileGivesTheDefaultsAndANewFile) {
    COutlookData d = fresh();
    EXPECT_EQ(d.Load(), 1);
    EXPECT_TRUE(messages.shown().empty());
    const std::string defaults = hex(
        "0400"
        "00000000 00000000 00000000 00000000"  // flags
        // include all-day .. colour prefix off; both occasion sources on; address off
        "00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000"
        "01000000 01000000 00000000"
        // four times 1900-01-01: status 0, 2.0
        "00000000 0000000000000040 00000000 0000000000000040 00000000 0000000000000040"
        "00000000 0000000000000040"
        "00000000 0700 01000000 01000000 00000000"  // single 0, 7 days, tentative, location at end
        "00000000");
    EXPECT_EQ(read(), defaults);
    EXPECT_EQ(defaults.size(), 136u);
}

// What the older versions leave: their own fields read, the rest as documented.
struct OldVersion {
    const char* name;
    std::string bytes;
    int includeAllDay, colourPrefix, fromCalendar, includeAddress;
    double firstTime;
};

TEST_F(Settings, EveryOlderVersionIsRead) {
    const OldVersion versions[] = {
        // version 1: only the flags; all choices off but the two occasion sources
        {"1", hex("0100" + kFlags), 0, 0, 1, 0, 2.0},
        // version 2: flags and the twelve choices; times 1900-01-01
        {"2", hex("0200" + kFlags + kChoices), 0x21, 0x29, 0x2a, 0x2c, 2.0},
        // version 3: and the four times
        {"3", hex("0300" + kFlags + kChoices + kTimes), 0x21, 0x29, 0x2a, 0x2c, 45717.0},
    };
    for (const OldVersion& v : versions) {
        SCOPED_TRACE(v.name);
        write(v.bytes);
        COutlookData d = fresh();
        d.m_wSeriesDays = 60;  // the five later fields keep what the record had
        d.m_nIncludeTentative = 0;
        EXPECT_EQ(d.Load(), 1);
        EXPECT_EQ(d.m_nFlags[1], 2);
        EXPECT_EQ(d.m_nIncludeAllDay, v.includeAllDay);
        EXPECT_EQ(d.m_nColorPrefix, v.colourPrefix);
        EXPECT_EQ(d.m_nOccasionsFromCalendar, v.fromCalendar);
        EXPECT_EQ(d.m_nIncludeAddress, v.includeAddress);
        EXPECT_EQ(d.m_lastImport[0].value, v.firstTime);
        EXPECT_EQ(d.m_lastImport[3].value, 2.0);
        EXPECT_EQ(d.m_wSeriesDays, 60);
        EXPECT_EQ(d.m_nIncludeTentative, 0);
        EXPECT_EQ(d.m_nRecurringAsSingle, 0);
        EXPECT_EQ(d.m_nLocationAtEnd, 1);
        EXPECT_TRUE(messages.shown().empty());
        // An old file stays as it is until the next save.
        EXPECT_EQ(read(), v.bytes);
    }
}

TEST_F(Settings, AFileThatCannotBeReadIsKeptAsideBeforeTheDefaultsAreWritten) {
    const std::string whole = hex("0400" + kFlags + kChoices + kTimes + kTail + "00000000");
    const std::pair<const char*, std::string> damaged[] = {
        {"cut in the tail", whole.substr(0, whole.size() - 3)},
        {"cut in the times", whole.substr(0, 70)},
        {"only half a version word", whole.substr(0, 1)},
        {"empty", ""},
        {"version 5, a newer program's", hex("0500") + whole.substr(2)},
        {"version 0", hex("0000") + whole.substr(2)},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        messages.clear();
        write(bytes);
        COutlookData d = fresh();
        d.m_wSeriesDays = 21;
        EXPECT_EQ(d.Load(), 0);
        ASSERT_EQ(messages.shown().size(), 1u);
        const px::Message& m = messages.shown()[0];
        EXPECT_EQ(m.text.rfind("Unknown version of Outlook 2000/XP/2003 data files.", 0), 0u) << m.text;
        EXPECT_NE(m.text.find("Outlook.bin.unreadable"), std::string::npos) << m.text;
        EXPECT_EQ(m.caption, "Olvari Norvane USB");
        EXPECT_EQ(m.icon, px::MsgIcon::Warning);
        // The unreadable bytes are kept as they were; the defaults are written in place.
        EXPECT_EQ(read("Outlook.bin.unreadable"), bytes);
        EXPECT_EQ(read().size(), 136u);
        EXPECT_EQ(d.m_nIncludeTentative, 1);
        EXPECT_EQ(d.m_nOccasionsFromContacts, 1);
        EXPECT_EQ(d.m_lastImport[0].value, 2.0);
        // A half-read file changes nothing that Reset leaves.
        EXPECT_EQ(d.m_wSeriesDays, 21);
        EXPECT_EQ(d.m_nRecurringAsSingle, 0);
    }
}

TEST_F(Settings, ASecondDamagedFileIsKeptBesideTheFirst) {
    for (int round = 0; round < 2; ++round) {
        write(hex("0900"));
        COutlookData d = fresh();
        EXPECT_EQ(d.Load(), 0);
    }
    EXPECT_EQ(read("Outlook.bin.unreadable"), hex("0900"));
    EXPECT_EQ(read("Outlook.bin.unreadable-2"), hex("0900"));
}

TEST_F(Settings, EachInstanceHasItsOwnFile) {
    EXPECT_EQ(fresh(0).FileName(), "Outlook.bin");
    EXPECT_EQ(fresh(3).FileName(), "Outlook3.bin");
    COutlookData third = fresh(3);
    third.Load();
    third.m_nColorPrefix = 1;
    ASSERT_EQ(third.Save(), 1);
    EXPECT_TRUE(std::filesystem::exists(folder + "Outlook3.bin"));
    EXPECT_FALSE(std::filesystem::exists(folder + "Outlook.bin"));
    COutlookData again = fresh(3);
    again.Load();
    EXPECT_EQ(again.m_nColorPrefix, 1);
}

TEST_F(Settings, AFileSpelledInAnotherCaseIsTheOneReadAndWritten) {
    write(hex("0200" + kFlags + kChoices), "OUTLOOK.BIN");
    COutlookData d = fresh();
    EXPECT_EQ(d.Load(), 1);
    EXPECT_EQ(d.m_nIncludeAddress, 0x2c);
    d.m_nIncludeAddress = 0;
    ASSERT_EQ(d.Save(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder + "Outlook.bin"));
    EXPECT_EQ(read("OUTLOOK.BIN").size(), 136u);
}

TEST_F(Settings, ResetKeepsTheSeriesChoicesAndClearsTheTimes) {
    write(hex("0400" + kFlags + kChoices + kTimes + kTail + "00000000"));
    COutlookData d = fresh();
    ASSERT_EQ(d.Load(), 1);
    d.Reset();
    EXPECT_EQ(d.m_nRecurringAsSingle, 0x31);
    EXPECT_EQ(d.m_wSeriesDays, 30);
    EXPECT_EQ(d.m_nFlags[0], 0);
    EXPECT_EQ(d.m_nIncludeTentative, 1);
    EXPECT_EQ(d.m_nLocationAtEnd, 1);
    EXPECT_EQ(d.m_nEndTimeAtEnd, 0);
    EXPECT_EQ(d.m_nIncludeAllDay, 0);
    EXPECT_EQ(d.m_nOccasionsFromCalendar, 1);
    for (const auto& t : d.m_lastImport) EXPECT_EQ(t, COutlookData::neverImported());
    // and saved
    COutlookData again = fresh();
    again.Load();
    EXPECT_EQ(again.m_nIncludeAllDay, 0);
    EXPECT_EQ(again.m_nRecurringAsSingle, 0x31);
}

TEST_F(Settings, AFailedSaveSaysSoAndLeavesTheOldFile) {
    const std::string old = hex("0200" + kFlags + kChoices);
    write(old);
    COutlookData d = fresh();
    ASSERT_EQ(d.Load(), 1);
    d.m_nColorPrefix = 0;
    int result = -1;
    px::test::withFileSizeLimit(20, [&] { result = d.Save(); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Error writing to the data file."});
    EXPECT_EQ(read(), old);
}

TEST_F(Settings, MessagesSpeakTheBrandAndLanguage) {
    write(hex("0700"));
    COutlookData d(Brand{3000, true});
    d.SetDataPath(folder);
    d.Load();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].caption, "Pacefield Stride_Log_Suite");
    EXPECT_EQ(messages.shown()[0].text.rfind(text(IDS_UNKNOWN_VERSION, 3000), 0), 0u);
    EXPECT_NE(text(IDS_UNKNOWN_VERSION, 3000), text(IDS_UNKNOWN_VERSION, 0));
    EXPECT_NE(d.m_strAutoImportText.find("Pacefield"), std::string::npos);
}

}}  // namespace
using PX_UNIT_ID::Settings;
