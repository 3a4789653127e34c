// Adding chosen items to the stores: merged together, saved once, and kept by the
// caller when the save fails.
#include <backread/Adding.h>

#include <alarmstore/Alarmstore.h>
#include <dialbook/PhoneData.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <testenv.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace { namespace PX_UNIT_ID {

class Adding : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        target.dataFolder = px::paths::withoutSlash(dir().path());
        target.instance = 0;
    }
    std::vector<std::string> alarmTexts() {
        CAlarmstore store;
        store.SetDataPath(target.dataFolder);
        store.LoadData(0, 0, 0, 0);
        std::vector<std::string> texts;
        for (const CAlarm* a : store.m_alarmList) texts.push_back(a->m_strMessage);
        store.FreeMemory();
        return texts;
    }
    static ALARM_ITEM alarm(char* text) {
        ALARM_ITEM a{};
        a.message = text;
        a.messageLength = static_cast<int>(std::strlen(text));
        a.code1 = 3;
        a.code2 = 1;
        a.hour = 6;
        a.modified = 1;
        return a;
    }
    backread::StoreTarget target;
    px::ScriptedMessages messages;
};

TEST_F(Adding, ChosenAlarmsReachTheStoreFile) {
    char swim[] = "Swim", run[] = "Run", ride[] = "Ride";
    const auto before = alarmTexts();
    ASSERT_TRUE(backread::addAlarms(target, {alarm(swim), alarm(run), alarm(ride)}));
    auto after = alarmTexts();
    ASSERT_EQ(after.size(), before.size() + 3);
    EXPECT_EQ(std::vector<std::string>(after.end() - 3, after.end()),
              (std::vector<std::string>{"Swim", "Run", "Ride"}));
    EXPECT_TRUE(messages.shown().empty());
    // The caller's texts are untouched (they may be the device link's).
    EXPECT_STREQ(swim, "Swim");
}

TEST_F(Adding, AStoreThatCannotBeSavedKeepsItsFileAndSaysSo) {
    // The rows used to leave the list whether or not the store was saved: the items
    // were then lost. The add now answers false and the caller keeps them.
    const auto before = alarmTexts();
    const std::string file = dir().read("alarm.bin");
    char swim[] = "Swim";
    bool added = true;
    px::test::withFileSizeLimit(16, [&] { added = backread::addAlarms(target, {alarm(swim)}); });
    EXPECT_FALSE(added);
    EXPECT_EQ(messages.shown().size(), 1u);  // the store's own warning, once
    EXPECT_EQ(alarmTexts(), before);
    EXPECT_EQ(dir().read("alarm.bin"), file);
}

TEST_F(Adding, EveryNumberOfEveryContact) {
    char ann[] = "Ann", bob[] = "Bob", n1[] = "555 1234", n2[] = "555 9876", n3[] = "555 0000";
    auto contact = [](char* name, char* number, int parts) {
        _PHONE_IMPORT_ITEM p{};
        p.name = name;
        p.nameLength = static_cast<int>(std::strlen(name));
        p.number1 = number;
        p.number1Length = static_cast<int>(std::strlen(number));
        p.partCount = parts;
        return p;
    };
    ASSERT_TRUE(backread::addContacts(
        target, {{contact(ann, n1, 2), contact(ann, n2, 2)}, {contact(bob, n3, 1)}}));
    CPhoneData store;
    store.SetDataPath(target.dataFolder);
    store.LoadData(0, 0, 0, 0);
    std::vector<std::string> numbers;
    for (const CContact* c : store.m_contactList)
        if (c->m_phones[0].m_strNumber.str().starts_with("555 ")) numbers.push_back(c->m_phones[0].m_strNumber);  // past the sample contacts
    store.FreeMemory();
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<std::string>{"555 0000", "555 1234", "555 9876"}));
}

TEST_F(Adding, NothingToAddTouchesNoStore) {
    EXPECT_TRUE(backread::addNotes(target, {}));
    EXPECT_FALSE(px::paths::exists(dir().path() + "Note.bin"));
}

}}  // namespace
using PX_UNIT_ID::Adding;
