// Every test runs in a fresh temporary program folder with a data folder, records the
// messages the user would have seen, and gives its transfer object the recorder.
#pragma once

#include "recorder.h"

#include <transfer/Transfer.h>

#include <corestore/Corestore.h>

#include <platform/messages.h>
#include <platform/paths.h>
#include <testenv.h>

#include <memory>
#include <string>

inline constexpr const char* kBrandKey = "SOFTWARE\\Olvari\\Norvane USB";

class TransferTest : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        px::paths::makeDirs(dataDir());
        messages = std::make_unique<px::ScriptedMessages>();
        recorder().reset();
        host = std::make_unique<CBrandKeyHost>(kBrandKey);
        transfer = makeTransfer();
    }
    void TearDown() override {
        transfer.reset();
        modes.FreeMemory();
        messages.reset();
        TempFolderTest::TearDown();
    }

    std::unique_ptr<CTransfer> makeTransfer(int offset = 0) {
        auto t = std::make_unique<CTransfer>(offset, host.get(), programDir(), dataDir(),
                                             programDir() + "ORBISK.INI");
        t->SetLorxApi(&LorxRecorder::api());
        return t;
    }

    static LorxRecorder& recorder() { return LorxRecorder::get(); }
    std::string dataDir() const { return programDir() + "Data"; }

    // A mode of the list: built-in setup, in the watch, named by the user.
    CMain* addMode(int type, int inWatch = 1, int instance = 0) {
        auto* m = new CMain();
        m->SetupMode(type);
        m->m_nInWatch = inWatch;
        m->m_nInstance = static_cast<std::uint8_t>(instance);
        modes.m_modeList.push_back(m);
        return m;
    }

    CCorestore modes;
    std::unique_ptr<px::ScriptedMessages> messages;
    std::unique_ptr<CBrandKeyHost> host;
    std::unique_ptr<CTransfer> transfer;
};
