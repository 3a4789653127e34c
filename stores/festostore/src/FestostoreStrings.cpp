#include "FestostoreStrings.h"

#include <platform/codec.h>

#include <initializer_list>
#include <utility>

namespace festostore {
namespace {

// Texts are written here in UTF-8 and kept as Windows-1252, like every text of the core.
using Texts = std::initializer_list<std::pair<int, const char*>>;

void add(px::StringTable& table, int language, Texts texts) {
    for (const auto& [id, text] : texts) table.set(id + 1000 * language, px::cp1252::fromUtf8(text));
}

px::StringTable build() {
    px::StringTable t;
    add(t, 0, {{kCaption, "Occasion"},
               {kUnknownVersion, "Unknown version of occasion data files."},
               {kWriteError, "Error writing to the data file."},
               {kBadDates, "Some dates were not valid and have been set to 1 January 2000."}});
    add(t, 1, {{kCaption, "Événement"},
               {kUnknownVersion, "Version inconnue des fichiers de données d'événements."},
               {kWriteError, "Erreur lors de l'écriture du fichier de données."},
               {kBadDates, "Certaines dates n'étaient pas valides et ont été fixées au 1er janvier 2000."}});
    add(t, 2, {{kCaption, "Evento"},
               {kUnknownVersion, "Versión desconocida de los archivos de datos de eventos."},
               {kWriteError, "Error al escribir en el archivo de datos."},
               {kBadDates, "Algunas fechas no eran válidas y se han fijado en el 1 de enero de 2000."}});
    add(t, 3, {{kCaption, "Anlass"},
               {kUnknownVersion, "Unbekannte Version der Anlass-Datendateien."},
               {kWriteError, "Fehler beim Schreiben der Datendatei."},
               {kBadDates, "Einige Datumsangaben waren ungültig und wurden auf den 1. Januar 2000 gesetzt."}});
    add(t, 4, {{kCaption, "Ricorrenza"},
               {kUnknownVersion, "Versione sconosciuta dei file di dati delle ricorrenze."},
               {kWriteError, "Errore durante la scrittura del file di dati."},
               {kBadDates, "Alcune date non erano valide e sono state impostate al 1° gennaio 2000."}});
    return t;
}

}  // namespace

const px::StringTable& strings() {
    static const px::StringTable table = build();
    return table;
}

}  // namespace festostore
