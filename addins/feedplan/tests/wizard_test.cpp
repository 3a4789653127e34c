// The feed wizard offscreen, driven through its widgets, against a loopback HTTP
// server of the test; messages are scripted and read back.
#include "FeedWizard.h"
#include "FeedplanStrings.h"
#include "LinkControl.h"
#include "ZoneDialog.h"

#include <httpserver.h>
#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/messages.h>
#include <platform/module.h>
#include <platform/oledate.h>
#include <platform/timezone.h>
#include <testenv.h>
#include <uikit/help.h>
#include <uikit/textfit.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace { namespace PX_UNIT_ID {

using namespace feedplan;

// An empty name leaves out the X-WR-CALNAME line altogether, which gives the tests a feed that has
// no name of its own.
std::string calendar(const std::string& name, const std::string& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + (name.empty() ? "" : "X-WR-CALNAME:" + name + "\r\n") +
           events + "END:VCALENDAR\r\n";
}
// The start is joined straight to DTSTART, so it must bring its own separator: ":20060705T180000"
// for a time, ";VALUE=DATE:20060704" for a date with its parameter.
std::string event(const std::string& summary, const std::string& start) {
    return "BEGIN:VEVENT\r\nSUMMARY:" + summary + "\r\nDTSTART" + start + "\r\nEND:VEVENT\r\n";
}

std::string textOf(const char* p, int length) { return px::addin::itemText(p, length); }

// Runs f on the modal dialog of type T once it is up (the wizard pumps events while it
// downloads, so it may not be there on the first turn of the loop); gives up after 5 s.
template <class T, class F>
void whenModal(F f, int triesLeft = 250) {
    // Must be armed before the call that opens the dialog, since that call does not return until
    // the dialog closes; the timer then fires inside the nested event loop. What f captures by
    // reference has to live until then.
    QTimer::singleShot(20, [f, triesLeft] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // f has to close the dialog, or the call that opened it stays blocked.
            f(d);
        } else if (triesLeft > 0) {
            // The timer is single-shot, so each miss arms a new one with one try fewer: 250 tries
            // of 20 ms make the 5 s.
            whenModal<T>(f, triesLeft - 1);
        } else {
            // A modal dialog of another type ends here too, as the cast gives null for it.
            ADD_FAILURE() << "no dialog came up";
        }
    });
}

// Gives each test a settings folder of its own, a server with four fixed routes and recorded
// messages. The ini path is only named here, not written, so a test can check that the wizard left
// no file behind.
class Wizard : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // One hour ahead of UTC all year, so expected times do not depend on the machine. The zone
        // is shared by the whole process, which is why TearDown resets it.
        px::tz::setFixedZone({60, 60, px::tz::ZoneState::NoDaylight});
        folder = dir().path() + "AddIns/";
        std::filesystem::create_directories(folder);
        ini = folder + "SchConv.ini";
        // Training is listed first though it is the later event, so the order of the built items
        // shows that they were sorted.
        server.add("/team.ics", {200, calendar("Team", event("Training", ":20060705T180000") +
                                                         event("Match", ";VALUE=DATE:20060704"))});
        server.add("/club.ics", {200, calendar("", event("Party", ":20060801T200000Z"))});
        server.add("/gone.ics", {404, "not here"});
        // Answers 200 and even contains the calendar's opening words, but inside HTML: finding
        // them somewhere in the body must not be enough.
        server.add("/page.html", {200, "<html><body>BEGIN:VCALENDAR</body></html>"});
    }
    void TearDown() override {
        px::tz::resetZone();
        TempFolderTest::TearDown();
    }
    // "webcal://127.0.0.1:port/path"
    std::string webcal(const std::string& path) const { return "webcal" + server.url(path).substr(4); }

    std::unique_ptr<FeedWizard> open(int offset = 0) {
        // The wizard is shown but not run with exec(), so control returns to the test, which
        // clicks the buttons itself. Without show() the isVisible() checks would fail.
        auto w = std::make_unique<FeedWizard>(folder, dir().path() + "Help/", offset);
        w->show();
        return w;
    }
    // Clicks the real button, so the page's own checks and the download run before this returns.
    static void next(FeedWizard& w) { w.button(QWizard::NextButton)->click(); }

    std::string folder, ini;
    px::test::LoopbackHttpServer server;
    px::ScriptedMessages messages;
};

