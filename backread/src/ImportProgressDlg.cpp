#include "ImportProgressDlg.h"

#include "ImportStrings.h"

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
constexpr int kWidth = 215, kHeight = 39;
constexpr int kTextRect[4] = {7, 6, 201, 9};
constexpr int kBarRect[4] = {7, 19, 201, 12};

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
        m_Text = new QLabel(this);
        uikit::setControlId(m_Text, IDC_TEXT);
        du.place(m_Text, kTextRect[0], kTextRect[1], kTextRect[2], kTextRect[3]);
        m_Progress = new CPercentBar(this);
        uikit::setControlId(m_Progress, IDC_PROGRESS);
        du.place(m_Progress, kBarRect[0], kBarRect[1], kBarRect[2], kBarRect[3]);
        // The controls never move: the window keeps the size they were placed for.
        setFixedSize(size());
    }
    namespace ip = backread::importpart;
    setWindowTitle(px::cp1252::toQString(ip::Text(ip::IDS_PROGRESS_CAPTION, m_nLanguageOffset)));
    m_Text->setText(px::cp1252::toQString(ip::Text(ip::IDS_PROGRESS_TEXT, m_nLanguageOffset)));
    m_Progress->SetPercent(0);
    m_shown.clear();
    m_nDone = 0;
    return true;
}

backread::AutoImportResult CImportProgressDlg::Run(const CCorestore& host,
                                                   const std::string& dataFolder,
                                                   int languageOffset) {
    bool opened = false;
    auto result = backread::gatherAutomaticImport(
        host, dataFolder, languageOffset,
        [&](int) {
            Open();
            opened = true;
        },
        [&](int percent) {
            // The same value again after a mode: only painting is due.
            if (m_shown.empty() || m_shown.back() != percent)
                SetPercent(percent);
            else
                Pump();
        });
    if (opened) Finish();
    return result;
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
    m_shown.push_back(percent);
    activateWindow();
    setFocus();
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
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CImportProgressDlg::closeEvent(QCloseEvent* event) {
    if (!m_nDone)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void CImportProgressDlg::reject() {
    if (m_nDone) QDialog::reject();
}
