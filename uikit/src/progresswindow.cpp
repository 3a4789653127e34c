/*
 * Shows a modeless progress window that the code doing the work drives by calls, with no event
 * loop of its own. OpenWith builds the controls on its first call and resets them on every call,
 * SetBarPercent moves the bar, and FinishWork lets the window go. Each of them runs Pump so that
 * the window repaints while the caller is busy. Until FinishWork sets m_nDone, closing and
 * rejecting have no effect.
 */
#include <uikit/progresswindow.h>

#include <platform/codec.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/percentbar.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>

CProgressWindow::CProgressWindow(const Layout& layout, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_layout(layout) {
    setModal(false);
}

CProgressWindow::~CProgressWindow() = default;

void CProgressWindow::OpenWith(const std::string& caption, const std::string& text) {
    // Label and bar are made once and reused on later calls; m_Progress also tells the other
    // methods whether the window was ever opened.
    if (!m_Progress) {
        const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
        du.setClientSize(this, m_layout.width, m_layout.height);
        m_Text = new QLabel(this);
        uikit::setControlId(m_Text, m_layout.textId);
        du.place(m_Text, m_layout.text[0], m_layout.text[1], m_layout.text[2], m_layout.text[3]);
        m_Progress = new CPercentBar(this);
        uikit::setControlId(m_Progress, m_layout.barId);
        du.place(m_Progress, m_layout.bar[0], m_layout.bar[1], m_layout.bar[2], m_layout.bar[3]);
        // The controls never move: the window keeps the size they were placed for.
        setFixedSize(size());
    }
    setWindowTitle(px::cp1252::toQString(caption));
    m_Text->setText(px::cp1252::toQString(text));
    m_Progress->SetPercent(0);
    m_nDone = 0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    Pump();
}

void CProgressWindow::SetBarPercent(int percent) {
    if (!m_Progress) return;
    m_Progress->SetPercent(percent);
    Pump();
}

void CProgressWindow::FinishWork() {
    // Set before the wait, so that a close arriving during it is accepted and ends the loop early
    // through isVisible().
    m_nDone = 1;
    QElapsedTimer waited;
    waited.start();
    while (isVisible() && waited.elapsed() < kFinishPauseMs) {
        Pump();
        QThread::msleep(10);
    }
    hide();
    QDialog::done(0);
}

int CProgressWindow::Percent() const { return m_Progress ? m_Progress->GetPercent() : 0; }

void CProgressWindow::Pump() {
    if (isVisible()) repaint();
    // User input stays queued, so no click or key can start other work in the middle of the
    // caller's; timers and other events still run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CProgressWindow::closeEvent(QCloseEvent* event) {
    if (!m_nDone)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void CProgressWindow::reject() {
    if (m_nDone) QDialog::reject();
}
