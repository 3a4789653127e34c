// The wearer's changes on the watch, checked byte by byte against the database
// layouts the watch keeps.
#include "sim_rig.h"

using namespace simtest;
using watchsim::Watch;

namespace { namespace PX_UNIT_ID {

class Wearer : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        // chronograph slot 0, notes slot 2, alarms slot 3: 64 bytes each from 0x440
        ASSERT_EQ(exchange({0x03, 0x0A, 0xF3})[1], 0x0D);
        ASSERT_EQ(exchange({0x08, 0x08, 0x40, 0x00, 0x00, 0x00, 0x04, 0xAC})[1], 0x0D);
        ASSERT_EQ(exchange({0x08, 0x08, 0x40, 0x00, 0xC0, 0x02, 0x0E, 0xE0})[1], 0x0D);
        ASSERT_EQ(exchange({0x08, 0x08, 0x40, 0x00, 0x00, 0x03, 0x0A, 0xA3})[1], 0x0D);
    }
};

// Notes: header; two used notes and a blank unused one.
const Bytes kNotes = {
    64, 0, 50, 0,   // allocated 64, used 50
    10,             // format
    3, 0, 1, 0,     // 3 entries, 1 unused
    15, 0, 26, 0,   // first used 15, last used 26
    38, 0,          // first unused 38
    // at 15: next 26, prev 0, length 3, in use, ordinal 1, "HI" + end
    26, 0, 0, 0, 3, 0x01, 1, 0, 0x12, 0x13, 0x68,
    // at 26: next 0, prev 15, length 4, in use, ordinal 2, "OLD" + end
    0, 0, 15, 0, 4, 0x01, 2, 0, 0x19, 0x16, 0x0E, 0x68,
    // at 38: unused chain of one, ordinal 3, three blanks + end
    0, 0, 0, 0, 4, 0x00, 3, 0, 0x0A, 0x0A, 0x0A, 0x68,
};


TEST_F(Wearer, EditsANote) {
    const auto notes = Watch::get().findApp(watchsim::kWatchNote, 2);
    ASSERT_TRUE(notes);
    ASSERT_TRUE(Watch::get().setDatabase(notes->index, PX_UNIT_ID::kNotes));
    EXPECT_EQ(Watch::get().database(notes->index), PX_UNIT_ID::kNotes);

    ASSERT_TRUE(Watch::get().editNote(2, 2, "Buy milk"));
    const Bytes expected = {
        64, 0, 55, 0, 10, 3, 0, 1, 0,
        15, 0, 26, 0, 43, 0,
        26, 0, 0, 0, 3, 0x01, 1, 0, 0x12, 0x13, 0x68,
        // the edited note: length 9, in use and changed on the watch, "Buy milk" + end
        0, 0, 15, 0, 9, 0x03, 2, 0, 0x0C, 0x9F, 0xA3, 0x0A, 0x97, 0x93, 0x96, 0x95, 0x68,
        // the blank moved along
        0, 0, 0, 0, 4, 0x00, 3, 0, 0x0A, 0x0A, 0x0A, 0x68,
    };
    EXPECT_EQ(Watch::get().database(notes->index), expected);

    EXPECT_FALSE(Watch::get().editNote(2, 9, "none"));   // no such ordinal
    EXPECT_FALSE(Watch::get().editNote(5, 1, "x"));      // no notes in slot 5
    // A text that does not fit the 64 bytes the download gave changes nothing.
    EXPECT_FALSE(Watch::get().editNote(2, 1, std::string(40, 'A')));
    EXPECT_EQ(Watch::get().database(notes->index), expected);
}

TEST_F(Wearer, WritesIntoABlankNote) {
    const auto notes = Watch::get().findApp(watchsim::kWatchNote, 2);
    ASSERT_TRUE(Watch::get().setDatabase(notes->index, PX_UNIT_ID::kNotes));
    ASSERT_TRUE(Watch::get().editNote(2, 3, "New"));
    const Bytes image = Watch::get().database(notes->index);
    EXPECT_EQ(image[7], 0);           // no unused entry left
    EXPECT_EQ(image[13], 0);
    EXPECT_EQ(image[11], 38);         // the former blank is the last used note
    EXPECT_EQ(image[26], 38);         // and follows the second one
    EXPECT_EQ(Bytes(image.begin() + 38, image.begin() + 46), (Bytes{0, 0, 26, 0, 4, 0x03, 3, 0}));
}

