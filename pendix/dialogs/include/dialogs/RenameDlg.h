// Renames a mode: its name in the mode list and its label on the watch, either the
// mode's default label or a custom one of two lines of at most 12 characters, with the
// label previewed in the watch's font as it is typed.
#pragma once

#include <dialogs/DialogBase.h>
#include <dialogs/WatchLabelPreview.h>

#include <string>

class CRenameDlg : public dialogs::DialogBase {
    Q_OBJECT
public:
    static constexpr unsigned kTemplate = 135;
    static constexpr int kMaxLabel = 12;
    static constexpr int kHelpData = 1;

    explicit CRenameDlg(QWidget* parent = nullptr);

    CWatchLabelPreview* Preview() const { return m_preview; }

    // Filled by the caller before the dialog opens, read back after IDOK (Windows-1252).
    std::string m_strLine1;     // custom label line 1, edit 1010
    std::string m_strLine2;     // custom label line 2, edit 1011
    std::string m_strName;      // name in the list, edit 1009
    int m_nChoice = -1;         // 0 default label (radio 1050), 1 custom label (1051)
    int m_nLanguageOffset = 0;
    std::string m_strDefaultLine1;
    std::string m_strDefaultLine2;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CustomState();
    void DefaultState();
    void SetLabelControls(bool enabled);
    // Controls into the members, or the members into the controls.
    void UpdateData(bool save);
    void OnLineChanged(int line);

    CWatchLabelPreview* m_preview;
};
