// Any bytes as a sound-set file: every event's melody is read and walked as the preview
// walks it. Nothing may read past a buffer, and a walk ends or is cut off here.
#include "SoundSet.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const px::ini::Document set =
        px::ini::Document::parse(std::string(reinterpret_cast<const char*>(data), size));
    (void)sounds::SetName(set);
    for (int event = -1; event <= sounds::kEventCount; ++event) {
        const sounds::Melody melody = sounds::ReadMelody(set, event);
        if (melody.loops.size() > sounds::kMaxLoopMarks) __builtin_trap();
        sounds::MelodyCursor cursor(melody);
        sounds::Note note;
        // Repeat counts may be huge; a few thousand notes show the walk is sound.
        for (int played = 0; played < 5000 && cursor.Next(note); ++played) {
            if (melody.builtIn && (note.duration < 31 || note.duration > 500)) __builtin_trap();
        }
    }
    return 0;
}
