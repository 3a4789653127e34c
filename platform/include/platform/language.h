// The one answer to "which language does the user see", asked by Lorcom, the stores
// and the program alike so that every part shows the same language from the first start.
#pragma once

#include <string>

namespace px {

enum Language { English = 0, French = 1, Spanish = 2, German = 3, Italian = 4 };

// The brand key path under HKEY_LOCAL_MACHINE for the skin named in Default.ini:
// "SOFTWARE\Pacefield\Stride_Log_Suite" for exactly "Pacefield", else
// "SOFTWARE\Olvari\Norvane USB".
std::string brandSubKey(const std::string& skin);
// The Skin value of Default.ini in programFolder ("" when missing).
std::string skinOf(const std::string& programFolder);

// The stored Language value of the brand key when there is one, else derived from
// LANG/LC_ALL/LC_MESSAGES (fr, es, de, it; anything else English). A value outside
// 0 to 4 gives 0. Writes nothing.
int languageNumber(const std::string& skin);
// languageNumber(skin) * 1000.
int languageOffset(const std::string& skin);

}  // namespace px
