#include "SessionDialogs.h"

#include "Library.h"

#include <platform/codec.h>
#include <platform/messages.h>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QThread>

#ifdef LORCOM_HAVE_DBUS
#include <QDBusConnection>
#endif

#include <chrono>

namespace lorx {

namespace { namespace PX_UNIT_ID {

// Dialog units of the dialog's font: a quarter of the mean letter width across, an
// eighth of the line height down, as dialog templates are laid out.
struct Units {
    explicit Units(const QWidget* w)
    {
        const QFontMetrics fm(w->font());
        const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        baseX = std::max(1, (fm.horizontalAdvance(letters) / 26 + 1) / 2);
        baseY = std::max(1, fm.height());
    }
    int x(int dlu) const { return (dlu * baseX + 2) / 4; }
    int y(int dlu) const { return (dlu * baseY + 4) / 8; }
    QRect rect(int l, int t, int w, int h) const
    {
        return QRect(x(l), y(t), x(l + w) - x(l), y(t + h) - y(t));
    }
    int baseX = 1;
    int baseY = 1;
};

void centreOver(QWidget* dialog, QWidget* parent)
{
    QRect area;
    if (parent && parent->isVisible())
        area = parent->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        dialog->move(area.center() - dialog->rect().center());
}

using lorcom::link::Pace;
using lorcom::link::PaceClock;

// When the next step may begin: a tick after the last one began, and not before the
// link would send its packet, so the step's exchange goes without holding the thread.
PaceClock::TimePoint nextStep(const Pace& steps, const Pace* link)
{
    return link ? std::max(steps.due(), link->due()) : steps.due();
}

Pace stepPace(const SessionRun& run)
{
    return Pace(std::chrono::milliseconds(std::max(run.tickMs, 0)), run.clock);
}

// The session on a thread without an event loop: the thread waits for each step's turn.
int runPlainLoop(const SessionRun& run)
{
    uint8_t percent = 0;
    uint16_t count = 0;
    std::string status;
    Pace steps = stepPace(run);
    steps.mark();  // the first step a tick from now, as under the timers
    for (;;) {
        steps.clock().sleepUntil(nextStep(steps, run.link));
        steps.mark();
        const int r = run.step(nullptr, &percent, &count, &status);
        if (run.lastResult)
            *run.lastResult = r;
        if (r != 0)
            return r;
        if (percent > 100)
            return 0;
    }
}

// The dialog-less session inside a Qt program: a timer in an event loop of its own, so
// the program's windows stay painted and the sleep signal comes through.
class LoopPacer : public QObject, public SessionPacer {
public:
    explicit LoopPacer(const SessionRun& run) : run_(run), timer_(run, [this] { tick(); })
    {
        if (SleepWatcher* w = SleepWatcher::instance())
            connect(w, &SleepWatcher::sleeping, this, [this] { end(LORX_POWER_INTERRUPT); });
    }
    void pause() override { timer_.stop(); }
    void resume() override
    {
        if (!done_)
            timer_.start();
    }
    int exec()
    {
        timer_.start();
        return loop_.exec();
    }

private:
    void tick()
    {
        const int r = run_.step(this, &percent_, &count_, &status_);
        if (run_.lastResult)
            *run_.lastResult = r;
        if (r != 0)
            end(r);
        else if (percent_ > 100)
            end(0);
    }
    void end(int code)
    {
        if (done_)
            return;
        done_ = true;
        timer_.stop();
        if (run_.lastResult)
            *run_.lastResult = code;
        loop_.exit(code);
    }

    SessionRun run_;
    StepTimer timer_;
    QEventLoop loop_;
    uint8_t percent_ = 0;
    uint16_t count_ = 0;
    std::string status_;
    bool done_ = false;
};

}}  // namespace

// ------------------------------------------------------------------ running

StepTimer::StepTimer(const SessionRun& run, std::function<void()> step)
    : steps_(PX_UNIT_ID::stepPace(run)), link_(run.link), step_(std::move(step))
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
}

void StepTimer::start()
{
    running_ = true;
    steps_.mark();
    arm();
}

void StepTimer::stop()
{
    running_ = false;
    timer_.stop();
}

