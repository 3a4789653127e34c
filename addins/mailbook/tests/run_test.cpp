// A whole import over an address book filled by hand: the dialog (driven through its
// widgets), the reading, the records and the last-import time; and the dialogs' texts
// in every language. Messages are scripted and read back.
#include "ImportRun.h"
#include "MailbookStrings.h"

#include <mailrules/folderchoice.h>
#include <mailrules/importrun.h>

#include <platform/addressbook.h>
#include <platform/codec.h>
#include <platform/mailsource.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <platform/registry.h>
#include <testenv.h>
#include <uikit/controlid.h>
#include <uikit/textfit.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <mailrules/mailrules.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace { namespace PX_UNIT_ID {

using namespace mailbook;
using px::addin::itemText;

px::OleDateTime at(double v) { return {v, px::DateStatus::Valid}; }

px::wab::Person person(const std::string& name, double modified) {
    px::wab::Person p;
    p.displayName = name;
    p.sourceId = name + "@uid";
    p.lastModified = at(modified);
    p.home = "555-" + name;
    p.email = name + "@example.org";
    p.birthday = at(30000.0);
    return p;
}

class Run : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        env.settingsFolder = dir().path() + "AddIns";
        std::filesystem::create_directories(env.settingsFolder);
        env.brand = Brand::make("", 0);
        env.openAddressBook = [this]() -> std::unique_ptr<px::wab::AddressBook> {
            ++opened;
            return std::make_unique<px::wab::MemoryAddressBook>(book);
        };
        env.now = [this] { return at(clock); };
        env.addressBookKey = "HKEY_CURRENT_USER\\Software\\Test\\Mail";
        env.addressBookFile = "/home/ann/.config/pendix/registry.ini";
        env.execDialog = [this](QDialog& d) {
            ++dialogs;
            if (onDialog) onDialog(d);
            return d.result();
        };
        book.people = {person("Ann", 100.0), person("Bob", 200.0)};
    }
    // Presses OK (after setting the boxes) or Cancel; the folder chooser, shown when the
    // book cannot be opened, is counted and cancelled.
    void confirmWith(std::function<void(ImportDialog&)> set) {
        onDialog = [this, set](QDialog& d) {
            if (auto* choice = dynamic_cast<mailrules::FolderChoiceDialog*>(&d)) {
                ++choosers;
                choice->cancelButton()->click();
                return;
            }
            auto& dialog = dynamic_cast<ImportDialog&>(d);
            if (set) set(dialog);
            dialog.okButton()->click();
        };
    }
    void cancel() {
        onDialog = [](QDialog& d) { dynamic_cast<ImportDialog&>(d).cancelButton()->click(); };
    }
    std::string settingsBytes() const {
        return px::paths::readFile(env.settingsFolder + "/Mailbook.bin").value_or("<none>");
    }
    COutlookData savedSettings() const {
        COutlookData s(env.brand, 0);
        s.SetDataPath(env.settingsFolder);
        s.Load();
        return s;
    }
    template <class Importer>
    std::vector<std::string> names(Importer& importer) {
        int count = 0;
        auto* items = importer.TakeItems(&count);
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            if constexpr (std::is_same_v<std::remove_pointer_t<decltype(items)>, OCCASION_ITEM>)
                out.push_back(itemText(items[i].text, items[i].textLength));
            else
                out.push_back(itemText(items[i].name, items[i].nameLength));
        }
        px::addin::freeImportItems(items, count);
        return out;
    }

    RunEnvironment env;
    px::wab::MemoryAddressBook book;
    double clock = 1000.0;
    int opened = 0;
    int dialogs = 0;
    int choosers = 0;
    std::function<void(QDialog&)> onDialog;
    using V = std::vector<std::string>;
};

