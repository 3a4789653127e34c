// One libFuzzer target per read-back parser: the bytes are a database image as a watch
// might hand it over. Every item parsed is fetched back once, as the read-back module
// does, so the texts and dates the parser stored are converted again.
#include "DeviceType1.h"
#include "ReadBack.h"

#include <cstddef>
#include <cstdint>

namespace { namespace PX_UNIT_ID {

constexpr int kSlot = 3;

lorx::LorxDeviceType1& device()
{
    static int lastResult = 0;
    static lorx::LorxDeviceType1 d;
    static const bool opened = (d.Open(&lastResult), true);
    (void)opened;
    return d;
}

template <typename Record>
void fetchAll(lorx::LorxDeviceType1& d, int type)
{
    Record r{};
    for (int c = LORX_CURSOR_FIRST; d.GetItem(type, kSlot, &r, c) == LORX_OK; c = LORX_CURSOR_NEXT) {
    }
}

}}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    lorx::LorxDeviceType1& d = PX_UNIT_ID::device();
    bool damaged = false;
#if defined(LORCOM_FUZZ_CHRONO)
    lorx::parseChronoImage(d, PX_UNIT_ID::kSlot, data, size, &damaged);
    PX_UNIT_ID::fetchAll<LORX_CHRONO_ITEM>(d, LORX_ITEM_CHRONO);
    d.RemoveAllItems(LORX_ITEM_CHRONO, PX_UNIT_ID::kSlot);
#elif defined(LORCOM_FUZZ_NOTE)
    lorx::parseNoteImage(d, PX_UNIT_ID::kSlot, data, size, &damaged);
    PX_UNIT_ID::fetchAll<LORX_NOTE_ITEM>(d, LORX_ITEM_NOTE);
    d.RemoveAllItems(LORX_ITEM_NOTE, PX_UNIT_ID::kSlot);
#elif defined(LORCOM_FUZZ_DATEBOOK)
    lorx::parseDatebookImage(d, PX_UNIT_ID::kSlot, data, size, &damaged);
    PX_UNIT_ID::fetchAll<LORX_DATEBOOK_ITEM>(d, LORX_ITEM_DATEBOOK);
    d.RemoveAllItems(LORX_ITEM_DATEBOOK, PX_UNIT_ID::kSlot);
#elif defined(LORCOM_FUZZ_ALARM)
    lorx::parseAlarmImage(d, PX_UNIT_ID::kSlot, data, size, &damaged);
    PX_UNIT_ID::fetchAll<ALARM_ITEM>(d, LORX_ITEM_ALARM);
    d.RemoveAllItems(LORX_ITEM_ALARM, PX_UNIT_ID::kSlot);
#else
#error "choose a parser"
#endif
    return 0;
}
