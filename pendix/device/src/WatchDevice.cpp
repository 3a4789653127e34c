#include "device/WatchDevice.h"

#include "device/ImportProgressDlg.h"

#include <pendix/MainDlg.h>
#include <transfer/SendRoadPart.h>
#include <transfer/Transfer.h>

namespace pendix::devicepart {

namespace { namespace PX_UNIT_ID {

ProgramPlace placeOf(CMainDlg& dlg) {
    return {dlg.LanguageOffset(), dlg.ProgramFolder(), dlg.DataFolder(), dlg.IniPath()};
}

std::unique_ptr<CImportProgress> makeProgressDlg(int languageOffset) {
    auto dlg = std::make_unique<CImportProgressDlg>();
    dlg->SetLanguageOffset(languageOffset);
    return dlg;
}

}}  // namespace

CWatchDevice::CWatchDevice(const HidApi& hid) : hid_(hid), progress_(&PX_UNIT_ID::makeProgressDlg) {}

void CWatchDevice::SetProgressFactory(ProgressFactory factory) {
    progress_ = factory ? std::move(factory) : ProgressFactory(&PX_UNIT_ID::makeProgressDlg);
}

bool CWatchDevice::CheckWatchAndReadBack(CMainDlg& dlg) {
    CMainDlgTransferHost host(dlg);
    return devicepart::CheckWatchAndReadBack(host, PX_UNIT_ID::placeOf(dlg), hid_);
}

void CWatchDevice::RefreshImportedData(CMainDlg& dlg, int quiet) {
    if (!dlg.IsModeListLoaded()) return;
    dlg.SaveModeOrder();
    dlg.RunBandletProcessData();

    CCorestore& modes = dlg.Store();
    if (modes.m_nShowImported) {
        dlg.OpenBackread(0, quiet);
    } else {
        CMainDlgTransferHost host(dlg);
        const ProgramPlace place = PX_UNIT_ID::placeOf(dlg);
        CTransfer transfer(place.languageOffset, &host, place.programFolder, place.dataFolder, place.iniPath);
        const std::unique_ptr<CImportProgress> progress = progress_(place.languageOffset);
        transfer.SetImportProgress(progress.get());
        // The progress window lets events through between the steps; until the
        // import is over the main window counts as busy, so a "connected" message
        // waits for it instead of starting a read-back halfway through.
        dlg.RunModal([&] { transfer.RunAutomaticImport(&modes); });
    }

    dlg.UpdateMemoryMeterAndCounts();
}

}  // namespace pendix::devicepart

namespace pendix {

void installDevice() { setDevice(std::make_unique<devicepart::CWatchDevice>()); }

}  // namespace pendix
