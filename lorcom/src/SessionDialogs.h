// What the user sees of a transfer session: the progress dialog that drives it with
// its 20 ms timer, the plain loop used instead when dialogs are switched off, and the
// messages after a failed session.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <lorcom_link/pace.h>

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QProgressBar;

namespace lorx {

class LorxLibrary;

// Whatever drives the steps. A step that asks the user a question holds the driver
// first, so that no step runs while the question is open.
class SessionPacer {
public:
    virtual ~SessionPacer() = default;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

// One step of a session: 0 or a result code; *percent above 100 when it is done.
using SessionStep =
    std::function<int(SessionPacer* pacer, uint8_t* percent, uint16_t* count, std::string* status)>;

struct SessionRun {
    SessionStep step;
    int tickMs = 20;
    // What the steps keep their tick by (null: the steady clock), and the link's packet
    // pace: a step also waits for the link's turn, so that its packet need not hold the
    // thread inside the step.
    lorcom::link::PaceClock* clock = nullptr;
    const lorcom::link::Pace* link = nullptr;
    bool packetPause = false;  // ask after every tick whether to go on
    std::string caption;       // Windows-1252
    std::string text;          // Windows-1252, shown for the whole session
    int* lastResult = nullptr; // the library's last-session result, kept per tick
};

// Runs one step per tick in the Qt event loop, which has its turn between the steps.
// The next step comes a whole tick after the last one began and never sooner: a tick
// that came late (a busy program, a long step) is not made up by a hurried one.
class StepTimer {
public:
    StepTimer(const SessionRun& run, std::function<void()> step);
    // The first step a tick from now.
    void start();
    void stop();
    bool isActive() const { return running_; }

private:
    void fire();
    void arm();

    QTimer timer_;
    lorcom::link::Pace steps_;
    const lorcom::link::Pace* link_;
    std::function<void()> step_;
    bool running_ = false;
};

// The session under the modal progress dialog; the code the dialog ended with (0 done,
// a step's result, -8 stopped at a debugging pause, 49 the system went to sleep).
int runProgressDialog(const SessionRun& run, QWidget* parent);
// The session without any window, one step per tick; the same codes but -8.
int runWithoutWindow(const SessionRun& run);

// After a session that ended with `code`: 183 gets the plain message, 0 and -11
// nothing, every other code the error message with its details.
void showSessionResult(const LorxLibrary& library, int code, void* owner);
// The error message's main text and details for a code (string ids, 0 = none).
struct SessionErrorTexts {
    int main = 0;
    int details = 0;
};
SessionErrorTexts sessionErrorTexts(int code);

// The picture above the progress bar: a page travelling between the computer and
// the watch, one frame further on every tick.
class TransferAnimation : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFrames = 12;
    explicit TransferAnimation(QWidget* parent = nullptr);
    void advance();
    int frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int frame_ = 0;
};

class ProgressDialog : public QDialog, public SessionPacer {
    Q_OBJECT
public:
    ProgressDialog(const SessionRun& run, QWidget* parent);

    void pause() override;
    void resume() override;

    QProgressBar* progressBar() const { return bar_; }
    QLabel* textLabel() const { return label_; }
    TransferAnimation* animation() const { return animation_; }

public slots:
    // The system is about to sleep: the session ends with 49.
    void systemSleeping();
    // Escape does nothing: a transfer is not stopped half-way by a key.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void tick();

private:
    void end(int code);

    SessionRun run_;
    StepTimer timer_;
    TransferAnimation* animation_ = nullptr;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    uint8_t percent_ = 0;
    uint16_t count_ = 0;
    std::string status_;
    bool started_ = false;
    bool ended_ = false;
};

// Tells running sessions that the system is about to sleep: logind's PrepareForSleep
// signal on the system bus, when there is one.
class SleepWatcher : public QObject {
    Q_OBJECT
public:
    // The watcher of this application (made on first use); null without a Qt application.
    static SleepWatcher* instance();
    bool listening() const { return listening_; }

signals:
    void sleeping();

public slots:
    void prepareForSleep(bool starting);

private:
    explicit SleepWatcher(QObject* parent);
    bool listening_ = false;
};

}  // namespace lorx
