// A small modeless window for long work on the GUI thread: a caption, one line of text
// and a percentage bar (the automatic-import windows of the program and the read-back
// module).
//
// No second thread repaints it (no widget may be touched from another thread): every
// step repaints it and lets the window system catch up. User input waits meanwhile, so
// that a click on another window cannot start a command in the middle of the work.
// Escape and the close box do nothing until the work is done; the window closes itself.
#pragma once

#include <QDialog>

#include <string>

class CPercentBar;
class QLabel;

class CProgressWindow : public QDialog {
    Q_OBJECT
public:
    // The template's client size and its two controls, in dialog units.
    struct Layout {
        int width, height;
        int textId;
        int text[4];  // left, top, width, height
        int barId;
        int bar[4];
    };
    // How long Finish keeps the window up after the last step.
    static constexpr int kFinishPauseMs = 500;

    explicit CProgressWindow(const Layout& layout, QWidget* parent = nullptr);
    ~CProgressWindow() override;

    // Makes the controls (once), sets the caption and the text (Windows-1252), the bar to
    // 0, then centres, shows and paints the window.
    void OpenWith(const std::string& caption, const std::string& text);
    // The bar's value (the number is shown) and paints at once.
    void SetBarPercent(int percent);
    // A moment with paint events flowing for the last value to be seen, then hidden.
    void FinishWork();
    // Escape does nothing while the work runs.
    void reject() override;

    int Percent() const;
    bool IsDone() const { return m_nDone != 0; }
    CPercentBar& Bar() { return *m_Progress; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Paints what changed and lets the window system see it; user input waits.
    void Pump();
    QLabel* TextLabel() const { return m_Text; }

private:
    Layout m_layout;
    CPercentBar* m_Progress = nullptr;
    QLabel* m_Text = nullptr;
    int m_nDone = 1;
};
