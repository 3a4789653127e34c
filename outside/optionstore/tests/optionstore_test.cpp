/*
 * Checks the options store against a file worked out byte by byte: saving must give exactly those
 * bytes, and loading them must give the same fields back. Other cases patch or cut that file at
 * fixed offsets, so a change of layout moves their offsets too. They cover missing, damaged and
 * duplicated data and the reuse of one store object.
 */
#include <optionstore/Optionstore.h>

#include <storetesting.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace { namespace PX_UNIT_ID {

using px::test::hex;

// The options part of a file worked out by hand.
const std::string kOptions = hex(
    "01 00"                                // store version 1
    "02 00 00 00"                          // night mode Auto
    "00 00 00 00  00 00 00 00 00 00 EC 3F"  // on: valid, 0.875 = 21:00
    "00 00 00 00  00 00 00 00 00 00 D0 3F"  // off: valid, 0.25 = 06:00
    "FF 00 00 00"                          // backlight hold disabled (255)
    "01 00 00 00"                          // hourly chime On
    "00 00 00 00  00 00 00 00 00 00 D8 3F"  // on: valid, 0.375 = 09:00
    "00 00 00 00  00 00 00 00 00 00 E8 3F"  // off: valid, 0.75 = 18:00
    "41 37"                                // password "A7"
    "01 00 00 00"                          // a mode is protected
    "01 00 00 00"                          // international character set
    "00 00 00 00"                          // no button beep
    "08 \"Beeps.sf\"");                    // sound set

// The protected-mode list: one contact mode record as Main.bin holds it.
const std::string kModes = hex(
    "01 00"                                // one record
    "FF FF 09 00 05 00 \"CMain\""          // new class CMain, schema 9 (#1, object #2)
    "09 00"                                //   record version 9
    "09 \"Phone.dll\" 09 \"PhoneShow\""    //   module file, entry name
    "01 00 00 00"                          //   in watch
    "08 \"Contacts\" 08 \" CONTACT\" 01 \" \""  // name, watch label lines
    "01 00 00 00"                          //   protected
    "01 00 00 00"                          //   password support
    "02 00"                                //   instance 2, application slot 0
    "09 00 00 00"                          //   type 9: contacts
    "00 00 00 00"                          //   no PAR, CODE, DB or text file
    "01 00 00 00  01 00 00 00  00 00 00 00"  // send data, default name, reserved
    "00");                                 //   no icon file

// The mode list comes directly after the options, so kOptions.size() is also the offset of the
// list's count word.
const std::string kGolden = kOptions + kModes;

class OptionstoreTest : public px::test::StoreFolderTest {
protected:
    void SetUp() override {
        StoreFolderTest::SetUp();
        OptionstoreInitDLL();
    }
    // The store's own timeOfDay is local to its source file, so the formula is repeated here;
    // at(21) is 21/24 = 0.875, the double that ends in EC 3F in kOptions.
    static px::OleDateTime at(int hour) { return px::OleDateTime::fromParts(1899, 12, 30, hour); }
};

