// One Pendix per user: a second start brings the first to the front and ends; the
// "connected" message through the socket, also while a dialog is open; hot-plug events.
#include "fixture.h"

#include "pendix/HotplugMonitor.h"
#include "pendix/InstanceGuard.h"
#include "pendix/strings.h"

#include <platform/paths.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>
#include <QTimer>

#include <sys/stat.h>

using namespace pendixtest;

namespace { namespace PX_UNIT_ID {

// Runs the event loop until done() or the time is up.
template <class Done>
bool waitFor(Done done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}}  // namespace

TEST_F(PendixTest, SecondStartBringsTheFirstToTheFrontAndEnds) {
    if (px::test::binDir().empty()) GTEST_SKIP() << "PENDIX_TEST_BIN names the built program (set by CTest)";
    CInstanceGuard guard;
    ASSERT_TRUE(guard.Acquire());
    ASSERT_TRUE(guard.IsListening());
    auto dlg = Start();
    QObject::connect(&guard, &CInstanceGuard::activateRequested, dlg.get(), &CMainDlg::BringToFront);
    dlg->showMinimized();
    ASSERT_TRUE(dlg->isMinimized());

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    second.start(QString::fromStdString(px::test::binDir() + "Pendix"), {});
    ASSERT_TRUE(second.waitForStarted(10000));
    // The first instance must keep serving its socket while the second one runs.
    ASSERT_TRUE(PX_UNIT_ID::waitFor([&] { return second.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(PX_UNIT_ID::waitFor([&] { return !dlg->isMinimized(); }));
    EXPECT_TRUE(dlg->isVisible());
    // The second start opened no window of its own: nothing wrote ORBISK.INI.
    EXPECT_FALSE(px::paths::exists(programDir() + "ORBISK.INI"));
}

TEST_F(PendixTest, TheLockIsHeldWhileTheProgramRunsAndNotAfterItDied) {
    {
        CInstanceGuard first;
        ASSERT_TRUE(first.Acquire());
        CInstanceGuard second;
        EXPECT_FALSE(second.Acquire());
    }
    // A program that died left its lock behind: the next start takes it over.
    QProcess gone;
    gone.start("/bin/true", {});
    ASSERT_TRUE(gone.waitForStarted(10000));
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished(10000));
    dir().write("run/NorvaneUSB", std::to_string(deadPid) + "\nPendix\n" + QSysInfo::machineHostName().toStdString() + "\n");
    CInstanceGuard again;
    EXPECT_TRUE(again.Acquire());
    EXPECT_TRUE(again.IsListening());
}

TEST_F(PendixTest, ConnectedThroughTheSocketRunsTheDeviceCheck) {
    auto* device = new FakeDevice;
    pendix::setDevice(std::unique_ptr<pendix::Device>(device));
    CInstanceGuard guard;
    ASSERT_TRUE(guard.Acquire());
    auto dlg = Start();
    QObject::connect(&guard, &CInstanceGuard::messageReceived, dlg.get(), &CMainDlg::OnInstanceMessage);
    ASSERT_EQ(device->checks, 1);  // the start-up check

    // The other brand's message is not this program's.
    ASSERT_TRUE(CInstanceGuard::Send("pacefieldconnected"));
    ASSERT_TRUE(CInstanceGuard::Send("connected"));
    EXPECT_TRUE(PX_UNIT_ID::waitFor([&] { return device->checks == 2; }));
    PX_UNIT_ID::waitFor([] { return false; }, 200);
    EXPECT_EQ(device->checks, 2);
}

TEST_F(PendixTest, ASenderGoneWhileItsMessageIsHandledIsNoCrash) {
    // The device check pumps events (its progress window) while the sender, which
    // wrote its line and hung up, is cleaned away.
    CInstanceGuard guard;
    ASSERT_TRUE(guard.Acquire());
    std::vector<std::string> received;
    QObject::connect(&guard, &CInstanceGuard::messageReceived, [&](const std::string& m) {
        received.push_back(m);
        PX_UNIT_ID::waitFor([] { return false; }, 300);
    });
    ASSERT_TRUE(CInstanceGuard::Send("connected"));
    ASSERT_TRUE(PX_UNIT_ID::waitFor([&] { return !received.empty(); }));
    PX_UNIT_ID::waitFor([] { return false; }, 500);
    EXPECT_EQ(received, std::vector<std::string>{"connected"});
}

TEST_F(PendixTest, EachMessageIsHandedOverAfterTheSocketsSignalHasReturned) {
    // A receiver that runs an event loop (the read-back's dialogs) may see the sender's
    // hang-up delete the socket; if it ran inside the socket's readyRead, Qt would go on
    // using the freed socket. Slots run in the order they were connected, so a slot
    // connected after the guard's own counts the socket's signals that have returned:
    // each message must come after at least one.
    CInstanceGuard guard;
    ASSERT_TRUE(guard.Acquire());
    auto* server = guard.findChild<QLocalServer*>();
    ASSERT_NE(server, nullptr);
    int signalsReturned = 0;
    QObject::connect(server, &QLocalServer::newConnection, [&] {
        for (QLocalSocket* s : server->findChildren<QLocalSocket*>())
            if (!s->property("counted").toBool()) {
                s->setProperty("counted", true);
                QObject::connect(s, &QLocalSocket::readyRead, [&] { ++signalsReturned; });
            }
    });
    std::vector<std::pair<std::string, int>> handled;  // message, signals returned before it
    QObject::connect(&guard, &CInstanceGuard::messageReceived,
                     [&](const std::string& m) { handled.emplace_back(m, signalsReturned); });
    QObject::connect(&guard, &CInstanceGuard::activateRequested,
                     [&] { handled.emplace_back(CInstanceGuard::kActivate, signalsReturned); });

    QLocalSocket s;
    s.connectToServer(QString::fromStdString(CInstanceGuard::SocketPath()));
    ASSERT_TRUE(s.waitForConnected(3000));
    s.write("connected\nactivate\n");
    ASSERT_TRUE(s.waitForBytesWritten(3000));
    ASSERT_TRUE(PX_UNIT_ID::waitFor([&] { return handled.size() == 2; }));
    EXPECT_EQ(handled[0].first, "connected");
    EXPECT_EQ(handled[1].first, CInstanceGuard::kActivate);
    for (const auto& [message, returned] : handled) EXPECT_GE(returned, 1) << message << " handled inside readyRead";
}

TEST_F(PendixTest, ALineLongerThanAMessageIsNotReadInPieces) {
    CInstanceGuard guard;
    ASSERT_TRUE(guard.Acquire());
    std::vector<std::string> received;
    int activations = 0;
    QObject::connect(&guard, &CInstanceGuard::messageReceived, [&](const std::string& m) { received.push_back(m); });
    QObject::connect(&guard, &CInstanceGuard::activateRequested, [&] { ++activations; });
    for (const int filler : {250, 255, 256, 300, 1000}) {
        QLocalSocket s;
        s.connectToServer(QString::fromStdString(CInstanceGuard::SocketPath()));
        ASSERT_TRUE(s.waitForConnected(3000));
        s.write(QByteArray(filler, 'x') + "connected\n" + QByteArray(filler, 'y') + "activate\n");
        ASSERT_TRUE(s.waitForBytesWritten(3000));
        PX_UNIT_ID::waitFor([] { return false; }, 200);
        s.abort();
    }
    PX_UNIT_ID::waitFor([] { return false; }, 200);
    EXPECT_TRUE(received.empty()) << received.front();
    EXPECT_EQ(activations, 0);
    // A short line still counts.
    ASSERT_TRUE(CInstanceGuard::Send("connected"));
    EXPECT_TRUE(PX_UNIT_ID::waitFor([&] { return received.size() == 1; }));
}

TEST_F(PendixTest, ConnectedDuringADialogIsHandledOnceAfterIt) {
    auto* device = new FakeDevice;
    pendix::setDevice(std::unique_ptr<pendix::Device>(device));
    auto dlg = Start();
    ASSERT_EQ(device->checks, 1);

    QDialog options(dlg.get());
    options.setModal(true);
    int checksDuringDialog = -1;
    bool pendingDuringDialog = false;
    QTimer::singleShot(0, &options, [&] {
        dlg->OnWatchConnected();
        dlg->OnWatchConnected();
        dlg->OnWatchConnected();
        pendingDuringDialog = dlg->IsRebroadcastPending();
        QTimer::singleShot(150, &options, [&] {
            checksDuringDialog = device->checks;
            options.accept();
        });
    });
    options.exec();
    EXPECT_TRUE(pendingDuringDialog);
    EXPECT_EQ(checksDuringDialog, 1);
    EXPECT_TRUE(PX_UNIT_ID::waitFor([&] { return device->checks == 2; }));
    PX_UNIT_ID::waitFor([] { return false; }, 200);
    EXPECT_EQ(device->checks, 2);
    EXPECT_FALSE(dlg->IsRebroadcastPending());
}

TEST_F(PendixTest, TheFrontIsTheOpenModalDialogRestored) {
    auto dlg = Start();
    QDialog options(dlg.get());
    options.setModal(true);
    bool restored = false;
    QTimer::singleShot(0, &options, [&] {
        options.showMinimized();
        dlg->showMinimized();
        dlg->BringToFront();
        restored = !options.isMinimized() && !dlg->isMinimized();
        options.accept();
    });
    options.exec();
    EXPECT_TRUE(restored);
}

TEST(HotplugMonitor, OnlyAddedHidrawDevicesCount) {
    struct Case {
        const char* action;
        const char* subsystem;
        bool arrival;
    };
    const Case cases[] = {
        {"add", "hidraw", true},   {"remove", "hidraw", false}, {"change", "hidraw", false},
        {"add", "usb", false},     {nullptr, "hidraw", false},  {"add", nullptr, false},
    };
    for (const Case& c : cases) EXPECT_EQ(CHotplugMonitor::IsArrival(c.action, c.subsystem), c.arrival);
}

TEST_F(PendixTest, ASecondSessionOnTheSameDataFolderSaysItIsInUseAndEnds) {
    // Two sessions with runtime folders of their own: the single-instance lock does
    // not see the other program.
    CInstanceGuard first;
    ASSERT_TRUE(first.Acquire());
    auto dlg = Start();
    ASSERT_FALSE(dlg->EndedAtStart());
    const std::string otherRun = dir().path() + "run2";
    ::mkdir(otherRun.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", otherRun.c_str(), 1);
    CInstanceGuard second;
    ASSERT_TRUE(second.Acquire());

    const std::string mainBin = dir().read("prog/Data/Main.bin");
    auto other = Start();
    EXPECT_TRUE(other->EndedAtStart());
    EXPECT_TRUE(other->IsDestroyed());
    EXPECT_FALSE(other->IsModeListLoaded());
    EXPECT_EQ(messages->texts(), std::vector<std::string>{pendix::LoadString(pendix::IDS_DATA_IN_USE, 0)});
    EXPECT_EQ(messages->shown().at(0).caption, CLingua().GetResString(10001, 0));
    // The second program wrote nothing: the first one's list and settings stand.
    other.reset();
    EXPECT_EQ(dir().read("prog/Data/Main.bin"), mainBin);
    EXPECT_FALSE(px::paths::exists(programDir() + "ORBISK.INI"));
    EXPECT_TRUE(dlg->IsModeListLoaded());

    // Once the first program has ended, the data folder is free again.
    dlg.reset();
    auto next = Start();
    EXPECT_FALSE(next->EndedAtStart());
    EXPECT_TRUE(next->IsModeListLoaded());
}

TEST_F(PendixTest, TheDataLockOfAProgramThatDiedIsTakenOver) {
    QProcess gone;
    gone.start("/bin/true", {});
    ASSERT_TRUE(gone.waitForStarted(10000));
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished(10000));
    dir().write(std::string("prog/Data/") + CMainDlg::kDataLockName,
                std::to_string(deadPid) + "\nPendix\n" + QSysInfo::machineHostName().toStdString() + "\n");
    auto dlg = Start();
    EXPECT_FALSE(dlg->EndedAtStart());
    EXPECT_TRUE(dlg->IsModeListLoaded());
    EXPECT_TRUE(messages->shown().empty());
}
