// Qt's own texts (the standard buttons of boxes and questions: Yes, No, Cancel, OK) in
// the program's language, from the translations Qt ships.
#pragma once

#include <string>

namespace px {

// Loads Qt's translation "qtbase_<xx>.qm" for the language number (px::Language) from
// folder (empty: where Qt keeps its translations). True when the translation is in
// use; English, a missing file or no application object leave Qt's English texts and
// answer false. A later call replaces the earlier translation.
bool loadQtTranslation(int language, const std::string& folder = {});

}  // namespace px
