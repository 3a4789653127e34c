// The add-in as the callers load it, from the AddIns folder of a temporary program
// folder, over a mail folder of a few .vcf and .ics files named in the per-user key.
#include <platform/codec.h>
#include <platform/mailsource.h>
#include <platform/messages.h>
#include <platform/module.h>
#include <platform/oledate.h>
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

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>

namespace { namespace PX_UNIT_ID {

namespace addin = px::addin;

// Each test loads the add-in anew and reaches it by exported entry points alone, so what is
// checked is what a caller sees: return values, the items handed over, the files beside the add-in
// and the message boxes. The mail key starts empty; a test that needs a client calls useClient
// first.
class Module : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        addIns = mailrules::test::installAddIn(programDir(), "Outlooklegacy.so");
        // The installed file ends in .so but is asked for by its .dll name, as callers name it, so
        // the loader has to map one to the other.
        ASSERT_TRUE(module.load(addIns, "Outlooklegacy.dll")) << module.error();
        supports = module.entry<addin::SupportsFn>(addin::kSupportsImport);
        supportsAuto = module.entry<addin::SupportsFn>(addin::kSupportsAutomaticImport);
        // A fatal failure in SetUp keeps the test body from running, so the tests call both
        // pointers without checking them again.
        ASSERT_TRUE(supports && supportsAuto);
    }
    // Makes the mail folder and names it in the registry, then sets the version. An empty version
    // deletes the value instead of storing an empty text, which stands for a client that never
    // wrote one. It can be called repeatedly in a test, and brings a removed folder back.
    void useClient(const std::string& version) {
        std::filesystem::create_directories(dir().path() + "mail/contacts");
        px::registry::setString(px::mail::mailKey(), px::mail::kFolderValue, dir().path() + "mail");
        if (version.empty())
            px::registry::deleteValue(px::mail::mailKey(), px::mail::kClientVersionValue);
        else
            px::registry::setString(px::mail::mailKey(), px::mail::kClientVersionValue, version);
    }
    // Ends in a slash: file names are appended to it directly.
    std::string addIns;
    px::Module module;
    addin::SupportsFn supports = nullptr;
    addin::SupportsFn supportsAuto = nullptr;
    px::ScriptedMessages messages;
};

TEST_F(Module, ServesTheVersion8ClientOnly) {
    // Neither folder nor version is set here. A missing version counts as a newer client, so the
    // answer is 0 even for a kind the add-in knows.
    EXPECT_EQ(supports(addin::kContacts), 0) << "no folder set, the newer client assumed";
    // No folder yet for the client it serves: listed by hand, to choose the folder.
    px::registry::setString(px::mail::mailKey(), px::mail::kClientVersionValue, "8");
    EXPECT_EQ(supports(addin::kContacts), 1) << "no folder set, version 8";
    // The two questions part here: by hand the user can still pick a folder in the dialog, while
    // an automatic pass has nothing to read.
    EXPECT_EQ(supportsAuto(addin::kContacts), 0) << "no folder set, version 8";
    px::registry::deleteValue(px::mail::mailKey(), px::mail::kClientVersionValue);
    struct Case {
        const char* version;
        bool served;
    };
    for (Case c : {Case{"8", true}, Case{"9", false}, Case{"11", false}, Case{"12", false}, Case{"", false},
                   Case{"0", false}}) {
        useClient(c.version);
        // Kinds 6, 7, 9 and 10 are served; 5 and 11 lie just outside that range and 8 is the gap
        // within it. With version "8" and the folder present both entry points agree: 7 gives 1, 8
        // gives 0. With each other version in the table all seven kinds give 0.
        for (int type : {5, 6, 7, 8, 9, 10, 11}) {
            const bool want = c.served && (type == 6 || type == 7 || type == 9 || type == 10);
            EXPECT_EQ(supports(type), want ? 1 : 0) << c.version << " " << type;
            EXPECT_EQ(supportsAuto(type), want ? 1 : 0) << c.version << " " << type;
        }
    }
    // A folder that is gone: listed by hand (chosen, it says why), not automatically;
    // for the version it serves only.
    useClient("8");
    // Only the folder on disk goes; the registry still names it. That is a different state from
    // having no folder set, though the answers for contacts are the same.
    std::filesystem::remove_all(dir().path() + "mail");
    EXPECT_EQ(supports(addin::kContacts), 1) << "a folder that is gone";
    // The kind is still checked when the folder is gone: a kind that is not served stays unlisted.
    EXPECT_EQ(supports(addin::kAlarms), 0);
    EXPECT_EQ(supportsAuto(addin::kContacts), 0);
    useClient("11");
    // useClient has just made the folder again, so it must be removed a second time to leave the
    // version as the only difference from the checks above.
    std::filesystem::remove_all(dir().path() + "mail");
    EXPECT_EQ(supports(addin::kContacts), 0);
}

