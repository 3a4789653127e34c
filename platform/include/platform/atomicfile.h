// Every data file is saved by writing a temporary file beside it, flushing and
// renaming it over the old one, so a failed save never leaves a half-written file.
#pragma once

#include <string>

namespace px {

// The temporary name is "<name>.~px<random>" in the same folder: it matches none of
// the patterns the system scans or deletes (*.dat, *.bin, up*.bin, *.so, *.exe).
bool saveFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);

}  // namespace px