TEST_F(Wizard, SingleScheduleFromAWebcalAddress) {
    auto w = open();
    EXPECT_EQ(w->currentId(), kTypePage);
    // There is no settings file yet, so this is the choice without a remembered one.
    EXPECT_TRUE(w->singleRadio->isChecked());
    next(*w);
    ASSERT_EQ(w->currentId(), kAddressPage);  // a single schedule skips the set page
    // The blanks around the address must be gone both from the request and from the saved value
    // checked at the end.
    w->addressEdit->setText(QString::fromStdString("  " + webcal("/team.ics") + " "));
    next(*w);
    // If the wizard stayed on the address page, the first message it showed explains why in the
    // test output.
    ASSERT_EQ(w->currentId(), kFoundPage) << (messages.texts().empty() ? "" : messages.texts()[0]);
    // The webcal address is fetched with an ordinary HTTP GET.
    EXPECT_NE(server.lastRequest().find("GET /team.ics HTTP"), std::string::npos);
    EXPECT_EQ(w->foundLabel->text(), "Entries found: 2");
    // A single schedule has no set page, so the set's name is asked here, and there is no button
    // for a further feed.
    EXPECT_TRUE(w->setNameEdit104->isVisible());
    EXPECT_FALSE(w->anotherButton->isVisible());
    EXPECT_EQ(w->setNameEdit104->text(), "Team");  // the set takes the feed's name
    EXPECT_EQ(w->scheduleNameEdit->text(), "Team");
    // Only the schedule is renamed; the items below must still carry "Team" as their set.
    w->scheduleNameEdit->setText("Juniors");
    w->button(QWizard::FinishButton)->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);

    int count = 0;
    // The array passes to the caller, who gives it back with freeImportItems and the same count.
    _SCHEDULE_IMPORT_ITEM* items = w->buildItems(&count);
    ASSERT_EQ(count, 2);
    // Match (a date: 08:00) comes before Training (18:00 the next day).
    const char* summaries[] = {"Match", "Training"};
    const double starts[] = {*px::makeOleDate(2006, 7, 4, 8, 0, 0), *px::makeOleDate(2006, 7, 5, 18, 0, 0)};
    const int days[] = {2, 3};  // Tuesday, Wednesday
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].reserved0, 0);
        EXPECT_EQ(textOf(items[i].setName, items[i].setNameLength), "Team");
        EXPECT_EQ(textOf(items[i].scheduleName, items[i].scheduleNameLength), "Juniors");
        EXPECT_EQ(textOf(items[i].memberDescription, items[i].memberDescriptionLength), "SCHEDULE");
        EXPECT_EQ(items[i].setType, 3);  // one event had a time
        EXPECT_EQ(items[i].reserved1, 0);
        EXPECT_EQ(textOf(items[i].message, items[i].messageLength), summaries[i]);
        EXPECT_DOUBLE_EQ(items[i].dateTime, starts[i]);
        EXPECT_EQ(items[i].dayOfWeek, days[i]);
    }
    px::addin::freeImportItems(items, count);
    // The address as typed (trimmed) and the kind are remembered.
    EXPECT_EQ(px::ini::getString(ini, "Main", "ICS", ""), webcal("/team.ics"));
    // The default of -1 is neither kind, so a key that was not written fails the check instead of
    // passing as 0.
    EXPECT_EQ(px::ini::getInt(ini, "Main", "Type", -1), 0);
    EXPECT_TRUE(messages.texts().empty());
}