TEST_F(Module, OnlyTheExportsAreVisible) {
    // The add-in's own functions and what it links in statically stay inside.
    mailrules::test::expectOnlyTheExports(module, {"_ZN13outlooklegacy8supportsEii", "_ZN2px4mail14openMailSourceEv",
                                                   "_ZN13outlooklegacy12COutlookData4LoadEv", "DllRegisterServer"});
}

TEST_F(Module, AutomaticImportReadsTheMailFolder) {
    useClient("8");
    dir().write("mail/contacts/jane.vcf",
                "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:jane-1\r\nFN:Jane Doe\r\nN:Doe;Jane;;;\r\n"
                "TEL;TYPE=CELL:0123 456\r\nTEL;TYPE=HOME:0987\r\nEND:VCARD\r\n");
    // Written an hour ago: its file time is when it last changed.
    std::filesystem::last_write_time(dir().path() + "mail/contacts/jane.vcf",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    // OLE dates count in days, so adding 1 gives the same time tomorrow. A start worked out from
    // the clock keeps the appointment in the future whenever the test runs.
    const auto tomorrow = px::splitOleDate(px::oleNow() + 1).value();
    char start[32];
    std::snprintf(start, sizeof start, "%04d%02d%02dT090000", tomorrow.year, tomorrow.month, tomorrow.day);
    dir().write("mail/calendar/review.ics", std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\n") +
                                                "UID:review-1\r\nSUMMARY:Review\r\nDTSTART:" + start +
                                                "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    mailrules::test::ClockAMinuteOn clock;
    // The item type depends on the kind asked for, so the entry is taken with void and the caller
    // casts the array to the struct that fits the kind.
    auto automatic = module.entry<addin::AutomaticImportFn<void>>(addin::kAutomaticImport);
    ASSERT_TRUE(automatic);

    void* items = nullptr;
    int count = 0, dummy = 0, instance = 2;
    // Contacts come as one list, so the same pointer serves for both list arguments; its length
    // arrives in count, and dummy only fills the place of the second count.
    ASSERT_EQ(automatic(addin::kContacts, &items, &items, &count, &dummy, &instance), 1);
    ASSERT_EQ(count, 1);
    auto* contacts = static_cast<_PHONE_IMPORT_ITEM*>(items);
    // The name is built from the N field, family name first: "Doe;Jane;;;" becomes "Doe, Jane",
    // not the "Jane Doe" of FN. Item texts are read by their stored length.
    EXPECT_EQ(addin::itemText(contacts[0].name, contacts[0].nameLength), "Doe, Jane");
    EXPECT_EQ(addin::itemText(contacts[0].number1, contacts[0].number1Length), "0123 456");
    // The phone kinds shrink to one letter: TYPE=CELL gives "C", TYPE=HOME gives "H".
    EXPECT_EQ(addin::itemText(contacts[0].type1, contacts[0].type1Length), "C");
    EXPECT_EQ(addin::itemText(contacts[0].type2, contacts[0].type2Length), "H");
    EXPECT_EQ(addin::itemText(contacts[0].externalId, contacts[0].externalIdLength), "jane-1");
    // The caller owns the array and must free it under its real item type with the count it came
    // with, before the next call overwrites the pointer.
    addin::freeImportItems(contacts, count);
    // The settings of instance 2 lie beside the add-in.
    EXPECT_TRUE(std::filesystem::exists(addIns + "Outlooklegacy2.bin"));
    // Until the store says it saved them they come again; then nothing changed since (the
    // last-import time lies 10 minutes back): nothing new.
    ASSERT_EQ(automatic(addin::kContacts, &items, &items, &count, &dummy, &instance), 1);
    EXPECT_EQ(count, 1);
    addin::freeImportItems(static_cast<_PHONE_IMPORT_ITEM*>(items), count);
    auto saved = module.entry<addin::AutomaticImportSavedFn>(addin::kAutomaticImportSaved);
    ASSERT_TRUE(saved);
    // Only this call moves the last-import time. If it is made at 12:00 the time becomes 11:50,
    // and the card dated 11:00 is older, so the next pass skips it. A card with a file time of
    // 11:59 would still count as changed.
    EXPECT_EQ(saved(addin::kContacts, &instance), 1);
    ASSERT_EQ(automatic(addin::kContacts, &items, &items, &count, &dummy, &instance), 1);
    // Nothing new is still a success: the call answers 1 with a count of 0, whereas 0 means the
    // source could not be opened.
    EXPECT_EQ(count, 0);

    void* newItems = nullptr;
    void* allItems = nullptr;
    int newCount = 0, allCount = 0;
    // Appointments fill two lists, the new ones and all of them. The one event stands in both, and
    // each list is an allocation of its own, freed separately below.
    ASSERT_EQ(automatic(addin::kAppointments, &newItems, &allItems, &newCount, &allCount, &instance), 1);
    ASSERT_EQ(newCount, 1);
    ASSERT_EQ(allCount, 1);
    auto* all = static_cast<_DATEBOOK_IMPORT_ITEM*>(allItems);
    EXPECT_EQ(addin::itemText(all[0].message, all[0].messageLength), "Review");
    EXPECT_EQ(addin::itemText(all[0].sourceId, all[0].sourceIdLength), "review-1");
    addin::freeImportItems(static_cast<_DATEBOOK_IMPORT_ITEM*>(newItems), newCount);
    addin::freeImportItems(all, allCount);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Module, WithoutAClientAnImportSaysWhyAndGivesNothing) {
    auto automatic = module.entry<addin::AutomaticImportFn<void>>(addin::kAutomaticImport);
    void* items = nullptr;
    // Count starts at 5 so that the 0 checked below can only have been written by the failing
    // call.
    int count = 5, dummy = 0, instance = 0;
    EXPECT_EQ(automatic(addin::kNotes, &items, &items, &count, &dummy, &instance), 0);
    EXPECT_EQ(items, nullptr);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    // The first line names the client, and the cause follows after a blank line. The version is
    // unset here as well, yet the cause told is the missing folder setting.
    EXPECT_EQ(messages.texts()[0], "Microsoft Outlook 97/98 could not be opened:\n\nNo mail folder is set.");
    EXPECT_EQ(messages.shown()[0].caption, "Olvari Norvane USB");

    messages.clear();
    // A folder that is set but does not exist is another cause than none being set, so a second
    // box is due although one was already shown.
    px::registry::setString(px::mail::mailKey(), px::mail::kFolderValue, dir().path() + "gone");
    EXPECT_EQ(automatic(addin::kNotes, &items, &items, &count, &dummy, &instance), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "Microsoft Outlook 97/98 could not be opened:\n\nThe mail folder \"" + dir().path() +
                                       "gone\" cannot be read. Put it back, or choose another folder: import from "
                                       "this source by hand (Import... in the editor's File menu) and choose it there.");
}

// Every mode's automatic pass at each start and Refresh meets the same missing folder:
// the user hears of a cause once while the program runs, of a new one again.
TEST_F(Module, AutomaticImportsSayEachCauseOncePerRun) {
    auto automatic = module.entry<addin::AutomaticImportFn<void>>(addin::kAutomaticImport);
    // Every mode's pass; with a client each answers 1 (nothing new), without one 0.
    auto passes = [&](int result = 0) {
        for (int type : {addin::kAppointments, addin::kNotes, addin::kOccasions, addin::kContacts}) {
            void* newItems = nullptr;
            void* allItems = nullptr;
            int newCount = 0, allCount = 0, instance = 0;
            EXPECT_EQ(automatic(type, &newItems, &allItems, &newCount, &allCount, &instance), result) << type;
            EXPECT_EQ(newCount, 0);
        }
    };
    const std::string gone = dir().path() + "gone";
    px::registry::setString(px::mail::mailKey(), px::mail::kFolderValue, gone);
    // The steps build on each other: each starts from the registry and from what the add-in
    // remembers of the step before, so their order matters.
    struct Step {
        std::function<void()> change;
        std::size_t boxes;  // shown by two rounds of passes after the change
        std::string names;  // the last box names this
    } steps[] = {
        {[] {}, 1, gone},
        {[] {}, 0, ""},  // Refresh: the same cause, nothing new
        {[&] { px::registry::setString(px::mail::mailKey(), px::mail::kFolderValue, gone + "2"); }, 1,
         gone + "2"},
        {[&] {
             // The first step's folder has been reported already. The good pass in between makes
             // its loss count as new, so that pass must run while the folder exists, before the
             // registry points away again.
             useClient("8");
             passes(1);  // the client is back for a while
             px::registry::setString(px::mail::mailKey(), px::mail::kFolderValue, gone);
         },
         1, gone},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        // Cleared before the change, not after it, so that a box wrongly shown during the good
        // passes of the last step would be counted too.
        messages.clear();
        steps[i].change();
        // Two rounds of four kinds make eight calls for at most one box: the memory of a cause is
        // shared by the kinds and outlasts a round.
        passes();
        passes();
        ASSERT_EQ(messages.shown().size(), steps[i].boxes);
        if (steps[i].boxes) {
            // The closing quote is part of the search, so a box about "gone2" cannot pass for one
            // about "gone".
            EXPECT_NE(messages.texts().back().find("\"" + steps[i].names + "\" cannot be read."), std::string::npos)
                << messages.texts().back();
        }
    }
}

TEST_F(Module, InteractiveImportShowsItsDialogAndHandsBackTheChoice) {
    useClient("8");
    dir().write("mail/contacts/kim.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:k\r\nFN:Kim\r\nEND:VCARD\r\n");
    auto run = module.entry<addin::ImportFn<void>>(addin::kImport);
    ASSERT_TRUE(run);
    // The import call blocks in its modal dialog, so the clicks must be queued beforehand; the
    // timer fires once the dialog's own event loop runs.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Import Contact from Microsoft Outlook 97/98");
        for (auto* box : dialog->findChildren<QCheckBox*>())
            if (uikit::controlId(box) == 1013) box->setChecked(true);
        // Pressing this button ends the dialog and lets the import call return. The box has to be
        // ticked first, since its state is handed back in autoImport.
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (uikit::controlId(button) == 1) button->click();
    });
    void* items = nullptr;
    int count = 0, autoImport = 0, instance = 0;
    ASSERT_EQ(run(addin::kContacts, &items, &count, &autoImport, &instance), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone after the run";
    EXPECT_EQ(autoImport, 1);
    ASSERT_EQ(count, 1);
    auto* contacts = static_cast<_PHONE_IMPORT_ITEM*>(items);
    // This card has FN but no N field, so the name is FN as it stands, with no comma form.
    EXPECT_EQ(addin::itemText(contacts[0].name, contacts[0].nameLength), "Kim");
    addin::freeImportItems(contacts, count);
}

}}  // namespace
using PX_UNIT_ID::Module;
