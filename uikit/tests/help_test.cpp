// Help pages and web links: what opens, and what the user is told when a page is
// missing or nothing on the desktop can open it.
#include <uikit/help.h>
#include <uikit/htmlctrl.h>

#include <platform/messages.h>
#include <platform/paths.h>
#include <testenv.h>

#include <gtest/gtest.h>

#include <QUrl>

#include <optional>
#include <vector>

namespace { namespace PX_UNIT_ID {

// Stands in for the desktop: links handed to the opener are recorded in opened, and opens decides
// whether the call reports success. Nothing really opens while these tests run.
class HelpTest : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // The lambda captures this and reads opens at each call, so a test can change the answer
        // halfway through.
        uikit::setUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return opens;
        });
    }
    void TearDown() override {
        // The opener points into this fixture, so it has to be taken out before the fixture goes
        // away.
        uikit::setUrlOpener(nullptr);
        TempFolderTest::TearDown();
    }
    std::vector<QUrl> opened;
    bool opens = true;
    px::ScriptedMessages messages;
};


TEST_F(HelpTest, PagesMissingPagesAndPagesNothingOpens) {
    // A module's own context with a page of its own, beside the program's.
    uikit::setHelpPage(640, "phone.html");
    // Only these two pages exist. The page of context 31, watch.html, is left out on purpose so
    // that its rows reach the message about a missing page.
    dir().write("prog/Help/index.html", "<html></html>");
    dir().write("prog/Help/phone.html", "<html></html>");
    // Joined without a separator, so programDir() has to end in one for the paths to match.
    const std::string help = programDir() + "Help/";
    struct Case {
        int command, data;
        bool opens;
        int language;
        std::string page;                  // what is handed to the desktop ("" nothing)
        std::optional<std::string> text;   // the message, when one shows
    } cases[] = {
        {0, 0, true, 0, "index.html", std::nullopt},
        {15, 640, true, 0, "phone.html", std::nullopt},
        // A context without a page of its own shows the contents.
        {15, 77, true, 0, "index.html", std::nullopt},
        {15, 31, true, 0, "",
         "The help page \"" + help + "watch.html\" could not be found. Please reinstall the software."},
        {15, 31, true, 3, "",
         "Die Hilfeseite \x84" + help + "watch.html\x93 wurde nicht gefunden. Bitte installieren Sie die Software neu."},
        {15, 640, false, 0, "phone.html",
         "The page \"" + help + "phone.html\" could not be opened. No program to show it was found on this computer."},
    };
    for (const Case& c : cases) {
        // Both recorders accumulate, and the checks below count entries from a single call.
        opened.clear();
        messages.clear();
        opens = c.opens;
        // Languages are passed in thousands: 3 in the table goes in as 3000 and gives the German
        // text.
        const bool shown = uikit::ShowHelp(nullptr, c.command, c.data, c.language * 1000, "Title");
        // Success needs both a page that was found and an opener that took it. The last row finds
        // phone.html and hands it over, yet returns false because opens is false.
        EXPECT_EQ(shown, c.opens && !c.page.empty()) << c.data;
        if (c.page.empty()) {
            EXPECT_TRUE(opened.empty()) << c.data;
        } else {
            ASSERT_EQ(opened.size(), 1u) << c.data;
            EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString(help + c.page))) << c.data;
        }
        if (c.text) {
            ASSERT_EQ(messages.shown().size(), 1u) << c.data;
            EXPECT_EQ(messages.texts()[0], *c.text);
            EXPECT_EQ(messages.shown()[0].caption, "Title");
        } else {
            EXPECT_TRUE(messages.shown().empty()) << c.data;
        }
    }
}

