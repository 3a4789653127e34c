/*
 * Turns one event's section of a set file into loops of notes and hands them out one at a time.
 * ReadMelody gathers the numbered keys and the positions of the loop marks, then cuts the keys
 * into loops at those marks; with no first key it takes the byte table through BuiltInMelody.
 * MelodyCursor holds a pointer to the melody, so the melody must outlive the walk and stay
 * unchanged during it.
 */
#include "SoundSet.h"

#include <LorxTones.h>

#include <cctype>
#include <cstdlib>

namespace sounds {

namespace { namespace PX_UNIT_ID {

// Each a count byte, then the notes, then the end mark.
const unsigned char kBuiltIn[kEventCount][8] = {
    {0x01, 0x71, 0xFF},
    {0x01, 0x71, 0xFF},
    {0x0A, 0x74, 0x84, 0x74, 0x84, 0xFF},
    {0x0A, 0x74, 0x84, 0x74, 0x84, 0xFF},
    {0x28, 0x44, 0x84, 0xFF},
    {0x02, 0x44, 0x84, 0x44, 0x84, 0x4C, 0x84, 0xFF},
    {0x01, 0x71, 0xFF},
    {0x03, 0x08, 0x48, 0x08, 0x48, 0xFF},
    {0x01, 0x71, 0xFF},
};

struct Key {
    int tone = 0;
    long long second = 0;
};

// The cast matters: a negative char passed to std::isdigit is undefined.
bool hasDigit(const std::string& s) {
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c))) return true;
    return false;
}

// A value as the builder reads it: cut at a comment, a line feed or a tab.
std::string cut(std::string v) {
    // Each search runs on what the cut before it left, so the value ends at the earliest stop:
    // "-1,1 ; once" becomes "-1,1 ".
    for (char stop : {';', '\n', '\t'}) {
        const auto at = v.find(stop);
        if (at != std::string::npos) v.erase(at);
    }
    return v;
}

}}  // namespace

std::string SetName(const px::ini::Document& set) { return set.get("Description", "Name", "", 260); }

Melody ReadMelody(const px::ini::Document& set, int event) {
    if (event < 0 || event >= kEventCount) return {};
    const char* section = kEventNames[event];
    if (set.get(section, "Sound1", "", 256).empty()) return BuiltInMelody(event);

    std::vector<PX_UNIT_ID::Key> keys;
    std::vector<std::size_t> marks;
    for (int k = 1;; ++k) {
        const std::string value = PX_UNIT_ID::cut(set.get(section, "Sound" + std::to_string(k), "", 260));
        const auto comma = value.find(',');
        if (value.empty() || comma == std::string::npos || !PX_UNIT_ID::hasDigit(value)) break;
        PX_UNIT_ID::Key key;
        key.tone = std::atoi(value.substr(0, comma).c_str());
        key.second = std::atoll(value.c_str() + comma + 1);
        // A mark past the limit still enters keys, and the tone test below drops it; its notes
        // then join the 35th loop and take that loop's count.
        if (key.tone == -1 && marks.size() < kMaxLoopMarks) marks.push_back(keys.size());
        keys.push_back(key);
    }

    Melody melody;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        // With marks at 0 and 2 among four keys, the loops take key 1 and key 3.
        const std::size_t next = i + 1 < marks.size() ? marks[i + 1] : keys.size();
        Loop loop;
        loop.count = keys[marks[i]].second;
        for (std::size_t k = marks[i] + 1; k < next; ++k)
            if (keys[k].tone != -1)
                loop.notes.push_back({keys[k].tone, static_cast<int>(keys[k].second)});
        melody.loops.push_back(std::move(loop));
    }
    return melody;
}

Melody BuiltInMelody(int event) {
    Melody melody;
    melody.builtIn = true;
    if (event < 0 || event >= kEventCount) return melody;
    Loop loop;
    loop.count = 1;
    for (const unsigned char* b = PX_UNIT_ID::kBuiltIn[event] + 1; *b != 0xFF; ++b)
        loop.notes.push_back({lorx::tones::toneFrequency(*b >> 4), lorx::tones::durationMilliseconds(*b & 0x0F)});
    melody.loops.push_back(std::move(loop));
    return melody;
}

bool MelodyCursor::Next(Note& note) {
    while (loop_ < melody_->loops.size()) {
        const Loop& loop = melody_->loops[loop_];
        // The empty test keeps notes[0] from being read in a loop without notes, and skips such a
        // loop at once however large its count.
        if (round_ < loop.count && !loop.notes.empty()) {
            note = loop.notes[note_];
            if (++note_ == loop.notes.size()) {
                note_ = 0;
                ++round_;
            }
            return true;
        }
        ++loop_;
        round_ = 0;
        note_ = 0;
    }
    return false;
}

}  // namespace sounds
