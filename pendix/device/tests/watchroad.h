// What every test that reaches the device link library and the simulated watch shares.
//
// The library settles its program folder (lorcom.ini, the DB folder) when it is loaded,
// before any test runs, and lives as long as the test program: the tests must use that
// same folder, named by PENDIX_PROGRAM_DIR when the test program starts (CTest sets it),
// and start each test from an empty folder and empty lists.
#pragma once

#include <testenv.h>

#include <string>

namespace devicetest {

// The folder the device link library took when it was loaded, with its trailing '/'.
const std::string& libraryFolder();
// Whether the test program was started with a program folder of the tests' own.
bool startedWithProgramFolder();

// Empties every list of the device link library: what one test's sessions left queued
// must not become the next test's download.
void emptyLibrary();

// Empties the library's program folder (leaving an empty DB/ for its images) and points
// PENDIX_PROGRAM_DIR at it; gives the session a runtime folder and the simulated watch a
// state folder under the test's own folder; resets the watch and empties the library.
void resetWatchRoad(const px::test::TempDir& dir);

}  // namespace devicetest
