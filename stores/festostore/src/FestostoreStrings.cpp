#include "FestostoreStrings.h"

namespace festostore {
namespace {

px::StringTable build() {
    px::StringTable t;
    t.addUtf8(0, {{kCaption, "Occasion"},
                  {kUnknownVersion, "Unknown version of occasion data files."},
                  {kWriteError, "Error writing to the data file."},
                  {kBadDates, "Some dates were not valid and have been set to 1 January 2000."}});
    t.addUtf8(1, {{kCaption, "Événement"},
                  {kUnknownVersion, "Version inconnue des fichiers de données d'événements."},
                  {kWriteError, "Erreur lors de l'écriture du fichier de données."},
                  {kBadDates, "Certaines dates n'étaient pas valides et ont été fixées au 1er janvier 2000."}});
    t.addUtf8(2, {{kCaption, "Evento"},
                  {kUnknownVersion, "Versión desconocida de los archivos de datos de eventos."},
                  {kWriteError, "Error al escribir en el archivo de datos."},
                  {kBadDates, "Algunas fechas no eran válidas y se han fijado en el 1 de enero de 2000."}});
    t.addUtf8(3, {{kCaption, "Anlass"},
                  {kUnknownVersion, "Unbekannte Version der Anlass-Datendateien."},
                  {kWriteError, "Fehler beim Schreiben der Datendatei."},
                  {kBadDates, "Einige Datumsangaben waren ungültig und wurden auf den 1. Januar 2000 gesetzt."}});
    t.addUtf8(4, {{kCaption, "Ricorrenza"},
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
