/*
 * Holds the library's message and sample texts in five languages. The table is built at the first
 * request and then shared by reference, with callers picking a text by its id and a language
 * offset.
 */
#include "PlanstoreStrings.h"

namespace planstore {
namespace { namespace PX_UNIT_ID {

// The first argument of addUtf8 selects the language: English, French, Spanish, German, Italian.
// Each block defines the same five ids, so a new id needs a text in all five.
px::StringTable build() {
    px::StringTable t;
    t.addUtf8(0, {{kRecordCaption, "Schedule"},
                  {kUnknownVersion, "Unknown version of Schedule data files."},
                  {kSampleSchedule, "Sample Schedule"},
                  {kStoreCaption, "Schedule"},
                  {kSampleEntry, "SAMPLE"}});
    t.addUtf8(1, {{kRecordCaption, "Horaire"},
                  {kUnknownVersion, "Version inconnue des fichiers de données d'horaire."},
                  {kSampleSchedule, "Horaire exemple"},
                  {kStoreCaption, "Horaire"},
                  {kSampleEntry, "EXEMPLE"}});
    t.addUtf8(2, {{kRecordCaption, "Horario"},
                  {kUnknownVersion, "Versión desconocida de los archivos de datos de horario."},
                  {kSampleSchedule, "Horario de ejemplo"},
                  {kStoreCaption, "Horario"},
                  {kSampleEntry, "EJEMPLO"}});
    t.addUtf8(3, {{kRecordCaption, "Zeitplan"},
                  {kUnknownVersion, "Unbekannte Version der Zeitplan-Datendateien."},
                  {kSampleSchedule, "Beispielzeitplan"},
                  {kStoreCaption, "Zeitplan"},
                  {kSampleEntry, "BEISPIEL"}});
    t.addUtf8(4, {{kRecordCaption, "Orario"},
                  {kUnknownVersion, "Versione sconosciuta dei file di dati dell'orario."},
                  {kSampleSchedule, "Orario di esempio"},
                  {kStoreCaption, "Orario"},
                  {kSampleEntry, "ESEMPIO"}});
    return t;
}

}}  // namespace

// A local static is built on first use, so the table is ready even for a store constructed during
// static initialisation, and concurrent first calls build it once.
const px::StringTable& strings() {
    static const px::StringTable table = PX_UNIT_ID::build();
    return table;
}

}  // namespace planstore
