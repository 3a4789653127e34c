/*
 * Builds the store's two texts in five languages on the first call of strings() and hands out the
 * same table afterwards.
 */
#include "FestostoreStrings.h"

namespace festostore {
namespace { namespace PX_UNIT_ID {

// The first argument is the language index; offset 3000 selects index 3, the German texts.
px::StringTable build() {
    px::StringTable t;
    t.addUtf8(0, {{kCaption, "Occasion"},
                  {kUnknownVersion, "Unknown version of occasion data files."}});
    t.addUtf8(1, {{kCaption, "Événement"},
                  {kUnknownVersion, "Version inconnue des fichiers de données d'événements."}});
    t.addUtf8(2, {{kCaption, "Evento"},
                  {kUnknownVersion, "Versión desconocida de los archivos de datos de eventos."}});
    t.addUtf8(3, {{kCaption, "Anlass"},
                  {kUnknownVersion, "Unbekannte Version der Anlass-Datendateien."}});
    t.addUtf8(4, {{kCaption, "Ricorrenza"},
                  {kUnknownVersion, "Versione sconosciuta dei file di dati delle ricorrenze."}});
    return t;
}

}}  // namespace

const px::StringTable& strings() {
    // A function-local static is built once, on first use, even if several threads call it.
    static const px::StringTable table = PX_UNIT_ID::build();
    return table;
}

}  // namespace festostore
