// Choosing the mail add-ins' folder in the program: the folders offered from a small
// fake home, the dialog driven through its widgets, and what is kept.
#include <mailrules/folderchoice.h>

#include <platform/mailsource.h>
#include <platform/messages.h>
#include <platform/registry.h>
#include <testenv.h>
#include <uikit/mnemonicwalk.h>
#include <uikit/textfit.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

using mailrules::FolderUse;

class FolderChoice : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        const char* home = std::getenv("HOME");
        oldHome_ = home ? home : "";
        home_ = dir().path() + "home";
        std::filesystem::create_directories(home_);
        setenv("HOME", home_.c_str(), 1);
    }
    void TearDown() override {
        setenv("HOME", oldHome_.c_str(), 1);
        mailrules::FolderChoiceDialog::setBrowser(nullptr);
        TempFolderTest::TearDown();
    }
    // A file under the fake home.
    void put(const std::string& rel) { dir().write("home/" + rel, "BEGIN:VCALENDAR\r\n"); }
    std::vector<std::string> known(FolderUse use, const std::string& dataHome = "") {
        return mailrules::knownItemFolders(home_, dataHome, use);
    }
    std::string mailValue(const char* value) {
        return px::registry::getString(px::mail::mailKey(), value).value_or("<none>");
    }

    std::string home_;
    std::string oldHome_;
    px::ScriptedMessages messages;
};

// Only the usual folders that hold files the add-in reads, down to the depth the
// folder source reads, are offered; the address book takes contact cards alone.
TEST_F(FolderChoice, TheUsualFoldersAreOfferedWhenTheyHoldItems) {
    put(".calendars/personal/event1.ics");       // khal and vdirsyncer, a calendar per folder
    put(".contacts/friends/ann.vcf");             // khard
    put(".local/share/evolution/calendar/system/calendar.ics");  // one file holding all
    put(".local/share/contacts/bob.vcf");         // the KDE contacts folder
    put(".local/share/vdirsyncer/status/x.items");  // state only: nothing to read
    put(".local/share/korganizer/a/b/c/deep.ics");  // deeper than the source reads
    std::filesystem::create_directories(home_ + "/.local/share/calendars");  // empty
    const std::string h = home_ + "/";
    EXPECT_EQ(known(FolderUse::CalendarsAndContacts),
              (std::vector<std::string>{h + ".calendars", h + ".contacts", h + ".local/share/contacts",
                                        h + ".local/share/evolution/calendar"}));
    EXPECT_EQ(known(FolderUse::Contacts), (std::vector<std::string>{h + ".contacts", h + ".local/share/contacts"}));
    // $XDG_DATA_HOME takes the place of ~/.local/share.
    put("data/vdirsyncer/contacts/work/c.vcf");
    EXPECT_EQ(known(FolderUse::Contacts, h + "data"),
              (std::vector<std::string>{h + ".contacts", h + "data/vdirsyncer"}));
    EXPECT_TRUE(mailrules::knownItemFolders("", "", FolderUse::Contacts).empty());
}

