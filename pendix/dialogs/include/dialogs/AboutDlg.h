// The About box: the program's title and file version, the legal notices, and the
// commands that start the desktop's system information tool and open the list of the
// program's files.
#pragma once

#include <dialogs/DialogBase.h>

#include <QFont>

#include <string>
#include <vector>

class CAboutDlg : public dialogs::DialogBase {
    Q_OBJECT
public:
    static constexpr unsigned kTemplate = 136;
    static constexpr int kSystemInfo = 32;
    static constexpr int kProgramInfo = 1056;

    explicit CAboutDlg(QWidget* parent = nullptr);

    std::string m_strVersion;  // shown in static 1043
    int m_nLanguageOffset = 0;
    // The brand ("Pacefield" shows the two statics of that brand); the language
    // library's skin after construction.
    std::string m_strSkin;
    // System information tools tried in order; the first one installed is started.
    std::vector<std::string> m_systemInfoCommands;

    // Starts the first system information tool that can be started; false (after
    // message 50017) when none could.
    bool OnSystemInfo();
    void OnProgramInfo();

protected:
    bool OnInitDialog() override;

private:
    QFont m_titleFont;
};
