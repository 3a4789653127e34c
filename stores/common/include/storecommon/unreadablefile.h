// What every reader of a data file does with one it cannot read: set it aside, and name
// it to the user once per run.
#pragma once

#include <string>

namespace px::store {

// A file that could not be read (bytes: what it held; null when it could not be
// opened), set aside with setAside (store.h). note: the line that names where it went,
// or that it stays and will not be overwritten; empty when this file was warned about
// already in this run. kept: the new name, "" when it stays at path.
struct UnreadableFile {
    std::string kept;
    std::string note;
};
UnreadableFile keepUnreadable(const std::string& path, const std::string* bytes, int languageOffset);

}  // namespace px::store