void StepTimer::arm()
{
    const auto wait = steps_.clock().timerUntil(PX_UNIT_ID::nextStep(steps_, link_));
    timer_.start(static_cast<int>(wait.count()));
}

void StepTimer::fire()
{
    // The link's turn may not have come yet when a step of several packets ended
    // after this timer was set.
    if (steps_.clock().now() < PX_UNIT_ID::nextStep(steps_, link_)) {
        arm();
        return;
    }
    steps_.mark();
    step_();
    // The step may have ended the session, or held the timer and started it again.
    if (running_ && !timer_.isActive())
        arm();
}

int runWithoutWindow(const SessionRun& run)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        PX_UNIT_ID::LoopPacer pacer(run);
        return pacer.exec();
    }
    return PX_UNIT_ID::runPlainLoop(run);
}

int runProgressDialog(const SessionRun& run, QWidget* parent)
{
    ProgressDialog dialog(run, parent);
    return dialog.exec();
}

// ---------------------------------------------------------------- animation

TransferAnimation::TransferAnimation(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(149, 25);
}

void TransferAnimation::advance()
{
    frame_ = (frame_ + 1) % kFrames;
    update();
}

void TransferAnimation::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    const QColor screen(40, 90, 160);

    // The computer on the left: a monitor on its foot.
    p.setPen(QPen(ink, 1));
    p.setBrush(palette().color(QPalette::Button));
    p.drawRoundedRect(QRectF(3.5, 2.5, 26, 17), 2, 2);
    p.fillRect(QRectF(6, 5, 21, 12), screen);
    p.drawLine(QPointF(16.5, 19.5), QPointF(16.5, 22.5));
    p.drawLine(QPointF(10.5, 22.5), QPointF(22.5, 22.5));

    // The watch on the right: a round face with its strap.
    p.fillRect(QRectF(130, 1, 8, 23), QColor(90, 90, 90));
    p.setBrush(palette().color(QPalette::Base));
    p.drawEllipse(QPointF(134, 12.5), 9, 9);
    p.drawLine(QPointF(134, 12.5), QPointF(134, 6.5));
    p.drawLine(QPointF(134, 12.5), QPointF(138, 12.5));

    // The track between them and the page travelling along it.
    const double left = 36, right = 118;
    p.setPen(QPen(ink, 1, Qt::DotLine));
    p.drawLine(QPointF(left, 12.5), QPointF(right, 12.5));
    const double x = left + (right - left - 10) * frame_ / (kFrames - 1);
    QPainterPath page;
    page.moveTo(x, 6);
    page.lineTo(x + 7, 6);
    page.lineTo(x + 10, 9);
    page.lineTo(x + 10, 19);
    page.lineTo(x, 19);
    page.closeSubpath();
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setPen(QPen(screen, 1));
    for (int line = 0; line < 3; ++line)
        p.drawLine(QPointF(x + 2, 11.5 + 2.5 * line), QPointF(x + 8, 11.5 + 2.5 * line));
}

// ---------------------------------------------------------- progress dialog

ProgressDialog::ProgressDialog(const SessionRun& run, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), run_(run),
      timer_(run, [this] { tick(); })
{
    // Only a title bar: no system menu, no close button.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowSystemMenuHint, false);
    setModal(true);
    setWindowTitle(px::cp1252::toQString(run.caption.empty() ? std::string("Olvari Norvane USB")
                                                             : run.caption));
    const PX_UNIT_ID::Units du(this);
    setFixedSize(du.x(169), du.y(77));

    const QRect frame = du.rect(7, 6, 154, 33);
    animation_ = new TransferAnimation(this);
    animation_->setObjectName(QStringLiteral("animation"));
    animation_->move(frame.topLeft());

    label_ = new QLabel(px::cp1252::toQString(run.text), this);
    label_->setObjectName(QStringLiteral("text"));
    label_->setGeometry(du.rect(7, 43, 148, 9));

    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("progress"));
    bar_->setGeometry(du.rect(7, 55, 155, 14));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);

    if (SleepWatcher* w = SleepWatcher::instance())
        connect(w, &SleepWatcher::sleeping, this, &ProgressDialog::systemSleeping);
}

void ProgressDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (started_)
        return;
    started_ = true;
    percent_ = 0;
    count_ = 0;
    PX_UNIT_ID::centreOver(this, parentWidget());
    timer_.start();
}

void ProgressDialog::pause() { timer_.stop(); }

void ProgressDialog::resume()
{
    if (!ended_)
        timer_.start();
}

void ProgressDialog::tick()
{
    const int r = run_.step(this, &percent_, &count_, &status_);
    if (run_.lastResult)
        *run_.lastResult = r;
    bar_->setValue(std::min<int>(percent_, 100));
    animation_->advance();
    if (percent_ > 100) {
        end(0);
    } else if (r != 0) {
        end(r);
    } else if (run_.packetPause && !ended_) {
        timer_.stop();
        const px::MsgResult answer =
            px::showMessage("Continue with next packet?", "Debug", px::MsgButtons::YesNo,
                            px::MsgIcon::Question, this);
        if (answer == px::MsgResult::Yes)
            resume();
        else
            end(LORX_DIALOG_CLOSED);
    }
}

void ProgressDialog::end(int code)
{
    if (ended_)
        return;
    ended_ = true;
    timer_.stop();
    if (run_.lastResult)
        *run_.lastResult = code;
    done(code);
}

void ProgressDialog::systemSleeping() { end(LORX_POWER_INTERRUPT); }

void ProgressDialog::closeEvent(QCloseEvent* event)
{
    // A transfer is not broken off half-way: the window manager's close (which may come
    // although the dialog asks for no close button) or Alt+F4 is refused while the
    // session runs. The dialog goes when the session ends.
    if (!ended_) {
        event->ignore();
        return;
    }
    event->accept();
}

void ProgressDialog::reject()
{
    // Escape does not stop a transfer half-way; the dialog has no cancel button either.
}

// ----------------------------------------------------------- after a session

SessionErrorTexts sessionErrorTexts(int code)
{
    switch (code) {
    case LORX_INVALID_ANSWER: return {107, 106};
    case LORX_WATCH_CHECKSUM: return {110, 113};
    case LORX_WATCH_LENGTH: return {110, 114};
    case LORX_WATCH_NO_INFO: return {110, 111};
    case LORX_WATCH_REFUSED: return {112, 109};
    case LORX_WATCH_TIMEOUT: return {108, 106};
    default: return {107, 0};
    }
}

void showSessionResult(const LorxLibrary& library, int code, void* owner)
{
    if (code == LORX_OK || code == LORX_DECLINED)
        return;
    if (code == 183) {
        library.message(105, px::MsgButtons::Ok, px::MsgIcon::Warning, owner);
        return;
    }
    // A download that does not fit the watch is stopped before anything is written:
    // the same message as when the estimate already refuses it.
    if (code == LORX_TOO_MUCH_DATA) {
        library.message(103, px::MsgButtons::Ok, px::MsgIcon::None, owner);
        return;
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
    const SessionErrorTexts t = sessionErrorTexts(code);
    px::Message m;
    m.text = library.text(t.main);
    // The message service has no fold-out area: the details follow the main text.
    if (t.details != 0)
        m.text += "\n\n" + library.text(t.details);
    m.caption = library.caption();
    m.buttons = px::MsgButtons::Ok;
    m.icon = px::MsgIcon::Error;
    m.owner = owner;
    px::showMessage(m);
}

// ------------------------------------------------------------- sleep watcher

SleepWatcher* SleepWatcher::instance()
{
    static QPointer<SleepWatcher> watcher;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    if (!watcher)
        watcher = new SleepWatcher(app);
    return watcher;
}

SleepWatcher::SleepWatcher(QObject* parent) : QObject(parent)
{
#ifdef LORCOM_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected())
        listening_ = bus.connect(QStringLiteral("org.freedesktop.login1"),
                                 QStringLiteral("/org/freedesktop/login1"),
                                 QStringLiteral("org.freedesktop.login1.Manager"),
                                 QStringLiteral("PrepareForSleep"), this,
                                 SLOT(prepareForSleep(bool)));
#endif
}

void SleepWatcher::prepareForSleep(bool starting)
{
    // The same signal says "false" on waking up; only going to sleep ends a session.
    if (starting)
        emit sleeping();
}

}  // namespace lorx
