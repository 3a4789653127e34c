#include "RepeaterstoreStrings.h"

namespace repeaterstore {

// Windows-1252 bytes; a hex escape is closed with "" where a letter follows it.
const px::StringTable& strings() {
    static const px::StringTable table = [] {
        px::StringTable t{
            {kCaption, "Interval Timer"},
            {kReadError, "Unknown version or corrupt data file."},
            {kWriteError, "Error opening data file."},
            {kDefaultSetName, "Default Interval Timers"},
        };
        t.add(1, {{kCaption, "Minuteur \xE0 intervalles"},
                  {kReadError, "Version inconnue ou fichier de donn\xE9" "es endommag\xE9."},
                  {kWriteError, "Erreur \xE0 l'ouverture du fichier de donn\xE9" "es."},
                  {kDefaultSetName, "Minuteurs \xE0 intervalles par d\xE9" "faut"}});
        t.add(2, {{kCaption, "Temporizador de intervalos"},
                  {kReadError, "Versi\xF3n desconocida o archivo de datos da\xF1" "ado."},
                  {kWriteError, "Error al abrir el archivo de datos."},
                  {kDefaultSetName, "Temporizadores de intervalos predeterminados"}});
        t.add(3, {{kCaption, "Intervall-Timer"},
                  {kReadError, "Unbekannte Version oder besch\xE4" "digte Datendatei."},
                  {kWriteError, "Fehler beim \xD6" "ffnen der Datendatei."},
                  {kDefaultSetName, "Standard-Intervall-Timer"}});
        t.add(4, {{kCaption, "Timer a intervalli"},
                  {kReadError, "Versione sconosciuta o file di dati danneggiato."},
                  {kWriteError, "Errore durante l'apertura del file di dati."},
                  {kDefaultSetName, "Timer a intervalli predefiniti"}});
        return t;
    }();
    return table;
}

}  // namespace repeaterstore
