// The progress dialog driving whole sessions offscreen, through its widgets: what it
// shows, the debugging pause, closing it, and the system going to sleep.
#include "session_fixture.h"

#include "SessionDialogs.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using px::MsgResult;

lorx::ProgressDialog* progressDialog()
{
    return qobject_cast<lorx::ProgressDialog*>(QApplication::activeModalWidget());
}

class DialogTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        LorxShowDialog(1);
        session().timing().tickMs = 20;
    }
    void TearDown() override
    {
        // A timer still waiting when the session ended first must not fire in a later
        // test, on the locals of a test that has returned.
        scope_.reset();
        SessionTest::TearDown();
    }

    // Runs `what` once the session has run for `ms` milliseconds.
    void after(int ms, std::function<void()> what)
    {
        QTimer::singleShot(ms, scope_.get(), std::move(what));
    }

private:
    std::unique_ptr<QObject> scope_ = std::make_unique<QObject>();
};

TEST_F(DialogTest, ProgressDialogDrivesASend)
{
    queueDownload();
    struct Seen {
        QString title, text;
        int value = -1;
        int frame = -1;
        QSize size;
        bool modal = false;
        int frameLater = -1;
    } seen;
    // Early enough that the second look, 100 ms later, still finds the dialog.
    after(500, [&] {
        lorx::ProgressDialog* d = progressDialog();
        ASSERT_NE(d, nullptr);
        seen.title = d->windowTitle();
        seen.text = d->textLabel()->text();
        seen.value = d->progressBar()->value();
        seen.frame = d->animation()->frame();
        seen.size = d->size();
        seen.modal = d->isModal();
        // A picture of the dialog, to be looked at once by eye.
        const QImage shot = d->grab().toImage();
        EXPECT_FALSE(shot.isNull());
        if (const char* folder = std::getenv("LORCOM_SCREENSHOTS"))
            shot.save(QDir(QString::fromLocal8Bit(folder)).filePath("progress.png"));
        after(100, [&] {
            if (lorx::ProgressDialog* again = progressDialog())
                seen.frameLater = again->animation()->frame();
        });
    });
    EXPECT_EQ(LorxSendData(nullptr), 0);
    EXPECT_EQ(progressDialog(), nullptr);
    EXPECT_EQ(seen.title, "Olvari Norvane USB");
    EXPECT_EQ(seen.text, "Sending data ...");
    EXPECT_TRUE(seen.modal);
    EXPECT_GT(seen.value, 0);
    EXPECT_LE(seen.value, 100);
    EXPECT_GE(seen.frame, 0);
    EXPECT_GE(seen.frameLater, 0) << "the dialog was still there for the second look";
    EXPECT_NE(seen.frameLater, seen.frame) << "the animation moves with the steps";
    EXPECT_GT(seen.size.width(), seen.size.height());
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(watch().directory().size(), 8u);
}

TEST_F(DialogTest, ReadingDialogBearsTheApplicationTitle)
{
    queueDownload();
    ASSERT_EQ(LorxSendData(nullptr), 0);
    ASSERT_EQ(LorxSetAppTitle("My Organiser"), 0);
    QString title, text;
    after(60, [&] {
        if (lorx::ProgressDialog* d = progressDialog()) {
            title = d->windowTitle();
            text = d->textLabel()->text();
        }
    });
    EXPECT_EQ(LorxGetData(nullptr), 0);
    EXPECT_EQ(title, "My Organiser");
    EXPECT_EQ(text, "Reading the device ...");
}

// [Debug] PacketPause: after every tick the dialog asks whether to go on; No stops the
// session, and the stopped session is no success.
TEST_F(DialogTest, PacketPauseAsksAfterEveryStep)
{
    setIni("Debug", "PacketPause", "1");
    reload();
    LorxShowDialog(1);
    session().timing().tickMs = 20;
    queueDownload();
    messages->answer(MsgResult::Yes);
    messages->answer(MsgResult::Yes);
    messages->answer(MsgResult::No);

    EXPECT_EQ(LorxSendData(nullptr), LORX_DIALOG_CLOSED);
    EXPECT_EQ(option(LORX_OPT_LAST_RESULT), LORX_DIALOG_CLOSED);
    ASSERT_EQ(messages->shown().size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(messages->shown()[static_cast<std::size_t>(i)].text, "Continue with next packet?");
        EXPECT_EQ(messages->shown()[static_cast<std::size_t>(i)].caption, "Debug");
        EXPECT_EQ(messages->shown()[static_cast<std::size_t>(i)].buttons, px::MsgButtons::YesNo);
    }
    EXPECT_EQ(messages->shown()[3].text, lib().text(107));
    EXPECT_EQ(ini("TotalApps"), "0");
    // Three steps ran: the start, the device information and the first reads.
    EXPECT_EQ(watch().commandCount(0x01), 1);
    EXPECT_EQ(watch().commandCount(0x0A), 0);
}

TEST_F(DialogTest, ClosingTheDialogStopsTheSession)
{
    queueDownload();
    bool ignoredEscape = false;
    after(100, [&] {
        lorx::ProgressDialog* d = progressDialog();
        ASSERT_NE(d, nullptr);
        d->reject();  // Escape
        ignoredEscape = d->isVisible();
        d->close();
    });
    EXPECT_EQ(LorxSendData(nullptr), LORX_DIALOG_CLOSED);
    EXPECT_TRUE(ignoredEscape);
    EXPECT_EQ(option(LORX_OPT_LAST_RESULT), LORX_DIALOG_CLOSED);
    EXPECT_EQ(ini("TotalApps"), "0");
    EXPECT_EQ(watch().sessionId(), "") << "the session never got to its end";
}

TEST_F(DialogTest, SystemGoingToSleepEndsTheSession)
{
    struct Case {
        const char* what;
        bool dialogs;
    };
    for (const Case& c : {Case{"progress dialog", true}, Case{"without a window", false}}) {
        SCOPED_TRACE(c.what);
        watch().reset();
        messages->clear();
        LorxShowDialog(c.dialogs ? 1 : 0);
        queueDownload();
        lorx::SleepWatcher* sleep = lorx::SleepWatcher::instance();
        ASSERT_NE(sleep, nullptr);
        after(100, [sleep] { sleep->prepareForSleep(false); });  // waking up changes nothing
        after(200, [sleep] { sleep->prepareForSleep(true); });
        EXPECT_EQ(LorxSendData(nullptr), LORX_POWER_INTERRUPT);
        EXPECT_EQ(option(LORX_OPT_LAST_RESULT), LORX_POWER_INTERRUPT);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{lib().text(107)});
        EXPECT_EQ(ini("TotalApps"), "0");
        EXPECT_EQ(watch().sessionId(), "");
    }
}

}  // namespace
