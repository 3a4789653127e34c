// The send road as the main window calls it: the mode counts, the memory meter, the
// Send Data command and CommStat, with what the window owns handed in.
#include <transfer/SendData.h>
#include <transfer/SendRoadPart.h>
#include <transfer/Transfer.h>

#include <pendix/MainDlg.h>
#include <pendix/parts.h>

#include <QAction>

namespace { namespace PX_UNIT_ID {

// Passes the send command's requests on to the main window. It holds only a reference, so the
// window must outlive it; SendData makes one on the stack for a single command.
class MainDlgSendHost : public CSendDataHost {
public:
    explicit MainDlgSendHost(CMainDlg& dlg) : dlg_(dlg) {}

    // The cast to QWidget comes before the loss of type: a receiver that turns the void pointer
    // back into a QWidget then gets the right address, even if the window class has several bases.
    void* TransferWindow() const override { return static_cast<QWidget*>(&dlg_); }
    void SetCommStat(int on) override { dlg_.SetCommStat(on); }
    CCorestore* ModeStore() override { return &dlg_.Store(); }
    int LanguageOffset() const override { return dlg_.LanguageOffset(); }
    std::string ProgramFolder() const override { return dlg_.ProgramFolder(); }
    std::string DataFolder() const override { return dlg_.DataFolder(); }
    std::string IniPath() const override { return dlg_.IniPath(); }
    std::vector<CMain*> ModeRows() const override {
        std::vector<CMain*> rows;
        CModeListCtrl& list = dlg_.ModeList();
        // Rows without a mode are left out, so SendDataCommand can use the pointers without
        // testing them.
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (CMain* mode = list.GetMode(row)) rows.push_back(mode);
        return rows;
    }
    void SetModeItem(int row, CMain* mode) override { dlg_.ModeList().SetModeItem(row, mode); }
    void SaveModeOrder() override { dlg_.SaveModeOrder(); }
    void EnableSend(bool enable) override {
        dlg_.Button(CMainDlg::IDC_SEND).setEnabled(enable);
        // The menu item may be absent, so it is tested first.
        if (QAction* item = dlg_.MenuItem(CMainDlg::ID_FILE_SEND)) item->setEnabled(enable);
    }
    void FocusModeList() override { dlg_.ModeList().setFocus(); }
    void UpdateModeCount(CMain* mode) override { dlg_.UpdateModeCount(mode); }
    void PrepareTransfer(CTransfer& transfer) override {
        // Without a test interface the transfer keeps the one it was made with.
        if (const LorxApi* api = CTransferSendRoad::lorxApiForTests()) transfer.SetLorxApi(api);
    }

private:
    CMainDlg& dlg_;
};

// Only the pointer is kept, so the object behind it must stay valid as long as it is set. Null
// means that no replacement is in use.
const LorxApi* g_lorxForTests = nullptr;

}}  // namespace

void* CMainDlgTransferHost::TransferWindow() const { return static_cast<QWidget*>(&dlg_); }
void CMainDlgTransferHost::SetCommStat(int on) { dlg_.SetCommStat(on); }

void CTransferSendRoad::setLorxApiForTests(const LorxApi* api) { PX_UNIT_ID::g_lorxForTests = api; }
const LorxApi* CTransferSendRoad::lorxApiForTests() { return PX_UNIT_ID::g_lorxForTests; }

void CTransferSendRoad::UpdateModeCount(CMainDlg& dlg, CMain& mode) {
    ::UpdateModeCount(&mode, dlg.DataFolder(), dlg.LanguageOffset());
}

namespace { namespace PX_UNIT_ID {

// Shared by the plain measurement, which passes null for counted and count, and by the one that
// also wants one mode's record count. The cache is passed by address and outlives the transfer
// made here.
int measure(CMainDlg& dlg, transfer::MeasureCache& kept, CMain* counted, std::optional<int>* count) {
    CMainDlgTransferHost host(dlg);
    CTransfer transfer(dlg.LanguageOffset(), &host, dlg.ProgramFolder(), dlg.DataFolder(),
                       dlg.IniPath());
    if (g_lorxForTests) transfer.SetLorxApi(g_lorxForTests);
    transfer.SetMeasureCache(&kept);
    int percent = 0;
    transfer.MeasureAll(&dlg.Store(), &percent, counted, count);
    return percent;
}

}}  // namespace

// Reads the cache file only when its path differs from the last one, so repeated measurements in
// one data folder use what is in memory. It also sets the path saveKept writes to, so it has to
// run first.
void CTransferSendRoad::readKept(CMainDlg& dlg) {
    const std::string file = transfer::MeasureCache::fileFor(dlg.DataFolder());
    if (file == keptFile_) return;
    keptFile_ = file;
    kept_.readFrom(file, transfer::MeasureCache::programStamp());
}

// Writes with the same program stamp that readKept passes when reading.
void CTransferSendRoad::saveKept() { kept_.writeTo(keptFile_, transfer::MeasureCache::programStamp()); }

int CTransferSendRoad::MeasureAll(CMainDlg& dlg) {
    readKept(dlg);
    const int percent = PX_UNIT_ID::measure(dlg, kept_, nullptr, nullptr);
    saveKept();
    return percent;
}

// Makes its own transfer because measure() can count only one mode, while this pass collects a
// count for each mode it loads.
int CTransferSendRoad::MeasureAllCountingEach(CMainDlg& dlg) {
    CMainDlgTransferHost host(dlg);
    CTransfer transfer(dlg.LanguageOffset(), &host, dlg.ProgramFolder(), dlg.DataFolder(), dlg.IniPath());
    if (PX_UNIT_ID::g_lorxForTests) transfer.SetLorxApi(PX_UNIT_ID::g_lorxForTests);
    readKept(dlg);
    transfer.SetMeasureCache(&kept_);
    int percent = 0;
    // Entry i belongs to mode i of the store's list, so the list must keep its order and length
    // until the loop below is done.
    std::vector<std::optional<int>> counts;
    CCorestore& modes = dlg.Store();
    transfer.MeasureAllCountingEach(&modes, &percent, &counts);
    saveKept();
    for (std::size_t i = 0; i < modes.m_modeList.size(); ++i) {
        CMain* mode = modes.m_modeList[i];
        if (!mode) continue;
        // A mode the pass did not load (not in the watch, no records to count) is
        // counted as before.
        if (counts[i])
            mode->m_strCount = ModeCountText(*counts[i]);
        else
            UpdateModeCount(dlg, *mode);
    }
    return percent;
}

// Measures the whole store but takes the record count of the given mode from the same pass, which
// saves loading that mode twice.
int CTransferSendRoad::MeasureAllCounting(CMainDlg& dlg, CMain& mode) {
    std::optional<int> count;
    readKept(dlg);
    const int percent = PX_UNIT_ID::measure(dlg, kept_, &mode, &count);
    saveKept();
    // A mode the pass did not load (not in the watch, no records to count) is counted
    // as before.
    if (count)
        mode.m_strCount = ModeCountText(*count);
    else
        UpdateModeCount(dlg, mode);
    return percent;
}

// Both the outcome and the send result are dropped here; messages to the user come from within the
// command.
void CTransferSendRoad::SendData(CMainDlg& dlg) {
    PX_UNIT_ID::MainDlgSendHost host(dlg);
    SendDataCommand(host);
}

void CTransferSendRoad::SetCommStat(CMainDlg& dlg, int on) { WriteCommStat(dlg.BrandKey(), on); }

// The one object made here carries the kept measurements and their file path from one call to the
// next.
void pendix::installSendRoad() { pendix::setSendRoad(std::make_unique<CTransferSendRoad>()); }