TEST_F(OptionstoreTest, WritesTheGoldenFileAndReadsEveryFieldBack) {
    COptionstore store;
    store.SetDataPath(data);
    store.m_nNightModeStatus = COptionstore::kAuto;
    store.m_dtNightModeOn = at(21);
    store.m_dtNightModeOff = at(6);
    store.m_nBacklightHold = COptionstore::kHoldDisabled;
    store.m_nChimeStatus = COptionstore::kOn;
    store.m_dtChimeOn = at(9);
    store.m_dtChimeOff = at(18);
    store.m_chPassword[0] = 'A';
    store.m_chPassword[1] = '7';
    store.m_nAnyProtected = 1;
    store.m_nInternational = 1;
    store.m_nButtonBeep = 0;
    store.m_strSoundSet = "Beeps.sf";
    // Not deleted here: once in m_protectedModes the record belongs to the store, whose destructor
    // frees it. Fields left unset, such as the send-data flag, must already hold the golden values
    // by default.
    auto* contacts = new CMain;
    contacts->m_nType = kModeContact;
    contacts->m_nInstance = 2;
    contacts->m_strName = "Contacts";
    contacts->m_strLine1 = " CONTACT";
    contacts->m_strLine2 = " ";
    contacts->m_strModuleFile = "Phone.dll";
    contacts->m_strEntryName = "PhoneShow";
    contacts->m_nInWatch = 1;
    contacts->m_nPasswordSupport = 1;
    contacts->m_nProtected = 1;
    store.m_protectedModes.push_back(contacts);
    ASSERT_EQ(store.SaveData(), 1);
    EXPECT_EQ(read("options.bin"), kGolden);

    COptionstore back;
    back.SetDataPath(data);
    EXPECT_EQ(back.LoadData(0, 0), 1);
    EXPECT_EQ(back.m_nNightModeStatus, COptionstore::kAuto);
    EXPECT_EQ(back.m_dtNightModeOn, at(21));
    EXPECT_EQ(back.m_dtNightModeOff, at(6));
    EXPECT_EQ(back.m_nBacklightHold, 255);
    EXPECT_EQ(back.m_nChimeStatus, COptionstore::kOn);
    EXPECT_EQ(back.m_dtChimeOn.hour(), 9);
    EXPECT_EQ(back.m_dtChimeOff.hour(), 18);
    EXPECT_EQ(back.m_chPassword[0], 'A');
    EXPECT_EQ(back.m_chPassword[1], '7');
    EXPECT_EQ(back.m_nAnyProtected, 1);
    EXPECT_EQ(back.m_nInternational, 1);
    EXPECT_EQ(back.m_nButtonBeep, 0);
    EXPECT_EQ(back.m_strSoundSet, "Beeps.sf");
    ASSERT_EQ(back.m_protectedModes.size(), 1u);
    const CMain* m = back.m_protectedModes[0];
    EXPECT_EQ(m->m_nType, kModeContact);
    EXPECT_EQ(m->m_nInstance, 2);
    EXPECT_EQ(m->m_nProtected, 1);
    EXPECT_EQ(m->m_nPasswordSupport, 1);
    EXPECT_EQ(m->m_strName, "Contacts");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(OptionstoreTest, DatesAreKeptExactlyAsStored) {
    // An invalid date with an odd value, and a date that is not on day 0.
    std::string bytes = kGolden;
    const std::string odd = hex("01 00 00 00  01 02 03 04 05 06 07 08");
    // Offset 6 lies past the 2-byte version and the 4-byte night mode status; 12 bytes are one
    // date, a 4-byte status and an 8-byte value.
    bytes.replace(6, 12, odd);
    write("options.bin", bytes);
    COptionstore store;
    store.SetDataPath(data);
    EXPECT_EQ(store.LoadData(0, 0), 1);
    EXPECT_EQ(store.m_dtNightModeOn.status, px::DateStatus::Invalid);
    // The day part shows that a date is not cut down to a time of day when it is saved.
    store.m_dtChimeOn = px::OleDateTime::fromParts(2031, 3, 9, 7);
    ASSERT_EQ(store.SaveData(), 1);
    COptionstore back;
    back.SetDataPath(data);
    back.LoadData(0, 0);
    // The value bytes of an invalid date must survive too, although they give no usable time.
    EXPECT_EQ(read("options.bin").substr(6, 12), odd);
    EXPECT_EQ(back.m_dtChimeOn, px::OleDateTime::fromParts(2031, 3, 9, 7));
}

TEST_F(OptionstoreTest, MissingFileGivesTheDefaultsAndSavesThem) {
    COptionstore store;
    store.SetDataPath(data);
    // The result 0 says that no file was read. Instance 3 uses options3.bin, so options.bin must
    // still be absent below.
    EXPECT_EQ(store.LoadData(3, 0), 0);
    EXPECT_EQ(store.m_nNightModeStatus, COptionstore::kOff);
    EXPECT_EQ(store.m_dtNightModeOn, at(22));
    EXPECT_EQ(store.m_dtNightModeOff, at(6));
    EXPECT_EQ(store.m_nBacklightHold, 5);
    EXPECT_EQ(store.m_nChimeStatus, COptionstore::kOff);
    EXPECT_EQ(store.m_dtChimeOn, at(8));
    EXPECT_EQ(store.m_dtChimeOff, at(22));
    EXPECT_EQ(std::string(store.m_chPassword, 2), "  ");
    EXPECT_EQ(store.m_nAnyProtected, 0);
    EXPECT_EQ(store.m_nInternational, 0);
    EXPECT_EQ(store.m_nButtonBeep, 1);
    EXPECT_EQ(store.m_strSoundSet, "");
    EXPECT_TRUE(store.m_protectedModes.empty());
    EXPECT_NE(read("options3.bin"), "<missing>");
    EXPECT_EQ(read("options.bin"), "<missing>");
    store.KillData(data, 3);
    EXPECT_EQ(read("options3.bin"), "<missing>");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(OptionstoreTest, UnreadableFilesAreKeptAsideAndDefaultsTaken) {
    std::string newerMode = kGolden;
    // kOptions.size() reaches the list, 2 skips its count, and 11 skips the new-class header
    // (three words and the five letters of CMain), which leaves the low byte of the record
    // version.
    newerMode[kOptions.size() + 2 + 11] = 10;  // the mode record's version word
    // The last 9 bytes of kOptions are the sound set: a length byte and eight characters. An
    // escaped length replaces them: FF, then FF FF, then the 4-byte value 0x7FFFFFFF, with no text
    // behind it.
    std::string hugeText = kOptions.substr(0, kOptions.size() - 9) + hex("FF FF FF FF FF FF 7F");
    // The 5 bytes cut from the first case are the reserved number and the icon file's length byte,
    // so reading fails near the very end of the record.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", kGolden.substr(0, kGolden.size() - 5)},
        {"mode record of an unknown version", newerMode},
        {"text longer than the file", hugeText},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // The copy set aside by the previous case would otherwise still be there.
        std::filesystem::remove(data + "/options.bin.unreadable");
        messages.clear();
        write("options.bin", bytes);
        COptionstore store;
        store.SetDataPath(data);
        // Offset 3000 picks language 3, hence the German caption below.
        EXPECT_EQ(store.LoadData(0, 3000), 0);
        EXPECT_EQ(read("options.bin.unreadable"), bytes);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].caption, "Optionen");
        // The files held 255 here, and in the first two cases it was read before the failure, so
        // the defaults must be put back over values already loaded.
        EXPECT_EQ(store.m_nBacklightHold, 5);
        EXPECT_EQ(store.m_strSoundSet, "");
        EXPECT_TRUE(store.m_protectedModes.empty());
    }
}

