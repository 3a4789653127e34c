// The small modeless window shown while the organiser stores run their automatic
// import: a caption, one line of text and a bar with the share of modes done.
//
// The import runs on the GUI thread and may sit for a long time inside an add-in: the
// window is painted at every step (uikit's CProgressWindow), and the end waits a moment
// with events flowing so the full bar is seen.
#pragma once

#include <transfer/Transfer.h>
#include <uikit/progresswindow.h>

#include <string>

class CImportProgressDlg : public CProgressWindow, public CImportProgress {
    Q_OBJECT
public:
    enum : int { IDD = 279, IDC_PROGRESS = 1101, IDC_STATUS = 1116 };

    // The language offset is the user's until SetLanguageOffset gives the caller's.
    explicit CImportProgressDlg(QWidget* parent = nullptr);
    ~CImportProgressDlg() override;

    void SetLanguageOffset(int offset) { m_nLanguageOffset = offset; }
    int LanguageOffset() const { return m_nLanguageOffset; }

    // CImportProgress.
    void Open() override;
    void SetPercent(int percent) override { SetBarPercent(percent); }
    void Finish() override { FinishWork(); }

    // What the window shows (tests read it).
    std::string Caption() const { return m_strCaption; }
    std::string StatusText() const { return m_strStatus; }
    QLabel& Status() { return *TextLabel(); }

private:
    int m_nLanguageOffset = 0;
    std::string m_strCaption;
    std::string m_strStatus;
};
