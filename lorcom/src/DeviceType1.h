// The USB watch: everything queued for the next download and everything read back by
// the last read lives in this one object. It only holds the queues; sessions are run
// by the library's transfer, which is handed the device.
#pragma once

#include "Device.h"
#include "ItemNodes.h"

#include <array>
#include <list>
#include <optional>
#include <vector>

namespace lorx {

// One entry of the watch's application directory.
struct AppEntry {
    static constexpr uint8_t kFree = 0xFF;
    static constexpr std::size_t kNameSize = 30;
    static constexpr std::size_t kNamePlaces = 27;

    uint8_t type = kFree;
    uint8_t slot = kFree;
    int password = 0;
    std::array<uint8_t, kNameSize> name;  // two-line label codes; first byte 0xFF: no name
    std::array<uint8_t, LORX_BANDLET_PAR_SIZE> par{};
    std::vector<uint8_t> code;  // Bandlets: the code image as given
    std::vector<uint8_t> db;    // Bandlets: the database image as given

    AppEntry() { name.fill(0xFF); }
    bool isFree() const { return type == kFree; }
    bool hasName() const { return name[0] != 0xFF; }
    // The images carry their own sizes in their first two bytes (little-endian).
    uint16_t codeSize() const { return sizeWord(code); }
    uint16_t dbSize() const { return sizeWord(db); }
    static uint16_t sizeWord(const std::vector<uint8_t>& image)
    {
        const unsigned lo = image.size() > 0 ? image[0] : 0;
        const unsigned hi = image.size() > 1 ? image[1] : 0;
        return static_cast<uint16_t>(lo | (hi << 8));
    }
};

// A block of watch memory to write, or to read and the data read for it.
struct BinaryBlock {
    uint8_t type = 0;         // memory area: 0 system, 1 data
    uint32_t address = 0;
    std::vector<uint8_t> data;  // its size is the block's length
};
using BlockList = std::list<BinaryBlock>;

// Blocks stay ordered by memory area, then address; equal keys keep their order.
void insertOrdered(BlockList& list, BinaryBlock&& block);

struct PeriodicTask {
    std::vector<uint8_t> image;
    uint16_t length() const { return static_cast<uint16_t>(image.size()); }
    // The task sits at the top of the task area.
    uint16_t loadAddress() const { return static_cast<uint16_t>(LORX_TASK_AREA - image.size()); }
};

class LorxDeviceType1 : public LorxDevice {
public:
    LorxDeviceType1();
    ~LorxDeviceType1() override;

    // Base operations.
    int Open(int* lastResult) override;
    int Close() override;
    int IsChronoModified() override;
    int SetOption(int16_t code, int32_t value, int32_t slot) override;
    int GetOption(int16_t code, int32_t* value, int32_t slot) override;
    int AddPacket(const uint8_t* packet) override;
    int SetTimeLine(int first, int second) override;
    int ResetDevice() override;
    int SaveROMApps() override;
    int AddBinaryIntData(uint8_t type, int32_t address, int32_t length, const uint8_t* data) override;
    int AddBinaryData(uint8_t type, int32_t address, int32_t length, const uint8_t* data) override;
    int AddPeriodicTask(uint16_t length, const uint8_t* image) override;
    int RemovePeriodicTask() override;
    int GetBinaryData(uint8_t type, int32_t address, int32_t size, uint8_t* buffer) override;
    int RequestBinaryData(uint8_t type, int32_t address, int32_t length) override;
    int RemoveAllBinaryIntData() override;
    int RemoveAllBinaryData() override;
    int RemoveAllRequestBinaryData() override;
    int RemoveAllPackets() override;