TEST_F(Run, ByHandTheDialogsChoicesAreSavedAndUsed) {
    confirmWith([](ImportDialog& d) {
        auto& c = dynamic_cast<ContactImportDialog&>(d);
        EXPECT_FALSE(c.emailBox()->isChecked());
        EXPECT_FALSE(c.autoImportBox()->isChecked());
        c.emailBox()->setChecked(true);
        c.companyBox()->setChecked(true);
        c.autoImportBox()->setChecked(true);
    });
    px::ScriptedMessages messages;
    ContactImporter importer(env, 0);
    ASSERT_EQ(importer.Run(1), 1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(importer.m_nAutoImport, 1);
    int count = 0;
    auto* items = importer.TakeItems(&count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(itemText(items[0].email, items[0].emailLength), "Ann@example.org");
    EXPECT_EQ(itemText(items[1].externalId, items[1].externalIdLength), "Bob@uid");
    px::addin::freeImportItems(items, count);

    const COutlookData saved = savedSettings();
    EXPECT_EQ(saved.m_nIncludeEmail, 1);
    EXPECT_EQ(saved.m_nIncludeCompany, 1);
    EXPECT_EQ(saved.m_nIncludeJobTitle, 0);
    // A run by hand holds no record: its items are in no store yet.
    EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env, px::addin::kContacts, 0)), 0);
    EXPECT_TRUE(messages.shown().empty());

    // The next dialog shows the saved choices.
    confirmWith([](ImportDialog& d) {
        auto& c = dynamic_cast<ContactImportDialog&>(d);
        EXPECT_TRUE(c.emailBox()->isChecked());
        EXPECT_TRUE(c.companyBox()->isChecked());
        EXPECT_FALSE(c.addressBox()->isChecked());
    });
    ContactImporter again(env, 0);
    again.m_nAutoImport = 1;
    EXPECT_EQ(again.Run(1), 1);
}

// Numbers the reader found no free kind for are told at the end of an import by hand,
// in the user's language; an automatic run says nothing.
TEST_F(Run, ByHandTheLeftOutNumbersAreTold) {
    book.people[0].droppedNumbers = 2;
    book.people[1].droppedNumbers = 1;
    for (int language : {0, 3}) {
        SCOPED_TRACE(language);
        env.brand = Brand::make("", language * 1000);
        confirmWith(nullptr);
        px::ScriptedMessages messages;
        ContactImporter importer(env, 0);
        ASSERT_EQ(importer.Run(1), 1);
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_EQ(messages.texts()[0], mailrules::numbersLeftOutText(3, language * 1000));
        EXPECT_NE(messages.texts()[0].find(": 3."), std::string::npos);
        EXPECT_EQ(names(importer), (V{"Ann", "Bob"}));
    }
    px::ScriptedMessages messages;
    ContactImporter automatic(env, 0);
    ASSERT_EQ(automatic.Run(0), 1);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Run, CancelReturnsNothingAndChangesNothing) {
    ContactImporter first(env, 0);  // makes the file
    const std::string before = settingsBytes();
    cancel();
    for (int autoImport : {0, 1}) {
        ContactImporter importer(env, 0);
        importer.m_nAutoImport = autoImport;
        EXPECT_EQ(importer.Run(1), 0);
        EXPECT_EQ(importer.m_nAutoImport, autoImport);
        int count = -1;
        EXPECT_EQ(importer.TakeItems(&count), nullptr);
        EXPECT_EQ(count, 0);
    }
    // The book is opened before the options are asked (to say first when it cannot be),
    // once per run.
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(settingsBytes(), before);
}

