// Workout files: golden text worked out by hand, and the file written whole.
#include <backread/WorkoutFile.h>

#include <platform/paths.h>
#include <testenv.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace { namespace PX_UNIT_ID {

using backread::LapClock;

// Builds a lap record of workout 3 from a lap number and its split time. The casts narrow the
// values to bytes, so arguments must stay within 0 to 255; r{} zeroes whatever is not set here.
LORX_CHRONO_ITEM lap(int number, LapClock split) {
    LORX_CHRONO_ITEM r{};
    r.workoutNumber = 3;
    r.kind = 2;
    r.lapNumber = static_cast<BYTE>(number);
    r.hours = static_cast<BYTE>(split.hours);
    r.minutes = static_cast<BYTE>(split.minutes);
    r.seconds = static_cast<BYTE>(split.seconds);
    r.hundredths = static_cast<BYTE>(split.hundredths);
    return r;
}

backread::Workout workout(int lastHundredths) {
    backread::Workout w;
    w.head.workoutNumber = 3;
    w.head.kind = 1;
    w.head.laps = 2;
    w.head.start = 45293.4375;  // 2024-01-02 10:30
    // The second lap is numbered 7 rather than 2, so the expected text proves that the number
    // comes from the record and not from the position in the list. Both clocks are splits from the
    // start, and the lap time is the difference: 01:02:03.49 less 00:30:00.20 is 00:32:03.29.
    w.laps = {lap(1, {0, 30, 0, 20}), lap(7, {1, 2, 3, lastHundredths})};
    return w;
}

TEST(WorkoutFile, GoldenText) {
    // The last split at 01:02:03.49 and .50: the duration rounds at the half second.
    const struct {
        int lastHundredths;
        const char* duration;
        const char* lastLap;
    } cases[] = {
        {49, "duration=3723\n",  // 01:02:03.49: 3723 seconds, the rest below a half
         "Lap   7: Lap Time: 00:32:03.29 SplitTime: 01:02:03.49^^\n"},
        {50, "duration=3724\n",  // 01:02:03.50: 3723 seconds and a half counting as one
         "Lap   7: Lap Time: 00:32:03.30 SplitTime: 01:02:03.50^^\n"},  // number in 3 places
    };
    for (const auto& c : cases) {
        const std::string expected =
            std::string("[Stridemate Data File]\n"
                        "[session data]\n"
                        "Version=1.1_mm/dd/yy\n"
                        "Sessiondate=01/02/2024 12:00.00 PM\n"  // the workout's date, a fixed time
                        "sportName=\nsportID=\ndistanceunit=mi\navgspeedunit=0\nmaxspeedunit=0\n"
                        "avgpaceunits=\nmaxpaceunits=\ndistance=\n") +
            c.duration +
            "description=Laps^^"
            "Lap   1: Lap Time: 00:30:00.20 SplitTime: 00:30:00.20^^" +  // from 00:00:00.00
            c.lastLap +
            "sessionType=\nmaxHR=\nmaxSpeed=\navgHR=\navgSpeed=\nfromDataRecorder=False\n"
            "TimeZone1=0\nTimeZone2=0\nTimeZone3=0\nTimeZone4=0\nTimeZone5=0";  // no final line feed
        EXPECT_EQ(backread::workoutFileText(workout(c.lastHundredths), "Laps"), expected) << c.lastHundredths;
        // The name is made of the date and the workout number, so both cases give the same one.
        EXPECT_EQ(backread::workoutFileName(workout(c.lastHundredths)), "20240102-3.csv");
    }
}

// 1 * 3600 + 2 * 60 + 3 is 3723, and 50 hundredths is the lowest value that adds a second.
TEST(WorkoutFile, DurationRoundsAtTheHalfSecond) {
    EXPECT_EQ(backread::workoutDuration({1, 2, 3, 49}), 3723);
    EXPECT_EQ(backread::workoutDuration({1, 2, 3, 50}), 3724);
    EXPECT_EQ(backread::workoutDuration({0, 0, 0, 0}), 0);
}

// Without a real date the eight digits of the name become zeros while workout number 3 stays, and
// the session date is zeros in its usual layout.
TEST(WorkoutFile, AHeadWithoutARealDate) {
    backread::Workout w = workout(0);
    w.head.start = LORX_NO_DATE;
    EXPECT_EQ(backread::workoutFileName(w), "00000000-3.csv");
    EXPECT_NE(backread::workoutFileText(w, "").find("Sessiondate=00/00/0000 12:00.00 PM\n"),
              std::string::npos);
}

class WorkoutFileWrite : public px::test::TempFolderTest {};

TEST_F(WorkoutFileWrite, WrittenWholeReplacedOrNotAtAll) {
    const std::string folder = dir().path();
    ASSERT_TRUE(backread::writeWorkoutFile(folder, workout(49), "Laps"));
    ASSERT_TRUE(backread::writeWorkoutFile(folder, workout(50), "Laps"));  // same name: replaced
    EXPECT_EQ(dir().read("20240102-3.csv"), backread::workoutFileText(workout(50), "Laps"));

    // A workout the folder cannot take is reported, and leaves nothing behind.
    const std::string gone = folder + "gone/";
    EXPECT_FALSE(backread::writeWorkoutFile(gone, workout(50), "Laps"));
    EXPECT_FALSE(std::filesystem::exists(gone));
    // The limit stops the write part way: the first three lines of the text take 59 bytes and the
    // date line passes 64. Ending the folder text in "sub-" lets the loop below find leftovers by
    // that prefix.
    px::test::withFileSizeLimit(64, [&] {
        EXPECT_FALSE(backread::writeWorkoutFile(folder + "sub-", workout(50), "Laps"));
    });
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_NE(entry.path().filename().string().rfind("sub-", 0), 0u) << entry.path();

    // The lap list is emptied while head.laps still says 2: a workout without lap records is
    // written all the same.
    backread::Workout empty = workout(0);
    empty.laps.clear();
    EXPECT_TRUE(backread::writeWorkoutFile(folder, empty, "Laps"));
}

}}  // namespace
using PX_UNIT_ID::WorkoutFileWrite;
