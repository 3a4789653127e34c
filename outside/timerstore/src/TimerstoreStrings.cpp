#include "TimerstoreStrings.h"

namespace timerstore {

const px::StringTable& strings() {
    static const px::StringTable table = [] {
        px::StringTable t;
        t.addUtf8(0, {{kCaption, "Countdown Timer"},
                      {kReadError, "Unknown version or corrupt data file."},
                      {kWriteError, "Error opening data file."},
                      {kDefaultSetName, "Default Timers"}});
        t.addUtf8(1, {{kCaption, "Compte à rebours"},
                      {kReadError, "Version inconnue ou fichier de données endommagé."},
                      {kWriteError, "Erreur à l'ouverture du fichier de données."},
                      {kDefaultSetName, "Minuteurs par défaut"}});
        t.addUtf8(2, {{kCaption, "Cuenta atrás"},
                      {kReadError, "Versión desconocida o archivo de datos dañado."},
                      {kWriteError, "Error al abrir el archivo de datos."},
                      {kDefaultSetName, "Temporizadores predeterminados"}});
        t.addUtf8(3, {{kCaption, "Countdown-Timer"},
                      {kReadError, "Unbekannte Version oder beschädigte Datendatei."},
                      {kWriteError, "Fehler beim Öffnen der Datendatei."},
                      {kDefaultSetName, "Standard-Timer"}});
        t.addUtf8(4, {{kCaption, "Conto alla rovescia"},
                      {kReadError, "Versione sconosciuta o file di dati danneggiato."},
                      {kWriteError, "Errore durante l'apertura del file di dati."},
                      {kDefaultSetName, "Timer predefiniti"}});
        return t;
    }();
    return table;
}

}  // namespace timerstore
