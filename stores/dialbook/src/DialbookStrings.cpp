/*
 * Supplies the phone book's texts in five languages, keyed by language index and text number. The
 * table is filled in one go on the first request, and later requests share it read-only.
 */
#include "DialbookStrings.h"

namespace dialbook {
namespace { namespace PX_UNIT_ID {

// Indexes 0 to 4 hold English, French, Spanish, German and Italian. Each block has the same nine
// numbers, so a text added to one belongs in all five. The two phone numbers and the e-mail
// address are the same in every language, and 504 and 1107 carry the same word within each block.
px::StringTable build() {
    px::StringTable t;
    t.addUtf8(0, {{501, "1-800-555-0142"},
                  {502, "+1-404-555-0143"},
                  {503, "Personal"},
                  {504, "Contact"},
                  {507, "support@olvari.example"},
                  {508, "Technical Support"},
                  {1105, "Unknown version of data file."},
                  {1106, "<None>"},
                  {1107, "Contact"}});
    t.addUtf8(1, {{501, "1-800-555-0142"},
                  {502, "+1-404-555-0143"},
                  {503, "Personnel"},
                  {504, "Contact"},
                  {507, "support@olvari.example"},
                  {508, "Assistance technique"},
                  {1105, "Version inconnue du fichier de données."},
                  {1106, "<Aucun>"},
                  {1107, "Contact"}});
    t.addUtf8(2, {{501, "1-800-555-0142"},
                  {502, "+1-404-555-0143"},
                  {503, "Personal"},
                  {504, "Contacto"},
                  {507, "support@olvari.example"},
                  {508, "Asistencia técnica"},
                  {1105, "Versión desconocida del archivo de datos."},
                  {1106, "<Ninguno>"},
                  {1107, "Contacto"}});
    t.addUtf8(3, {{501, "1-800-555-0142"},
                  {502, "+1-404-555-0143"},
                  {503, "Persönlich"},
                  {504, "Kontakt"},
                  {507, "support@olvari.example"},
                  {508, "Technischer Support"},
                  {1105, "Unbekannte Version der Datendatei."},
                  {1106, "<Kein Name>"},
                  {1107, "Kontakt"}});
    t.addUtf8(4, {{501, "1-800-555-0142"},
                  {502, "+1-404-555-0143"},
                  {503, "Personale"},
                  {504, "Contatto"},
                  {507, "support@olvari.example"},
                  {508, "Assistenza tecnica"},
                  {1105, "Versione sconosciuta del file di dati."},
                  {1106, "<Nessuno>"},
                  {1107, "Contatto"}});
    return t;
}

}}  // namespace

const px::StringTable& strings() {
    // A local static is built once, even when threads make the first call together, and is ready
    // for callers that run during static initialisation. The returned reference stays valid until
    // the statics are destroyed at exit.
    static const px::StringTable table = PX_UNIT_ID::build();
    return table;
}

}  // namespace dialbook
