// The send road: one short-lived transfer object per pass over the mode list. The
// send sequence turns every mode into device link content and downloads it; the
// measuring pass builds one mode at a time to tell how much watch memory it needs;
// the automatic-import pass reloads the organiser stores with their add-ins. Each
// pass is a loop over the mode-kind table (pendix/ModeKinds.h), which loads each
// mode's store and hands it to the kind's builder.
//
// Nothing here needs a window: the main dialog hands in what it owns (language
// offset, folders, ORBISK.INI, and a host for its window and CommStat), and tests
// drive whole sends through the same calls.
#pragma once

#include <transfer/LorxApi.h>
#include <transfer/MeasureCache.h>

#include <Lingua.h>
#include <Lorx.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CMain;
class CCorestore;
class CAlarmstore;
class CDatebookstore;
class CNotestore;
class CFestostore;
class CPhoneData;
class CPlanstore;
class CTimerData;
class CRepeaterData;
class CChronostore;
class CDaytimestore;
class COptionstore;

namespace transfer {
struct BuildContext;
}
namespace modekind {
class SlotCounter;
}

// What the transfer object needs of the main dialog.
class CTransferHost {
public:
    virtual ~CTransferHost() = default;
    // Parent of the download's progress dialog and of the builders' messages (a
    // QWidget*), or null.
    virtual void* TransferWindow() const = 0;
    // Writes the value CommStat (1 during a transfer, 0 after it).
    virtual void SetCommStat(int on) = 0;
};

// Writes CommStat under the brand key of HKEY_LOCAL_MACHINE in the per-user registry
// file (brandSubKey as px::brandSubKey gives it), creating the key when needed: one
// data byte, 0x01 when on is non-zero, else 0x00. Failures are ignored: nothing in the
// system reads the value back.
void WriteCommStat(const std::string& brandSubKey, int on);

// A host without a window, writing CommStat under the given brand key.
class CBrandKeyHost : public CTransferHost {
public:
    explicit CBrandKeyHost(std::string brandSubKey, void* window = nullptr)
        : brandSubKey_(std::move(brandSubKey)), window_(window) {}
    void* TransferWindow() const override { return window_; }
    void SetCommStat(int on) override { WriteCommStat(brandSubKey_, on); }

private:
    std::string brandSubKey_;
    void* window_;
};

// The import progress dialog as the automatic-import pass drives it.
class CImportProgress {
public:
    virtual ~CImportProgress() = default;
    // Creates the window, centres and shows it.
    virtual void Open() = 0;
    // Sets the bar and repaints the dialog at once.
    virtual void SetPercent(int percent) = 0;
    // A short pause, then the dialog closes.
    virtual void Finish() = 0;
};

class CTransfer {
public:
    // How a send ended; the Send Data command does not look at it.
    enum class SendResult {
        Sent,          // the download succeeded and the flags it used up are cleared
        Failed,        // the device link reported a failure; flags kept
        TooMuchData,   // memory use above 100 percent; nothing sent
        TooManySlots,  // more applications than the watch has slots; nothing sent
    };

    // The folders as the main dialog keeps them: the program folder with its trailing
    // separator, the data folder without one.
    CTransfer(int languageOffset, CTransferHost* host, std::string programFolder,
              std::string dataFolder, std::string iniPath);
    ~CTransfer();
    CTransfer(const CTransfer&) = delete;
    CTransfer& operator=(const CTransfer&) = delete;

    // Tests: the device link calls, the clock (local time as an OLE date) and the
    // import progress dialog.
    void SetLorxApi(const LorxApi* api) { lorx_ = api ? api : &LorxApi::Library(); }
    void SetClock(std::function<double()> now) { now_ = std::move(now); }
    void SetImportProgress(CImportProgress* progress) { progress_ = progress; }
    // What MeasureAll keeps between passes (see transfer/MeasureCache.h); none: every
    // store is loaded and built.
    void SetMeasureCache(transfer::MeasureCache* cache) { kept_ = cache; }

    // Empties everything the device link holds from the last download or read-back.
    void ResetLorxLists();
    // The send sequence over the whole list.
    SendResult SendModes(CCorestore* modes);

    // Bytes of watch memory this one mode needs; *percent (when given) its share of
    // the whole watch.
    int MeasureMode(CCorestore* modes, CMain* mode, int* percent);
    // The sum over the list; *percent the list's share, above 100 only past capacity.
    // With `counted`, *count takes that mode's download count from the store the pass
    // loads, when the pass loads it and counting leaves it as the send finds it;
    // otherwise *count stays empty.
    int MeasureAll(CCorestore* modes, int* percent, const CMain* counted = nullptr,
                   std::optional<int>* count = nullptr);
    // The same, counting every mode so: (*counts)[i] for modes->m_modeList[i].
    int MeasureAllCountingEach(CCorestore* modes, int* percent, std::vector<std::optional<int>>* counts);
    int GetWatchCapacity();
    // The slot the send sequence would give the mode (Chronograph 0); -1 for a mode
    // that takes none, and kNoSlot for one past the watch's slots.
    int SendSlotOf(CCorestore* modes, const CMain* mode);
    static constexpr int kNoSlot = 255;

    // Reloads the organiser stores with automatic import, behind the progress dialog,
    // when any of them has an automatic-import add-in chosen.
    void RunAutomaticImport(CCorestore* modes);

