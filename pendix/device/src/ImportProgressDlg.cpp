/*
 * Gives the import window its layout, language and texts, and leaves the window itself to
 * CProgressWindow. The texts are looked up in Open, so SetLanguageOffset has to be called before
 * it to have an effect.
 */
#include "device/ImportProgressDlg.h"

#include "DeviceStrings.h"

#include <platform/language.h>
#include <platform/paths.h>

namespace { namespace PX_UNIT_ID {

// The template's client area and controls, in dialog units.
constexpr CProgressWindow::Layout kLayout{186, 44, CImportProgressDlg::IDC_STATUS, {7, 7, 172, 9},
                                          CImportProgressDlg::IDC_PROGRESS, {7, 22, 172, 12}};

}}  // namespace

CImportProgressDlg::CImportProgressDlg(QWidget* parent) : CProgressWindow(PX_UNIT_ID::kLayout, parent) {
    m_nLanguageOffset = px::languageOffset(px::skinOf(px::paths::programFolder()));
}

CImportProgressDlg::~CImportProgressDlg() = default;

void CImportProgressDlg::Open() {
    // Both texts are kept in members so that Caption and StatusText report exactly what OpenWith
    // was given.
    m_strCaption = pendix::devicepart::Text(pendix::devicepart::IDS_IMPORT_CAPTION, m_nLanguageOffset);
    // The status line holds at most 256 characters.
    m_strStatus = pendix::devicepart::Text(pendix::devicepart::IDS_IMPORT_TEXT, m_nLanguageOffset).substr(0, 256);
    OpenWith(m_strCaption, m_strStatus);
}
