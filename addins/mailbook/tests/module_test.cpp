// The built add-in as its callers meet it: copied into the AddIns folder of a temporary
// program folder, found by discovery and run through the callers' own functions, with
// the address book named in the per-user settings.
#include <platform/addressbook.h>
#include <platform/codec.h>
#include <platform/messages.h>
#include <platform/mailsource.h>
#include <platform/module.h>
#include <platform/paths.h>
#include <platform/registry.h>
#include <Lorx.h>
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>
#include <testenv.h>

#include <addintest.h>
#include <uikit/controlid.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace { namespace PX_UNIT_ID {

namespace addin = px::addin;
using addin::itemText;

// Runs f on the add-in's modal dialog once it is up; gives up after 5 s.
void whenModal(std::function<void(QDialog*)> f, int triesLeft = 250) {
    QTimer::singleShot(20, [f, triesLeft] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            f(d);
        } else if (triesLeft > 0) {
            whenModal(f, triesLeft - 1);
        } else {
            ADD_FAILURE() << "no dialog came up";
        }
    });
}

void press(QDialog* d, int id) {
    auto* button = qobject_cast<QPushButton*>(uikit::dialogItem(d, id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

class Module : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        addIns = mailrules::test::installAddIn(programDir(), "Mailbook.so");
        descriptor.m_strLibrary = addIns + "Mailbook.so";
        descriptor.m_strName = "Microsoft Outlook Express";
    }
    void setAddressBook(const std::string& folder) {
        ASSERT_TRUE(px::registry::setString(px::mail::mailKey(), px::wab::kAddressBookValue, folder));
    }
    std::string addIns;
    CAddInData descriptor;
};

TEST_F(Module, IsListedForContactsAndOccasionsOnly) {
    struct Case {
        int type;
        const char* description;  // "" when not listed
    };
    const Case cases[] = {
        {addin::kContacts, "Import contact information directly from Microsoft Outlook Express."},
        {addin::kOccasions, "Import occasion information directly from Microsoft Outlook Express."},
        {addin::kAppointments, ""}, {addin::kNotes, ""}, {addin::kSchedules, ""}, {addin::kAlarms, ""},
    };
    for (const Case& c : cases) {
        for (bool automatic : {false, true}) {
            std::vector<CAddInData*> found = addin::discover(c.type, automatic, 0);
            if (*c.description) {
                ASSERT_EQ(found.size(), 1u) << c.type;
                EXPECT_EQ(found[0]->m_strName, "Microsoft Outlook Express");
                EXPECT_EQ(found[0]->m_strDescription, c.description);
                EXPECT_EQ(px::paths::fileName(found[0]->m_strLibrary), "Mailbook.so");
            } else {
                EXPECT_TRUE(found.empty()) << c.type;
            }
            for (CAddInData* d : found) delete d;
        }
    }
}

TEST_F(Module, ExportDescriptionsAndTheSupportAnswers) {
    px::Module m;
    ASSERT_TRUE(m.load(addIns, "Mailbook.so"));
    auto describe = m.entry<addin::NameAndDescriptionFn>(addin::kGetExportNameAndDescription);
    ASSERT_NE(describe, nullptr);
    char name[addin::kNameSize + 1] = {};
    char description[addin::kDescriptionSize + 1] = {};
    EXPECT_EQ(describe(addin::kContacts, name, addin::kNameSize, description, addin::kDescriptionSize), 1);
    EXPECT_STREQ(name, "Microsoft Outlook Express");
    EXPECT_STREQ(description, "Export contact information directly to Microsoft Outlook Express.");
    EXPECT_EQ(describe(addin::kOccasions, name, addin::kNameSize, description, addin::kDescriptionSize), 1);
    EXPECT_STREQ(description, "Export occasion information directly to Microsoft Outlook Express.");
    EXPECT_EQ(describe(addin::kNotes, name, addin::kNameSize, description, addin::kDescriptionSize), 0);
    auto supportsExport = m.entry<addin::SupportsFn>(addin::kSupportsExport);
    ASSERT_NE(supportsExport, nullptr);
    for (int type : {addin::kContacts, addin::kOccasions}) EXPECT_EQ(supportsExport(type), 0);
}

// Only the exports are visible: the settings class shares its name with the other mail
// add-ins', each with its own layout, so none may bind to another's.
TEST_F(Module, ShowsOnlyItsExports) {
    px::Module m;
    ASSERT_TRUE(m.load(addIns, "Mailbook.so"));
    mailrules::test::expectOnlyTheExports(m, {"_ZN8mailbook12COutlookData4LoadEv", "_ZN8mailbook12COutlookData4SaveEv",
                                              "_ZN8mailbook4textEii", "DllGetClassObject", "DllCanUnloadNow",
                                              "DllRegisterServer"});
}

// Without an address book the automatic import gives nothing, and the settings file
// beside the add-in keeps "never imported", so the first reading later brings everyone.
// Every mode's pass meets the missing book: the user is told where to name one once
// while the program runs, and once more of a folder set for it that is gone.
TEST_F(Module, WithoutAnAddressBookTheAutomaticImportGivesNothing) {
    px::ScriptedMessages messages;
    for (const std::string& folder : {std::string(), dir().path() + "gone"}) {
        if (!folder.empty()) setAddressBook(folder);
        _PHONE_IMPORT_ITEM* items = nullptr;
        int count = 0;
        EXPECT_EQ(addin::callAutomaticImport(descriptor, addin::kContacts, 0, &items, &count), 0) << folder;
        EXPECT_EQ(items, nullptr);
        EXPECT_EQ(count, 0);
        OCCASION_ITEM* occasions = nullptr;
        EXPECT_EQ(addin::callAutomaticImport(descriptor, addin::kOccasions, 2, &occasions, &count), 0);
        EXPECT_EQ(occasions, nullptr);
    }
    // None set, then one set but gone: two causes, each told once, each saying where the
    // folder is chosen; the second names the folder it could not open.
    ASSERT_EQ(messages.shown().size(), 2u);
    for (const std::string& text : messages.texts()) EXPECT_NE(text.find("Import..."), std::string::npos) << text;
    EXPECT_EQ(messages.texts()[0].find(dir().path() + "gone"), std::string::npos);
    EXPECT_NE(messages.texts()[1].find("\"" + dir().path() + "gone\""), std::string::npos) << messages.texts()[1];
    for (const auto& shown : messages.shown()) EXPECT_EQ(shown.caption, "Olvari Norvane USB");
    const auto settings = px::paths::readFile(addIns + "Mailbook.bin");
    ASSERT_TRUE(settings.has_value());
    ASSERT_EQ(settings->size(), 54u);
    // The contacts' time: status 0, then 2.0 (1900-01-01).
    EXPECT_EQ(settings->substr(26, 12), std::string("\0\0\0\0\0\0\0\0\0\0\0\x40", 12));
    EXPECT_TRUE(px::paths::exists(addIns + "Mailbook2.bin"));
}

// A folder of cards as a synchroniser writes them: one person with a UID, one without
// (named by its file), and a group, which is no person.
TEST_F(Module, TheAutomaticImportReadsTheFolderOfCards) {
    const std::string cards = dir().path() + "cards/";
    dir().write("cards/ann.vcf",
                "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:ann-1\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\n"
                "TEL;TYPE=HOME:555-1\r\nTEL;TYPE=CELL:555-2\r\nEMAIL:ann@example.org\r\n"
                "BDAY:1970-05-04\r\nREV:20240101T120000Z\r\nEND:VCARD\r\n");
    dir().write("cards/bob.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bob\r\nTEL:555-3\r\nEND:VCARD\r\n");
    dir().write("cards/team.vcf",
                "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:group\r\nUID:team\r\nFN:Team\r\n"
                "BDAY:20000101\r\nEND:VCARD\r\n");
    mailrules::test::ClockAMinuteOn clock;
    setAddressBook(cards);

    _PHONE_IMPORT_ITEM* items = nullptr;
    int count = 0;
    addin::ImportHold contacts(descriptor, addin::kContacts, 0);
    ASSERT_EQ(contacts.automaticImport(&items, &count), 1);
    ASSERT_EQ(count, 2);
    std::sort(items, items + count, [](const auto& a, const auto& b) {
        return itemText(a.name, a.nameLength) < itemText(b.name, b.nameLength);
    });
    EXPECT_EQ(itemText(items[0].name, items[0].nameLength), "Ann Lee");
    EXPECT_EQ(itemText(items[0].externalId, items[0].externalIdLength), "ann-1");
    EXPECT_EQ(itemText(items[0].number1, items[0].number1Length), "555-2");
    EXPECT_EQ(itemText(items[0].type1, items[0].type1Length), "C");
    EXPECT_EQ(itemText(items[0].number2, items[0].number2Length), "555-1");
    EXPECT_EQ(itemText(items[0].type2, items[0].type2Length), "H");
    EXPECT_EQ(items[0].emailLength, 0);  // e-mail not chosen
    EXPECT_EQ(itemText(items[1].name, items[1].nameLength), "Bob");
    const std::string bobId = itemText(items[1].externalId, items[1].externalIdLength);
    EXPECT_NE(bobId.find("bob.vcf"), std::string::npos) << bobId;
    addin::freeImportItems(items, count);

    OCCASION_ITEM* occasions = nullptr;
    ASSERT_EQ(addin::callAutomaticImport(descriptor, addin::kOccasions, 0, &occasions, &count), 1);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(itemText(occasions[0].text, occasions[0].textLength), "Ann Lee");
    EXPECT_EQ(occasions[0].type, 1);
    EXPECT_EQ(occasions[0].date, 25692.0);  // 1970-05-04
    addin::freeImportItems(occasions, count);

    // Once the store said it saved the contacts, the next start-up brings neither: both
    // cards are as the store received them, whether they carry a REV or not.
    EXPECT_EQ(contacts.confirm(), 1);
    ASSERT_EQ(addin::callAutomaticImport(descriptor, addin::kContacts, 0, &items, &count), 1);
    EXPECT_EQ(count, 0);
    addin::freeImportItems(items, count);
}

TEST_F(Module, ACancelledImportGivesNothingAndKeepsTheAutomaticState) {
    std::filesystem::create_directories(dir().path() + "cards");
    setAddressBook(dir().path() + "cards");
    px::ScriptedMessages messages;
    whenModal([](QDialog* d) {
        auto* box = qobject_cast<QCheckBox*>(uikit::dialogItem(d, 1013));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isChecked());
        box->setChecked(false);
        press(d, 2);
    });
    _PHONE_IMPORT_ITEM* items = nullptr;
    int count = 0;
    int autoImport = 1;
    EXPECT_EQ(addin::callImport(descriptor, addin::kContacts, 3, &items, &count, &autoImport), 0);
    EXPECT_EQ(items, nullptr);
    EXPECT_EQ(autoImport, 1);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(px::paths::exists(addIns + "Mailbook3.bin"));
}

