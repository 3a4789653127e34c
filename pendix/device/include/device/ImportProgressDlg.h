// The small modeless window shown while the organiser stores run their automatic
// import: a caption, one line of text and a bar with the share of modes done.
//
// The import runs on the GUI thread and may sit for a long time inside an add-in.
// Instead of a second thread repainting the window (no widget may be touched from
// another thread), every step repaints it and lets the window system catch up, and
// the end waits a moment with events flowing so the full bar is seen.
#pragma once

#include <transfer/Transfer.h>

#include <QDialog>

#include <string>

class CPercentBar;
class QLabel;

class CImportProgressDlg : public QDialog, public CImportProgress {
    Q_OBJECT
public:
    enum : int { IDD = 279, IDC_PROGRESS = 1101, IDC_STATUS = 1116 };
    // How long Finish keeps the window up after the last step.
    static constexpr int kFinishPauseMs = 500;

    // The language offset is the user's until SetLanguageOffset gives the caller's.
    explicit CImportProgressDlg(QWidget* parent = nullptr);
    ~CImportProgressDlg() override;

    void SetLanguageOffset(int offset) { m_nLanguageOffset = offset; }
    int LanguageOffset() const { return m_nLanguageOffset; }

    // CImportProgress.
    void Open() override;
    void SetPercent(int percent) override;
    void Finish() override;
    // Escape does nothing while the import runs.
    void reject() override;

    // What the window shows (tests read it).
    int Percent() const;
    std::string Caption() const { return m_strCaption; }
    std::string StatusText() const { return m_strStatus; }
    bool IsDone() const { return m_nDone != 0; }
    CPercentBar& Bar() { return *m_Progress; }
    QLabel& Status() { return *m_Status; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool OnInitDialog();
    // Paints what changed and lets the window system see it; clicks and keys wait.
    void Pump();

    CPercentBar* m_Progress = nullptr;
    QLabel* m_Status = nullptr;
    int m_nLanguageOffset = 0;
    std::string m_strCaption;
    std::string m_strStatus;
    int m_nDone = 1;
};
