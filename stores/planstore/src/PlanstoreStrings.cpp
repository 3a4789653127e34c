#include "PlanstoreStrings.h"

namespace planstore {
namespace {

px::StringTable build() {
    px::StringTable t;
    t.addUtf8(0, {{kRecordCaption, "Schedule"},
                  {kUnknownVersion, "Unknown version of Schedule data files."},
                  {kWriteError, "Error writing to the data file."},
                  {kSampleSchedule, "Sample Schedule"},
                  {kStoreCaption, "Schedule"},
                  {kSampleEntry, "SAMPLE"},
                  {kBadDates, "Some dates were not valid and have been set to 1 January 2000."}});
    t.addUtf8(1, {{kRecordCaption, "Horaire"},
                  {kUnknownVersion, "Version inconnue des fichiers de données d'horaire."},
                  {kWriteError, "Erreur lors de l'écriture du fichier de données."},
                  {kSampleSchedule, "Horaire exemple"},
                  {kStoreCaption, "Horaire"},
                  {kSampleEntry, "EXEMPLE"},
                  {kBadDates, "Certaines dates n'étaient pas valides et ont été fixées au 1er janvier 2000."}});
    t.addUtf8(2, {{kRecordCaption, "Horario"},
                  {kUnknownVersion, "Versión desconocida de los archivos de datos de horario."},
                  {kWriteError, "Error al escribir en el archivo de datos."},
                  {kSampleSchedule, "Horario de ejemplo"},
                  {kStoreCaption, "Horario"},
                  {kSampleEntry, "EJEMPLO"},
                  {kBadDates, "Algunas fechas no eran válidas y se han fijado en el 1 de enero de 2000."}});
    t.addUtf8(3, {{kRecordCaption, "Zeitplan"},
                  {kUnknownVersion, "Unbekannte Version der Zeitplan-Datendateien."},
                  {kWriteError, "Fehler beim Schreiben der Datendatei."},
                  {kSampleSchedule, "Beispielzeitplan"},
                  {kStoreCaption, "Zeitplan"},
                  {kSampleEntry, "BEISPIEL"},
                  {kBadDates, "Einige Datumsangaben waren ungültig und wurden auf den 1. Januar 2000 gesetzt."}});
    t.addUtf8(4, {{kRecordCaption, "Orario"},
                  {kUnknownVersion, "Versione sconosciuta dei file di dati dell'orario."},
                  {kWriteError, "Errore durante la scrittura del file di dati."},
                  {kSampleSchedule, "Orario di esempio"},
                  {kStoreCaption, "Orario"},
                  {kSampleEntry, "ESEMPIO"},
                  {kBadDates, "Alcune date non erano valide e sono state impostate al 1° gennaio 2000."}});
    return t;
}

}  // namespace

const px::StringTable& strings() {
    static const px::StringTable table = build();
    return table;
}

}  // namespace planstore
