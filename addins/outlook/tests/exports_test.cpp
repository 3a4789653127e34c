// The exports of Outlook.so as a caller meets them: the library is loaded from the
// AddIns folder of a temporary program folder (its settings files land there), and the
// mail client is a folder named in the per-user registry file.
#include <platform/mailsource.h>
#include <platform/messages.h>
#include <platform/module.h>
#include <platform/registry.h>
#include <datebookstore/DatebookImportItem.h>
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>
#include <testenv.h>

#include <addintest.h>

#include <uikit/controlid.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

namespace addin = px::addin;
namespace mail = px::mail;

class Exports : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        addIns = mailrules::test::installAddIn(programDir(), "Outlook.so");
        ASSERT_TRUE(module.load(addIns, "Outlook.so")) << module.error();
        supportsImport = module.entry<addin::SupportsFn>(addin::kSupportsImport);
        supportsAutomatic = module.entry<addin::SupportsFn>(addin::kSupportsAutomaticImport);
        describe = module.entry<addin::NameAndDescriptionFn>(addin::kGetImportNameAndDescription);
        automatic = module.entry<addin::AutomaticImportFn<void>>(addin::kAutomaticImport);
        ASSERT_TRUE(supportsImport && supportsAutomatic && describe && automatic);
        mailFolder = dir().path() + "mail/";
        std::filesystem::create_directories(mailFolder);
    }
    void client(const std::string& folder, const char* version) {
        px::registry::setString(mail::mailKey(), mail::kFolderValue, folder);
        if (version)
            px::registry::setString(mail::mailKey(), mail::kClientVersionValue, version);
        else
            px::registry::deleteValue(mail::mailKey(), mail::kClientVersionValue);
    }

    std::string addIns, mailFolder;
    px::Module module;
    addin::SupportsFn supportsImport = nullptr;
    addin::SupportsFn supportsAutomatic = nullptr;
    addin::NameAndDescriptionFn describe = nullptr;
    addin::AutomaticImportFn<void> automatic = nullptr;
};

// The other mail add-ins have classes and functions of the same names: only the entries
// are seen from outside.
TEST_F(Exports, OnlyTheEntriesAreVisible) {
    mailrules::test::expectOnlyTheExports(module, {"_ZN7outlook12COutlookData4LoadEv", "_ZN7outlook4textB5cxx11Eii",
                                                   "_ZN2px4mail14openMailSourceEv"});
}

