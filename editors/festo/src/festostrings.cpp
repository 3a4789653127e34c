// The Festo module's string table: the occasions dialog, the occasion details dialog and
// the occasion form of the import/export family; English at the given ids, the other
// four languages 1000 apart (French, Spanish, German, Italian). A text a language lacks
// shows in English.
#include "festo/occasionfamily.h"

namespace festo {

namespace {

// Fills one table with five calls, one per language, where the first argument is the language
// number: 0 English, 1 French, 2 Spanish, 3 German, 4 Italian. The ids are the same in each block,
// so a translation is tied to its English text by id alone and the order of entries within a block
// carries no meaning. When an id is added, its English text must go into block 0, because that is
// what the other languages fall back on.
px::StringTable makeTable() {
    px::StringTable t;
    // The full set: every id used in the other four blocks is also here, and the three wizard
    // button texts are only here. Some characters inside the texts do work and must survive an
    // edit. An ampersand marks the keyboard mnemonic of the letter after it, as in B&rowse. A tab
    // splits a menu caption from its shortcut, as in 50114. The file filters 50012 and 50013 are
    // pairs of label and pattern separated by bars, with a double bar at the end; a missing bar
    // would shift the pairs.
    t.addUtf8(0, {
        {50000, "Occasion"},
        {50001, "New Occasion"},
        {50002, "Message"},
        {50003, "Date"},
        {50004, "Double-click to open"},
        {50005, "Occasion data has changed.\nDo you want to save it?"},
        {50008, "All occasions in the list"},
        {50009, "Occasion.csv"},
        {50010, "The file already exists.  Would you like to overwrite it?"},
        {50011, "There was an error writing to a file."},
        {50012, "CSV Files (*.csv)|*.csv|Text Files (*.txt)|*.txt||"},
        {50013, "CSV Files (*.csv)|*.csv|Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"},
        {50020, "File Import"},
        {50021, "The file could not be found"},
        {50022, "The file could not be opened for reading.  The file is in use or you do not "
                "have read permissions."},
        {50023, "There are no destination fields selected to map."},
        {50026, "Please specify a valid file name"},
        {50027, "Wizard"},
        {50029, "&Select CSV file to import from:"},
        {50030, "&Choose destination"},
        {50031, "Destination"},
        {50032, "&Field name"},
        {50037, "Save"},
        {50039, "Copy"},
        {50040, "Delete"},
        {50041, "New"},
        {50043, "Paste"},
        {50044, "Occasion Help"},
        {50046, "Select the items to import and click Add to Mode."},
        {50047, "To change the mode's sole source of data for automatic import, click Import and "
                "select the desired source.  Then, if the source supports automatic import, check "
                "that option."},
        {50048, "Auto Import"},
        {50049, "OK"},
        {50050, "Cancel"},
        {50051, "&Import..."},
        {50052, "Help"},
        {50053, "Export"},
        {50054, "Import Occasions"},
        {50055, "&Message"},
        {50056, "&Date"},
        {50057, "&Type"},
        {50059, "&Recurring"},
        {50060, "&Occasions to send:"},
        {50061, "&Show occasions in Time of Day mode on a timeline."},
        {50062, "&Remove past non-recurring occasions from list, when opening this dialog."},
        {50063, "&Export:"},
        {50064, "Export Information"},
        {50065, "&Save exported file as:"},
        {50066, "B&rowse..."},
        {50067, "Import"},
        {50068, "Please choose the import type:"},
        {50069, "Description"},
        {50070, "Add to Mode"},
        {50071, "Close"},
        {50076, "Type"},
        {50078, "None"},
        {50079, "Birthday (BDAY)"},
        {50080, "Anniversary (ANNV)"},
        {50081, "Holiday (HOLIDAY)"},
        {50082, "Vacation (VACATION)"},
        {50083, "Yes"},
        {50084, "No"},
        {50085, "Recurring"},
        {50087, "Import occasions from a CSV, Comma Separated Value (Windows), file. You must "
                "first export the occasions from your other personal information managers "
                "before importing."},
        {50092, "Next 7 days"},
        {50093, "Next 14 days"},
        {50095, "Next 30 days"},
        {50097, "Next 60 days"},
        {50100, "All"},
        {50102, "Sort by: Message"},
        {50103, "Sort by: Date"},
        {50104, "Sort by: Type"},
        {50105, "Sort by: Recurring"},
        {50106, "Are you sure that you want to delete the selected items?"},
        {50107, "Imported Data"},
        {50108, "Occasion"},
        {50110, "Auto import from the current selected source:  "},
        {50111, "<None Selected>"},
        {50112, "Details"},
        {50113, "&File"},
        {50114, "&Open\tCtrl+O"},
        {50115, "&New\tCtrl+N"},
        {50116, "&Delete\tDel"},
        {50117, "&Save\tCtrl+S"},
        {50118, "Auto I&mport"},
        {50119, "&Import..."},
        {50120, "Ex&port..."},
        {50121, "&Close\tAlt+F4"},
        {50122, "&Edit"},
        {50123, "&Copy\tCtrl+C"},
        {50124, "&Paste\tCtrl+V"},
        {50125, "&Help"},
        {50126, "Occasion He&lp\tF1"},
        {50127, "&Open"},
        {50128, "&Copy"},
        {50129, "&Paste"},
        {50130, "&Delete"},
        {50131, "&Year"},
        {50132, "The year value must be between 100 and 2099."},
        {50133, "<Ignore>"},
        {50134, "Message"},
        {50135, "Date"},
        {50136, "Year"},
        {50137, "Type"},
        {50138, "Recurring"},
        {50139, "The date entered is not valid.  Please verify that the month and day values are "
                "applicable for the given year."},
        {50140, "Items with a truncated message appear in red."},
        {50142, "CSV File (Windows)"},
        {50143, "Export occasions to a CSV, Comma Separated Value (Windows) file.\n\nYou can then "
                "import that file into other personal information managers."},
        {kWizardBack, "< &Back"},
        {kWizardNext, "&Next >"},
        {kWizardFinish, "Finish"},
    });
    // The largest of the translations. Beyond what Spanish, German and Italian cover, it has the
    // save question 50005, the edit commands, the labels and options of the occasions list, the
    // ranges from 7 to 60 days and the year message 50132. The import, export and menu texts are
    // mostly absent and so appear in English. The limits 100 and 2099 are written out in 50132
    // here and in English, so if the accepted years change, both texts have to change with them.
    t.addUtf8(1, {
        {50000, "Occasion"}, {50001, "Nouvelle occasion"}, {50002, "Message"}, {50003, "Date"},
        {50005, "Les données des occasions ont changé.\nVoulez-vous les enregistrer ?"},
        {50037, "Enregistrer"}, {50039, "Copier"}, {50040, "Supprimer"}, {50041, "Nouveau"},
        {50043, "Coller"}, {50044, "Aide sur les occasions"},
        {50049, "OK"}, {50050, "Annuler"}, {50051, "&Importer..."}, {50052, "Aide"},
        {50055, "&Message"}, {50056, "&Date"}, {50057, "&Type"}, {50059, "&Récurrente"},
        {50060, "&Occasions à envoyer :"},
        {50061, "&Afficher les occasions sur une frise en mode Heure du jour."},
        {50062, "&Retirer de la liste les occasions uniques passées à l'ouverture de cette boîte."},
        {50076, "Type"}, {50078, "Aucun"}, {50079, "Anniversaire (BDAY)"},
        {50080, "Jubilé (ANNV)"}, {50081, "Jour férié (HOLIDAY)"},
        {50082, "Vacances (VACATION)"}, {50083, "Oui"}, {50084, "Non"}, {50085, "Récurrente"},
        {50092, "7 prochains jours"}, {50093, "14 prochains jours"}, {50095, "30 prochains jours"},
        {50097, "60 prochains jours"}, {50100, "Toutes"},
        {50112, "Détails"}, {50131, "&Année"},
        {50132, "L'année doit être comprise entre 100 et 2099."},
        {50134, "Message"}, {50135, "Date"}, {50136, "Année"}, {50137, "Type"}, {50138, "Récurrente"},
    });
    // Spanish, German and Italian translate exactly the same ids: the basic names and buttons, the
    // labels of a single occasion, the type names, yes and no, and the column names. An id added
    // to one of them is best added to all three to keep them level. The codes in brackets, such as
    // BDAY, are the same in all five languages; only the word before them is translated.
    t.addUtf8(2, {
        {50000, "Ocasión"}, {50001, "Nueva ocasión"}, {50002, "Mensaje"}, {50003, "Fecha"},
        {50049, "Aceptar"}, {50050, "Cancelar"}, {50052, "Ayuda"},
        {50055, "&Mensaje"}, {50056, "&Fecha"}, {50057, "&Tipo"}, {50059, "&Periódica"},
        {50076, "Tipo"}, {50078, "Ninguno"}, {50079, "Cumpleaños (BDAY)"},
        {50080, "Aniversario (ANNV)"}, {50081, "Festivo (HOLIDAY)"}, {50082, "Vacaciones (VACATION)"},
        {50083, "Sí"}, {50084, "No"}, {50085, "Periódica"}, {50100, "Todas"},
        {50112, "Detalles"}, {50131, "&Año"},
        {50134, "Mensaje"}, {50135, "Fecha"}, {50136, "Año"}, {50137, "Tipo"}, {50138, "Periódica"},
    });
    // The mnemonics of the five field labels, 50055 to 50057, 50059 and 50131, are N, D, T, W and
    // J here. They differ from each other within the block, and a reworded label should keep it
    // that way, since two controls sharing a letter in one dialog make the key ambiguous.
    t.addUtf8(3, {
        {50000, "Anlass"}, {50001, "Neuer Anlass"}, {50002, "Nachricht"}, {50003, "Datum"},
        {50049, "OK"}, {50050, "Abbrechen"}, {50052, "Hilfe"},
        {50055, "&Nachricht"}, {50056, "&Datum"}, {50057, "&Typ"}, {50059, "&Wiederkehrend"},
        {50076, "Typ"}, {50078, "Keiner"}, {50079, "Geburtstag (BDAY)"},
        {50080, "Jahrestag (ANNV)"}, {50081, "Feiertag (HOLIDAY)"}, {50082, "Urlaub (VACATION)"},
        {50083, "Ja"}, {50084, "Nein"}, {50085, "Wiederkehrend"}, {50100, "Alle"},
        {50112, "Details"}, {50131, "&Jahr"},
        {50134, "Nachricht"}, {50135, "Datum"}, {50136, "Jahr"}, {50137, "Typ"}, {50138, "Wiederkehrend"},
    });
    // Field names occur twice on purpose: 50055 to 50057, 50059 and 50131 carry an ampersand for
    // use as labels, while 50134 to 50138 are plain. A changed translation needs both places, and
    // 50002, 50003, 50076 and 50085 repeat four of the plain words as well.
    t.addUtf8(4, {
        {50000, "Ricorrenza"}, {50001, "Nuova ricorrenza"}, {50002, "Messaggio"}, {50003, "Data"},
        {50049, "OK"}, {50050, "Annulla"}, {50052, "Guida"},
        {50055, "&Messaggio"}, {50056, "&Data"}, {50057, "&Tipo"}, {50059, "&Periodica"},
        {50076, "Tipo"}, {50078, "Nessuno"}, {50079, "Compleanno (BDAY)"},
        {50080, "Anniversario (ANNV)"}, {50081, "Festività (HOLIDAY)"}, {50082, "Vacanza (VACATION)"},
        {50083, "Sì"}, {50084, "No"}, {50085, "Periodica"}, {50100, "Tutte"},
        {50112, "Dettagli"}, {50131, "&Anno"},
        {50134, "Messaggio"}, {50135, "Data"}, {50136, "Anno"}, {50137, "Tipo"}, {50138, "Periodica"},
    });
    return t;
}

}  // namespace

// Gives access to the one shared table. The caller gets a const reference, which stays valid until
// the program shuts down, so it can be kept without copying the table.
const px::StringTable& FestoStrings() {
    // Built on the first call and reused afterwards. A function-local static is initialised once
    // even when several threads arrive together, and it avoids depending on the order in which
    // globals of other source files are constructed.
    static const px::StringTable table = makeTable();
    return table;
}

}  // namespace festo
