/*
 * Holds the texts of the automatic-import road in five languages and looks them up by id and
 * language offset. The table is built on the first lookup and kept for the rest of the program.
 */
#include "ImportStrings.h"

#include <platform/strings.h>

namespace backread::importpart {

namespace { namespace PX_UNIT_ID {

// A function-local static is initialised once, on the first call, even if several threads arrive
// together. The returned reference therefore stays valid for later calls.
const px::StringTable& table() {
    static const px::StringTable t = [] {
        px::StringTable built;
        // Offset 0 is English, the language the others fall back to, so a new id must be added
        // here at least. Adjacent literals are joined by the compiler, so a piece that ends a word
        // needs its own space before the closing quote.
        built.addUtf8(0, {{IDS_AUTOIMPORT_DATA, "Automatic Import Data"},
                          {IDS_NO_MODES, "No modes have been configured for automatic import.\nTo set one up, open a "
                                         "mode's editor (double-click it in the list) and choose Auto Import in its File "
                                         "menu."},
                          {IDS_NOTHING_FOUND, "No Automatic Import data was found."},
                          {IDS_PROGRESS_CAPTION, "Automatic Import"},
                          {IDS_PROGRESS_TEXT, "Importing mode data"}});
        built.addUtf8(1, {{IDS_AUTOIMPORT_DATA, "Donn\u00E9es d'importation automatique"},
                          {IDS_NO_MODES, "Aucun mode n'est configur\u00E9 pour l'importation automatique.\nPour en "
                                         "configurer un, ouvrez l'\u00E9diteur d'un mode (double-cliquez dessus dans la "
                                         "liste) et choisissez Importation automatique dans son menu Fichier."},
                          {IDS_NOTHING_FOUND, "Aucune donn\u00E9e d'importation automatique n'a \u00E9t\u00E9 trouv\u00E9e."},
                          {IDS_PROGRESS_CAPTION, "Importation automatique"},
                          {IDS_PROGRESS_TEXT, "Importation des donn\u00E9es des modes"}});
        // Offset 2 is Spanish.
        built.addUtf8(2, {{IDS_AUTOIMPORT_DATA, "Datos de importaci\u00F3n autom\u00E1tica"},
                          {IDS_NO_MODES, "No hay ning\u00FAn modo configurado para la importaci\u00F3n "
                                         "autom\u00E1tica.\nPara configurar uno, abra el editor de un modo (haga doble "
                                         "clic en \u00E9l en la lista) y elija Importaci\u00F3n autom\u00E1tica en su "
                                         "men\u00FA Archivo."},
                          {IDS_NOTHING_FOUND, "No se encontraron datos de importaci\u00F3n autom\u00E1tica."},
                          {IDS_PROGRESS_CAPTION, "Importaci\u00F3n autom\u00E1tica"},
                          {IDS_PROGRESS_TEXT, "Importando los datos de los modos"}});
        // Offset 3 is German.
        built.addUtf8(3, {{IDS_AUTOIMPORT_DATA, "Daten des automatischen Imports"},
                          {IDS_NO_MODES, "F\u00FCr den automatischen Import ist kein Modus eingerichtet.\nUm einen "
                                         "einzurichten, \u00F6ffnen Sie den Editor eines Modus (Doppelklick in der Liste) "
                                         "und w\u00E4hlen Sie im Men\u00FC Datei den Befehl Automatischer Import."},
                          {IDS_NOTHING_FOUND, "Es wurden keine Daten f\u00FCr den automatischen Import gefunden."},
                          {IDS_PROGRESS_CAPTION, "Automatischer Import"},
                          {IDS_PROGRESS_TEXT, "Modusdaten werden importiert"}});
        // Offset 4 is Italian. The offsets must agree with those px::languageOffset gives, as that
        // is where the progress window gets its own.
        built.addUtf8(4, {{IDS_AUTOIMPORT_DATA, "Dati dell'importazione automatica"},
                          {IDS_NO_MODES, "Nessuna modalit\u00E0 \u00E8 configurata per l'importazione automatica.\nPer "
                                         "configurarne una, aprire l'editor di una modalit\u00E0 (doppio clic nell'elenco) "
                                         "e scegliere Importazione automatica nel menu File."},
                          {IDS_NOTHING_FOUND, "Non sono stati trovati dati di importazione automatica."},
                          {IDS_PROGRESS_CAPTION, "Importazione automatica"},
                          {IDS_PROGRESS_TEXT, "Importazione dei dati delle modalit\u00E0"}});
        return built;
    }();
    return t;
}

}}  // namespace

// The id and the offset are passed on separately: IDS_PROGRESS_TEXT with offset 3 gives the German
// progress line. The caller gets its own string, not a view into the table.
std::string Text(int id, int languageOffset) { return PX_UNIT_ID::table().get(id, languageOffset); }

}  // namespace backread::importpart
