// Workouts exported as files of the training-log product, which calls a workout a
// session: one file per workout, "<YYYYMMDD>-<workout number>.csv", lines joined by a
// line feed, none after the last.
#pragma once

#include <backread/Gather.h>

#include <string>

namespace backread {

// The workout's date comes from its head record (lap records carry none); a head
// without a real date gives "00000000".
std::string workoutFileName(const Workout& workout);
// The last split time in whole seconds, a half second and above counting as one more.
int workoutDuration(LapClock total);
// The whole file; lapsHeading is the description's opening text (program string 10006).
// A workout without laps has no description line.
std::string workoutFileText(const Workout& workout, const std::string& lapsHeading);
// Writes the file whole into folder (with its trailing '/'): written under a temporary
// name that does not end in .csv, then renamed, so the training-log product never
// imports half a file. A file of the same name is replaced. false when it could not be
// written (nothing of it is left); a workout without laps writes nothing and is true.
bool writeWorkoutFile(const std::string& folder, const Workout& workout,
                      const std::string& lapsHeading);

}  // namespace backread
