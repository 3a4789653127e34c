#include "ItemNodes.h"

#include "WatchText.h"

#include <platform/codec.h>
#include <platform/oledate.h>

#include <array>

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

const std::string& ContactList::foldedName(const std::string& name)
{
    // Every add of a contact folds its name: one table lookup a character.
    static const std::array<unsigned char, 256> lower = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<std::size_t>(c)] = px::cp1252::toLower(static_cast<unsigned char>(c));
        return t;
    }();
    folded_.resize(name.size());
    for (std::size_t i = 0; i < name.size(); ++i)
        folded_[i] = static_cast<char>(lower[static_cast<unsigned char>(name[i])]);
    return folded_;
}

std::vector<ContactList::Iter>& ContactList::group(const std::string& name)
{
    const std::string& key = foldedName(name);
    auto it = byName.find(key);
    if (it == byName.end())
        it = byName.emplace(key, std::vector<Iter>()).first;
    return it->second;
}

SoundTable::SoundTable()
{
    for (auto& tune : tunes)
        tune.fill(0xFF);
    lengths.fill(1);
}

}  // namespace lorx
