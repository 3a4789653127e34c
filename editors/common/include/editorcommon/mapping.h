// Mapping the columns of an imported file's header line to a module's destinations.
#pragma once

#include <editorcommon/csv.h>

#include <string>
#include <vector>

namespace px::csvmap {

// The destination index of every header field (0: ignored). destinations holds the
// module's destination texts, index 0 being "<Ignore>". For each destination from 1 on,
// the first field whose text begins with the destination's text (case ignored, like a
// list box's prefix search) takes it, unless that field already has one: no second field
// is tried. So "Home Phone 2" before "Home Phone" takes "Home Phone".
std::vector<int> autoMap(const CCsvRecord& header, const std::vector<std::string>& destinations);

// Blanks and other white space off both ends.
std::string trimmed(std::string_view text);

}  // namespace px::csvmap