TEST_F(Exports, ServedTypesFollowTheClientVersion) {
    struct Case {
        const char* name;
        bool folder;
        const char* version;
        int served;
        int byHand;  // listed by hand: served, or no folder yet for a version it serves
    } cases[] = {
        {"no folder set", false, "11", 0, 1},
        {"no folder set, version 8", false, "8", 0, 0},
        {"version 8", true, "8", 0, 0},
        {"version 9", true, "9", 1, 1},
        {"version 10", true, "10", 1, 1},
        {"version 11", true, "11", 1, 1},
        {"no version: 11", true, nullptr, 1, 1},
        {"version 12", true, "12", 0, 0},
        {"version 0", true, "0", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client(c.folder ? mailFolder : std::string(), c.version);
        for (int type : {5, 6, 7, 8, 9, 10, 11}) {
            const bool importable = type == 6 || type == 7 || type == 9 || type == 10;
            EXPECT_EQ(supportsImport(type), importable ? c.byHand : 0) << type;
            EXPECT_EQ(supportsAutomatic(type), importable ? c.served : 0) << type;
        }
    }
    // A folder that is gone is no client: the automatic import leaves it, the chooser by
    // hand lists it (chosen, it offers to choose the folder), for a version it serves
    // only; no folder at all likewise.
    const struct {
        std::string folder;
        const char* version;
        int byHand, automatic;
    } gone[] = {{mailFolder + "gone", "11", 1, 0}, {mailFolder + "gone", "8", 0, 0}, {"", "11", 1, 0}};
    for (const auto& g : gone) {
        SCOPED_TRACE(g.folder + " " + g.version);
        client(g.folder, g.version);
        EXPECT_EQ(supportsImport(6), g.byHand);
        EXPECT_EQ(supportsAutomatic(6), g.automatic);
        EXPECT_EQ(supportsImport(5), 0);
    }
}

TEST_F(Exports, NameForEveryTypeDescriptionForEveryTypeWithAText) {
    struct Case {
        const char* client;  // "" for a folder that is gone
        int type;
        int answer;
        const char* description;
    };
    const std::vector<Case> cases = {
        {"11", 6, 1, "Import appointment information directly from Microsoft Outlook 2000/XP/2003."},
        // Alarms and schedules are described though no version serves them.
        {"11", 5, 1, "Import alarm information directly from Microsoft Outlook 2000/XP/2003."},
        {"11", 11, 1, "Import schedule information directly from Microsoft Outlook 2000/XP/2003."},
        // Described with no client as well: listing is the Supports entries' business.
        {"", 6, 1, "Import appointment information directly from Microsoft Outlook 2000/XP/2003."},
        {"11", 8, 0, ""},
        {"11", 12, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " client " + c.client);
        if (*c.client)
            client(mailFolder, c.client);
        else
            client(mailFolder + "gone", "11");
        char name[addin::kNameSize + 1] = {};
        char description[addin::kDescriptionSize + 1] = {};
        EXPECT_EQ(describe(c.type, name, addin::kNameSize, description, addin::kDescriptionSize), c.answer);
        EXPECT_STREQ(name, "Microsoft Outlook 2000/XP/2003");
        EXPECT_STREQ(description, c.description);
    }
}

TEST_F(Exports, AutomaticImportWithoutAClientGivesNothingAndKeepsTheSettings) {
    px::ScriptedMessages messages;
    client(mailFolder + "gone", "11");
    for (int type : {6, 7, 9, 10}) {
        int marker = 0;
        void* newItems = &marker;
        void* allItems = &marker;
        int newCount = 3, allCount = 4, instance = 2;
        EXPECT_EQ(automatic(type, &newItems, &allItems, &newCount, &allCount, &instance), 0) << type;
        EXPECT_EQ(newItems, nullptr);
        EXPECT_EQ(allItems, nullptr);
        EXPECT_EQ(newCount, 0);
        EXPECT_EQ(allCount, 0);
    }
    // The instance's settings were made beside the add-in, with no import time moved.
    EXPECT_TRUE(std::filesystem::exists(addIns + "Outlook2.bin"));
    EXPECT_EQ(std::filesystem::file_size(addIns + "Outlook2.bin"), 136u);
}

// Every mode's automatic pass at each start and Refresh meets the same missing folder:
// the user hears of a cause once while the program runs, of a new one again, and of the
// old one again once the folder was back for a while.
TEST_F(Exports, AutomaticImportsSayAGoneFolderOncePerRun) {
    px::ScriptedMessages messages;
    auto passes = [&] {
        for (int type : {6, 7, 9, 10}) {
            void* newItems = nullptr;
            void* allItems = nullptr;
            int newCount = 0, allCount = 0, instance = 0;
            automatic(type, &newItems, &allItems, &newCount, &allCount, &instance);
            // An empty folder brings nothing; a list, were there one, goes back.
            EXPECT_EQ(newCount, 0);
            EXPECT_EQ(newItems, nullptr);
            if (type == 6) addin::freeImportItems(static_cast<_DATEBOOK_IMPORT_ITEM*>(allItems), allCount);
        }
    };
    const std::string gone = mailFolder + "gone";
    // It says what to do as well: put the folder back, or choose another in an import by hand.
    const std::string goneText = "Microsoft Outlook 2000/XP/2003 could not be opened:\n\nThe mail folder \"" + gone +
                                 "\" cannot be read. Put it back, or choose another folder: import from this source "
                                 "by hand (Import... in the editor's File menu) and choose it there.";
    struct Step {
        std::function<void()> change;
        std::vector<std::string> said;  // by two rounds of passes after the change
    } steps[] = {
        {[&] { client(gone, nullptr); },
         {goneText}},
        {[] {}, {}},  // Refresh: the same cause, nothing new
        {[&] { client("", nullptr); },
         {"Microsoft Outlook 2000/XP/2003 could not be opened:\n\nNo mail folder is set."}},
        {[&] {
             client(mailFolder, nullptr);
             passes();  // the folder is back for a while
             client(gone, nullptr);
         },
         {goneText}},
    };
    // The add-in stays loaded from test to test, as in a program run: a folder that is
    // there makes any cause an earlier test met news again.
    client(mailFolder, nullptr);
    passes();
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        messages.clear();
        steps[i].change();
        passes();
        passes();
        EXPECT_EQ(messages.texts(), steps[i].said);
        for (const auto& shown : messages.shown()) EXPECT_EQ(shown.caption, "Olvari Norvane USB");
    }
}

std::string textOf(const char* p, int length) { return addin::itemText(p, length); }

