/*
 * Holds the store's own texts in five languages, numbered 0 to 4: English, French, Spanish, German
 * and Italian. Each block gives the same two ids, so a new text needs an entry in all five.
 */
#include "DatebookstoreStrings.h"

namespace datebookstore {
namespace { namespace PX_UNIT_ID {

px::StringTable build() {
    px::StringTable t;
    t.addUtf8(0, {{kCaption, "Appointment"},
                  {kUnknownVersion, "Unknown version of appointment data files."}});
    t.addUtf8(1, {{kCaption, "Rendez-vous"},
                  {kUnknownVersion, "Version inconnue des fichiers de données de rendez-vous."}});
    t.addUtf8(2, {{kCaption, "Cita"},
                  {kUnknownVersion, "Versión desconocida de los archivos de datos de citas."}});
    t.addUtf8(3, {{kCaption, "Termin"},
                  {kUnknownVersion, "Unbekannte Version der Termin-Datendateien."}});
    t.addUtf8(4, {{kCaption, "Appuntamento"},
                  {kUnknownVersion, "Versione sconosciuta dei file di dati degli appuntamenti."}});
    return t;
}

}}  // namespace

const px::StringTable& strings() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good.
    static const px::StringTable table = PX_UNIT_ID::build();
    return table;
}

}  // namespace datebookstore