    // Items, by type. Slots are checked by the callers (AddItem and friends).
    virtual int AddDaytime(const LORX_DAYTIME_ITEM& r);
    virtual int RemoveAllDaytime();
    virtual int GetChrono(int slot, LORX_CHRONO_ITEM& r, int cursor);
    virtual int AddChrono(int slot, const LORX_CHRONO_ITEM& r);
    virtual int RemoveAllChrono(int slot);
    virtual int AddTimer(int slot, const LORX_TIMER_ITEM& r);
    virtual int RemoveAllTimer(int slot);
    virtual int AddIntTimer(int slot, const LORX_TIMER_ITEM& r);
    virtual int RemoveAllIntTimer(int slot);
    virtual int AddSchedule(int slot, const LORX_SCHEDULE_ITEM& r);
    virtual int RemoveAllSchedule(int slot);
    virtual int GetAlarm(int slot, ALARM_ITEM& r, int cursor);
    virtual int AddAlarm(int slot, const ALARM_ITEM& r);
    virtual int RemoveAlarm(int slot, uint16_t ordinal);
    virtual int RemoveAllAlarm(int slot);
    virtual int GetDatebook(int slot, LORX_DATEBOOK_ITEM& r, int cursor);
    virtual int AddDatebook(int slot, const LORX_DATEBOOK_ITEM& r);
    virtual int RemoveDatebook(int slot, uint16_t ordinal);
    virtual int RemoveAllDatebook(int slot);
    virtual int AddOccasion(int slot, const OCCASION_ITEM& r);
    virtual int RemoveAllOccasion(int slot);
    virtual int AddContact(int slot, const LORX_CONTACT_ITEM& r);
    virtual int RemoveContact(int slot, uint16_t ordinal);
    virtual int RemoveAllContact(int slot);
    virtual int GetNote(int slot, LORX_NOTE_ITEM& r, int cursor);
    virtual int AddNote(int slot, const LORX_NOTE_ITEM& r);
    virtual int RemoveNote(int slot, uint16_t ordinal);
    virtual int RemoveAllNote(int slot);
    virtual int AddOption(const LORX_OPTION_ITEM& r);
    virtual int RemoveAllOption();
    virtual int AddSound(const LORX_SOUND_ITEM& r);
    virtual int RemoveAllSound();

    // Applications.
    virtual int AddApp(uint8_t type, uint8_t slot, int password, const char* name);
    virtual int AddAppExt(uint8_t type, uint8_t slot, int password, const char* name,
                          const uint8_t* par, uint8_t parLength, const uint8_t* code,
                          uint16_t codeLength, const uint8_t* db, uint16_t dbLength);
    virtual int ClearApps();

    // The export-level item operations: type dispatch and the slot rules.
    int AddItem(int type, int slot, const void* record);
    int GetItem(int type, int slot, void* record, int cursor);
    int RemoveItem(int type, int slot, uint16_t ordinal);
    int RemoveAllItems(int type, int slot);

    // Memory accounting.
    int32_t MemoryInUse() const;
    int MemoryPercent();
    // Room each database may grow by in a full download, given extra bytes to place.
    int SpareRoom(int32_t extraBytes) const;

    // What the image builders and the session read.
    const SlotLists& slot(int s) const { return slots_[static_cast<std::size_t>(s)]; }
    SlotLists& slot(int s) { return slots_[static_cast<std::size_t>(s)]; }
    const ItemList<DaytimeNode>& daytime() const { return daytime_; }
    const std::optional<OptionNode>& options() const { return options_; }
    const std::optional<SoundTable>& sounds() const { return sounds_; }
    const std::array<AppEntry, LORX_APP_SLOTS>& apps() const { return apps_; }
    const std::optional<PeriodicTask>& periodicTask() const { return task_; }
    BlockList& binaryData() { return binaryData_; }
    BlockList& internalData() { return internalData_; }
    BlockList& requests() { return requests_; }
    const std::vector<std::vector<uint8_t>>& packets() const { return packets_; }
    int timeLineFirst() const { return timeLine_[0]; }
    int timeLineSecond() const { return timeLine_[1]; }
    bool resetRequested() const { return resetRequested_; }
    void clearResetRequest() { resetRequested_ = false; }
    bool romAppsKept() const { return romAppsKept_; }
    int32_t lastMemoryFigure() const { return memoryInUse_; }

private:
    int countLimit(std::size_t count, std::size_t limit);
    void removeAllItemsOfEverySlot();

    std::array<SlotLists, LORX_APP_SLOTS> slots_;
    ItemList<DaytimeNode> daytime_;
    std::optional<OptionNode> options_;
    std::optional<SoundTable> sounds_;
    std::array<AppEntry, LORX_APP_SLOTS> apps_;
    std::optional<PeriodicTask> task_;
    BlockList binaryData_;
    BlockList internalData_;
    BlockList requests_;
    std::vector<std::vector<uint8_t>> packets_;
    std::array<int, 2> timeLine_{};
    bool resetRequested_ = false;
    bool romAppsKept_ = false;
    int32_t memoryInUse_ = 0;
};

}  // namespace lorx