// One wizard goes through all the cases, which also shows that the address page stays usable after
// each failure.
TEST_F(Wizard, BadAddressesAndFeedsKeepThePageWithAMessage) {
    struct Case {
        std::string address;
        std::string message;
    };
    // The first three fail on the address itself: blank, a scheme that is not accepted, no scheme.
    // The last two reach the server and fail on its answer, a 404 and a page that is not a
    // calendar.
    const Case cases[] = {
        {"   ", "Please specify a valid internet address."},
        {"ftp://127.0.0.1/team.ics", "Please specify a valid internet address."},
        {"team.ics", "Please specify a valid internet address."},
        {server.url("/gone.ics"), "Could not read the schedule file."},
        {server.url("/page.html"), "The specified address does not contain a schedule.  Return to the web site "
                                   "to confirm the availability of the schedule."},
    };
    auto w = open();
    next(*w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // Without this the count of one message would hold for the first case only.
        messages.clear();
        w->addressEdit->setText(QString::fromStdString(c.address));
        next(*w);
        EXPECT_EQ(w->currentId(), kAddressPage);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, c.message);
        EXPECT_EQ(messages.shown()[0].caption, "Import iCal Format Schedule");
        EXPECT_EQ(messages.shown()[0].icon, px::MsgIcon::Warning);
    }
    // Cancel hands nothing back and writes nothing.
    w->button(QWizard::CancelButton)->click();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    // Neither the failed tries before it nor the cancel may have created the settings file.
    EXPECT_FALSE(std::filesystem::exists(ini));
}

TEST_F(Wizard, AFeedOverTheSizeCapIsNotRead) {
    auto w = open();
    std::uint64_t cap = 0;
    // Stands in front of the real download to see the options the wizard passes, then calls it
    // with a smaller limit.
    w->setDownloader([&](const std::string& url, const std::string& path, px::net::DownloadOptions o) {
        cap = o.maxBytes;
        EXPECT_TRUE(o.progress);
        // The calendar's first three lines alone take 17 + 13 + 19 = 49 bytes, so the limit is
        // passed before any event.
        o.maxBytes = 40;  // the feed is larger than this
        return px::net::downloadToFile(url, path, o);
    });
    next(*w);
    w->addressEdit->setText(QString::fromStdString(server.url("/team.ics")));
    next(*w);
    EXPECT_EQ(w->currentId(), kAddressPage);
    EXPECT_GT(cap, 0u);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Could not read the schedule file."});
    // Nothing of the part that did arrive may be kept.
    EXPECT_EQ(w->events().count(), 0);
}

TEST_F(Wizard, ASetOfTwoFeedsKeepsEachFeedsName) {
    // Written before the wizard opens, because the remembered kind decides which radio button
    // starts checked.
    px::ini::writeString(ini, "Main", "Type", "1");
    auto w = open();
    EXPECT_TRUE(w->setRadio->isChecked());
    next(*w);
    ASSERT_EQ(w->currentId(), kSetPage);
    EXPECT_EQ(w->setNameEdit102->text(), "New Schedule Set");
    w->setNameEdit102->setText("Clubs");
    w->memberEdit->setText("ABCDEFGHIJKL");
    EXPECT_EQ(w->memberEdit->text(), "ABCDEFGHI");  // at most 9 characters
    next(*w);
    w->addressEdit->setText(QString::fromStdString(server.url("/team.ics")));
    next(*w);
    ASSERT_EQ(w->currentId(), kFoundPage);
    EXPECT_TRUE(w->anotherButton->isVisible());
    EXPECT_FALSE(w->setNameEdit104->isVisible());
    w->scheduleNameEdit->setText("Alpha");
    // Returns to the address page while keeping the first feed, whose events and name must still
    // be there at the end.
    w->anotherButton->click();
    ASSERT_EQ(w->currentId(), kAddressPage);
    w->addressEdit->setText(QString::fromStdString(server.url("/club.ics")));
    next(*w);
    ASSERT_EQ(w->currentId(), kFoundPage);
    EXPECT_EQ(w->foundLabel->text(), "Entries found: 1");
    EXPECT_EQ(w->scheduleNameEdit->text().toStdString(), server.url("/club.ics"));  // no name: the address
    // Back and the same address again: its events are replaced, not doubled.
    w->back();
    // The address field still holds club.ics, so this downloads it a second time. If its events
    // were added again, the total below would be 4 instead of 3.
    next(*w);
    ASSERT_EQ(w->currentId(), kFoundPage);
    w->scheduleNameEdit->setText("Beta");
    w->button(QWizard::FinishButton)->click();

    int count = 0;
    _SCHEDULE_IMPORT_ITEM* items = w->buildItems(&count);
    ASSERT_EQ(count, 3);
    std::vector<std::string> got;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(textOf(items[i].setName, items[i].setNameLength), "Clubs");
        EXPECT_EQ(textOf(items[i].memberDescription, items[i].memberDescriptionLength), "ABCDEFGHI");
        got.push_back(textOf(items[i].scheduleName, items[i].scheduleNameLength) + ": " +
                      textOf(items[i].message, items[i].messageLength));
    }
    // By address: club.ics sorts before team.ics.
    EXPECT_EQ(got, (std::vector<std::string>{"Beta: Party", "Alpha: Match", "Alpha: Training"}));
    EXPECT_DOUBLE_EQ(items[0].dateTime, *px::makeOleDate(2006, 8, 1, 21, 0, 0));  // 20:00 UTC at UTC+1
    px::addin::freeImportItems(items, count);
    EXPECT_EQ(px::ini::getInt(ini, "Main", "Type", -1), 1);
    // Of the two addresses, the one loaded last is remembered.
    EXPECT_EQ(px::ini::getString(ini, "Main", "ICS", ""), server.url("/club.ics"));
}

