// Sound sets as small files and the notes the preview plays from them.
#include "SoundSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

using sounds::Note;

std::vector<Note> played(const std::string& file, int event) {
    const px::ini::Document set = px::ini::Document::parse(file);
    const sounds::Melody melody = sounds::ReadMelody(set, event);
    sounds::MelodyCursor cursor(melody);
    std::vector<Note> out;
    for (Note n; out.size() < 1000 && cursor.Next(n);) out.push_back(n);
    return out;
}

constexpr int kCustom = 8;

TEST(SoundSet, EveryBuiltInNoteSoundsOrRestsForAWholeStep) {
    for (int event = 0; event < sounds::kEventCount; ++event) {
        const sounds::Melody melody = sounds::BuiltInMelody(event);
        ASSERT_EQ(melody.loops.size(), 1u);
        ASSERT_FALSE(melody.loops[0].notes.empty()) << event;
        for (const Note& n : melody.loops[0].notes) {
            // LorxBeep sounds 38 to 32766 Hz and rests at 0; a code straight from the
            // byte (0x70 = 112 Hz for 1 ms) would be a click.
            EXPECT_TRUE(n.frequency == 0 || (n.frequency >= 1000 && n.frequency <= 4000)) << event;
            EXPECT_GE(n.duration, 31) << event;
        }
    }
}

TEST(SoundSet, AnEventOutsideTheNineHasNoMelody) {
    const std::string file = "[Custom]\r\nSound1=-1,1\r\nSound2=440,100\r\n";
    EXPECT_TRUE(played(file, 9).empty());
    EXPECT_TRUE(played(file, -1).empty());
}

TEST(SoundSet, NameIsCutAt259Characters) {
    EXPECT_EQ(sounds::SetName(px::ini::Document::parse("[Description]\r\nName=Chimes\r\n")), "Chimes");
    EXPECT_EQ(sounds::SetName(px::ini::Document::parse("[Other]\r\n")), "");
    const std::string longName(300, 'n');
    EXPECT_EQ(sounds::SetName(px::ini::Document::parse("[Description]\r\nName=" + longName + "\r\n")).size(), 259u);
}

TEST(SoundSet, HugeRepeatCountsAreWalkedLazily) {
    const std::string file = "[Custom]\r\nSound1=-1,2000000000\r\nSound2=440,100\r\n";
    const sounds::Melody melody = sounds::ReadMelody(px::ini::Document::parse(file), kCustom);
    ASSERT_EQ(melody.loops.size(), 1u);
    EXPECT_EQ(melody.loops[0].count, 2000000000);
    EXPECT_EQ(melody.loops[0].notes.size(), 1u);
    EXPECT_EQ(played(file, kCustom).size(), 1000u);  // cut off by the test, not exhausted
}

}}  // namespace
