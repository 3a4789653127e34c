/*
 * Gives each main-window test a temporary program folder, settings, language and message answers
 * of its own, and reads back what the window did. SetUp prepares this state first, because Start
 * runs the window's initialisation straight away. Modes stored in Main.bin and modes shown in the
 * list are reduced to the same ModeRow form, so a test can compare the two directly.
 */
#include "fixture.h"

#include <corestore/Corestore.h>

#include <platform/language.h>
#include <platform/paths.h>
#include <platform/registry.h>

#include <QFile>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <sys/stat.h>

namespace pendixtest {

std::ostream& operator<<(std::ostream& os, const ModeRow& r) {
    return os << "{type " << r.type << ", instance " << r.instance << ", inWatch " << r.inWatch << ", sendData "
              << r.sendData << ", " << r.name << "}";
}

void PendixTest::SetUp() {
    TempFolderTest::SetUp();
    WriteDefaultIni("Olvari");
    // The language never comes from the environment of the machine running the tests.
    SetLanguage(0);
    // The XDG runtime folder has to belong to the user alone, hence mode 0700.
    const std::string run = dir().path() + "run";
    ::mkdir(run.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    setenv("PENDIX_TEST_CALLS", dir().file("calls.txt").c_str(), 1);
    messages = std::make_unique<px::ScriptedMessages>(px::MsgResult::Ok);
}

void PendixTest::TearDown() {
    // The parts are set through free functions, not held by the fixture, so a fake left in place
    // would reach the next test.
    pendix::setSendRoad(nullptr);
    pendix::setDialogs(nullptr);
    pendix::setDevice(nullptr);
    messages.reset();
    unsetenv("PENDIX_TEST_CALLS");
    TempFolderTest::TearDown();
}

void PendixTest::WriteDefaultIni(const std::string& skin, const std::vector<std::string>& modes) {
    std::string text = "[Corestore]\r\nSkin=" + skin + "\r\n";
    // Entries count from 1: modes {"A", "B"} give Mode1=A and Mode2=B, and an empty list leaves
    // only the Skin line.
    for (std::size_t i = 0; i < modes.size(); ++i)
        text += "Mode" + std::to_string(i + 1) + "=" + modes[i] + "\r\n";
    dir().write("prog/Default.ini", text);
}

void PendixTest::SetLanguage(int number) {
    // Written under both brands, so the number holds whichever skin Default.ini names.
    for (const char* skin : {"Olvari", "Pacefield"})
        px::registry::setString(px::registry::keyPath(px::registry::kMachine, px::brandSubKey(skin)), "Language",
                                std::to_string(number));
}

std::unique_ptr<CMainDlg> PendixTest::Start() {
    auto dlg = std::make_unique<CMainDlg>();
    dlg->OnInitDialog();
    return dlg;
}

std::vector<ModeRow> PendixTest::StoredModes() const {
    std::vector<ModeRow> rows;
    if (!px::paths::exists(DataDir() + "/Main.bin")) return rows;
    CCorestore store;
    store.SetDataPath(DataDir());
    store.LoadData(0);
    // The rows take copies of the fields, so they stay valid after FreeMemory. Non-zero flags
    // become 1 to make ModeRow comparisons exact.
    for (const CMain* m : store.m_modeList)
        rows.push_back({m->m_nType, m->m_nInstance, m->m_nInWatch ? 1 : 0, m->m_nSendData ? 1 : 0, m->m_strName});
    store.FreeMemory();
    return rows;
}

std::vector<ModeRow> PendixTest::ListedModes(CMainDlg& dlg) {
    std::vector<ModeRow> rows;
    for (int row = 0; row < dlg.ModeList().GetItemCount(); ++row) {
        const CMain* m = dlg.ModeList().GetMode(row);
        rows.push_back({m->m_nType, m->m_nInstance, m->m_nInWatch ? 1 : 0, m->m_nSendData ? 1 : 0, m->m_strName});
    }
    return rows;
}

std::vector<std::string> PendixTest::Calls() const {
    std::vector<std::string> lines;
    std::istringstream in(dir().read("calls.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void PendixTest::InstallModule(const std::string& name, const std::string& subfolder) {
    const std::string folder = programDir() + subfolder;
    std::filesystem::create_directories(folder);
    // Overwriting lets a test install the same module twice; without it copy_file would throw on
    // the existing file.
    std::filesystem::copy_file(std::string(PENDIX_TEST_MODULES) + "/" + name + ".so",
                               px::paths::join(folder, name + ".so"),
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace pendixtest
