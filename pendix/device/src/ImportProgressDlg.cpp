#include "device/ImportProgressDlg.h"

#include "DeviceStrings.h"

#include <platform/codec.h>
#include <platform/language.h>
#include <platform/paths.h>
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

namespace {

// The template's client area and controls, in dialog units.
constexpr int kWidth = 186, kHeight = 44;
constexpr int kStatusRect[4] = {7, 7, 172, 9};
constexpr int kBarRect[4] = {7, 22, 172, 12};

}  // namespace

CImportProgressDlg::CImportProgressDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    m_nLanguageOffset = px::languageOffset(px::skinOf(px::paths::programFolder()));
    setModal(false);
}

CImportProgressDlg::~CImportProgressDlg() = default;

bool CImportProgressDlg::OnInitDialog() {
    if (!m_Progress) {
        const uikit::DialogUnits du = uikit::DialogUnits::forWidget(this);
        du.setClientSize(this, kWidth, kHeight);
        m_Status = new QLabel(this);
        uikit::setControlId(m_Status, IDC_STATUS);
        du.place(m_Status, kStatusRect[0], kStatusRect[1], kStatusRect[2], kStatusRect[3]);
        m_Progress = new CPercentBar(this);
        uikit::setControlId(m_Progress, IDC_PROGRESS);
        du.place(m_Progress, kBarRect[0], kBarRect[1], kBarRect[2], kBarRect[3]);
        // The controls never move: the window keeps the size they were placed for.
        setFixedSize(size());
    }
    m_strCaption = pendix::devicepart::Text(pendix::devicepart::IDS_IMPORT_CAPTION, m_nLanguageOffset);
    // The status line holds at most 256 characters.
    m_strStatus = pendix::devicepart::Text(pendix::devicepart::IDS_IMPORT_TEXT, m_nLanguageOffset).substr(0, 256);
    setWindowTitle(px::cp1252::toQString(m_strCaption));
    m_Status->setText(px::cp1252::toQString(m_strStatus));
    m_nDone = 0;
    return true;
}

void CImportProgressDlg::Open() {
    OnInitDialog();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    Pump();
}

void CImportProgressDlg::SetPercent(int percent) {
    if (!m_Progress) return;
    m_Progress->SetPercent(percent);
    Pump();
}

void CImportProgressDlg::Finish() {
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

int CImportProgressDlg::Percent() const { return m_Progress ? m_Progress->GetPercent() : 0; }

void CImportProgressDlg::Pump() {
    if (isVisible()) repaint();
    // Only painting and the like: a click on the main window must not start another
    // command in the middle of a store's import.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CImportProgressDlg::closeEvent(QCloseEvent* event) {
    // The import goes on whatever the window does; it closes itself when it is done.
    if (!m_nDone)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void CImportProgressDlg::reject() {
    if (m_nDone) QDialog::reject();
}
