// The chronograph workouts file: the bytes are chronoworkout.bin as it lies in the data
// folder, loaded as the read-back and the send load it.
#include "../../stores/fuzz/storefuzz.h"

#include <transfer/ChronoWorkout.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    px::fuzz::loadFile(data, size, CChronoWorkout::kFileName, [](const std::string& folder) {
        CChronoWorkout workouts;
        workouts.SetDataPath(folder);
        workouts.LoadData(0);
    });
    return 0;
}