// A synchroniser's folders: one calendar, one address book, one file per item.
TEST_F(Exports, AutomaticImportFromTheUsersFolders) {
    auto write = [&](const std::string& rel, const std::string& text) {
        dir().write("mail/" + rel, text);
    };
    write("personal/contacts/anna.vcf",
          "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:anna-1\r\nFN:Anna Berg\r\nN:Berg;Anna;;;\r\n"
          "TEL;TYPE=CELL:0170 1\r\nTEL;TYPE=HOME:030 2\r\nTEL;TYPE=WORK:089 3\r\n"
          "REV:20260101T000000Z\r\nEND:VCARD\r\n");
    write("personal/calendar/meeting.ics",
          "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:meet-1\r\n"
          "DTSTART:20990302T090000\r\nDTEND:20990302T100000\r\nSUMMARY:Planning\r\n"
          "LAST-MODIFIED:20260101T000000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    mailrules::test::ClockAMinuteOn clock;
    client(mailFolder, nullptr);

    int instance = 0;
    void* contacts = nullptr;
    int count = 0;
    ASSERT_EQ(automatic(10, &contacts, &contacts, &count, nullptr, &instance), 1);
    ASSERT_EQ(count, 1);
    auto* c = static_cast<_PHONE_IMPORT_ITEM*>(contacts);
    EXPECT_EQ(textOf(c->externalId, c->externalIdLength), "anna-1");
    EXPECT_EQ(textOf(c->number1, c->number1Length), "0170 1");
    EXPECT_EQ(textOf(c->type1, c->type1Length), "C");
    EXPECT_EQ(textOf(c->type2, c->type2Length), "H");
    EXPECT_EQ(textOf(c->type3, c->type3Length), "W");
    addin::freeImportItems(c, count);

    void* fresh = nullptr;
    void* all = nullptr;
    int freshCount = 0, allCount = 0;
    ASSERT_EQ(automatic(6, &fresh, &all, &freshCount, &allCount, &instance), 1);
    ASSERT_EQ(freshCount, 1);
    ASSERT_EQ(allCount, 1);
    auto* a = static_cast<_DATEBOOK_IMPORT_ITEM*>(fresh);
    EXPECT_EQ(textOf(a->message, a->messageLength), "Planning");
    EXPECT_EQ(textOf(a->sourceId, a->sourceIdLength), "meet-1");
    addin::freeImportItems(a, freshCount);
    addin::freeImportItems(static_cast<_DATEBOOK_IMPORT_ITEM*>(all), allCount);

    // Until the store says it saved them, the next start-up brings them again.
    ASSERT_EQ(automatic(6, &fresh, &all, &freshCount, &allCount, &instance), 1);
    EXPECT_EQ(freshCount, 1);
    addin::freeImportItems(static_cast<_DATEBOOK_IMPORT_ITEM*>(fresh), freshCount);
    addin::freeImportItems(static_cast<_DATEBOOK_IMPORT_ITEM*>(all), allCount);
    auto saved = module.entry<addin::AutomaticImportSavedFn>(addin::kAutomaticImportSaved);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved(6, &instance), 1);

    // The second start-up finds nothing changed since.
    ASSERT_EQ(automatic(6, &fresh, &all, &freshCount, &allCount, &instance), 1);
    EXPECT_EQ(freshCount, 0);
    EXPECT_EQ(allCount, 1);
    addin::freeImportItems(static_cast<_DATEBOOK_IMPORT_ITEM*>(all), allCount);
}

// The dialog of an interactive import, as the add-in shows it over the caller's window:
// OK with the automatic-import box set, then Cancel.
TEST_F(Exports, InteractiveImportShowsItsDialogAndHandsBackTheChoice) {
    dir().write("mail/contacts/anna.vcf",
                "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:anna-1\r\nFN:Anna Berg\r\nN:Berg;Anna;;;\r\n"
                "TEL;TYPE=CELL:0170 1\r\nEND:VCARD\r\n");
    client(mailFolder, "10");
    auto run = module.entry<addin::ImportFn<void>>(addin::kImport);
    ASSERT_NE(run, nullptr);
    std::string title;
    auto answer = [&](bool accept) {
        QTimer::singleShot(0, [&title, accept] {
            QWidget* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            title = d->windowTitle().toStdString();
            for (QWidget* w : d->findChildren<QWidget*>()) {
                if (uikit::controlId(w) == 1013) qobject_cast<QCheckBox*>(w)->setChecked(true);
            }
            for (QWidget* w : d->findChildren<QWidget*>())
                if (uikit::controlId(w) == (accept ? 1 : 2)) qobject_cast<QPushButton*>(w)->click();
        });
    };
    int instance = 1;
    int autoImport = 0;
    void* items = nullptr;
    int count = 0;
    answer(true);
    ASSERT_EQ(run(10, &items, &count, &autoImport, &instance), 1);
    EXPECT_EQ(title, "Import Contact from Microsoft Outlook 2000/XP/2003");
    EXPECT_EQ(autoImport, 1);
    ASSERT_EQ(count, 1);
    auto* c = static_cast<_PHONE_IMPORT_ITEM*>(items);
    EXPECT_EQ(textOf(c->name, c->nameLength), "Berg, Anna");
    addin::freeImportItems(c, count);
    // The instance's own settings file, with the box in its third flag (the bytes after
    // the version word and two flags).
    const std::string saved = dir().read("prog/AddIns/Outlook1.bin");
    ASSERT_EQ(saved.size(), 136u);
    EXPECT_EQ(saved.substr(10, 4), std::string("\x01\x00\x00\x00", 4));

    autoImport = 0;
    answer(false);
    EXPECT_EQ(run(6, &items, &count, &autoImport, &instance), 0);
    EXPECT_EQ(title, "Import Appointment from Microsoft Outlook 2000/XP/2003");
    EXPECT_EQ(items, nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(autoImport, 0);
}

}}  // namespace
using PX_UNIT_ID::Exports;