QPushButton* buttonNamed(QDialog* d, const char* text) {
    for (auto* button : d->findChildren<QPushButton*>())
        if (button->text() == QString::fromUtf8(text)) return button;
    return nullptr;
}

// By hand, a missing address book is said first: the folder chooser comes up before the
// options; Cancel ends the import with nothing asked or said, and a folder chosen there is
// kept and read at once.
TEST_F(Module, AnImportByHandWithoutAnAddressBookOffersToChooseItFirst) {
    px::ScriptedMessages messages;
    std::vector<std::string> seen;
    whenModal([&](QDialog* d) {
        seen.push_back(d->objectName().toStdString());
        if (auto* cancel = buttonNamed(d, "Cancel")) cancel->click();
    });
    OCCASION_ITEM* items = nullptr;
    int count = 0;
    int autoImport = 0;
    EXPECT_EQ(addin::callImport(descriptor, addin::kOccasions, 0, &items, &count, &autoImport), 0);
    EXPECT_EQ(items, nullptr);
    EXPECT_EQ(seen, std::vector<std::string>{"FolderChoiceDialog"});
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(px::registry::getString(px::mail::mailKey(), px::wab::kAddressBookValue).has_value());

    dir().write("cards/bob.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bob\r\nTEL:555-3\r\nEND:VCARD\r\n");
    const std::string cards = dir().path() + "cards";
    seen.clear();
    whenModal([&](QDialog* d) {
        seen.push_back(d->objectName().toStdString());
        auto* edit = d->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromStdString(cards));
        buttonNamed(d, "OK")->click();
        whenModal([&](QDialog* options) {
            seen.push_back("options");
            press(options, 1);
        });
    });
    _PHONE_IMPORT_ITEM* contacts = nullptr;
    EXPECT_EQ(addin::callImport(descriptor, addin::kContacts, 0, &contacts, &count, &autoImport), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"FolderChoiceDialog", "options"}));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(itemText(contacts[0].name, contacts[0].nameLength), "Bob");
    addin::freeImportItems(contacts, count);
    EXPECT_EQ(px::registry::getString(px::mail::mailKey(), px::wab::kAddressBookValue).value_or(""), cards);
    EXPECT_TRUE(messages.shown().empty());
}

}}  // namespace
using PX_UNIT_ID::Module;