// A book that cannot be opened and one whose reading breaks off unnamed: no records,
// result 0. One cut by a file it names gives what was read (by hand answering that it was
// cut). Either way no record is held and the old one stays, so the next run still brings
// what changed meanwhile.
TEST_F(Run, AFailedReadingKeepsTheImportRecord) {
    struct Case {
        const char* name;
        bool open;
        int failAfter;
        int text;  // 0: the files that cut the reading
        std::vector<px::mail::CutFile> cuts = {};
    };
    const Case cases[] = {
        {"not open", false, -1, IDS_NO_ADDRESS_BOOK},
        {"cut", true, 1, IDS_READ_FAILED},
        {"cut by a file too long", true, 1, 0, {{"/home/ann/book/all.vcf", px::mail::CutFile::TooManyItems, 100000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            COutlookData s = savedSettings();
            s.m_dtContactsLastImport = s.m_dtOccasionsLastImport = at(150.0);
            ASSERT_EQ(s.Save(), 1);
        }
        const std::string before = settingsBytes();
        book.open = c.open;
        book.failAfter = c.failAfter;
        book.cutFiles = c.cuts;
        for (int interactive : {0, 1}) {
            confirmWith(nullptr);
            mailrules::forgetGoneCauses();
            px::ScriptedMessages messages;
            const bool gives = !c.cuts.empty();
            const int answer = !gives ? 0 : interactive ? px::addin::kImportCut : 1;
            ContactImporter contacts(env, 0);
            EXPECT_EQ(contacts.Run(interactive), answer);
            if (!gives) {
                EXPECT_EQ(names(contacts), V{});
            } else if (interactive) {
                EXPECT_EQ(names(contacts).size(), 1u) << "what was read";
            }
            OccasionImporter occasions(env, 0);
            EXPECT_EQ(occasions.Run(interactive), answer);
            if (!gives) {
                EXPECT_EQ(names(occasions), V{});
            }
            EXPECT_EQ(settingsBytes(), before);
            EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env, px::addin::kContacts, 0)), 0) << "nothing held";
            EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env, px::addin::kOccasions, 0)), 0) << "nothing held";
            if (!interactive) {
                // A book that is gone is said once while the program runs (both importers
                // meet it); a reading cut short says nothing when nobody asked.
                EXPECT_EQ(messages.shown().size(), c.text == IDS_NO_ADDRESS_BOOK ? 1u : 0u);
                continue;
            }
            if (c.text == IDS_NO_ADDRESS_BOOK) {
                // By hand a book that cannot be opened offers the folder chooser first
                // (here cancelled), and nothing else is asked or said.
                EXPECT_EQ(choosers, 2);
                EXPECT_EQ(dialogs, 2);
                EXPECT_TRUE(messages.shown().empty());
                choosers = dialogs = 0;
                continue;
            }
            // A cut that names its files was left as a note by the automatic run: each
            // importer's run by hand shows it first.
            ASSERT_EQ(messages.shown().size(), c.cuts.empty() ? 2u : 4u);
            if (!c.cuts.empty()) {
                EXPECT_EQ(messages.shown()[0].text,
                          "The last automatic import could not read these files whole. Every item read whole was "
                          "imported, the rest was not, and nothing was removed:\r\n\"/home/ann/book/all.vcf\": more "
                          "than 100000 items");
            }
            const px::Message& m = messages.shown()[c.cuts.empty() ? 0 : 1];
            EXPECT_EQ(m.caption, "Olvari Norvane USB");
            EXPECT_EQ(m.icon, px::MsgIcon::Warning);
            const std::string expected =
                c.text == IDS_READ_FAILED
                    ? text(IDS_READ_FAILED, 0)
                    : "Some files could not be read whole. Every item read whole is imported, and nothing is "
                      "removed. Not read whole:\r\n\"/home/ann/book/all.vcf\": more than 100000 items";
            EXPECT_EQ(m.text, expected);
        }
        // Once the book can be read whole, the automatic run brings everyone: no reading
        // was confirmed.
        book.open = true;
        book.failAfter = -1;
        book.cutFiles.clear();
        ContactImporter contacts(env, 0);
        EXPECT_EQ(contacts.Run(0), 1);
        EXPECT_EQ(names(contacts), (V{"Ann", "Bob"}));
    }
}

// The automatic run's message says where the folder is chosen: the editor's Import
// command, by its caption in each language.
TEST_F(Run, TheNoAddressBookMessageSaysWhereToChooseOne) {
    const char* const import[] = {"Import...", "Importer...", "Importar...", "Importieren...", "Importa..."};
    for (int language = 0; language < 5; ++language) {
        for (int id : {IDS_NO_ADDRESS_BOOK, IDS_ADDRESS_BOOK_GONE}) {
            const std::string message =
                fill(text(id, language * 1000), {env.addressBookKey, env.addressBookFile, "/home/ann/cards"});
            EXPECT_NE(message.find(import[language]), std::string::npos) << message;
            EXPECT_EQ(message.find("registry.ini"), std::string::npos) << message;
            EXPECT_EQ(message.find('%'), std::string::npos) << message;
        }
    }
}

TEST_F(Run, NoSourceAtAllIsABookThatCannotBeOpened) {
    px::ScriptedMessages messages;
    mailrules::forgetGoneCauses();
    env.openAddressBook = [] { return std::unique_ptr<px::wab::AddressBook>(); };
    ContactImporter importer(env, 0);
    EXPECT_EQ(importer.Run(0), 0);
    // The automatic run says where to name a book, once while the program runs.
    ContactImporter again(env, 0);
    EXPECT_EQ(again.Run(0), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.texts()[0], fill(text(IDS_NO_ADDRESS_BOOK, 0), {env.addressBookKey, env.addressBookFile}));
}

