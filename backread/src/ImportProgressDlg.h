// The small modeless window shown while the automatic-import add-ins run: a caption,
// one line of text and a bar with the share of the road done.
//
// The add-ins run on the GUI thread and may sit long inside one. No second thread
// repaints the window (no widget may be touched from another thread): each step and
// each mode done repaints it and lets the window system catch up (uikit's
// CProgressWindow); user input waits, so that no command of the main window starts in
// the middle of a store's import. There is nothing to cancel: an add-in's call cannot
// be interrupted, so Escape and the close box do nothing while the road runs, and the
// window closes itself.
#pragma once

#include <backread/AutoImport.h>
#include <uikit/progresswindow.h>

#include <string>
#include <vector>

class CImportProgressDlg : public CProgressWindow {
    Q_OBJECT
public:
    enum : int { IDD = 279, IDC_TEXT = 1027, IDC_PROGRESS = 1101 };

    // The language offset is the user's (the program folder's skin) until
    // SetLanguageOffset gives another.
    explicit CImportProgressDlg(QWidget* parent = nullptr);
    ~CImportProgressDlg() override;

    void SetLanguageOffset(int offset) { m_nLanguageOffset = offset; }
    int LanguageOffset() const { return m_nLanguageOffset; }

    // The read-back dialog's automatic-import road up to its pages: the gathering of
    // backread::gatherAutomaticImport, with this window created, centred and shown
    // once some mode has an add-in, stepped through 0, 15, 30, 55, 70, 85 and ended
    // after the last mode. Without any add-in mode the window never shows. With the
    // host's show-imported-data 0 nothing runs (result.ran false).
    backread::AutoImportResult Run(const CCorestore& host, const std::string& dataFolder,
                                   int languageOffset);

    // The window's own steps, which Run takes.
    void Open();
    // The bar's value (0 to 100, the number shown), the focus, painted at once.
    void SetPercent(int percent);
    // Ends the window: a moment for the full bar to be seen, then hidden.
    void Finish() { FinishWork(); }

    // Every value the bar was given since Open, in order (tests read it).
    const std::vector<int>& PercentsShown() const { return m_shown; }
    QLabel& Text() { return *TextLabel(); }

private:
    int m_nLanguageOffset = 0;
    std::vector<int> m_shown;
};
