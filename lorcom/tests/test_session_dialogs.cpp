// The progress dialog driving whole sessions offscreen, through its widgets: what it
// shows, the debugging pause, closing it, and the system going to sleep.
#include "session_fixture.h"

#include "SessionDialogs.h"

#include <lorcom_link/packet_builders.h>
#include <lorcom_link/protocol.h>

#include "manual_clock.h"
#include "scripted_transport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <thread>

namespace { namespace PX_UNIT_ID {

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

// The dialog has no close button; a close request that comes anyway (the window
// manager, Alt+F4) or Escape does not break the transfer off.
TEST_F(DialogTest, ClosingTheDialogIsRefusedWhileTheSessionRuns)
{
    queueDownload();
    bool ignoredEscape = false, ignoredClose = false;
    Qt::WindowFlags flags;
    after(100, [&] {
        lorx::ProgressDialog* d = progressDialog();
        ASSERT_NE(d, nullptr);
        flags = d->windowFlags();
        d->reject();  // Escape
        ignoredEscape = d->isVisible();
        QCloseEvent close;
        QApplication::sendEvent(d, &close);
        ignoredClose = !close.isAccepted() && d->isVisible();
        d->close();
    });
    EXPECT_EQ(LorxSendData(nullptr), 0);
    EXPECT_TRUE(ignoredEscape);
    EXPECT_TRUE(ignoredClose);
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(option(LORX_OPT_LAST_RESULT), 0);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(watch().directory().size(), 8u);
    EXPECT_EQ(watch().sessionId(), ini("SessionID"));
    EXPECT_EQ(progressDialog(), nullptr);
}

// The watch settles for a while after it has been opened. The time passes between the
// steps: the timers keep firing and the dialog keeps painting, with or without it.
TEST_F(DialogTest, TheSettlingWaitKeepsTheProgramAlive)
{
    for (const bool dialogs : {true, false}) {
        SCOPED_TRACE(dialogs ? "progress dialog" : "without a window");
        watch().reset();
        LorxShowDialog(dialogs ? 1 : 0);
        session().timing() = {800, 20};
        queueDownload();

        int firedWhileSettling = 0;
        QTimer other;
        other.setInterval(20);
        QObject::connect(&other, &QTimer::timeout, [&] {
            if (session().state() == lorx::Session::kStart)
                ++firedWhileSettling;
        });
        other.start();

        struct Look {
            bool settling = false;
            int paints = -1;
            bool barDrawn = false;
        } look;
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    ++paints;
                return false;
            }
        } counter;
        after(150, [&] {
            if (lorx::ProgressDialog* d = progressDialog())
                d->animation()->installEventFilter(&counter);
        });
        after(400, [&] {
            look.settling = session().state() == lorx::Session::kStart;
            lorx::ProgressDialog* d = progressDialog();
            if (!d)
                return;
            look.paints = counter.paints;
            // The grab shows the controls: the progress bar's frame stands out from
            // the dialog's face.
            const QImage shot = d->grab().toImage();
            const QRect bar = d->progressBar()->geometry();
            const QRgb face = shot.pixel(2, 2);
            for (int x = bar.left(); x <= bar.right() && !look.barDrawn; ++x)
                for (int y = bar.top(); y <= bar.bottom() && !look.barDrawn; ++y)
                    look.barDrawn = shot.pixel(x, y) != face;
            d->animation()->removeEventFilter(&counter);
        });
        EXPECT_EQ(LorxSendData(nullptr), 0);
        other.stop();
        EXPECT_TRUE(look.settling) << "the look came during the wait";
        EXPECT_GE(firedWhileSettling, 10) << "an 800 ms wait lets a 20 ms timer fire";
        if (dialogs) {
            EXPECT_GE(look.paints, 5) << "the dialog repaints during the wait";
            EXPECT_TRUE(look.barDrawn);
        }
        EXPECT_EQ(watch().directory().size(), 8u);
    }
}

