/*
 * Holds the alarm store's own warning texts and message caption in five languages, built into one
 * table that strings() hands out by reference to its callers.
 */
#include "AlarmstoreStrings.h"

namespace alarmstore {
namespace { namespace PX_UNIT_ID {

px::StringTable build() {
    px::StringTable t;
    // The first argument is the language index. The header places the languages at +0 to +4000, so
    // index 2 is the Spanish block a caller reaches with offset 2000.
    t.addUtf8(0, {{50153, "Unknown version of Add-in data file."},
                  {50245, "Unknown version of alarm data files"},
                  {50246, "Alarm"}});
    t.addUtf8(1, {{50153, "Version inconnue du fichier de données du module d'importation."},
                  {50245, "Version inconnue des fichiers d'alarmes"},
                  {50246, "Alarme"}});
    t.addUtf8(2, {{50153, "Versión desconocida del archivo de datos del complemento."},
                  {50245, "Versión desconocida de los archivos de alarmas"},
                  {50246, "Alarma"}});
    t.addUtf8(3, {{50153, "Unbekannte Version der Add-In-Datendatei."},
                  {50245, "Unbekannte Version der Alarmdateien"},
                  {50246, "Alarm"}});
    t.addUtf8(4, {{50153, "Versione sconosciuta del file di dati del componente aggiuntivo."},
                  {50245, "Versione sconosciuta dei file degli allarmi"},
                  {50246, "Allarme"}});
    return t;
}

}}  // namespace

const px::StringTable& strings() {
    // Built on the first call, which C++ guards against concurrent callers; later calls get the
    // same object.
    static const px::StringTable table = PX_UNIT_ID::build();
    return table;
}

}  // namespace alarmstore