TEST_F(Wizard, PasteFollowsTheClipboardAndReplacesTheAddress) {
    // The clipboard outlives a single test, so it is emptied before the wizard first looks at it.
    QApplication::clipboard()->clear();
    auto w = open();
    next(*w);
    EXPECT_FALSE(w->pasteButton->isEnabled());
    QApplication::clipboard()->setText(QString::fromStdString(webcal("/team.ics")));
    // No event loop is run in between, so the button has to follow the clipboard's change at once.
    EXPECT_TRUE(w->pasteButton->isEnabled());
    // Text already in the field shows that pasting replaces it rather than adding to it.
    w->addressEdit->setText("http://old.example.org/x.ics");
    w->pasteButton->click();
    EXPECT_EQ(w->addressEdit->text().toStdString(), webcal("/team.ics"));
    // A window that is not active cannot hold the focus, so the check counts only where the
    // platform made it active.
    EXPECT_TRUE(w->addressEdit->hasFocus() || !w->isActiveWindow());
    QApplication::clipboard()->clear();
}

// Unlike in a set, where going back keeps the other feeds, a single schedule starts again from
// nothing.
TEST_F(Wizard, BackFromASingleScheduleForgetsItsEvents) {
    auto w = open();
    next(*w);
    w->addressEdit->setText(QString::fromStdString(server.url("/team.ics")));
    next(*w);
    ASSERT_EQ(w->events().count(), 2);
    w->back();
    EXPECT_EQ(w->events().count(), 0);
}

TEST_F(Wizard, CancelDuringTheDownloadStopsItAndClosesTheWizard) {
    server.add("/slow.ics", {200, calendar("Slow", ""), "", 3000});
    auto w = open();
    next(*w);
    w->addressEdit->setText(QString::fromStdString(server.url("/slow.ics")));
    // Armed before Next, which does not return until the download ends; the click arrives through
    // the events pumped meanwhile. With the wizard as context, the timer cannot fire after it is
    // gone.
    QTimer::singleShot(200, w.get(), [&] { w->button(QWizard::CancelButton)->click(); });
    next(*w);
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_FALSE(w->isVisible());
    // The user's own cancel is not reported as a feed that could not be read.
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(Wizard, AnUnknownZoneIsAskedThroughTheDialog) {
    server.add("/tokyo.ics", {200, calendar("T", event("Tea", ";TZID=Asia/Tokyo:20060704T120000"))});
    auto w = open();
    next(*w);
    w->addressEdit->setText(QString::fromStdString(server.url("/tokyo.ics")));
    std::string shownZone;
    // Starts false, so a dialog without any Cancel button would fail the check as well.
    bool cancelHidden = false;
    whenModal<ZoneDialog>([&](ZoneDialog* d) {
        shownZone = d->findChild<QLabel*>("zone")->text().toStdString();
        EXPECT_EQ(d->offsets()->count(), 31);
        EXPECT_EQ(d->offsets()->currentText(), "(GMT +00:00) London, Dublin");
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text() == "Cancel") cancelHidden = !b->isVisible();
        d->offsets()->setCurrentIndex(26);  // (GMT +09:00) Tokyo, Seoul
        d->accept();
    });
    next(*w);
    ASSERT_EQ(w->currentId(), kFoundPage);
    EXPECT_EQ(shownZone, "Asia/Tokyo");
    EXPECT_TRUE(cancelHidden);
    // The answer is stored in minutes, 9 * 60 = 540, under the zone's name.
    EXPECT_EQ(px::ini::getInt(ini, "TZ", "Asia/Tokyo", -1), 540);
    int count = 0;
    _SCHEDULE_IMPORT_ITEM* items = w->buildItems(&count);
    ASSERT_EQ(count, 1);
    // 12:00 at UTC+9 is 03:00 UTC, which is 04:00 in the fixture's zone.
    EXPECT_DOUBLE_EQ(items[0].dateTime, *px::makeOleDate(2006, 7, 4, 4, 0, 0));
    px::addin::freeImportItems(items, count);
}