// By hand: the found folders are listed as the user writes them, picking one fills the
// field, a folder that is not there is refused with a message and the dialog stays, and
// the folder chosen is kept as the value the add-in reads. Cancel keeps nothing.
TEST_F(FolderChoice, TheChosenFolderIsKeptAndAFolderThatIsNotThereIsRefused) {
    put(".calendars/personal/event1.ics");
    put(".contacts/friends/ann.vcf");
    std::filesystem::create_directories(home_ + "/Sync/cards");
    px::registry::setString(px::mail::mailKey(), "AddressBook", "/gone/cards");
    int asked = 0;
    const auto run = [&](std::function<void(mailrules::FolderChoiceDialog&)> act) {
        return mailrules::chooseMailFolder("/gone/cards", FolderUse::CalendarsAndContacts, "AddressBook", 0,
                                           "Olvari", nullptr, [&](QDialog& d) {
                                               ++asked;
                                               auto& dialog = dynamic_cast<mailrules::FolderChoiceDialog&>(d);
                                               EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Olvari"));
                                               act(dialog);
                                               return d.result();
                                           });
    };
    // Cancel: nothing kept.
    EXPECT_FALSE(run([](mailrules::FolderChoiceDialog& d) { d.cancelButton()->click(); }));
    EXPECT_EQ(mailValue("AddressBook"), "/gone/cards");
    // A folder found, picked from the list.
    EXPECT_TRUE(run([&](mailrules::FolderChoiceDialog& d) {
        ASSERT_EQ(d.foundList()->count(), 2);
        EXPECT_EQ(d.foundList()->item(0)->text(), QStringLiteral("~/.calendars"));
        EXPECT_EQ(d.folderEdit()->text(), QStringLiteral("~/.calendars")) << "the first is proposed";
        d.foundList()->setCurrentRow(1);
        EXPECT_EQ(d.folderEdit()->text(), QStringLiteral("~/.contacts"));
        d.okButton()->click();
    }));
    EXPECT_EQ(mailValue("AddressBook"), home_ + "/.contacts");
    EXPECT_TRUE(messages.shown().empty());
    // Typed: one that is not there is refused, then one of the user's own through Browse.
    mailrules::FolderChoiceDialog::setBrowser([&](QWidget*, const QString&, const QString& start) {
        EXPECT_EQ(start.toStdString(), home_ + "/nowhere");
        return QString::fromStdString(home_ + "/Sync/cards");
    });
    EXPECT_TRUE(run([&](mailrules::FolderChoiceDialog& d) {
        d.folderEdit()->setText(QStringLiteral("~/nowhere"));
        d.okButton()->click();
        EXPECT_EQ(d.result(), QDialog::Rejected) << "still open";
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_EQ(messages.texts()[0], "\"~/nowhere\" is not a folder. Choose a folder that exists.");
        EXPECT_EQ(messages.shown()[0].caption, "Olvari");
        d.browseButton()->click();
        EXPECT_EQ(d.folderEdit()->text(), QStringLiteral("~/Sync/cards"));
        d.okButton()->click();
    }));
    EXPECT_EQ(mailValue("AddressBook"), home_ + "/Sync/cards");
    EXPECT_EQ(mailValue("Folder"), "<none>") << "only the add-in's own value";
    EXPECT_EQ(asked, 3);
}

// The dialog says why it is shown: no folder set, or the one set that cannot be read.
TEST_F(FolderChoice, TheDialogSaysWhyInTheLanguage) {
    const auto says = [](const std::string& current, int offset, const std::string& part) {
        mailrules::FolderChoiceDialog d(current, FolderUse::Contacts, {}, offset, "Olvari");
        bool found = false;
        for (const QLabel* label : d.findChildren<QLabel*>())
            found = found || label->text().toStdString().find(part) != std::string::npos;
        return found;
    };
    EXPECT_TRUE(says("", 0, "No folder to import from is set."));
    EXPECT_TRUE(says("/home/ann/cards", 0, "The folder \"/home/ann/cards\" cannot be read."));
    EXPECT_TRUE(says("/home/ann/cards", 3000, "Der Ordner \"/home/ann/cards\" kann nicht gelesen werden."));
    EXPECT_TRUE(says("", 1000, "Aucun dossier de programme de calendrier ou de contacts n'a été trouvé"));
}

TEST_F(FolderChoice, EveryTextFitsAndEveryKeyReachesInEveryLanguage) {
    put(".calendars/personal/event1.ics");
    const std::vector<std::string> found = known(FolderUse::CalendarsAndContacts);
    ASSERT_EQ(found.size(), 1u);
    for (int language = 0; language < 5; ++language) {
        for (FolderUse use : {FolderUse::CalendarsAndContacts, FolderUse::Contacts}) {
            for (bool any : {true, false}) {
                mailrules::FolderChoiceDialog d(any ? "/home/ann/a folder whose name is rather long/cards" : "", use,
                                                any ? found : std::vector<std::string>{}, language * 1000, "Olvari");
                d.show();
                QApplication::processEvents();
                const std::string name = std::string("folder choice") + (any ? ", found" : ", none found");
                uikit::test::expectTextsFit(d, name, language);
                uikit::test::expectMnemonicsReach(d, name, language);
            }
        }
    }
}

}}  // namespace
