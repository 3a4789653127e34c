// The Send Data command: the mode limit, the modes without data, the save, the
// resource check, the send sequence and the refresh of the mode list's rows.
//
// The main dialog runs it through a host that gives what it owns; tests give a host
// without a window.
#pragma once

#include <transfer/Transfer.h>

#include <string>
#include <vector>

class CMain;
class CCorestore;

class CSendDataHost : public CTransferHost {
public:
    // The mode list store and what the main dialog keeps beside it.
    virtual CCorestore* ModeStore() = 0;
    virtual int LanguageOffset() const = 0;
    virtual std::string ProgramFolder() const = 0;  // with a trailing separator
    virtual std::string DataFolder() const = 0;     // without one
    virtual std::string IniPath() const = 0;        // ORBISK.INI

    // The modes of the list's rows, in row order (the watch's order).
    virtual std::vector<CMain*> ModeRows() const = 0;
    // Rewrites row `row` of the list from the record.
    virtual void SetModeItem(int row, CMain* mode) = 0;
    // The list order back into the store, then the store saved.
    virtual void SaveModeOrder() = 0;
    virtual void EnableSend(bool enable) = 0;
    virtual void FocusModeList() = 0;

    // The steps with a default of their own; a host may replace them.
    // The mode's count text (the mode list's count column).
    virtual void UpdateModeCount(CMain* mode);
    // 1 when everything fits the watch's resources (see CheckResources).
    virtual int CheckResources();
    // The no-data dialog over copies of the modes; true for Yes.
    virtual bool AskNoData(const std::vector<CMain>& modes);
    // The transfer object of the send: tests give theirs the device link calls.
    virtual void PrepareTransfer(CTransfer& transfer) { (void)transfer; }
};

// How the command ended.
enum class SendDataOutcome {
    TooManyModes,      // more than 15 modes in the watch: told, nothing else
    Declined,          // No in the no-data dialog: nothing changed or saved
    ResourcesRefused,  // the resource check told the user; the save stands
    Sent,              // the send sequence ran (whatever it ended with)
};

// The command, with the result of the send sequence when it ran.
SendDataOutcome SendDataCommand(CSendDataHost& host, CTransfer::SendResult* sendResult = nullptr);