// Without any event loop (a thread of its own) the step returns at once while the
// watch settles, and moves on once the time has passed on the session's clock.
TEST_F(SessionTest, TheSettlingWaitPassesBetweenSteps)
{
    session().timing() = {300, 0};
    linktest::ManualClock clock;
    session().setClock(&clock);
    session().begin(1);
    uint8_t percent = 0;
    uint16_t count = 0;
    std::string status;
    int steps = 0;
    while (session().state() == lorx::Session::kStart && steps < 100) {
        ASSERT_EQ(session().step(device(), nullptr, &percent, &count, &status), 0);
        EXPECT_EQ(status, "Initializing 1");
        EXPECT_EQ(percent, 0);
        ++steps;
        clock.advance(std::chrono::milliseconds(20));
    }
    session().setClock(nullptr);
    // Steps at 0, 20, ... 280 wait; the one at 300 moves on.
    EXPECT_EQ(steps, 16);
    EXPECT_EQ(session().state(), lorx::Session::kIdentify);
    session().finish(device(), LORX_DECLINED, nullptr);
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

// The steps' drivers on a clock the test moves: the progress dialog, the timer of the
// windowless form and the plain loop of a thread without an event loop. Each starts a
// step a whole tick after the last one began: a step that takes three ticks is followed
// by the next at once and then a tick apart again, never by a run of steps that make up
// the lost ticks. A step also waits for the link's turn: a write held 15 ms before it
// reached the watch moves the next step, and packets arrive a tick apart.
TEST(StepDrivers, OneStepPerTickOnTheClock)
{
    using ms = std::chrono::milliseconds;
    constexpr int kTick = 20;
    enum class Driver { Dialog, Windowless, PlainLoop };
    struct Form {
        const char* what;
        Driver driver;
    };
    const Form forms[] = {
        {"progress dialog", Driver::Dialog},
        {"without a window", Driver::Windowless},
        {"plain loop", Driver::PlainLoop},
    };
    struct Case {
        const char* what;
        int longStep;                 // the step that takes three ticks, -1 none
        bool packets;                 // every step exchanges one packet
        std::deque<ms> holds;         // per write
        std::vector<double> starts;   // ms after the driver began
        std::vector<double> arrivals;
    };
    const Case cases[] = {
        {"third step takes three ticks", 2, false, {}, {20, 40, 60, 120, 140, 160}, {}},
        {"second write held 15 ms", -1, true, {ms(0), ms(15)}, {20, 40, 75, 95, 115, 135},
         {20, 55, 75, 95, 115, 135}},
        {"a long step with its packet", 1, true, {}, {20, 40, 100, 120, 140, 160},
         {20, 40, 100, 120, 140, 160}},
    };
    for (const Form& f : forms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.what) + ", " + c.what);
            linktest::ManualClock clock;
            auto* t = new linktest::ScriptedTransport;
            lorcom::link::HidTransport hid{std::unique_ptr<lorcom::link::Transport>(t)};
            lorcom::link::Protocol protocol{hid};
            hid.OpenWatch();
            protocol.pace().setClock(&clock);
            protocol.setPacketGap(ms(kTick));
            t->clock = &clock;
            t->holds = c.holds;

            const auto began = clock.now();
            std::vector<double> starts;
            lorx::SessionRun run;
            run.tickMs = kTick;
            run.clock = &clock;
            run.link = &protocol.pace();
            run.step = [&](lorx::SessionPacer*, uint8_t* percent, uint16_t*, std::string*) {
                const int step = static_cast<int>(starts.size());
                starts.push_back(clock.ms(clock.now()) - clock.ms(began));
                if (c.packets) {
                    t->answer(linktest::packet({0x0D, 0x02}));
                    if (const int r = protocol.Exchange(lorcom::link::packets::closing()); r != 0)
                        return r;
                }
                if (step == c.longStep)
                    clock.advance(ms(3 * kTick));
                if (starts.size() == c.starts.size())
                    *percent = 101;
                return 0;
            };
            int result = -1;
            if (f.driver == Driver::Dialog) {
                result = lorx::runProgressDialog(run, nullptr);
            } else if (f.driver == Driver::Windowless) {
                result = lorx::runWithoutWindow(run);
            } else {
                std::thread thread([&] { result = lorx::runWithoutWindow(run); });
                thread.join();
            }
            EXPECT_EQ(result, 0);
            EXPECT_EQ(starts, c.starts);
            std::vector<double> arrivals;
            for (const auto& at : t->arrivals)
                arrivals.push_back(clock.ms(at) - clock.ms(began));
            EXPECT_EQ(arrivals, c.arrivals);
        }
    }
}

