// The device classes behind the exports. The base class answers "not supported" to
// everything; a concrete device type overrides what it can do. The exports only
// forward to these operations.
#pragma once

#include "Lorx.h"

#include <array>
#include <cstdint>
#include <string>

namespace lorx {

class LorxDevice {
public:
    LorxDevice() = default;
    virtual ~LorxDevice() = default;
    LorxDevice(const LorxDevice&) = delete;
    LorxDevice& operator=(const LorxDevice&) = delete;

    uint16_t deviceType() const { return deviceType_; }
    // The two identification strings (up to 32 characters, not always terminated).
    const std::array<char, LORX_DEVICE_ID_SIZE>& firstId() const { return firstId_; }
    const std::array<char, LORX_DEVICE_ID_SIZE>& secondId() const { return secondId_; }
    void setIds(const std::string& first, const std::string& second);

    // Keeps where the library's last session result lives.
    virtual int Open(int* lastResult);
    virtual int Close();
    virtual int IsChronoModified();
    virtual int SetOption(int16_t code, int32_t value, int32_t slot);
    virtual int GetOption(int16_t code, int32_t* value, int32_t slot);
    virtual int AddPacket(const uint8_t* packet);
    virtual int AddMelody(unsigned short length, unsigned char* tune);
    virtual int SetTimeLine(int first, int second);
    virtual int ResetDevice();
    virtual int SaveROMApps();
    virtual int AddBinaryIntData(uint8_t type, int32_t address, int32_t length, const uint8_t* data);
    virtual int AddBinaryData(uint8_t type, int32_t address, int32_t length, const uint8_t* data);
    virtual int AddPeriodicTask(uint16_t length, const uint8_t* image);
    virtual int RemovePeriodicTask();
    virtual int GetBinaryData(uint8_t type, int32_t address, int32_t size, uint8_t* buffer);
    virtual int RequestBinaryData(uint8_t type, int32_t address, int32_t length);
    virtual int ReleaseMelody();
    virtual int ReleaseChrono();
    virtual int RemoveAllBinaryIntData();
    virtual int RemoveAllBinaryData();
    virtual int RemoveAllRequestBinaryData();
    virtual int RemoveAllPackets();

protected:
    uint16_t deviceType_ = 0;
    std::array<char, LORX_DEVICE_ID_SIZE> firstId_{};
    std::array<char, LORX_DEVICE_ID_SIZE> secondId_{};
    int* lastResult_ = nullptr;
};

}  // namespace lorx