    // Each kind's builder (the units the mode-kind table names) run in this transfer's
    // context, for callers that build one mode by hand.
    void BuildAlarms(BYTE slot, CMain* mode, CCorestore* modes, CAlarmstore* store);
    void BuildAppointments(BYTE slot, CMain* mode, CCorestore* modes, CDatebookstore* store);
    void BuildNotes(BYTE slot, CMain* mode, CCorestore* modes, CNotestore* store);
    void BuildOccasions(BYTE slot, CMain* mode, CFestostore* store);
    void BuildContacts(BYTE slot, CMain* mode, CPhoneData* store);
    void BuildSchedules(BYTE slot, CMain* mode, CPlanstore* store);
    // Timers, chronograph and time of day.
    void BuildSynchro(BYTE slot, CMain* mode);
    void BuildCountdownTimers(BYTE slot, CMain* mode, CTimerData* store);
    void BuildIntervalTimers(BYTE slot, CMain* mode, CRepeaterData* store);
    void BuildChrono(BYTE slot, CMain* mode, CChronostore* store);
    void BuildDaytime(CDaytimestore* store);
    // Options, melodies, Bandlets and the periodic task.
    void BuildOptions(BYTE slot, CMain* mode, COptionstore* store);
    void BuildOptionItem(BYTE slot, COptionstore* store);
    void BuildMelody(int event, const std::string& soundSetPath);
    // The Bandlet goes into the application slot of its mode record.
    void BuildBandlet(CCorestore* modes, CMain* mode);
    void BuildPeriodicTask(CMain* mode);
    // What the builders get of this transfer; measuring: the builders make no file of
    // their own.
    transfer::BuildContext Context(bool measuring = false) const;

    // The watch's label of a built-in mode: empty for a mode named by default, else
    // display line 1, a line feed and display line 2.
    static std::string AppName(const CMain* mode);
    // Tone code of a frequency in Hz (0xFE for the loop mark -1, 8 for a rest).
    static int ToneCode(int frequency);
    // The section of an event (0 to 8) in a sound set.
    static const char* GetSoundEventName(int event);
    // The tune bytes of one event of a sound set (at most 36); nothing when the section
    // has no first key.
    static std::optional<std::vector<BYTE>> ReadMelody(int event, const std::string& soundSetPath);

    // The size of a file; 0 when it cannot be found.
    static std::uint64_t GetFileLength(const std::string& name);
    // Reads at most *length bytes of an existing file into buffer; *length becomes the
    // number read. Non-zero on success; 0 (with *length 0) when it cannot be opened.
    static int ReadWholeFile(const std::string& name, BYTE* buffer, int* length);

    int LanguageOffset() const { return languageOffset_; }
    const std::string& DataFolder() const { return dataFolder_; }
    const std::string& ProgramFolder() const { return programFolder_; }

private:
    // One mode built alone as the send would, in the given slot, or in the next one of
    // slots when that is given; true when the send would number it (a Schedule mode
    // without sets takes no slot).
    // *used takes the mode's bytes; with a cache, a kept figure may stand for the build.
    bool measureInto(CCorestore* modes, CMain* mode, int slot, modekind::SlotCounter* numbering,
                     std::optional<int>* count = nullptr, int* used = nullptr);
    // Its three steps for a mode of kind K (Measure.cpp): look, what the last pass kept
    // for the mode's file as it is now (true when a kept figure stands for the build);
    // build, the store loaded and built as the send would; keep, the build kept for the
    // next pass.
    template <class K>
    struct ModeMeasure;
    template <class K>
    bool lookKept(ModeMeasure<K>& m);
    template <class K>
    void build(ModeMeasure<K>& m);
    template <class K>
    void keepBuilt(ModeMeasure<K>& m);
    // The pass over the list; countOf(i) is where the count of the i-th mode goes, or null.
    int measureEach(CCorestore* modes, int* percent, const std::function<std::optional<int>*(std::size_t)>& countOf);
    // What a kept figure must have been built from besides its file and the moment.
    transfer::MeasureCache::Key keyOf(const CMain* mode, const CCorestore* modes, int slot,
                                      std::string settings) const;
    void copyModeProtection(CCorestore* modes, COptionstore* store);
    int updateTimeLine(int counter, int previous);
    std::string text(int id) const;
    std::string title() const;
    void* window() const { return host_ ? host_->TransferWindow() : nullptr; }
    int option(int16_t code, int32_t slot = 0) const;
    double now() const;

    int languageOffset_;
    CTransferHost* host_;
    std::string programFolder_;
    std::string dataFolder_;
    std::string iniPath_;
    const LorxApi* lorx_;
    std::function<double()> now_;
    CImportProgress* progress_ = nullptr;
    transfer::MeasureCache* kept_ = nullptr;
    CLingua lingua_;
};

// Records the mode will send, as the mode list shows them: -1 for Time of Day, Synchro
// Timer, Options, Bandlets and periodic tasks; 0 for a mode that is not in the watch;
// otherwise the store's download count (the Chronograph: its record count).
int ModeDownloadCount(const CMain& mode, const std::string& dataFolder, int languageOffset);
// Writes that count into the mode's count text ("%i").
void UpdateModeCount(CMain* mode, const std::string& dataFolder, int languageOffset);
// A count as the mode list shows it.
std::string ModeCountText(int count);