// Whole sessions against the simulated watch on a clock the test moves, however they
// are driven: the settling time, the steps and the packets all keep time by it (a
// driver on another clock would never see the settling time pass), and the session
// takes at least the settling time and a tick per packet on that clock.
TEST_F(DialogTest, WholeSessionsKeepTimeByTheSessionClock)
{
    constexpr int kTick = 20, kSettle = 200;
    struct Form {
        const char* what;
        bool dialogs;
        bool ownThread;
    };
    const Form forms[] = {
        {"progress dialog", true, false},
        {"without a window", false, false},
        {"plain loop", false, true},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.what);
        watch().reset();
        LorxShowDialog(f.dialogs ? 1 : 0);
        session().timing() = {kSettle, kTick};
        linktest::ManualClock clock;
        session().setClock(&clock);
        queueDownload();
        const auto began = clock.now();
        int result = -1;
        if (f.ownThread) {
            std::thread t([&result] { result = LorxSendData(nullptr); });
            t.join();
        } else {
            result = LorxSendData(nullptr);
        }
        session().setClock(nullptr);
        ASSERT_EQ(result, 0);
        EXPECT_EQ(watch().directory().size(), 8u);
        const std::size_t packets = watch().packetTimes().size();
        ASSERT_GT(packets, 30u);
        EXPECT_GE(clock.now() - began,
                  std::chrono::milliseconds(kSettle + kTick * static_cast<int>(packets - 1)));
    }
}

// The one test of the real pace: the watch gets a packet every 20 ms and never two
// closer together, with the progress dialog driving the session and a second timer
// stepping the same session a few milliseconds off its tick.
TEST_F(DialogTest, TheWatchSeesOnePacketPerTick)
{
    constexpr int kTick = 20;
    // Timers and the scheduler may each be late by a little; only a packet that comes
    // clearly too soon is a fault.
    constexpr double kJitterMs = 4;
    LorxShowDialog(1);
    session().timing() = {200, kTick};
    queueDownload();

    QTimer other;
    other.setTimerType(Qt::PreciseTimer);
    other.setInterval(kTick);
    QObject::connect(&other, &QTimer::timeout, [this] {
        uint8_t percent = 0;
        uint16_t count = 0;
        std::string status;
        if (session().state() != lorx::Session::kDone)
            session().step(device(), nullptr, &percent, &count, &status);
    });
    after(4, [&other] { other.start(); });

    const auto started = std::chrono::steady_clock::now();
    const int result = LorxSendData(nullptr);
    other.stop();
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(result, 0);
    EXPECT_EQ(watch().directory().size(), 8u);

    const auto times = watch().packetTimes();
    ASSERT_GT(times.size(), 30u);
    std::vector<double> tooSoon;
    for (std::size_t i = 1; i < times.size(); ++i) {
        const double gap = std::chrono::duration<double, std::milli>(times[i] - times[i - 1]).count();
        if (gap < kTick - kJitterMs)
            tooSoon.push_back(gap);
    }
    EXPECT_TRUE(tooSoon.empty()) << tooSoon.size() << " of " << times.size()
                                 << " packets too soon, the first after "
                                 << (tooSoon.empty() ? 0 : tooSoon.front()) << " ms";
    // The session keeps its pace and no slower: a packet per tick after the wait.
    EXPECT_GE(took, std::chrono::milliseconds(200 + kTick * static_cast<int>(times.size() - 1)));
}

}}  // namespace
using PX_UNIT_ID::DialogTest;
