// phone.bin: the current file byte for byte, an older file with groups, and files
// that cannot be read.
#include "testutil.h"

#include <gtest/gtest.h>

#include <filesystem>

using px::test::hex;

namespace { namespace PX_UNIT_ID {

// A version 4 phone book with every header field distinct, one add-in descriptor
// in the automatic-import list and one contact. Worked out by hand from the file
// layout: classes and objects share one index counter from 1, so CAddInData is
// class 1 (its object 2) and CContact class 3 (its object 4); each class appears
// once, so both come with the new-class tag.
const std::string kGoldenV4 =
    hex("04 00")                                 // store version 4
    + hex("01 00 00 00")                         // settings word A = 1
    + hex("02 00 00 00")                         // settings word B = 2
    + hex("00 00 00 00")                         // reserved
    + hex("00 00")                               // group list: count 0
    + hex("03 00 00 00 04 00 00 00 05 00 00 00") // settings words C, D, E = 3, 4, 5
    + hex("01") + "F"                            // settings text F
    + hex("06 00 00 00")                         // settings word G = 6
    + hex("01") + "H" + hex("01") + "I"          // settings texts H, I
    + hex("07 00 00 00")                         // settings word J = 7
    + hex("08 00 00 00")                         // settings word K = 8
    + hex("01 00")                               // automatic-import list: count 1
    + hex("ff ff 01 00 0a 00") + "CAddInData"    // new class, schema 1, name of 10
    + hex("ff ff ff ff")                         //   index -1
    + hex("11") + "/p/AddIns/Test.so"            //   library file (17)
    + hex("04") + "Test"                         //   name
    + hex("04") + "Desc"                         //   description
    + hex("00 00 00 00")                         //   flag 0
    + hex("01 00")                               // contact list: count 1
    + hex("ff ff 06 00 08 00") + "CContact"      // new class, schema 6, name of 8
    + hex("04") + "Jane" + hex("03") + "Doe"     //   first name, last name
    + hex("02") + "n1" + hex("00") + hex("00")   //   notes 1, 2, 3
    + hex("00")                                  //   reserved text
    + hex("00 00 00 00")                         //   reserved
    + hex("01 00 00 00 07 00 00 00")             //   phone 1: send 1, type 7 (H)
    + hex("0c") + "404-555-5555"                 //     number
    + hex("00 00 00 00 00 00 00 00")             //     reserved, reserved
    + hex("00 00 00 00 07 00 00 00 00")          //   phone 2: send 0, type 7, no number
    + hex("00 00 00 00 00 00 00 00")             //     reserved, reserved
    + hex("00 00 00 00 04 00 00 00 00")          //   phone 3: send 0, type 4, no number
    + hex("00 00 00 00 00 00 00 00")             //     reserved, reserved
    + hex("00 00 00 00 0b 00 00 00 00")          //   phone 4: send 0, type 11, no number
    + hex("00 00 00 00 00 00 00 00")             //     reserved, reserved
    + hex("01 00 00 00")                         //   send 1
    + hex("03") + "j@x"                          //   e-mail
    + hex("00 00 00 00")                         //   send note 0
    + hex("01 00 00 00")                         //   send e-mail 1
    + hex("02") + "K1"                           //   import key
    + hex("09") + "Doe, Jane"                    //   display name
    + hex("02 00 00 00");                        //   source id 2

class PhoneFile : public dialbook_test::PhoneTest {};

// Stand-ins for the workouts file's classes, under their stored names, as another
// library of the program defines them: the workout deletes its records itself.
int g_foreignMade = 0;

class CForeignItem : public px::Persistent {
    PX_DECLARE_SERIAL(CForeignItem)
public:
    CForeignItem() { ++g_foreignMade; }
    void Serialize(px::Archive& ar) override {
        if (ar.IsLoading()) ar.ReadDword();
    }
};

class CForeignWorkout : public px::Persistent {
    PX_DECLARE_SERIAL(CForeignWorkout)
public:
    CForeignWorkout() { ++g_foreignMade; }
    ~CForeignWorkout() override { px::DestroyObjects(m_items); }
    void Serialize(px::Archive& ar) override {
        if (ar.IsLoading()) {
            ar.ReadWord();
            ar.ReadList(m_items);
        }
    }
    CObjectList<CForeignItem> m_items;
};

PX_IMPLEMENT_SERIAL_NAMED(CForeignItem, "CChronoWorkoutItem", 1)
PX_IMPLEMENT_SERIAL_NAMED(CForeignWorkout, "CChronoWorkout", 1)


void fillGolden(CPhoneData& store) {
    store.m_nSettingA = 1;
    store.m_nSettingB = 2;
    store.m_nSettingC = 3;
    store.m_nSettingD = 4;
    store.m_nSettingE = 5;
    store.m_strSettingF = "F";
    store.m_nSettingG = 6;
    store.m_strSettingH = "H";
    store.m_strSettingI = "I";
    store.m_nSettingJ = 7;
    store.m_nSettingK = 8;
    auto* addIn = new CAddInData;
    addIn->m_strLibrary = "/p/AddIns/Test.so";
    addIn->m_strName = "Test";
    addIn->m_strDescription = "Desc";
    store.m_autoImportList.push_back(addIn);
    auto* c = new CContact;
    c->m_strFirstName = "Jane";
    c->m_strLastName = "Doe";
    c->m_strNote1 = "n1";
    c->m_phones[0].m_nType = 7;
    c->m_phones[0].m_strNumber = "404-555-5555";
    for (int i = 1; i < 4; ++i) c->m_phones[i].m_nSend = 0;
    c->m_nSend = 1;
    c->m_strEmail = "j@x";
    c->m_nSendEmail = 1;
    c->m_strImportKey = "K1";
    c->m_strDisplayName = "Doe, Jane";
    c->m_nSourceId = 2;
    store.m_contactList.push_back(c);
}

TEST_F(PhoneFile, WritesTheGoldenFile) {
    store.SetDataPath(data);
    fillGolden(store);
    ASSERT_EQ(store.SaveData(), 1);
    EXPECT_EQ(read("phone.bin"), kGoldenV4);
}

TEST_F(PhoneFile, ReadsTheGoldenFileAndWritesItBackUnchanged) {
    write("phone.bin", kGoldenV4);
    ASSERT_EQ(load(), 1);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(store.m_nSettingA, 1);
    EXPECT_EQ(store.m_nSettingE, 5);
    EXPECT_EQ(store.m_strSettingF, "F");
    EXPECT_EQ(store.m_strSettingI, "I");
    EXPECT_EQ(store.m_nSettingK, 8);
    ASSERT_EQ(store.m_autoImportList.size(), 1u);
    EXPECT_EQ(store.m_autoImportList[0]->m_nIndex, -1);
    EXPECT_EQ(store.m_autoImportList[0]->m_strName, "Test");
    ASSERT_EQ(store.m_contactList.size(), 1u);
    const CContact* c = store.m_contactList[0];
    EXPECT_EQ(c->m_strDisplayName, "Doe, Jane");
    EXPECT_EQ(c->m_phones[0].m_strNumber, "404-555-5555");
    EXPECT_EQ(c->m_phones[3].m_nType, 11);
    EXPECT_EQ(c->m_strImportKey, "K1");
    EXPECT_EQ(c->m_nSourceId, 2);
    ASSERT_EQ(store.SaveData(), 1);
    EXPECT_EQ(read("phone.bin"), kGoldenV4);
}

// A version 2 file: settings A and B, then one group "Friends" (values 5 and 6)
// with two schema 3 contacts. Schema 3 has no display name (built from the names)
// and old phone type codes (converted); the second contact refers to the CContact
// class already seen (class 3 -> tag 0x8003).
const std::string kGroupedV2 =
    hex("02 00")                                  // store version 2
    + hex("01 00 00 00 00 00 00 00")              // settings A = 1, B = 0
    + hex("00 00 00 00")                          // reserved
    + hex("01 00")                                // group list: count 1
    + hex("ff ff 01 00 06 00") + "CGroup"         // new class CGroup (class 1, object 2)
    + hex("07") + "Friends"                       //   name
    + hex("05 00 00 00 06 00 00 00")              //   the two values
    + hex("00 00 00 00")                          //   reserved
    + hex("02 00")                                //   member list: count 2
    + hex("ff ff 03 00 08 00") + "CContact"       //   new class CContact schema 3 (class 3, object 4)
    + hex("03") + "Ann" + hex("05") + "Smith"     //     first, last name
    + hex("00 00 00 00")                          //     notes 1-3, reserved text
    + hex("00 00 00 00")                          //     reserved
    + hex("01 00 00 00 02 00 00 00") + hex("03") + "111" + hex("00 00 00 00 00 00 00 00")  // phone 1: old type 2
    + hex("01 00 00 00 03 00 00 00 00") + hex("00 00 00 00 00 00 00 00")             // phone 2: old type 3
    + hex("01 00 00 00 00 00 00 00 00") + hex("00 00 00 00 00 00 00 00")             // phone 3: type 0
    + hex("01 00 00 00 09 00 00 00 00") + hex("00 00 00 00 00 00 00 00")             // phone 4: type 9
    + hex("01 00 00 00")                          //     send 1
    + hex("00")                                   //     e-mail
    + hex("00 00 00 00 00 00 00 00")              //     send note, send e-mail
    + hex("02") + "G1"                            //     import key
    + hex("03 80")                                //   CContact again (object 5)
    + hex("03") + "Ken" + hex("00")               //     first name only
    + hex("00 00 00 00")                          //     notes 1-3, reserved text
    + hex("00 00 00 00")                          //     reserved
    + hex("00 00 00 00 06 00 00 00 00") + hex("00 00 00 00 00 00 00 00")             // phone 1: old type 6
    + hex("00 00 00 00 00 00 00 00 00") + hex("00 00 00 00 00 00 00 00")
    + hex("00 00 00 00 00 00 00 00 00") + hex("00 00 00 00 00 00 00 00")
    + hex("00 00 00 00 00 00 00 00 00") + hex("00 00 00 00 00 00 00 00")
    + hex("00 00 00 00")                          //     send 0
    + hex("00")                                   //     e-mail
    + hex("00 00 00 00 00 00 00 00")              //     send note, send e-mail
    + hex("00");                                  //     import key

TEST_F(PhoneFile, OlderFileWithGroupsLoadsFlatAndSavesWithoutGroups) {
    write("phone.bin", kGroupedV2);
    ASSERT_EQ(load(), 1);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(store.m_groupList.empty());
    ASSERT_EQ(store.m_contactList.size(), 2u);
    const CContact* ann = store.m_contactList[0];
    EXPECT_EQ(ann->m_strDisplayName, "Smith, Ann");
    EXPECT_EQ(ann->m_phones[0].m_nType, 6);   // old 2 -> F
    EXPECT_EQ(ann->m_phones[1].m_nType, 7);   // old 3 -> H
    EXPECT_EQ(ann->m_phones[2].m_nType, 0);
    EXPECT_EQ(ann->m_phones[3].m_nType, 0);   // old 9 has no new code
    EXPECT_EQ(ann->m_strImportKey, "G1");
    EXPECT_EQ(ann->m_nSourceId, 0);
    const CContact* ken = store.m_contactList[1];
    EXPECT_EQ(ken->m_strDisplayName, "Ken");
    EXPECT_EQ(ken->m_phones[0].m_nType, 16);  // old 6 -> W
    EXPECT_EQ(ken->m_nSend, 0);
    EXPECT_EQ(store.m_nSettingK, 0);

    ASSERT_EQ(store.SaveData(), 1);
    const std::string saved = read("phone.bin");
    // Version 4, the header, then an empty group list.
    EXPECT_EQ(saved.substr(0, 16), hex("04 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    ASSERT_EQ(load(), 1);
    ASSERT_EQ(store.m_contactList.size(), 2u);
    EXPECT_EQ(store.m_contactList[0]->m_strDisplayName, "Smith, Ann");
    EXPECT_EQ(store.m_contactList[1]->m_phones[0].m_nType, 16);
}

// Every cut of a good file, a newer version, a newer record schema, huge counts and
// an unknown class name: each is the unreadable-file path, with the file kept aside.
TEST_F(PhoneFile, HostileFilesAreKeptAsideAndReplacedBySamples) {
    std::vector<std::pair<std::string, std::string>> cases = {
        {"unknown contact schema", [] {
             std::string s = kGoldenV4;
             s[s.find("CContact") - 4] = 7;
             return s;
         }()},
        {"huge contact count", kGoldenV4.substr(0, kGoldenV4.find("CContact") - 8) +
                                   hex("ff ff ff ff ff 7f")},
        {"unknown class", [] {
             std::string s = kGoldenV4;
             s.replace(s.find("CContact"), 8, "CHostile");
             return s;
         }()},
        {"string past the end", kGoldenV4.substr(0, 36) + hex("ff fe ff")},
    };
    for (std::size_t cut = 0; cut < kGoldenV4.size(); cut += 7)
        cases.emplace_back("cut at " + std::to_string(cut), kGoldenV4.substr(0, cut));

    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(data);
        px::paths::makeDirs(data);
        write("phone.bin", bytes);
        messages.clear();
        EXPECT_EQ(load(0, 0, 1), 0);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_NE(messages.shown()[0].text.find("Unknown version or corrupt data file."), std::string::npos);
        EXPECT_EQ(messages.shown()[0].caption, "Contact");
        EXPECT_EQ(read("phone.bin.unreadable"), bytes);
        EXPECT_EQ(store.m_contactList.size(), 3u);  // the samples
        EXPECT_TRUE(store.m_autoImportList.empty());
    }
}

TEST_F(PhoneFile, WarningsComeInTheLanguageOfTheOffset) {
    write("phone.bin", "x");
    EXPECT_EQ(load(0, 0, 0, 3000), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text.rfind("Unbekannte Version oder besch\xE4" "digte Datendatei.", 0), 0u);
    EXPECT_EQ(messages.shown()[0].caption, "Kontakt");
    EXPECT_EQ(messages.shown()[0].icon, px::MsgIcon::Warning);
}

TEST_F(PhoneFile, NewStoreHasThreeSamplesSavedAsVersion4) {
    EXPECT_EQ(load(), 0);
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(store.m_contactList.size(), 3u);
    const CContact* person = store.m_contactList[0];
    EXPECT_EQ(person->m_nSend, 1);
    EXPECT_EQ(person->m_phones[0].m_nType, 7);
    EXPECT_EQ(person->m_phones[0].m_strNumber, "404-555-5555");
    EXPECT_EQ(person->m_phones[1].m_nSend, 0);
    EXPECT_NE(person->m_strDisplayName.str().find(", "), std::string::npos);
    EXPECT_EQ(store.m_contactList[1]->m_strDisplayName, "Technical Support - U.S. & Canada");
    EXPECT_EQ(store.m_contactList[1]->m_nSendEmail, 1);
    EXPECT_EQ(store.m_contactList[1]->m_phones[0].m_nType, 0);
    EXPECT_EQ(store.m_contactList[2]->m_strDisplayName, "Technical Support - International");
    EXPECT_EQ(store.GetDownloadCount(), 3);
    EXPECT_EQ(read("phone.bin").substr(0, 2), hex("04 00"));
    EXPECT_EQ(load(), 1);
    EXPECT_EQ(store.m_contactList.size(), 3u);
}

TEST_F(PhoneFile, InstancesHaveTheirOwnFiles) {
    load(0);
    load(3);
    EXPECT_TRUE(px::paths::exists(file("phone.bin")));
    EXPECT_TRUE(px::paths::exists(file("phone3.bin")));
    EXPECT_EQ(store.GetDBSize(3), read("phone3.bin").size());
    EXPECT_EQ(store.GetDBSize(4), CStoreBase::kInvalidSize);
    store.KillData(data, 3);
    EXPECT_FALSE(px::paths::exists(file("phone3.bin")));
    EXPECT_TRUE(px::paths::exists(file("phone.bin")));
}

TEST_F(PhoneFile, RepeatedContactIsDroppedOnLoadAndTheFileRewritten) {
    // The contact list names the contact twice: the second time by its object index
    // (4), as a list that held the same pointer twice was written.
    std::string twice = kGoldenV4;
    const auto at = twice.find("CContact") - 8;
    twice.replace(at, 2, hex("02 00"));
    twice += hex("04 00");
    write("phone.bin", twice);
    ASSERT_EQ(load(), 1);
    EXPECT_EQ(store.m_contactList.size(), 1u);
    EXPECT_EQ(read("phone.bin"), kGoldenV4);
}


TEST_F(PhoneFile, AFileNamingAnotherLibrarysClassMakesNoneOfIt) {
    // The golden header, then a contact list whose one entry is a workout holding a
    // record: the phone book makes no object of a class it does not hold, so the
    // file is kept aside whole and the samples take its place.
    const std::string header = PX_UNIT_ID::kGoldenV4.substr(0, PX_UNIT_ID::kGoldenV4.find("CContact") - 6);
    const std::string bytes = header +
                              hex("ff ff 01 00 0e 00") + "CChronoWorkout" +      // new class, schema 1
                              hex("01 00 01 00") +                               //   version 1, one record
                              hex("ff ff 01 00 12 00") + "CChronoWorkoutItem" +  //   new class, schema 1
                              hex("00 00 00 00");                                //   its fields
    write("phone.bin", bytes);
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(PX_UNIT_ID::g_foreignMade, 0);
    EXPECT_EQ(read("phone.bin.unreadable"), bytes);
    EXPECT_EQ(store.m_contactList.size(), 3u);  // the samples
    ASSERT_EQ(messages.shown().size(), 1u);
}

}}  // namespace