// A folder is set for the address book but is gone: the chooser by hand and the message
// of the automatic run name it, in every language, and the message says what to do.
TEST_F(Run, ABookFolderThatIsSetButGoneIsNamed) {
    env.addressBookFolder = "/home/ann/cards";
    book.open = false;
    const char* const advice[] = {"Put it back", "Remettez-le en place", "Vuelva a ponerla en su sitio",
                                  "Stellen Sie ihn wieder her", "Ripristinarla"};
    for (int language = 0; language < 5; ++language) {
        SCOPED_TRACE(language);
        env.brand = Brand::make("", language * 1000);
        for (int interactive : {1, 0}) {
            px::ScriptedMessages messages;
            mailrules::forgetGoneCauses();
            std::string said;
            onDialog = [&](QDialog& d) {
                auto& choice = dynamic_cast<mailrules::FolderChoiceDialog&>(d);
                for (const QLabel* label : choice.findChildren<QLabel*>()) said += label->text().toStdString();
                choice.cancelButton()->click();
            };
            ContactImporter importer(env, 0);
            EXPECT_EQ(importer.Run(interactive), 0);
            if (interactive) {
                EXPECT_TRUE(messages.shown().empty());
                EXPECT_NE(said.find("/home/ann/cards"), std::string::npos) << said;
                continue;
            }
            ASSERT_EQ(messages.shown().size(), 1u);
            said = messages.texts()[0];
            EXPECT_NE(said.find("/home/ann/cards"), std::string::npos) << said;
            EXPECT_NE(said.find(advice[language]), std::string::npos) << said;
            EXPECT_EQ(said.find('%'), std::string::npos) << said;
        }
    }
}

// By hand, a book that cannot be opened is said first: the folder chooser comes before
// the options ("Fields to include"), the folder chosen is kept as the value
// "AddressBook" and the import goes on with it.
TEST_F(Run, ByHandTheFolderIsChosenBeforeTheOptions) {
    const std::string cards = dir().path() + "cards";
    std::filesystem::create_directories(cards);
    env.addressBookFolder = "/home/ann/gone";
    env.openAddressBook = [this]() -> std::unique_ptr<px::wab::AddressBook> {
        auto opened = std::make_unique<px::wab::MemoryAddressBook>(book);
        opened->open = px::registry::getString(px::mail::mailKey(), "AddressBook").has_value();
        return opened;
    };
    std::vector<std::string> shown;
    onDialog = [&](QDialog& d) {
        if (auto* choice = dynamic_cast<mailrules::FolderChoiceDialog*>(&d)) {
            shown.push_back("folder");
            choice->folderEdit()->setText(QString::fromStdString(cards));
            choice->okButton()->click();
        } else {
            shown.push_back("options");
            dynamic_cast<ImportDialog&>(d).okButton()->click();
        }
    };
    px::ScriptedMessages messages;
    ContactImporter importer(env, 0);
    EXPECT_EQ(importer.Run(1), 1);
    EXPECT_EQ(shown, (V{"folder", "options"}));
    EXPECT_EQ(names(importer), (V{"Ann", "Bob"}));
    EXPECT_EQ(px::registry::getString(px::mail::mailKey(), "AddressBook").value_or(""), cards);
    EXPECT_TRUE(messages.shown().empty());
    // The next run finds the book and asks for the options alone.
    shown.clear();
    ContactImporter again(env, 0);
    EXPECT_EQ(again.Run(1), 1);
    EXPECT_EQ(shown, (V{"options"}));
}

// A run by hand leaves the time: the automatic run after it brings everything it gave
// again, since the editor may never have kept them; each importer keeps its own time.
TEST_F(Run, AnAutomaticRunAfterOneByHandBringsItsItemsAgain) {
    const double end = 5000.0;
    book.people = {person("Old", end - 1.0), person("Recent", end - 5.0 / (24 * 60)),
                   person("Later", end + 1.0)};
    confirmWith(nullptr);
    clock = end;
    for (bool occasions : {false, true}) {
        SCOPED_TRACE(occasions ? "occasions" : "contacts");
        if (occasions) {
            OccasionImporter byHand(env, 0);
            ASSERT_EQ(byHand.Run(1), 1);
            EXPECT_EQ(names(byHand), (V{"Old", "Recent", "Later"}));
            OccasionImporter automatic(env, 0);
            ASSERT_EQ(automatic.Run(0), 1);
            EXPECT_EQ(names(automatic), (V{"Old", "Recent", "Later"}));
        } else {
            ContactImporter byHand(env, 0);
            ASSERT_EQ(byHand.Run(1), 1);
            EXPECT_EQ(names(byHand), (V{"Old", "Recent", "Later"}));
            ContactImporter automatic(env, 0);
            ASSERT_EQ(automatic.Run(0), 1);
            EXPECT_EQ(names(automatic), (V{"Old", "Recent", "Later"}));
            EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env, px::addin::kContacts, 0)), 1);
        }
    }
    // Confirmed, the contacts' record holds them all; the occasions' holds nothing.
    ContactImporter again(env, 0);
    ASSERT_EQ(again.Run(0), 1);
    EXPECT_EQ(names(again), V{});
    EXPECT_FALSE(px::paths::exists(mailrules::ImportRun::recordPath(importKey(env, px::addin::kOccasions, 0))));
}

