/* The watch's sound events and melody codes, shared by the send builder (frequency -> code) and the
 * melody preview (code -> a frequency that sounds): one table, so a melody heard on the
 * PC is the one the watch will play. A note byte holds the tone code in its high four
 * bits and the duration code in its low four. C++ only. */
#pragma once

#ifdef __cplusplus

namespace lorx::tones {

/* The watch's nine sound events in its sound table's order; each is also the section
 * that gives its melody in a sound-set file. */
inline constexpr int kSoundEvents = 9;
inline constexpr const char* kSoundEventNames[kSoundEvents] = {
    "Button Beep",       "Hourly Chime",          "Alarm Alert",
    "Appointment Alert", "Countdown Timer Alert", "Interval Timer Alert",
    "Halfway Reminder",  "Communication Error",   "Custom"};

inline constexpr int kLoopMark = 0xFE;  // the code of a loop mark (frequency -1)
inline constexpr int kRest = 8;         // the code of a rest (frequency 0)

/* The tone bands: code, lowest and highest frequency that give it, and the frequency
 * played for the code (inside its band). Code 7 takes every other frequency below
 * 1267 Hz, code 0 everything from 3686 Hz. */
struct ToneBand {
    int code;
    int lowest;
    int highest;
    int played;
};
inline constexpr ToneBand kBands[] = {
    {6, 1267, 1500, 1400}, {5, 1501, 1842, 1700}, {4, 1843, 2193, 2000},
    {3, 2194, 2534, 2300}, {2, 2535, 3002, 2700}, {1, 3003, 3685, 3300},
};
inline constexpr int kBelowBandsPlayed = 1000;  // code 7
inline constexpr int kAboveBandsPlayed = 4000;  // code 0

/* The tone code of a frequency in Hz (signed comparisons). */
constexpr int toneCode(int frequency) {
    if (frequency == -1) return kLoopMark;
    if (frequency == 0) return kRest;
    if (frequency < kBands[0].lowest) return 7;
    for (const ToneBand& b : kBands)
        if (frequency <= b.highest) return b.code;
    return 0;
}

/* The frequency played for a tone code 0 to 15: 0 (silence) for the rest code 8 and
 * the codes above it, which no frequency gives. */
constexpr int toneFrequency(int code) {
    if (code == 0) return kAboveBandsPlayed;
    if (code == 7) return kBelowBandsPlayed;
    for (const ToneBand& b : kBands)
        if (b.code == code) return b.played;
    return 0;
}

/* Durations come in steps of 31.25 ms, from 31.25 (code 0) to 500 (code 15). */
constexpr int durationCode(int milliseconds) {
    const int code = static_cast<int>(milliseconds / 31.25 - 1);
    return code < 0 ? 0 : code > 15 ? 15 : code;
}
/* The length of a duration code in whole milliseconds (31.25 ms steps, rounded down). */
constexpr int durationMilliseconds(int code) { return (code + 1) * 3125 / 100; }

static_assert(toneCode(toneFrequency(0)) == 0 && toneCode(toneFrequency(1)) == 1 &&
              toneCode(toneFrequency(4)) == 4 && toneCode(toneFrequency(6)) == 6 &&
              toneCode(toneFrequency(7)) == 7);

}  // namespace lorx::tones

#endif
