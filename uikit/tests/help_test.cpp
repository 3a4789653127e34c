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

class HelpTest : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        uikit::setUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return opens;
        });
    }
    void TearDown() override {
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
    dir().write("prog/Help/index.html", "<html></html>");
    dir().write("prog/Help/phone.html", "<html></html>");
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
        opened.clear();
        messages.clear();
        opens = c.opens;
        const bool shown = uikit::ShowHelp(nullptr, c.command, c.data, c.language * 1000, "Title");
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

TEST_F(HelpTest, AWebLinkNothingOpensSaysSoInTheLanguage) {
    opens = false;
    const QUrl url(QStringLiteral("https://example.org/support"));
    EXPECT_FALSE(uikit::openLink(nullptr, url, 1000, "Olvari"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.texts()[0],
              "La page \xAB https://example.org/support \xBB n'a pas pu \xEAtre ouverte. Aucun programme "
              "permettant de l'afficher n'a \xE9t\xE9 trouv\xE9 sur cet ordinateur.");
    opens = true;
    messages.clear();
    EXPECT_TRUE(uikit::openLink(nullptr, url, 1000, "Olvari"));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(HelpTest, AnOutsideLinkOfTheHtmlControlNothingOpensSaysSo) {
    opens = false;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Weather Properties"));
    CHtmlCtrl html(&window);
    emit html.anchorClicked(QUrl(QStringLiteral("http://example.org/weather")));
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.texts()[0].find("http://example.org/weather"), std::string::npos);
    EXPECT_EQ(messages.shown()[0].caption, "Weather Properties");
}

}}  // namespace