TEST_F(OptionstoreTest, ModeListedTwiceInTheFileIsListedOnce) {
    // The count becomes 2, substr(2) drops the old count, and the closing reference stands for the
    // second entry without a record of its own.
    std::string bytes = kOptions + hex("02 00") + kModes.substr(2) + hex("02 00");  // #2 again
    write("options.bin", bytes);
    COptionstore store;
    store.SetDataPath(data);
    EXPECT_EQ(store.LoadData(0, 0), 1);
    // With both entries kept, the destructor would delete the same record twice.
    EXPECT_EQ(store.m_protectedModes.size(), 1u);
}

TEST_F(OptionstoreTest, EveryCutAndEveryDamagedByteIsHandled) {
    expectEveryCutAndDamagedByteHandled(kGolden, "options.bin", [&] {
        COptionstore store;
        store.SetDataPath(data);
        const int result = store.LoadData(0, 0);
        // The destructor calls FreeMemory again, so this call must leave the list empty.
        store.FreeMemory();
        return result;
    });
}

TEST_F(OptionstoreTest, LoadingAgainHoldsOnlyTheNewInstance) {
    // The download loads one store object for every Options mode in turn.
    write("options.bin", kGolden);
    COptionstore store;
    store.SetDataPath(data);
    EXPECT_EQ(store.LoadData(0, 0), 1);
    EXPECT_EQ(store.m_protectedModes.size(), 1u);
    // Instance 1 has no file, so this load takes the defaults, and the record and sound set of
    // instance 0 must be gone.
    EXPECT_EQ(store.LoadData(1, 0), 0);
    EXPECT_TRUE(store.m_protectedModes.empty());
    EXPECT_EQ(store.m_strSoundSet, "");
    EXPECT_EQ(store.LoadData(0, 0), 1);
    EXPECT_EQ(store.m_protectedModes.size(), 1u);
}

}}  // namespace
using PX_UNIT_ID::OptionstoreTest;
