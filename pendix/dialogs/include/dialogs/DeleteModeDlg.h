// Asks before a mode is removed from the mode list, with a check box to stop asking.
// The end code is 0 for Yes and 1 for No (also Esc and the close box); the ask-again
// flag is set from the check box however the dialog ends.
#pragma once

#include <dialogs/DialogBase.h>

#include <string>

class CDeleteModeDlg : public dialogs::DialogBase {
    Q_OBJECT
public:
    static constexpr unsigned kTemplate = 244;
    static constexpr int kYes = 0;
    static constexpr int kNo = 1;

    explicit CDeleteModeDlg(QWidget* parent = nullptr);

    std::string m_strMessage;  // shown in static 1046
    int m_bAskAgain = 0;       // set when the dialog closes: the check box is clear
    int m_nLanguageOffset = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override { OnYes(); }
    void OnCancel() override;

private:
    void OnYes();
    void TakeAnswer();
};
