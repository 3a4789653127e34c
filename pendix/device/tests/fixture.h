// Fixtures of the device tests.
//
// The program must use the device link library's own program folder or the two would
// read different ids and session records (watchroad.h). Everything else (the registry
// stand-in, the simulated watch's state) lives in a fresh temporary folder per test.
#pragma once

#include "pendix/MainDlg.h"

#include <device/WatchDevice.h>

#include <platform/messages.h>
#include <testenv.h>
#include <watchsim/watchsim.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace devicetest {

class DeviceTest : public px::test::TempFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program folder (with its trailing '/'), shared with the device link library.
    static std::string Prog();
    static std::string DataDir() { return Prog() + "Data"; }
    static watchsim::Watch& watch() { return watchsim::Watch::get(); }

    // Default.ini of the first brand with the Mode1, Mode2, ... entries given.
    static void WriteDefaultIni(const std::vector<std::string>& modes);
    // A Bandlet description in App/ whose plug-in is the test Bandlet module.
    static void WriteBandletApp(const std::string& appFile);
    // Copies a test module into the program folder (or a folder under it).
    static void InstallModule(const std::string& name, const std::string& subfolder = "");
    // The mode list store of the data folder made now, with the option to show
    // imported data set as given.
    void WriteModeList(int showImported);

    // The calls the test modules recorded, one line each.
    std::vector<std::string> Calls() const;
    void ClearCalls() const;
    // A main window after its initialisation, with the device part installed.
    std::unique_ptr<CMainDlg> Start();
    // Runs the event loop until done() or the time is up; done() at the end.
    static bool WaitFor(const std::function<bool()>& done, int ms = 30000);
    // The CommStat bytes under the first brand's key ("<none>" without the value).
    static std::string CommStat();
    // Every file under the data folder with its bytes.
    static std::map<std::string, std::string> DataFiles();

    std::unique_ptr<px::ScriptedMessages> messages;
    pendix::devicepart::CWatchDevice* device = nullptr;  // installed by Start()
};

}  // namespace devicetest