TEST_F(Run, EachInstanceKeepsItsOwnRecord) {
    ContactImporter first(env, 1);
    ASSERT_EQ(first.Run(0), 1);
    EXPECT_EQ(names(first), (V{"Ann", "Bob"}));
    // The time moves once the store said it saved them.
    EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env, px::addin::kContacts, 1)), 1);
    EXPECT_TRUE(px::paths::exists(mailrules::ImportRun::recordPath(importKey(env, px::addin::kContacts, 1))));
    ContactImporter second(env, 1);
    ASSERT_EQ(second.Run(0), 1);
    EXPECT_EQ(names(second), V{});
    ContactImporter other(env, 0);
    ASSERT_EQ(other.Run(0), 1);
    EXPECT_EQ(names(other), (V{"Ann", "Bob"}));
}

TEST_F(Run, TheOccasionDialogSavesAndAnswersTheAutomaticChoice) {
    confirmWith([](ImportDialog& d) {
        EXPECT_NE(dynamic_cast<OccasionImportDialog*>(&d), nullptr);
        EXPECT_TRUE(d.autoImportBox()->isChecked());
        d.autoImportBox()->setChecked(false);
    });
    OccasionImporter importer(env, 0);
    importer.m_nAutoImport = 1;
    ASSERT_EQ(importer.Run(1), 1);
    EXPECT_EQ(importer.m_nAutoImport, 0);
    EXPECT_EQ(names(importer), (V{"Ann", "Bob"}));
    EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env, px::addin::kOccasions, 0)), 0) << "held by hand";
}

// A dialog as the user sees it, for a look by eye (MAILBOOK_SCREENSHOTS names a folder).
void shoot(QWidget& w, const std::string& name) {
    if (const char* folder = std::getenv("MAILBOOK_SCREENSHOTS"))
        w.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// The dialogs as the user sees them: every control by its number, every text whole, in
// both brands and all five languages.
TEST_F(Run, TheDialogsShowTheirWholeTextsInEveryLanguage) {
    for (const char* skin : {"", "Pacefield"}) {
        for (int language = 0; language < 5; ++language) {
            const int offset = language * 1000;
            COutlookData settings(Brand::make(skin, offset), 0);
            ContactImportDialog contact(settings, 1);
            contact.show();
            EXPECT_EQ(contact.windowTitle(), px::cp1252::toQString(text(IDS_CONTACT_CAPTION, offset)));
            EXPECT_EQ(contact.autoImportBox()->text(), px::cp1252::toQString(settings.m_strAutoImportText));
            uikit::test::expectTextsFit(contact, std::string("1005 ") + skin, offset);
            shoot(contact, "1005-" + std::string(skin) + std::to_string(language));
            OccasionImportDialog occasion(settings, 0);
            occasion.show();
            EXPECT_EQ(occasion.windowTitle(), px::cp1252::toQString(text(IDS_OCCASION_CAPTION, offset)));
            EXPECT_FALSE(occasion.autoImportBox()->isChecked());
            uikit::test::expectTextsFit(occasion, std::string("1007 ") + skin, offset);
            shoot(occasion, "1007-" + std::string(skin) + std::to_string(language));
        }
    }
}

TEST_F(Run, TheControlsCarryTheirNumbers) {
    COutlookData settings(Brand::make("", 0), 0);
    ContactImportDialog contact(settings, 0);
    for (int id : {1013, 1017, 1018, 1, 2})
        EXPECT_NE(uikit::dialogItem(&contact, id), nullptr) << id;
    auto* group = uikit::dialogItem(&contact, 1018);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(uikit::dialogItem(group, 1009), contact.emailBox());
    EXPECT_EQ(uikit::dialogItem(group, 1007), contact.jobTitleBox());
    EXPECT_EQ(uikit::dialogItem(group, 1008), contact.companyBox());
    EXPECT_EQ(uikit::dialogItem(group, 1015), contact.addressBox());
    OccasionImportDialog occasion(settings, 0);
    for (int id : {1035, 1013, 1017, 1, 2})
        EXPECT_NE(uikit::dialogItem(&occasion, id), nullptr) << id;
}

}}  // namespace
using PX_UNIT_ID::Run;
