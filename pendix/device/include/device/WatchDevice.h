// The main window's device check and imported-data refresh, installed into the
// program by pendix::installDevice().
#pragma once

#include <device/ReadBack.h>

#include <pendix/parts.h>

#include <functional>
#include <memory>

class CImportProgress;

namespace pendix::devicepart {

class CWatchDevice : public pendix::Device {
public:
    // Makes the progress window of a silent import for the language offset.
    using ProgressFactory = std::function<std::unique_ptr<CImportProgress>(int languageOffset)>;

    explicit CWatchDevice(const HidApi& hid = HidApi::System());

    // The watch found and read back without error; the caller then opens the
    // read-back module with the watch as source.
    bool CheckWatchAndReadBack(CMainDlg& dlg) override;
    // Bandlets in the watch rebuild their databases, then the automatic import runs,
    // shown in the read-back module or added silently as the program's option says;
    // then the memory meter and every row are brought up to date.
    void RefreshImportedData(CMainDlg& dlg, int quiet) override;

    // Tests watch the progress window through a factory of their own.
    void SetProgressFactory(ProgressFactory factory);

private:
    const HidApi& hid_;
    ProgressFactory progress_;
};

}  // namespace pendix::devicepart
