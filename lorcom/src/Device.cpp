/*
 * Supplies what a device does when its concrete type overrides nothing. Open() and
 * IsChronoModified() answer normally, while the other operations return LORX_NOT_SUPPORTED without
 * touching their arguments. The identification strings live here too and are set as a pair through
 * setIds().
 */
#include "Device.h"

#include <algorithm>

namespace lorx {

namespace { namespace PX_UNIT_ID {
// Clearing first removes the tail of a longer earlier id: "AB" written over "WXYZ" leaves "AB" and
// zeros. A string that fills the array is cut there and has no terminator, so readers must go by
// the array size.
void copyId(std::array<char, LORX_DEVICE_ID_SIZE>& to, const std::string& from)
{
    to.fill('\0');
    std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}
}}  // namespace

void LorxDevice::setIds(const std::string& first, const std::string& second)
{
    PX_UNIT_ID::copyId(firstId_, first);
    PX_UNIT_ID::copyId(secondId_, second);
}

int LorxDevice::Open(int* lastResult)
{
    // Only the pointer is kept, so the caller's variable must outlive any use made of it.
    lastResult_ = lastResult;
    return LORX_OK;
}

// Zero is an answer here, not modified, and not a refusal.
int LorxDevice::IsChronoModified() { return 0; }

int LorxDevice::Close() { return LORX_NOT_SUPPORTED; }
int LorxDevice::SetOption(int16_t, int32_t, int32_t) { return LORX_NOT_SUPPORTED; }
// The value behind the pointer is left as it was, so callers must check the result before using
// it.
int LorxDevice::GetOption(int16_t, int32_t*, int32_t) { return LORX_NOT_SUPPORTED; }
int LorxDevice::AddPacket(const uint8_t*) { return LORX_NOT_SUPPORTED; }
int LorxDevice::AddMelody(unsigned short, unsigned char*) { return LORX_NOT_SUPPORTED; }
int LorxDevice::SetTimeLine(int, int) { return LORX_NOT_SUPPORTED; }
int LorxDevice::ResetDevice() { return LORX_NOT_SUPPORTED; }
int LorxDevice::SaveROMApps() { return LORX_NOT_SUPPORTED; }
int LorxDevice::AddBinaryIntData(uint8_t, int32_t, int32_t, const uint8_t*) { return LORX_NOT_SUPPORTED; }
int LorxDevice::AddBinaryData(uint8_t, int32_t, int32_t, const uint8_t*) { return LORX_NOT_SUPPORTED; }
int LorxDevice::AddPeriodicTask(uint16_t, const uint8_t*) { return LORX_NOT_SUPPORTED; }
int LorxDevice::RemovePeriodicTask() { return LORX_NOT_SUPPORTED; }
int LorxDevice::GetBinaryData(uint8_t, int32_t, int32_t, uint8_t*) { return LORX_NOT_SUPPORTED; }
int LorxDevice::RequestBinaryData(uint8_t, int32_t, int32_t) { return LORX_NOT_SUPPORTED; }
int LorxDevice::ReleaseMelody() { return LORX_NOT_SUPPORTED; }
int LorxDevice::ReleaseChrono() { return LORX_NOT_SUPPORTED; }
int LorxDevice::RemoveAllBinaryIntData() { return LORX_NOT_SUPPORTED; }
int LorxDevice::RemoveAllBinaryData() { return LORX_NOT_SUPPORTED; }
int LorxDevice::RemoveAllRequestBinaryData() { return LORX_NOT_SUPPORTED; }
int LorxDevice::RemoveAllPackets() { return LORX_NOT_SUPPORTED; }

}  // namespace lorx
