// A transfer session: one whole conversation with the watch, reading its databases
// back or writing a download into it. The session is a state machine advanced one
// state or one packet exchange per step; a 20 ms timer drives the steps, inside the
// progress dialog or in a plain loop without a window.
#pragma once

#include "AppTable.h"
#include "Transfer.h"

#include <lorcom_link/hid_transport.h>
#include <lorcom_link/packet_queue.h>
#include <lorcom_link/protocol.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lorx {

class SessionPacer;

// How fast a session runs. Tests and benchmarks turn both to 0; a watch needs both.
struct SessionTiming {
    int settleMs = 2600;  // the watch settles after it has been opened
    int tickMs = 20;      // one step per tick
};

// One entry of the watch's application directory as the watch keeps it.
struct WatchDirEntry {
    uint8_t type = 0xFF;   // watch application type
    uint8_t slot = 0xFF;   // the application slot the download gave it
    std::array<uint16_t, 6> words{};  // word 1: the database address in data memory
};

class Session : public Transfer {
public:
    enum State {
        kStart = 0, kIdentify = 1, kReadIds = 2,
        kReadDirectory = 10, kDirectoryBlocks = 11, kParseDirectory = 12,
        kPrepareRead = 20, kReadData = 21, kStoreReadData = 22,
        kPrepareSend = 30, kSend = 31, kDone = 40,
    };
    // The directory as the watch keeps it.
    static constexpr int kDirectorySize = 14;
    static constexpr std::size_t kDirectoryBytes = 14 * kDirectorySize;
    // The buffer a download is built in.
    static constexpr std::size_t kImageBuffer = 31680;
    static constexpr uint16_t kFirstDataAddress = 0x440;
    static constexpr uint16_t kSessionIdAddress = 48;
    static constexpr uint16_t kPointerTableAddress = 40;

    // The transport defaults to hidapi; tests may hand in a scripted one.
    explicit Session(LorxLibrary& library,
                     std::unique_ptr<lorcom::link::Transport> transport = nullptr);
    ~Session() override;

    bool openWatch() override;
    int send(LorxDeviceType1& device, void* parent) override;
    int read(LorxDeviceType1& device, void* parent) override;
    // `window` is the SessionPacer that drives the session (or null).
    int step(LorxDeviceType1& device, void* window, uint8_t* percent, uint16_t* count,
             std::string* status) override;

    SessionTiming& timing() { return timing_; }
    // The clock the settling time, the steps and the packets keep time by (null: the
    // steady clock).
    void setClock(lorcom::link::PaceClock* clock) { protocol_.pace().setClock(clock); }
    lorcom::link::HidTransport& hid() { return hid_; }
    int state() const { return state_; }

    // What the last session learnt of the watch and did.
    const std::string& watchSessionId() const { return watchSessionId_; }
    const std::array<uint16_t, 12>& pointerTable() const { return pointers_; }
    const std::array<uint8_t, kDirectorySize>& directoryFlags() const { return dirFlags_; }
    const std::array<WatchDirEntry, kDirectorySize>& directory() const { return dir_; }
    bool incremental() const { return incremental_; }
    bool taskChanged() const { return taskChanged_; }
    bool taskNew() const { return taskNew_; }
    bool chronoModified() const { return chronoModified_; }
    // The packets the last built download queued (kept for inspection until the next).
    const lorcom::link::PacketQueue& queue() const { return queue_; }

    // Starts a session without running it, for tests that step it by hand.
    void begin(int direction);
    // The work after a session: messages, clean-up of the DB folder and the lists.
    void finish(LorxDeviceType1& device, int result, void* parent);

private:
    int run(LorxDeviceType1& device, void* parent, int direction);

    // The work of the states (the table in step()).
    int stepStart(LorxDeviceType1& device, SessionPacer* pacer);
    int stepExchange(int scale, int base, const char* text, uint8_t* percent, uint16_t* count,
                     std::string* status);
    int stepReadIds(LorxDeviceType1& device, SessionPacer* pacer);
    int stepReadDirectory(LorxDeviceType1& device, SessionPacer* pacer);
    int stepParseDirectory(LorxDeviceType1& device, SessionPacer* pacer);
    int stepPrepareRead(LorxDeviceType1& device, SessionPacer* pacer);
    int stepStoreReadData(LorxDeviceType1& device, SessionPacer* pacer);
    int stepPrepareSend(LorxDeviceType1& device, SessionPacer* pacer);
    int stepFinishSend(LorxDeviceType1& device, SessionPacer* pacer);

    // Building the download.
    int buildDownload(LorxDeviceType1& device, SessionPacer* pacer);
    bool keepsLayout(const LorxDeviceType1& device) const;
    int queueSettings(LorxDeviceType1& device);
    int queueApplications(LorxDeviceType1& device, std::vector<lorcom::link::MemoryBlock>& writes);

    int readSessionId(std::string& id);
    void loadStoredIds();
    // False when lorcom.ini could not be written.
    bool writeStoredIds(const std::string& sessionId);
    bool otherWatch() const;
    bool clearAppTable();
    // APP0.. and TotalApps in one write; false when lorcom.ini could not be written.
    bool writeAppTable(const std::vector<std::string>& entries, std::size_t total);
    void deleteFiles(const char* pattern);
    void clearReadState(LorxDeviceType1& device);
    int queueRequests(LorxDeviceType1& device);
    void mergeReceived(LorxDeviceType1& device);

    LorxLibrary& lib_;
    lorcom::link::HidTransport hid_;
    lorcom::link::Protocol protocol_;
    lorcom::link::PacketQueue queue_;
    SessionTiming timing_;
    InstalledAppTable installed_;

    int state_ = kDone;
    std::optional<lorcom::link::PaceClock::TimePoint> settleUntil_;
    int direction_ = 0;
    bool stepping_ = false;
    std::string watchSessionId_;
    std::string storedSessionId_;
    std::string sendStartedId_;  // the mark of a download not yet confirmed, "" when none
    std::string newSessionId_;   // the id this session's download leaves in the watch
    std::string dev1_, dev2_;
    std::array<uint16_t, 12> pointers_{};
    std::array<uint8_t, kDirectorySize> dirFlags_{};
    std::array<WatchDirEntry, kDirectorySize> dir_{};
    bool incremental_ = false;
    bool taskChanged_ = false;
    bool taskNew_ = false;
    bool chronoModified_ = false;
    bool deviceInfoReceived_ = false;
    bool readDamaged_ = false;
};

// Deletes the files of the folder whose names match the pattern ("up*.bin").
void deleteMatchingFiles(const std::string& folder, const char* pattern);

}  // namespace lorx
