/*
 * Builds the note store's message texts in five languages and hands out one shared table.
 * CNotestore gives its base the accessor together with the numbers 1101 for the caption and 1102
 * for the read error, so these numbers must keep their meaning in each language block.
 */
#include "NotestoreStrings.h"

namespace notestore {
namespace { namespace PX_UNIT_ID {

px::StringTable build() {
    px::StringTable t;
    t.addUtf8(0, {{1101, "Note"},
                  {1102, "Unknown version of note data files."},
                  {1104, "Sample Note"},
                  {1105, "Unknown version of Add-In data file."},
                  {1106, "Note"}});
    t.addUtf8(1, {{1101, "Note"},
                  {1102, "Version inconnue des fichiers de notes."},
                  {1104, "Exemple de note"},
                  {1105, "Version inconnue du fichier de données du module d'importation."},
                  {1106, "Note"}});
    t.addUtf8(2, {{1101, "Nota"},
                  {1102, "Versión desconocida de los archivos de notas."},
                  {1104, "Nota de ejemplo"},
                  {1105, "Versión desconocida del archivo de datos del complemento."},
                  {1106, "Nota"}});
    t.addUtf8(3, {{1101, "Notiz"},
                  {1102, "Unbekannte Version der Notizdateien."},
                  {1104, "Beispielnotiz"},
                  {1105, "Unbekannte Version der Add-In-Datendatei."},
                  {1106, "Notiz"}});
    // The first argument is the language offset in thousands: a load with offset 4000 takes its
    // read warning and the caption "Nota" from this block.
    t.addUtf8(4, {{1101, "Nota"},
                  {1102, "Versione sconosciuta dei file delle note."},
                  {1104, "Nota di esempio"},
                  {1105, "Versione sconosciuta del file di dati del componente aggiuntivo."},
                  {1106, "Nota"}});
    return t;
}

}}  // namespace

const px::StringTable& strings() {
    // Built on the first call, once even if threads race here; later calls return the same object.
    static const px::StringTable table = PX_UNIT_ID::build();
    return table;
}

}  // namespace notestore
