#include "TimerstoreStrings.h"

namespace timerstore {

// Windows-1252 bytes; a hex escape is closed with "" where a letter follows it.
const px::StringTable& strings() {
    static const px::StringTable table = [] {
        px::StringTable t{
            {kCaption, "Countdown Timer"},
            {kReadError, "Unknown version or corrupt data file."},
            {kWriteError, "Error opening data file."},
            {kDefaultSetName, "Default Timers"},
        };
        t.add(1, {{kCaption, "Compte \xE0 rebours"},
                  {kReadError, "Version inconnue ou fichier de donn\xE9" "es endommag\xE9."},
                  {kWriteError, "Erreur \xE0 l'ouverture du fichier de donn\xE9" "es."},
                  {kDefaultSetName, "Minuteurs par d\xE9" "faut"}});
        t.add(2, {{kCaption, "Cuenta atr\xE1s"},
                  {kReadError, "Versi\xF3n desconocida o archivo de datos da\xF1" "ado."},
                  {kWriteError, "Error al abrir el archivo de datos."},
                  {kDefaultSetName, "Temporizadores predeterminados"}});
        t.add(3, {{kCaption, "Countdown-Timer"},
                  {kReadError, "Unbekannte Version oder besch\xE4" "digte Datendatei."},
                  {kWriteError, "Fehler beim \xD6" "ffnen der Datendatei."},
                  {kDefaultSetName, "Standard-Timer"}});
        t.add(4, {{kCaption, "Conto alla rovescia"},
                  {kReadError, "Versione sconosciuta o file di dati danneggiato."},
                  {kWriteError, "Errore durante l'apertura del file di dati."},
                  {kDefaultSetName, "Timer predefiniti"}});
        return t;
    }();
    return table;
}

}  // namespace timerstore
