// Every data file is saved by writing a temporary file beside it, flushing and
// renaming it over the old one, so a failed save never leaves a half-written file.
#pragma once

#include <string>

namespace px {

// The temporary name is "<name>.~px<8 lowercase hex digits>" in the same folder: it
// matches none of the patterns the system scans or deletes (*.dat, *.bin, up*.bin,
// *.so, *.exe). Temporaries of the same file left by a save that was killed are
// removed at its next save; the folder is synced after the rename, so a finished save
// survives a power loss. A save beyond the file-size limit fails with its error
// (the platform ignores SIGXFSZ, see atomicfile.cpp).
bool saveFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);
// The same replacement for a file that only saves work (figures the program can work
// out again, and checks when it reads them): it is not flushed. A sync waits for every
// write the file system still has to commit, other programs' too, and a start that
// keeps such a file must not wait for the disk. After a power loss the file may be the
// old one or unreadable, never a mix that reads as good.
bool saveCacheFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Whether entry (a bare file name) is a temporary that a save of a file named
// fileName makes; the test that decides which leftovers a save removes.
bool isTemporaryOf(const std::string& fileName, const std::string& entry);

}  // namespace px