TEST_F(Wearer, ArmsABlankAlarm) {
    const auto alarms = Watch::get().findApp(watchsim::kWatchAlarm, 3);
    ASSERT_TRUE(alarms);
    const Bytes before = {
        64, 0, 52, 0, 10, 2, 0, 1, 0,
        15, 0, 15, 0, 34, 0,  // first and last used 15, first unused 34
        // at 15: alone in its chain, "UP" at 07:30, kind 1, ordinal 1
        0, 0, 0, 0, 3, 0x01, 0, 0, 0x30, 0x07, 0, 0, 0, 0, 1, 0, 0x1F, 0x1A, 0x68,
        // at 34: unused, ordinal 2, a blank
        0, 0, 0, 0, 2, 0x00, 0, 0, 0x00, 0x00, 0, 0, 0, 0, 2, 0, 0x0A, 0x68,
    };
    ASSERT_TRUE(Watch::get().setDatabase(alarms->index, before));
    ASSERT_TRUE(Watch::get().armAlarm(3, 2, 6, 45));
    const Bytes after = {
        64, 0, 52, 0, 10, 2, 0, 0, 0,
        15, 0, 34, 0, 0, 0,
        34, 0, 0, 0, 3, 0x01, 0, 0, 0x30, 0x07, 0, 0, 0, 0, 1, 0, 0x1F, 0x1A, 0x68,
        // armed: flags bit 0 (first code not 0) + bit 1 (first code 3) + bit 2 (changed
        // on the watch) = 0x07; 06:45 in BCD
        0, 0, 15, 0, 2, 0x07, 0, 0, 0x45, 0x06, 0, 0, 0, 0, 2, 0, 0x0A, 0x68,
    };
    EXPECT_EQ(Watch::get().database(alarms->index), after);
    EXPECT_FALSE(Watch::get().armAlarm(3, 2, 24, 0));
    EXPECT_FALSE(Watch::get().armAlarm(3, 7, 6, 0));
}

TEST_F(Wearer, RecordsAWorkoutWithLaps) {
    const auto chrono = Watch::get().findApp(watchsim::kWatchChrono, 0);
    ASSERT_TRUE(chrono);
    // An empty chronograph of c = 4 records (5 places): used length 17 + 5 x 5.
    Bytes image = {64, 0, 42, 0, 12, 5, 0, 5, 0, 0, 1, 5, 5, 0, 0, 0, 0};
    image.resize(42, 0);
    ASSERT_TRUE(Watch::get().setDatabase(chrono->index, image));

    watchsim::Workout w;
    w.year = 2024; w.month = 3; w.day = 5;          // a Tuesday
    w.laps = {{0, 1, 2, 50}, {0, 1, 59, 0}, {0, 3, 10, 20}};  // splits 62.50, 56.50, 71.20
    ASSERT_TRUE(Watch::get().recordWorkout(0, w));
    Bytes expected = {64, 0, 42, 0, 12, 5, 0, 5, 0,
                      4,     // the records reach c
                      1,
                      1,     // c - laps - workouts + 1
                      5,
                      4,     // workouts + laps
                      0,     // the last header is record 0
                      4, 0,
                      // header: day 05, weekday 2 x 16 + month 3, year 24, fastest lap 2, 3 laps
                      0x05, 0x23, 0x24, 2, 3,
                      // laps: hundredths, seconds, minutes, hours in BCD, lap number
                      0x50, 0x02, 0x01, 0x00, 1,
                      0x00, 0x59, 0x01, 0x00, 2,
                      0x20, 0x10, 0x03, 0x00, 3};
    expected.resize(42, 0);
    EXPECT_EQ(Watch::get().database(chrono->index), expected);

    // Two more records do not fit the one place left.
    w.laps = {{0, 0, 30, 0}};
    EXPECT_FALSE(Watch::get().recordWorkout(0, w));
    EXPECT_EQ(Watch::get().database(chrono->index), expected);
}

// Appointments: one the download sent and two blanks (kind 0, 1 January 2002 12:00,
// third code 3) for the wearer to fill.
const Bytes kAppointments = {
    128, 0, 70, 0,  // allocated 128, used 70
    10,             // format
    3, 0, 2, 0,     // 3 entries, 2 unused
    15, 0, 15, 0,   // first and last used 15
    34, 0,          // first unused 34
    // at 15: alone in its chain, length 3, in use, codes 0 0, 18:30 on 10 March 2024,
    // ordinal 1, "GYM"
    0, 0, 0, 0, 3, 0x11, 0, 0, 0x30, 0x18, 0x10, 0x03, 0x24, 0x20, 1, 0, 0x11, 0x23, 0x17,
    // at 34 and 52: the blanks, ordinal 0, two blank characters
    52, 0, 0, 0, 2, 0x10, 0, 3, 0x00, 0x12, 0x01, 0x01, 0x02, 0x20, 0, 0, 0x0A, 0x0A,
    0, 0, 34, 0, 2, 0x10, 0, 3, 0x00, 0x12, 0x01, 0x01, 0x02, 0x20, 0, 0, 0x0A, 0x0A,
};

