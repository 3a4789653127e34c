// The main window's test fixture: a temporary program folder with Default.ini, the
// registry stand-in, a runtime folder of its own and a scripted message service.
#pragma once

#include "pendix/MainDlg.h"
#include "pendix/parts.h"

#include <platform/messages.h>
#include <testenv.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pendixtest {

// What a row or a stored record says about its mode.
struct ModeRow {
    int type = 0;
    int instance = 0;
    int inWatch = 0;
    int sendData = 0;
    std::string name;
    bool operator==(const ModeRow&) const = default;
};
std::ostream& operator<<(std::ostream& os, const ModeRow& r);

class PendixTest : public px::test::TempFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Default.ini with the brand and the Mode1, Mode2, ... entries given.
    void WriteDefaultIni(const std::string& skin, const std::vector<std::string>& modes = {});
    void SetLanguage(int number);
    // A main window after its initialisation.
    std::unique_ptr<CMainDlg> Start();

    std::string DataDir() const { return programDir() + "Data"; }
    // The modes of Main.bin in the data folder (empty when there is none).
    std::vector<ModeRow> StoredModes() const;
    static std::vector<ModeRow> ListedModes(CMainDlg& dlg);
    // The calls the test modules recorded, one line each.
    std::vector<std::string> Calls() const;
    // Copies a test module into the program folder (or a folder under it).
    void InstallModule(const std::string& name, const std::string& subfolder = "");

    std::unique_ptr<px::ScriptedMessages> messages;
};

// Parts whose behaviour the tests choose.
struct FakeSendRoad : pendix::SendRoad {
    int percent = 0;
    int measured = 0;
    int sent = 0;
    int MeasureAll(CMainDlg&) override {
        ++measured;
        return percent;
    }
    void SendData(CMainDlg&) override { ++sent; }
};

struct FakeDialogs : pendix::Dialogs {
    std::function<bool(bool, std::vector<CMain>*)> add;
    std::function<bool(pendix::RenameRequest*)> rename;
    std::function<int(int*)> confirmDelete;
    int addCalls = 0;
    bool AddMode(CMainDlg&, bool hasOptions, std::vector<CMain>* modes) override {
        ++addCalls;
        return add ? add(hasOptions, modes) : false;
    }
    bool Rename(CMainDlg&, pendix::RenameRequest* r) override { return rename ? rename(r) : false; }
    int ConfirmDelete(CMainDlg& dlg, int* askAgain) override {
        return confirmDelete ? confirmDelete(askAgain) : pendix::Dialogs::ConfirmDelete(dlg, askAgain);
    }
};

struct FakeDevice : pendix::Device {
    bool watchThere = false;
    int checks = 0;
    std::vector<int> refreshes;  // quiet values
    std::function<void()> onCheck;
    bool CheckWatchAndReadBack(CMainDlg&) override {
        ++checks;
        if (onCheck) onCheck();
        return watchThere;
    }
    void RefreshImportedData(CMainDlg&, int quiet) override { refreshes.push_back(quiet); }
};

}  // namespace pendixtest
