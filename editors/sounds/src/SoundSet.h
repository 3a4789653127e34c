// Sound sets: INI text files in the Sounds folder that give the watch's melodies for its
// nine events, read here for the preview. A melody is a list of loops, each a repeat
// count and its notes; the notes are played lazily (a count may be large) through a
// cursor. Nothing here uses Qt, so the reader can be fuzzed on its own.
#pragma once

#include <LorxTones.h>
#include <platform/ini.h>

#include <cstddef>
#include <string>
#include <vector>

namespace sounds {

inline constexpr int kEventCount = lorx::tones::kSoundEvents;
// The events in the watch's order; each is also the section name in a set file.
inline constexpr const auto& kEventNames = lorx::tones::kSoundEventNames;

// The loop marks of one section that count: the mark table has room for 35 marks and
// the end.
inline constexpr std::size_t kMaxLoopMarks = 35;

struct Note {
    int frequency = 0;  // Hz as LorxBeep takes it; 0 a rest
    int duration = 0;   // milliseconds
    bool operator==(const Note&) const = default;
};

struct Loop {
    long long count = 0;  // times the notes are played (0 or less: not at all)
    std::vector<Note> notes;
};

struct Melody {
    std::vector<Loop> loops;
    bool builtIn = false;
};

// [Description] Name, read as far as 259 characters; "" without one.
std::string SetName(const px::ini::Document& set);

// The melody of an event as the set gives it. Keys "Sound1", "Sound2", ... are walked
// until the first empty value, or one that holds no number or no comma (the send
// builder ends the melody there too). A key whose tone is -1 is a loop mark, its second
// field the repeat count of the notes after it, up to the next mark or the end; notes
// before the first mark are not played; marks past the 35th are ignored. An event
// whose section has no first note gets its built-in melody, as the watch does.
Melody ReadMelody(const px::ini::Document& set, int event);

// The built-in melody of an event (another event number gives an empty melody): the
// note bytes after the count byte, up to 0xFF, each decoded by the watch's codes (tone
// code in the high four bits, duration code in the low four).
Melody BuiltInMelody(int event);

// Walks a melody's notes in playing order.
class MelodyCursor {
public:
    explicit MelodyCursor(const Melody& melody) : melody_(&melody) {}
    // The next note; false when the melody has ended.
    bool Next(Note& note);

private:
    const Melody* melody_;
    std::size_t loop_ = 0;
    long long round_ = 0;
    std::size_t note_ = 0;
};

}  // namespace sounds