// A page as the user sees it, for a look by eye (FEEDPLAN_SCREENSHOTS names a folder).
void shoot(QWidget& w, const std::string& name) {
    // Does nothing unless the variable is set. The folder must exist, as saving does not create
    // it.
    if (const char* folder = std::getenv("FEEDPLAN_SCREENSHOTS"))
        w.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// Every page and the zone question show their whole texts in all five languages.
TEST_F(Wizard, EveryTextShowsWholeInEveryLanguage) {
    for (int language = 0; language < 5; ++language) {
        // The languages' texts lie 1000 ids apart, so the offsets run from 0 to 4000.
        const int offset = language * 1000;
        for (int type : {0, 1}) {
            // Both kinds are walked because page 102 appears only for a set and page 104 shows
            // different controls for each.
            px::ini::writeString(ini, "Main", "Type", std::to_string(type));
            auto w = open(offset);
            uikit::test::expectTextsFit(*w, "page 101", offset);
            next(*w);
            if (type == 1) {
                uikit::test::expectTextsFit(*w, "page 102", offset);
                next(*w);
            }
            uikit::test::expectTextsFit(*w, "page 103", offset);
            shoot(*w, "page103-" + std::to_string(language));
            w->addressEdit->setText(QString::fromStdString(server.url("/team.ics")));
            next(*w);
            ASSERT_EQ(w->currentId(), kFoundPage);
            uikit::test::expectTextsFit(*w, type ? "page 104, set" : "page 104, single", offset);
            shoot(*w, "page104-" + std::to_string(type) + "-" + std::to_string(language));
        }
        // One of the longest zone names there is, to strain the dialog's width.
        ZoneDialog zone("America/Argentina/ComodRivadavia", offset);
        zone.show();
        uikit::test::expectTextsFit(zone, "Specify Time Zone Offset", offset);
        shoot(zone, "zone-" + std::to_string(language));
    }
}

// The module's own exports, as a caller loads them.
TEST_F(Wizard, ImportCancelledKeepsTheAutomaticStateAndGivesNothing) {
    px::Module feedplan;
    ASSERT_TRUE(feedplan.load(px::test::binDir() + "/AddIns", "Feedplan.so"));
    auto run = feedplan.entry<px::addin::ImportFn<_SCHEDULE_IMPORT_ITEM>>("Import");
    ASSERT_NE(run, nullptr);
    // Looked up as a plain QWizard, since this one is created by the loaded module. It is armed
    // first because the import call blocks until the wizard closes.
    whenModal<QWizard>([](QWizard* w) {
        EXPECT_EQ(w->windowTitle(), "Import iCal Format Schedule");
        w->reject();
    });
    int marker = 0;
    // A pointer that is not null, and a count of 5, show that the call itself clears both. The
    // pointer is never followed.
    auto* items = reinterpret_cast<_SCHEDULE_IMPORT_ITEM*>(&marker);
    int count = 5, autoImport = 1, instance = 0;
    EXPECT_EQ(run(px::addin::kSchedules, &items, &count, &autoImport, &instance), 0);
    EXPECT_EQ(items, nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(autoImport, 1);
}

// The link control.
class Link : public ::testing::Test {
protected:
    // The opener is global, and one test's opener refers to a local vector, so it must not outlast
    // the test.
    void TearDown() override { uikit::setUrlOpener({}); }
    px::ScriptedMessages messages;
};

TEST_F(Link, FitsItsTextKeepingItsPlaceForEachAlignment) {
    QWidget parent;
    parent.resize(400, 200);
    struct Case {
        Qt::Alignment alignment;
        const char* what;
    };
    for (const Case& c : {Case{Qt::AlignLeft | Qt::AlignTop, "left"}, Case{Qt::AlignHCenter | Qt::AlignVCenter, "centre"},
                          Case{Qt::AlignRight | Qt::AlignTop, "right"}}) {
        SCOPED_TRACE(c.what);
        LinkControl link("Help", "", 0, &parent);
        link.setAlignment(c.alignment);
        // Covers x 100 to 299 and y 50 to 109. QRect's right() is the last column inside, hence
        // 299 below, and its centre rounds down, hence the tolerance of 1.
        link.setGeometry(100, 50, 200, 60);
        link.fitToText();
        const QSize text = link.sizeHint();
        const QRect r = link.geometry();
        EXPECT_EQ(r.size(), text);
        if (c.alignment & Qt::AlignHCenter) {
            EXPECT_NEAR(r.center().x(), 200, 1);
            EXPECT_NEAR(r.center().y(), 80, 1);
        } else if (c.alignment & Qt::AlignRight) {
            EXPECT_EQ(r.right(), 299);
            EXPECT_EQ(r.top(), 50);
        } else {
            EXPECT_EQ(r.topLeft(), QPoint(100, 50));
        }
        // The text must be narrower than the 200 it was given, or the alignments could not be told
        // apart.
        EXPECT_LT(text.width(), 200);
    }
}

TEST_F(Link, OpensItsAddressOrSaysWhyNot) {
    std::vector<QUrl> opened;
    uikit::setUrlOpener([&](const QUrl& u) {
        opened.push_back(u);
        return true;
    });
    LinkControl help("Help", "", 0);
    EXPECT_EQ(help.url(), "Help");  // no address: the text is the address
    EXPECT_EQ(help.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(help.font().underline());
    EXPECT_EQ(help.palette().color(QPalette::WindowText), QColor(0, 0, 238));
    EXPECT_TRUE(help.follow());
    EXPECT_TRUE(help.visited());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), "Help");

    // From here on opening fails, which must leave the link unvisited and show one warning.
    uikit::setUrlOpener([](const QUrl&) { return false; });
    LinkControl broken("", "http://example.org/help", 3000);
    EXPECT_EQ(broken.text(), "http://example.org/help");
    EXPECT_FALSE(broken.follow());
    EXPECT_FALSE(broken.visited());
    ASSERT_EQ(messages.shown().size(), 1u);
    // The warning is two texts joined, both taken in the link's own language.
    EXPECT_EQ(messages.shown()[0].text, text(IDS_LINK_FAILED, 3000) + text(IDS_NO_APPLICATION, 3000));
    EXPECT_EQ(messages.shown()[0].icon, px::MsgIcon::Warning);
}

TEST_F(Link, ShowsItsWholeTextInEveryLanguage) {
    for (int language = 0; language < 5; ++language) {
        QWidget parent;
        parent.resize(400, 100);
        // The text table is in code page 1252, so it is converted before Qt gets it.
        LinkControl a(QString::fromStdString(px::cp1252::toUtf8(text(IDS_LINK_FINDING, language * 1000))), "x", 0, &parent);
        LinkControl b(QString::fromStdString(px::cp1252::toUtf8(text(IDS_LINK_HELP, language * 1000))), "x", 0, &parent);
        b.move(0, 40);
        b.fitToText();
        parent.show();
        uikit::test::expectTextsFit(parent, "links", language);
    }
}

}}  // namespace
using PX_UNIT_ID::Wizard;
using PX_UNIT_ID::Link;
