/*
 * Turns one workout into a text file of key=value lines with its laps packed into the description,
 * and saves it under a name made of date and workout number. Name and contents are built apart
 * from the writing, which runs last.
 */
#include <backread/WorkoutFile.h>

#include <platform/atomicfile.h>
#include <platform/oledate.h>

#include <cstdio>

namespace backread {

namespace { namespace PX_UNIT_ID {

std::string format(const char* pattern, int a, int b, int c) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

}}  // namespace

// Workout 7 of 1 March 2024 becomes 20240301-7.csv; without a usable date it is 00000000-7.csv.
std::string workoutFileName(const Workout& w) {
    std::string day = "00000000";
    if (auto d = px::splitOleDate(w.head.start); d && w.head.start != LORX_NO_DATE)
        day = PX_UNIT_ID::format("%04d%02d%02d", d->year, d->month, d->day);
    return day + "-" + std::to_string(w.head.workoutNumber) + ".csv";
}

int workoutDuration(LapClock t) {
    // Hundredths round to the nearest second: 1:05.49 gives 65, 1:05.50 gives 66.
    return t.hours * 3600 + t.minutes * 60 + t.seconds + (t.hundredths > 49 ? 1 : 0);
}

std::string workoutFileText(const Workout& w, const std::string& lapsHeading) {
    std::string date = "00/00/0000";
    if (auto d = px::splitOleDate(w.head.start); d && w.head.start != LORX_NO_DATE)
        date = PX_UNIT_ID::format("%02d/%02d/%04d", d->month, d->day, d->year);
    // Splits run from the start, so the last one is the total.
    const LapClock total = w.laps.empty() ? LapClock{} : splitOf(w.laps.back());

    std::string text = "[Stridemate Data File]\n[session data]\nVersion=1.1_mm/dd/yy\n";
    text += "Sessiondate=" + date + " 12:00.00 PM\n";
    text += "sportName=\nsportID=\ndistanceunit=mi\navgspeedunit=0\nmaxspeedunit=0\n"
            "avgpaceunits=\nmaxpaceunits=\ndistance=\n";
    text += "duration=" + std::to_string(workoutDuration(total));
    if (!w.laps.empty()) {
        text += "\ndescription=" + lapsHeading + "^^";
        LapClock previous;
        for (const LORX_CHRONO_ITEM& lap : w.laps) {
            const LapClock split = splitOf(lap);
            char entry[96];
            std::snprintf(entry, sizeof entry, "Lap %3i: Lap Time: %s SplitTime: %s^^",
                          static_cast<int>(lap.lapNumber), fileTime(lapTime(split, previous)).c_str(),
                          fileTime(split).c_str());
            text += entry;
            // Set after the entry is written, since lapTime needs the split before this one.
            previous = split;
        }
    }
    text += "\nsessionType=\nmaxHR=\nmaxSpeed=\navgHR=\navgSpeed=\nfromDataRecorder=False\n"
            "TimeZone1=0\nTimeZone2=0\nTimeZone3=0\nTimeZone4=0\nTimeZone5=0";
    return text;
}

// The folder must end in its separator, because the name is appended directly. A workout without
// laps writes no file and still counts as success.
bool writeWorkoutFile(const std::string& folder, const Workout& w, const std::string& lapsHeading) {
    if (w.laps.empty()) return true;
    return px::saveFileAtomic(folder + workoutFileName(w), workoutFileText(w, lapsHeading));
}

}  // namespace backread
