// The chronograph workouts file: the bytes are chronoworkout.bin as it lies in the data
// folder, loaded as the read-back and the send load it. Beyond not crashing:
// - a file read whole, saved and read again gives the same records;
// - a file that could not be read keeps its bytes (it holds workouts all the same): set
//   aside as chronoworkout.bin.unreadable, or where it was when it could not be moved.
#include "../../../stores/fuzz/storefuzz.h"

#include <chronostore/ChronoWorkout.h>
#include <storecommon/archive.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

namespace { namespace PX_UNIT_ID {

std::optional<std::string> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string records(CChronoWorkout& workouts) {
    px::Archive ar;
    workouts.Serialize(ar);
    return ar.bytes();
}

}}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    px::fuzz::loadFile(data, size, CChronoWorkout::kFileName, [](const std::string& folder) {
        CChronoWorkout workouts;
        workouts.SetDataPath(folder);
        const std::optional<std::string> before = PX_UNIT_ID::fileBytes(workouts.FilePath());
        if (workouts.LoadData(0) == 1) {
            const std::string read = PX_UNIT_ID::records(workouts);
            if (workouts.SaveData() != 1) std::abort();
            CChronoWorkout again;
            again.SetDataPath(folder);
            if (again.LoadData(0) != 1 || PX_UNIT_ID::records(again) != read) std::abort();
        } else if (before) {
            const std::string path = folder + "/" + CChronoWorkout::kFileName;
            const auto kept = PX_UNIT_ID::fileBytes(path + ".unreadable");
            if ((kept ? kept : PX_UNIT_ID::fileBytes(path)) != before) std::abort();
        }
    });
    return 0;
}
