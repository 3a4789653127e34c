// The read-back module's texts: English at their ids, the other languages 1000 apart.
#pragma once

#include <platform/strings.h>

#include <QString>

#include <string>

namespace backread {

const px::StringTable& Strings();
inline std::string text(int id, int offset) { return Strings().get(id, offset); }
QString qtext(int id, int offset);

// Texts the module adds to the table's own: what went wrong with a workout export or
// a save of what was read back.
inline constexpr int kExportNotWritten = 50160;  // "%s": the destination folder
inline constexpr int kExportNoFolder = 50161;    // "%s": the destination folder
// A Bandlet database read back that could not be saved.
inline constexpr int kBandletNotSaved = 50162;  // "%s": the file

// Help contexts of the module's own pages.
inline constexpr int kHelpAutoImportWindow = 5;
inline constexpr int kHelpReadBack = 28;
inline constexpr int kHelpAutoImport = 29;

}  // namespace backread
