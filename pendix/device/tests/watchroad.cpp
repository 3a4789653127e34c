/*
 * Brings the process to one known state before a test: the program folder fixed at static
 * initialisation is emptied, the environment is pointed at the test's folders, then the simulated
 * watch and the library's lists are cleared.
 */
#include "watchroad.h"

#include <Lorx.h>

#include <platform/paths.h>
#include <watchsim/watchsim.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace devicetest {

namespace { namespace PX_UNIT_ID {

// Read before any test changes the environment: the folder the device link library
// took when it was loaded.
const char* const kStartFolder = std::getenv("PENDIX_PROGRAM_DIR");
// A copy made before main runs, so the setenv calls in resetWatchRoad cannot change it. "DB" is
// appended to it directly, which needs the trailing '/'.
const std::string kLibraryFolder = px::paths::programFolder();

}}  // namespace

const std::string& libraryFolder() { return PX_UNIT_ID::kLibraryFolder; }

bool startedWithProgramFolder() { return PX_UNIT_ID::kStartFolder && *PX_UNIT_ID::kStartFolder; }

void emptyLibrary() {
    LorxRemoveAllPackets();
    LorxRemoveAllRequestBinaryData();
    LorxRemoveAllBinaryData();
    LorxRemoveAllBinaryIntData();
    LorxRemoveAllApps();
    LorxRemovePeriodicTask();
    for (int type = 0; type < 18; ++type)
        for (int slot = 0; slot < 14; ++slot) LorxRemoveAllItems(type, static_cast<BYTE>(slot));
    LorxSetTimeLine(0, 0);
    LorxSetAppTitle("");
}

void resetWatchRoad(const px::test::TempDir& dir) {
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty loop, and
    // create_directories below then makes it together with DB.
    for (const auto& entry : fs::directory_iterator(PX_UNIT_ID::kLibraryFolder, ec)) fs::remove_all(entry.path(), ec);
    fs::create_directories(PX_UNIT_ID::kLibraryFolder + "DB");
    setenv("PENDIX_PROGRAM_DIR", PX_UNIT_ID::kLibraryFolder.c_str(), 1);
    const std::string run = dir.path() + "run";
    ::mkdir(run.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    setenv(watchsim::kStateFolderVariable, dir.file("watch").c_str(), 1);
    watchsim::Watch::get().reset();
    emptyLibrary();
}

}  // namespace devicetest
