// How much of the watch's memory the queued data will take. The figures estimate the
// database images as the watch stores them, in blocks of 64 bytes per database, plus
// the raw Bandlet and periodic-task images.
#include "DeviceType1.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lorx {

namespace { namespace PX_UNIT_ID {

constexpr int64_t kBlock = 64;

int64_t roundToBlocks(int64_t x) { return ((x - 1) & ~(kBlock - 1)) + kBlock; }

// Fixed-size records after a fixed header, counted in whole blocks.
int64_t recordBlocks(int64_t count, int64_t recordSize, int64_t header)
{
    return ((count * recordSize + header) / kBlock + 1) * kBlock;
}

template <typename List, typename Size>
int64_t textList(const List& list, int64_t header, Size entrySize)
{
    // A sum: the items need not be in their order for it.
    int64_t x = header;
    list.items.forEachUnordered([&](const auto& e) { x += entrySize(e); });
    return roundToBlocks(x);
}

}}  // namespace

int32_t LorxDeviceType1::MemoryInUse() const
{
    int64_t sum = 0;
    for (const SlotLists& s : slots_) {
        if (s.chronoRecords > 0)
            sum += PX_UNIT_ID::recordBlocks(s.chronoRecords, 5, 21);
        if (!s.timers.empty())
            sum += PX_UNIT_ID::recordBlocks(static_cast<int64_t>(s.timers.size()), 13, 7);
        if (!s.intTimers.empty())
            sum += PX_UNIT_ID::recordBlocks(static_cast<int64_t>(s.intTimers.size()), 13, 8);
        if (!s.schedules.empty()) {
            int64_t x = 27;
            const ScheduleNode* prev = nullptr;
            for (const auto& e : s.schedules.items) {
                if (!prev || prev->group != e.group)
                    x += static_cast<int64_t>(e.name.size()) + 8;
                x += static_cast<int64_t>(e.text.size()) + 9;
                prev = &e;
            }
            sum += PX_UNIT_ID::roundToBlocks(x);
        }
        if (!s.alarms.empty())
            sum += PX_UNIT_ID::textList(s.alarms, 15, [](const AlarmNode& e) { return e.message.length() + 16; });
        if (!s.datebook.empty())
            sum += PX_UNIT_ID::textList(s.datebook, 15,
                            [](const DatebookNode& e) { return e.message.length() + 16; });
        if (!s.occasions.empty())
            sum += PX_UNIT_ID::textList(s.occasions, 15, [](const OccasionNode& e) { return e.text.size() + 8; });
        if (!s.contacts.empty()) {
            // A name is stored once per run of entries with the same name, and a run
            // holds at most 255 entries after its first.
            int64_t x = 2 * static_cast<int64_t>(s.contacts.size()) + 7;
            std::optional<std::string_view> runName;
            int run = 0;
            for (const auto& e : s.contacts.items) {
                if (!runName || *runName != e.givenName() || run >= 255) {
                    x += static_cast<int64_t>(e.name().size()) + 11;
                    runName = e.givenName();
                    run = 0;
                } else {
                    x += 11;
                    ++run;
                }
            }
            sum += PX_UNIT_ID::roundToBlocks(x);
        }
        if (!s.notes.empty())
            sum += PX_UNIT_ID::textList(s.notes, 15, [](const NoteNode& e) { return e.text.length() + 8; });
    }
    for (const AppEntry& app : apps_) {
        if (app.isFree())
            break;
        if (app.type == LORX_APP_BANDLET)
            sum += app.codeSize() + app.dbSize();
    }
    if (task_)
        sum += task_->length();
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

int LorxDeviceType1::MemoryPercent()
{
    memoryInUse_ = MemoryInUse();
    // Up to 100 a figure is rounded to the nearest percent with a half rounded down;
    // above 100 it is pushed up a whole percent, so 31425 bytes never read as 100.
    const uint64_t product = static_cast<uint64_t>(memoryInUse_) * 100u;
    float p = static_cast<float>(static_cast<double>(product) / static_cast<double>(LORX_MEMORY_SIZE));
    if (p < 0.0f)
        p = 0.0f;
    else if (p > 100.0f)
        p += 1.0f;
    else if (p - std::trunc(p) > 0.5f)
        p += 0.5f;
    return static_cast<int>(std::min(p, static_cast<float>(INT32_MAX / 2)));
}

int LorxDeviceType1::SpareRoom(int32_t extraBytes) const
{
    const int64_t total = static_cast<int64_t>(MemoryInUse()) + extraBytes;
    int64_t apps = 0;
    while (apps < LORX_APP_SLOTS && !apps_[static_cast<std::size_t>(apps)].isFree())
        ++apps;
    if (apps == 0)
        return 0;
    const int64_t free = LORX_TASK_AREA - total;
    if (free <= 0)
        return 0;
    const int64_t per = free / (apps + 1);
    if (per < 65)
        return 0;
    return static_cast<int>((per / PX_UNIT_ID::kBlock - 1) * PX_UNIT_ID::kBlock);
}

}  // namespace lorx
