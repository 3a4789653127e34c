// Reading the parameter, code and database files of Bandlets and periodic tasks, with
// every length checked against what the watch takes and what the file holds.
#pragma once

#include <cstddef>
#include <string>

namespace bandlet {

enum class FileStatus {
    Missing,   // no such file, or it cannot be opened or read
    TooLarge,  // larger than the limit asked for (bytes holds the limit plus one)
    Read,
};

struct ImageFile {
    FileStatus status = FileStatus::Missing;
    std::string bytes;
};

// The whole file when it holds at most maxBytes. Stored paths are accepted with
// backslashes and found without regard to case.
ImageFile ReadImageFile(const std::string& path, std::size_t maxBytes);

// The 16-bit little-endian size an image states in its first two bytes (0 for fewer).
unsigned SizeWord(const std::string& image);
// A code or database image the watch takes: 2 to 31424 bytes, stating a size within
// its bytes.
bool ImageFits(const std::string& image);
// A parameter block the watch takes: 13 bytes (the resource needs end at byte 12) up to
// the 28 bytes of the block.
bool ParFits(const std::string& par);

}  // namespace bandlet