TEST_F(Wearer, AddsAnAppointmentInABlankByDate) {
    // appointments slot 4, 128 bytes
    ASSERT_EQ(exchange(packet({0x08, 0x80, 0x00, 0x00, 0x04, 0x0C}))[1], 0x0D);
    const auto dates = Watch::get().findApp(watchsim::kWatchAppointment, 4);
    ASSERT_TRUE(dates);
    ASSERT_TRUE(Watch::get().setDatabase(dates->index, kAppointments));
    EXPECT_EQ(Watch::get().database(dates->index), kAppointments);

    watchsim::Appointment dentist;
    dentist.year = 2024; dentist.month = 3; dentist.day = 5; dentist.hour = 9; dentist.minute = 15;
    dentist.text = "Dentist";
    dentist.armed = true;
    dentist.alert = 2;
    ASSERT_TRUE(Watch::get().addAppointment(4, dentist));
    const Bytes expected = {
        128, 0, 76, 0, 10, 3, 0, 1, 0,
        15, 0, 39, 0, 58, 0,
        // the first blank, now first by date: length 8, in use, armed and changed on the
        // watch (bit 4 kept), once, alert 2, 09:15 on 5 March 2024, ordinal 0 kept,
        // "Dentist" + end
        39, 0, 0, 0, 8, 0x17, 0, 2, 0x15, 0x09, 0x05, 0x03, 0x24, 0x20, 0, 0,
        0x0E, 0x8F, 0x98, 0x9E, 0x93, 0x9D, 0x9E, 0x68,
        // the sent one follows
        0, 0, 15, 0, 3, 0x11, 0, 0, 0x30, 0x18, 0x10, 0x03, 0x24, 0x20, 1, 0, 0x11, 0x23, 0x17,
        // the blank left
        0, 0, 0, 0, 2, 0x10, 0, 3, 0x00, 0x12, 0x01, 0x01, 0x02, 0x20, 0, 0, 0x0A, 0x0A,
    };
    EXPECT_EQ(Watch::get().database(dates->index), expected);

    struct Bad {
        const char* name;
        int year, month, day, hour, minute, recurrence, alert;
    } bad[] = {
        {"30 February", 2024, 2, 30, 9, 0, 0, 0},
        {"29 February of a common year", 2023, 2, 29, 9, 0, 0, 0},
        {"hour 24", 2024, 3, 5, 24, 0, 0, 0},
        {"minute 60", 2024, 3, 5, 9, 60, 0, 0},
        {"year 10000", 10000, 3, 5, 9, 0, 0, 0},
        {"alert 16", 2024, 3, 5, 9, 0, 0, 16},
        {"recurrence 4", 2024, 3, 5, 9, 0, 4, 0},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        watchsim::Appointment a;
        a.year = b.year; a.month = b.month; a.day = b.day; a.hour = b.hour; a.minute = b.minute;
        a.recurrence = b.recurrence; a.alert = b.alert; a.text = "X";
        EXPECT_FALSE(Watch::get().addAppointment(4, a));
    }
    EXPECT_FALSE(Watch::get().addAppointment(5, dentist));  // no appointments in slot 5
    watchsim::Appointment tooLong = dentist;
    tooLong.text = std::string(60, 'A');  // past the 128 bytes the download gave
    EXPECT_FALSE(Watch::get().addAppointment(4, tooLong));
    EXPECT_EQ(Watch::get().database(dates->index), expected);

    // One at the same moment as the sent one goes after it; then no blank is left.
    watchsim::Appointment run;
    run.year = 2024; run.month = 3; run.day = 10; run.hour = 18; run.minute = 30;
    run.text = "Run";
    run.recurrence = 1;
    ASSERT_TRUE(Watch::get().addAppointment(4, run));
    const Bytes image = Watch::get().database(dates->index);
    EXPECT_EQ(image[7], 0);            // no unused entry left
    EXPECT_EQ(image[13], 0);
    EXPECT_EQ(image[11], 58);          // the last used entry
    EXPECT_EQ(image[39], 58);          // follows the sent one
    EXPECT_EQ(Bytes(image.begin() + 58, image.begin() + 74),
              (Bytes{0, 0, 39, 0, 4, 0x15, 1, 0, 0x30, 0x18, 0x10, 0x03, 0x24, 0x20, 0, 0}));
    EXPECT_FALSE(Watch::get().addAppointment(4, run));
}

TEST(WatchText, LettersDigitsAndBlanks) {
    EXPECT_EQ(watchsim::watchText("Ab 1-"), (Bytes{0x0B, 0x8C, 0x0A, 0x01, 0x31}));
    EXPECT_EQ(watchsim::plainText({0x0B, 0x8C, 0x0A, 0x01, 0x68}), "Ab 1 ");
}

}}  // namespace
