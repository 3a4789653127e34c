#include "ItemNodes.h"

#include "WatchText.h"

#include <platform/oledate.h>

namespace lorx {

WatchDate WatchDate::split(double date)
{
    WatchDate w;
    const auto parts = px::splitOleDate(date);
    if (!parts)
        return w;
    w.valid = true;
    w.century = toBcd(parts->year / 100);
    w.year = toBcd(parts->year % 100);
    w.month = toBcd(parts->month);
    w.day = toBcd(parts->day);
    w.hour = toBcd(parts->hour);
    w.minute = toBcd(parts->minute);
    w.second = toBcd(parts->second);
    w.dayOfWeek = static_cast<uint8_t>(parts->dayOfWeek);
    return w;
}

const std::string& WatchText::pcText()
{
    // Converted once: the watch codes stay as they are for the images, and a
    // second fetch hands out the same text.
    if (!decoded) {
        pc = DecodeWatchText(codes);
        decoded = true;
    }
    return pc;
}

SoundTable::SoundTable()
{
    for (auto& tune : tunes)
        tune.fill(0xFF);
    lengths.fill(1);
}

}  // namespace lorx
