/*
 * Builds and runs the About box. The constructor only places the controls under their template
 * numbers; OnInitDialog finds them again by number and fills in version, title and texts when the
 * window is shown. So the language offset and the skin must be set between construction and
 * DoModal to have an effect. Two of the buttons lead on: one starts an outside system information
 * tool, the other opens the list of program files as a modal child.
 */
#include "dialogs/AboutDlg.h"

#include "Pictures.h"
#include "dialogs/ProgramInfoDlg.h"

#include <Lingua.h>
#include <platform/codec.h>
#include <platform/messages.h>
#include <platform/paths.h>

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>


CAboutDlg::CAboutDlg(QWidget* parent) : DialogBase(kTemplate, parent) {
    // Only a starting value: OnInitDialog reads the member later, so an opener can still replace
    // it.
    m_strSkin = CLingua().GetSkinName();
    // KDE's, then the GTK desktops' hardware overviews, then GNOME's settings page.
    m_systemInfoCommands = {"kinfocenter", "hardinfo2", "hardinfo",
                            "gnome-control-center info-overview"};

    const dialogs::TemplateBuilder t(this);
    t.size(282, 128);
    auto* icon = t.label(0, 7, 7, 24, 24);
    const QIcon programIcon = dialogs::programIcon(101);
    if (!programIcon.isNull()) icon->setPixmap(programIcon.pixmap(32, 32));
    t.label(1055, 40, 8, 160, 12);
    t.label(1110, 40, 24, 40, 8);
    t.label(1043, 80, 24, 120, 8);
    t.label(1111, 40, 36, 160, 8);
    // Template texts: only the second brand shows them.
    t.label(1138, 40, 48, 160, 8)->setText(QStringLiteral("Pacefield"));
    t.label(1139, 40, 58, 160, 8)->setText(QStringLiteral("Stride_Log_Suite"));
    t.label(1113, 7, 74, 268, 18)->setWordWrap(true);
    t.label(1114, 7, 94, 268, 28)->setWordWrap(true);
    // The buttons are as wide as the longest language's texts need.
    auto* ok = t.button(dialogs::IDOK, 205, 7, 70, 14, true);
    auto* systemInfo = t.button(kSystemInfo, 205, 24, 70, 14);
    auto* programInfo = t.button(kProgramInfo, 205, 41, 70, 14);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(systemInfo, &QPushButton::clicked, this, [this] { OnSystemInfo(); });
    connect(programInfo, &QPushButton::clicked, this, [this] { OnProgramInfo(); });
}

bool CAboutDlg::OnInitDialog() {
    CLingua lingua;
    const int off = m_nLanguageOffset;

    // Read from the file "Pendix" in the folder the language library reports. An empty answer
    // becomes "0000000", so static 1043 is never blank.
    const std::string version =
        lingua.GetVersionValue(px::paths::join(lingua.GetDefaultEXEPath(), "Pendix"), "FileVersion");
    m_strVersion = version.empty() ? "0000000" : version;

    m_titleFont = QFont(QStringLiteral("Tahoma"));
    m_titleFont.setPixelSize(12);
    m_titleFont.setBold(true);
    dialogs::item(this, 1055)->setFont(m_titleFont);

    // Both labels exist for every brand and are hidden here unless the skin name matches exactly,
    // including case.
    const bool pacefield = m_strSkin == "Pacefield";
    dialogs::item(this, 1138)->setVisible(pacefield);
    dialogs::item(this, 1139)->setVisible(pacefield);

    // The texts have two sources: 10001, 10002 and 10007 come from the language library, the 50xxx
    // numbers from the dialogs' own string table. Both take the same language offset.
    dialogs::setText(this, lingua.GetResString(10002, off));
    dialogs::setItemText(this, 1113, dialogs::text(50158, off));
    dialogs::setItemText(this, 1110, dialogs::text(50155, off));
    dialogs::setItemText(this, 1114, dialogs::text(50159, off));
    dialogs::setItemText(this, 1111, lingua.GetResString(10007, off));
    dialogs::setItemText(this, kSystemInfo, dialogs::text(50161, off));
    dialogs::setItemText(this, kProgramInfo, dialogs::text(50160, off));
    dialogs::setItemText(this, 1055, lingua.GetResString(10001, off));
    dialogs::setItemText(this, dialogs::IDOK, dialogs::text(50163, off));
    dialogs::setItemText(this, 1043, m_strVersion);
    dialogs::item(this, dialogs::IDOK)->setFocus();
    return true;
}

bool CAboutDlg::OnSystemInfo() {
    for (const std::string& command : m_systemInfoCommands) {
        // An entry may carry arguments: "gnome-control-center info-overview" splits into two
        // parts, takeFirst removes the program name, and args keeps just "info-overview".
        QStringList args = QProcess::splitCommand(QString::fromStdString(command));
        if (args.isEmpty()) continue;
        const QString program = QStandardPaths::findExecutable(args.takeFirst());
        if (program.isEmpty()) continue;
        // Detached, so the tool goes on running after the About box closes. A tool that is
        // installed but does not start is passed over for the next one.
        if (QProcess::startDetached(program, args)) return true;
    }
    // Reached when no entry could be started, which includes an empty command list.
    px::showMessage(dialogs::text(50017, m_nLanguageOffset), dialogs::programTitle(m_nLanguageOffset),
                    px::MsgButtons::Ok, px::MsgIcon::Warning, this);
    return false;
}

void CAboutDlg::OnProgramInfo() {
    CProgramInfoDlg dlg(this);
    dlg.m_nLanguageOffset = m_nLanguageOffset;
    dlg.DoModal();
}