// Each language's pages lie in its own subfolder; a page the language lacks opens in
// English, and one missing in every language is reported as the English page.
TEST_F(HelpTest, PagesOpenInTheUsersLanguageAndInEnglishWhereOneIsMissing) {
    uikit::setHelpPage(641, "contacts.html");
    uikit::setHelpPage(642, "notes.html");
    // The gaps matter: French lacks contacts.html, Italian and Spanish lack index.html, notes.html
    // exists in English only and watch.html nowhere.
    for (const char* page : {"Help/index.html", "Help/contacts.html", "Help/notes.html", "Help/fr/index.html",
                             "Help/es/contacts.html", "Help/de/contacts.html", "Help/de/index.html",
                             "Help/it/contacts.html"})
        dir().write(std::string("prog/") + page, "<html></html>");
    const std::string help = programDir() + "Help/";
    struct Case {
        int command, data, language;
        std::string page;  // "" nothing opens
    } cases[] = {
        {15, 641, 0, "contacts.html"},
        {15, 641, 3, "de/contacts.html"},
        {15, 641, 2, "es/contacts.html"},
        {15, 641, 4, "it/contacts.html"},
        {0, 0, 1, "fr/index.html"},
        {0, 0, 3, "de/index.html"},
        // Not translated: English.
        {15, 641, 1, "contacts.html"},
        {15, 642, 3, "notes.html"},
        {0, 0, 4, "index.html"},
        // A language the program does not know reads English.
        {15, 641, 7, "contacts.html"},
        {15, 31, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.data) + "/" + std::to_string(c.language));
        opened.clear();
        messages.clear();
        // opens stays true throughout this test, so false can only mean that no page was found.
        EXPECT_EQ(uikit::ShowHelp(nullptr, c.command, c.data, c.language * 1000, "Title"), !c.page.empty());
        if (c.page.empty()) {
            EXPECT_TRUE(opened.empty());
            ASSERT_EQ(messages.texts().size(), 1u);
            // help ends in "Help/", so a message naming Help/de/watch.html would not match: the
            // English path must be reported even for language 3.
            EXPECT_NE(messages.texts()[0].find(help + "watch.html"), std::string::npos) << messages.texts()[0];
            continue;
        }
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString(help + c.page)));
        // The path lookup has to agree with what ShowHelp opened, including the fall back to
        // English.
        EXPECT_EQ(uikit::helpPagePath(programDir(), c.command, c.data, c.language * 1000), help + c.page);
        EXPECT_TRUE(messages.shown().empty());
    }
}

TEST_F(HelpTest, AWebLinkNothingOpensSaysSoInTheLanguage) {
    opens = false;
    const QUrl url(QStringLiteral("https://example.org/support"));
    EXPECT_FALSE(uikit::openLink(nullptr, url, 1000, "Olvari"));
    ASSERT_EQ(messages.shown().size(), 1u);
    // Accented letters are single bytes here, as in Windows-1252, so the text would not match a
    // UTF-8 message.
    EXPECT_EQ(messages.texts()[0],
              "La page \xAB https://example.org/support \xBB n'a pas pu \xEAtre ouverte. Aucun programme "
              "permettant de l'afficher n'a \xE9t\xE9 trouv\xE9 sur cet ordinateur.");
    opens = true;
    messages.clear();
    EXPECT_TRUE(uikit::openLink(nullptr, url, 1000, "Olvari"));
    EXPECT_TRUE(messages.shown().empty());
    // opened was not cleared in between: the refused attempt counts as well as the successful one.
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(HelpTest, AnOutsideLinkOfTheHtmlControlNothingOpensSaysSo) {
    opens = false;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Weather Properties"));
    CHtmlCtrl html(&window);
    // Emitting the signal takes the place of a click, so no page has to be loaded. The checks
    // follow without running the event loop, so the link must be handled before emit returns.
    emit html.anchorClicked(QUrl(QStringLiteral("http://example.org/weather")));
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.texts()[0].find("http://example.org/weather"), std::string::npos);
    // The caption is the title of the window around the control, not a fixed program name.
    EXPECT_EQ(messages.shown()[0].caption, "Weather Properties");
}

}}  // namespace
