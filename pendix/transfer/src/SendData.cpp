// The Send Data command.
#include <transfer/SendData.h>

#include <transfer/CapacityDialogs.h>
#include <transfer/Resources.h>

#include "TransferStrings.h"

#include <Lingua.h>
#include <corestore/Corestore.h>

#include <platform/messages.h>


// The leading :: selects the free function; inside the class the member of the same name hides it.
void CSendDataHost::UpdateModeCount(CMain* mode) {
    ::UpdateModeCount(mode, DataFolder(), LanguageOffset());
}

int CSendDataHost::CheckResources() {
    return ::CheckResources(ModeRows(), LanguageOffset(), TransferWindow());
}

// The dialog reads the caller's vector in place, so it must stay unchanged until DoModal returns.
// Closing the dialog without accepting counts as a no.
bool CSendDataHost::AskNoData(const std::vector<CMain>& modes) {
    CNoDataDlg dlg(nullptr);
    dlg.m_pModes = modes.data();
    dlg.m_nModeCount = static_cast<int>(modes.size());
    dlg.m_nLanguageOffset = LanguageOffset();
    return dlg.DoModal() == QDialog::Accepted;
}

// Runs the checks in order and returns at the first that stops the command: mode count, modes
// without data, resources. Only then is a transfer made, and sendResult, which may be null, is
// filled only after SendModes has run.
SendDataOutcome SendDataCommand(CSendDataHost& host, CTransfer::SendResult* sendResult) {
    const int offset = host.LanguageOffset();
    std::vector<CMain*> rows = host.ModeRows();

    int inWatch = 0;
    for (const CMain* mode : rows)
        if (mode->m_nInWatch && mode->m_nType != kModePeriodicTask) ++inWatch;
    // Fifteen modes pass and sixteen are refused; periodic tasks are left out of the count.
    if (inWatch > 15) {
        px::showMessage(transfer::strings().get(transfer::kStrFifteenModes, offset),
                        CLingua().GetResString(10001, offset), px::MsgButtons::Ok,
                        px::MsgIcon::Information, host.TransferWindow());
        return SendDataOutcome::TooManyModes;
    }

    std::vector<CMain> withoutData;
    for (const CMain* mode : rows)
        if (mode->m_nInWatch && mode->m_strCount == "0") withoutData.emplace_back(*mode);
    if (!withoutData.empty()) {
        if (!host.AskNoData(withoutData)) return SendDataOutcome::Declined;
        // Goes by index because SetModeItem needs the row as well as the mode.
        for (std::size_t row = 0; row < rows.size(); ++row) {
            CMain* mode = rows[row];
            if (!mode->m_nInWatch || mode->m_strCount != "0") continue;
            mode->m_nInWatch = 0;
            host.UpdateModeCount(mode);
            host.SetModeItem(static_cast<int>(row), mode);
        }
    }

    // Saved before the check, so a Yes above is kept even when the check fails.
    host.SaveModeOrder();
    if (host.CheckResources() != 1) {
        host.FocusModeList();
        return SendDataOutcome::ResourcesRefused;
    }

    CTransfer transfer(offset, &host, host.ProgramFolder(), host.DataFolder(), host.IniPath());
    host.PrepareTransfer(transfer);
    // Sending stays disabled while SendModes runs and is enabled again whatever result it returns.
    host.EnableSend(false);
    const CTransfer::SendResult result = transfer.SendModes(host.ModeStore());
    host.EnableSend(true);
    if (sendResult) *sendResult = result;

    int row = 0;
    // Counts and rows are refreshed from the store's list after the send, whatever its result.
    for (CMain* mode : host.ModeStore()->m_modeList) {
        host.UpdateModeCount(mode);
        host.SetModeItem(row++, mode);
    }
    host.FocusModeList();
    return SendDataOutcome::Sent;
}
