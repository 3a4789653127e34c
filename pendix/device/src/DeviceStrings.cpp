/*
 * Holds the import window's two texts in five languages and looks them up by id and language
 * offset. The table is filled on the first call to Text and reused afterwards.
 */
#include "DeviceStrings.h"

#include <platform/codec.h>
#include <platform/strings.h>

namespace pendix::devicepart {

namespace { namespace PX_UNIT_ID {

struct Entry {
    int id;
    const char* utf8;
};

// English, French, Spanish, German, Italian; UTF-8 here, Windows-1252 in the table.
const Entry kTexts[5][2] = {
    {{IDS_IMPORT_CAPTION, "Automatic Import"}, {IDS_IMPORT_TEXT, "Importing mode data"}},
    {{IDS_IMPORT_CAPTION, "Importation automatique"}, {IDS_IMPORT_TEXT, "Importation des donn\u00E9es des modes"}},
    {{IDS_IMPORT_CAPTION, "Importaci\u00F3n autom\u00E1tica"}, {IDS_IMPORT_TEXT, "Importando los datos de los modos"}},
    {{IDS_IMPORT_CAPTION, "Automatischer Import"}, {IDS_IMPORT_TEXT, "Modusdaten werden importiert"}},
    {{IDS_IMPORT_CAPTION, "Importazione automatica"}, {IDS_IMPORT_TEXT, "Importazione dei dati delle modalit\u00E0"}},
};

const px::StringTable& table() {
    static const px::StringTable t = [] {
        px::StringTable built;
        // The row of kTexts is the language number, so the rows must keep their order and a new
        // language needs both bounds of 5 changed. German, row 3, has IDS_IMPORT_TEXT at 50170 +
        // 3000 = 53170.
        for (int language = 0; language < 5; ++language)
            for (const Entry& e : kTexts[language])
                built.set(e.id + 1000 * language, px::cp1252::fromUtf8(e.utf8));
        return built;
    }();
    return t;
}

}}  // namespace

std::string Text(int id, int languageOffset) { return PX_UNIT_ID::table().get(id, languageOffset); }

}  // namespace pendix::devicepart
