#include "RepeaterstoreStrings.h"

namespace repeaterstore {

const px::StringTable& strings() {
    static const px::StringTable table = [] {
        px::StringTable t;
        t.addUtf8(0, {{kCaption, "Interval Timer"},
                      {kReadError, "Unknown version or corrupt data file."},
                      {kWriteError, "Error opening data file."},
                      {kDefaultSetName, "Default Interval Timers"}});
        t.addUtf8(1, {{kCaption, "Minuteur à intervalles"},
                      {kReadError, "Version inconnue ou fichier de données endommagé."},
                      {kWriteError, "Erreur à l'ouverture du fichier de données."},
                      {kDefaultSetName, "Minuteurs à intervalles par défaut"}});
        t.addUtf8(2, {{kCaption, "Temporizador de intervalos"},
                      {kReadError, "Versión desconocida o archivo de datos dañado."},
                      {kWriteError, "Error al abrir el archivo de datos."},
                      {kDefaultSetName, "Temporizadores de intervalos predeterminados"}});
        t.addUtf8(3, {{kCaption, "Intervall-Timer"},
                      {kReadError, "Unbekannte Version oder beschädigte Datendatei."},
                      {kWriteError, "Fehler beim Öffnen der Datendatei."},
                      {kDefaultSetName, "Standard-Intervall-Timer"}});
        t.addUtf8(4, {{kCaption, "Timer a intervalli"},
                      {kReadError, "Versione sconosciuta o file di dati danneggiato."},
                      {kWriteError, "Errore durante l'apertura del file di dati."},
                      {kDefaultSetName, "Timer a intervalli predefiniti"}});
        return t;
    }();
    return table;
}

}  // namespace repeaterstore
