// Sound sets as small files and the notes the preview plays from them.
#include "SoundSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sounds::Note;

std::vector<Note> played(const std::string& file, int event) {
    const px::ini::Document set = px::ini::Document::parse(file);
    const sounds::Melody melody = sounds::ReadMelody(set, event);
    sounds::MelodyCursor cursor(melody);
    std::vector<Note> out;
    for (Note n; out.size() < 1000 && cursor.Next(n);) out.push_back(n);
    return out;
}

// 36 loop marks, each followed by one note; the 36th mark asks for three rounds.
std::string thirtySixMarks() {
    std::string s = "[Custom]\r\n";
    for (int i = 0; i < 36; ++i) {
        s += "Sound" + std::to_string(2 * i + 1) + "=-1," + (i == 35 ? "3" : "1") + "\r\n";
        s += "Sound" + std::to_string(2 * i + 2) + "=" + std::to_string(100 + i) + ",10\r\n";
    }
    return s;
}

std::vector<Note> oneEach(int from, int to) {
    std::vector<Note> out;
    for (int f = from; f <= to; ++f) out.push_back({f, 10});
    return out;
}

constexpr int kCustom = 8;
constexpr int kAlarm = 2;

TEST(SoundSet, NotesPlayedForEachFile) {
    struct Case {
        const char* what;
        std::string file;
        int event;
        std::vector<Note> notes;
    };
    const Case cases[] = {
        {"two loops", "[Custom]\r\nSound1=-1,2\r\nSound2=440,100\r\nSound3=-1,1\r\nSound4=880,50\r\n", kCustom,
         {{440, 100}, {440, 100}, {880, 50}}},
        {"no loop mark", "[Custom]\r\nSound1=440,100\r\nSound2=880,50\r\n", kCustom, {}},
        {"notes before the first mark", "[Custom]\r\nSound1=300,10\r\nSound2=-1,1\r\nSound3=440,20\r\n", kCustom,
         {{440, 20}}},
        // The mark table holds 35 marks: the 36th is not one, its three rounds are lost.
        {"36 marks", thirtySixMarks(), kCustom, oneEach(100, 135)},
        // A value of only a comma ends the melody; it is not read again and again.
        {"only a comma", "[Custom]\r\nSound1=-1,2\r\nSound2=440,100\r\nSound3=,\r\nSound4=880,50\r\n", kCustom,
         {{440, 100}, {440, 100}}},
        {"no second field", "[Custom]\r\nSound1=-1,1\r\nSound2=440,100\r\nSound3=880\r\nSound4=660,5\r\n", kCustom,
         {{440, 100}}},
        {"a gap ends the melody", "[Custom]\r\nSound1=-1,1\r\nSound2=440,100\r\nSound4=660,5\r\n", kCustom,
         {{440, 100}}},
        {"comments and blanks", "[custom]\r\nsound1 = -1,1 ; once\r\nSOUND2= 440, 100;x\r\n", kCustom,
         {{440, 100}}},
        {"a rest", "[Custom]\r\nSound1=-1,1\r\nSound2=0,250\r\n", kCustom, {{0, 250}}},
        {"no rounds", "[Custom]\r\nSound1=-1,0\r\nSound2=440,100\r\nSound3=-1,-4\r\nSound4=880,5\r\n", kCustom, {}},
        // Built-in melodies, decoded by the watch's codes: 0x71 is code 7 (below
        // 1267 Hz) for 2 x 31.25 ms; 0x84 a rest of 5 x 31.25 ms.
        {"missing section", "[Description]\r\nName=X\r\n", kCustom, {{1000, 62}}},
        {"empty section", "[Custom]\r\n", kCustom, {{1000, 62}}},
        {"no first note", "[Custom]\r\nSound2=-1,1\r\nSound3=440,100\r\n", kCustom, {{1000, 62}}},
        {"built-in alarm", "", kAlarm, {{1000, 156}, {0, 156}, {1000, 156}, {0, 156}}},
        {"built-in countdown", "", 4, {{2000, 156}, {0, 156}}},
        {"built-in interval", "", 5, {{2000, 156}, {0, 156}, {2000, 156}, {0, 156}, {2000, 406}, {0, 156}}},
        {"built-in error", "", 7, {{4000, 281}, {2000, 281}, {4000, 281}, {2000, 281}}},
        {"unknown event", "[Custom]\r\nSound1=-1,1\r\nSound2=440,100\r\n", 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Note> notes = played(c.file, c.event);
        ASSERT_EQ(notes.size(), c.notes.size());
        for (std::size_t i = 0; i < notes.size(); ++i) {
            EXPECT_EQ(notes[i].frequency, c.notes[i].frequency) << i;
            EXPECT_EQ(notes[i].duration, c.notes[i].duration) << i;
        }
    }
}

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

}  // namespace
