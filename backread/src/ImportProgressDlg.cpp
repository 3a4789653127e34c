/*
 * Keeps a modeless progress window painted while the automatic imports are gathered. Run hands
 * gatherAutomaticImport two callbacks: one opens the window, the other moves the bar or just
 * repaints. The last value in m_shown is what tells a new percentage from a repeated one.
 */
#include "ImportProgressDlg.h"

#include "ImportStrings.h"

#include <platform/language.h>
#include <platform/paths.h>

namespace { namespace PX_UNIT_ID {

// The template's client area and controls, in dialog units.
constexpr CProgressWindow::Layout kLayout{215, 39, CImportProgressDlg::IDC_TEXT, {7, 6, 201, 9},
                                          CImportProgressDlg::IDC_PROGRESS, {7, 19, 201, 12}};

}}  // namespace

CImportProgressDlg::CImportProgressDlg(QWidget* parent) : CProgressWindow(PX_UNIT_ID::kLayout, parent) {
    m_nLanguageOffset = px::languageOffset(px::skinOf(px::paths::programFolder()));
}

CImportProgressDlg::~CImportProgressDlg() = default;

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
    // The first callback is not called when no mode has an add-in, and then there is no window to
    // end.
    if (opened) Finish();
    return result;
}

void CImportProgressDlg::Open() {
    namespace ip = backread::importpart;
    // Values left from an earlier run would otherwise be compared with the first percentage of
    // this one.
    m_shown.clear();
    OpenWith(ip::Text(ip::IDS_PROGRESS_CAPTION, m_nLanguageOffset),
             ip::Text(ip::IDS_PROGRESS_TEXT, m_nLanguageOffset));
}

void CImportProgressDlg::SetPercent(int percent) {
    m_shown.push_back(percent);
    activateWindow();
    setFocus();
    SetBarPercent(percent);
}
