/*
 * Gives every device test the same clean start and the helpers to arrange it. SetUp empties the
 * program folder and the lists, then fixes the language and the message answers. Tests place ini
 * files, modules and stores under Prog() before they call Start(), because the window's
 * initialisation already runs an import. Test modules report back through the calls file, which
 * Calls() reads.
 */
#include "fixture.h"
#include "watchroad.h"

#include <corestore/Corestore.h>

#include <platform/language.h>
#include <platform/paths.h>
#include <platform/registry.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace devicetest {

std::string DeviceTest::Prog() { return libraryFolder(); }

void DeviceTest::SetUp() {
    TempFolderTest::SetUp();
    // Checked before anything touches the program folder: a failed ASSERT returns from SetUp here,
    // so no other folder is emptied or written to.
    ASSERT_TRUE(startedWithProgramFolder())
        << "run through CTest, or set PENDIX_PROGRAM_DIR to an empty folder of the tests' own";
    // Start from an empty program folder and empty lists.
    resetWatchRoad(dir());
    setenv("DEVICE_TEST_CALLS", dir().file("calls.txt").c_str(), 1);

    WriteDefaultIni({});
    // The language never comes from the machine running the tests.
    px::registry::setString(px::registry::keyPath(px::registry::kMachine, px::brandSubKey("Olvari")), "Language",
                            "0");
    messages = std::make_unique<px::ScriptedMessages>(px::MsgResult::Ok);
}

// Start() moved the device part into setDevice, so the raw pointer only borrows it and is cleared
// along with it. The calls variable names a file in the temporary folder and goes before the base
// class ends.
void DeviceTest::TearDown() {
    pendix::setDevice(nullptr);
    device = nullptr;
    messages.reset();
    unsetenv("DEVICE_TEST_CALLS");
    unsetenv(watchsim::kStateFolderVariable);
    TempFolderTest::TearDown();
}

// Entries are numbered from 1: {"9 1", "7 0"} gives Mode1=9 1 and Mode2=7 0. An empty list leaves
// just the section and its skin. Each call replaces the whole file.
void DeviceTest::WriteDefaultIni(const std::vector<std::string>& modes) {
    std::string text = "[Corestore]\r\nSkin=Olvari\r\n";
    for (std::size_t i = 0; i < modes.size(); ++i)
        text += "Mode" + std::to_string(i + 1) + "=" + modes[i] + "\r\n";
    std::ofstream(Prog() + "Default.ini", std::ios::binary | std::ios::trunc) << text;
}

void DeviceTest::WriteBandletApp(const std::string& appFile) {
    fs::create_directories(Prog() + "App");
    std::ofstream(Prog() + "App/" + appFile, std::ios::binary | std::ios::trunc)
        << "[Bandlet]\r\nName=World Zone\r\nApp Interface=TestZone.dll\r\n";
}

void DeviceTest::InstallModule(const std::string& name, const std::string& subfolder) {
    const std::string folder = Prog() + subfolder;
    fs::create_directories(folder);
    fs::copy_file(std::string(DEVICE_TEST_MODULES) + "/" + name + ".so", px::paths::join(folder, name + ".so"),
                  fs::copy_options::overwrite_existing);
}

void DeviceTest::WriteModeList(int showImported) {
    fs::create_directories(DataDir());
    CCorestore store;
    store.SetDataPath(DataDir());
    store.LoadData(0);
    store.m_nShowImported = showImported;
    ASSERT_EQ(store.SaveData(), 1);
    store.FreeMemory();
}

std::vector<std::string> DeviceTest::Calls() const {
    std::vector<std::string> lines;
    std::istringstream in(dir().read("calls.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void DeviceTest::ClearCalls() const { std::remove(dir().file("calls.txt").c_str()); }

std::unique_ptr<CMainDlg> DeviceTest::Start() {
    // A part the test installed itself, with device set to it, is kept. Otherwise the pointer is
    // taken before the move, which leaves part null.
    if (!device) {
        auto part = std::make_unique<pendix::devicepart::CWatchDevice>();
        device = part.get();
        pendix::setDevice(std::move(part));
    }
    auto dlg = std::make_unique<CMainDlg>();
    dlg->OnInitDialog();
    return dlg;
}

bool DeviceTest::WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    // done() is asked again after the loop, so a condition met in the last pass still counts. It
    // must therefore bear repeated calls. With ms at 0 no events run.
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

std::string DeviceTest::CommStat() {
    const auto value = px::registry::getString(
        px::registry::keyPath(px::registry::kMachine, px::brandSubKey("Olvari")), "CommStat");
    return value ? *value : std::string("<none>");
}

std::map<std::string, std::string> DeviceTest::DataFiles() {
    std::map<std::string, std::string> files;
    std::error_code ec;
    // With the error code, a missing data folder yields an empty map instead of an exception.
    for (const auto& entry : fs::recursive_directory_iterator(DataDir(), ec))
        if (entry.is_regular_file())
            files[entry.path().string()] = px::paths::readFile(entry.path().string()).value_or("");
    return files;
}

}  // namespace devicetest
