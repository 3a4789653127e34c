// The Schedule module's string table: the schedule-sets dialog, the entry and set dialogs; the
// other four languages 1000 apart (French, Spanish, German, Italian).
#include "schedule/schedulestrings.h"

#include <platform/codec.h>
#include <platform/strings.h>

namespace schedule {

namespace {

// Builds the table in five addUtf8 calls, numbered 0 to 4 for English, French, Spanish, German and
// Italian. The five blocks hold exactly the same ids, so a text that is added, dropped or
// renumbered must change in all of them together. Nothing in this function checks that: a block
// that lacks an id still compiles, and the gap can show only when that text is asked for in that
// language.
px::StringTable makeTable() {
    px::StringTable t;
    // The ids have gaps and cannot be treated as one run. Sunday to Friday are 50033 to 50038, but
    // Saturday is 50052, because 50039 belongs to Copy. Adding a day number to 50033 therefore
    // works for 0 to 5 only: 50033 + 5 = 50038 is Friday, while 50033 + 6 would show Copy for
    // Saturday. Some words stand under two ids, such as Save at 50020 and 50055 or Send at 50113
    // and 50117. Each id is looked up on its own, so new wording must go to both if they are to
    // stay alike.
    t.addUtf8(0, {
        {50022, "Message"}, {50023, "Date"}, {50031, "Sample Item"}, {50032, "Day"}, {50055, "Save"},
        {50077, "&Schedule:"}, {50139, "Details"}, {50140, "Entry Details"}, {32825, "Time"},
        {50033, "Sunday"}, {50034, "Monday"}, {50035, "Tuesday"}, {50036, "Wednesday"},
        {50037, "Thursday"}, {50038, "Friday"}, {50052, "Saturday"},
        {50069, "&Message"}, {50070, "D&ay"}, {50071, "&Date"}, {50072, "&Time"},
        {50003, "Schedule data has changed.\nDo you want to save it?"},
        {50020, "Save"}, {50024, "Date Only"}, {50025, "Date and Time"}, {50026, "Delete"},
        {50027, "Schedule Help"}, {50029, "New"}, {50039, "Copy"}, {50050, "Paste"},
        {50054, "Day and Time"},
        {50066, "Schedule Name"}, {50067, "Label"}, {50068, "Rename Description and Label"},
        {50073, "&Name:"}, {50074, "&Type:"},
        {50075, "&Member Description on Watch (up to 9 characters):"},
        {50076, "Schedule Set Details"}, {50078, "S&chedule Set:"},
        {50089, "OK"}, {50090, "Cancel"}, {50091, "&Import..."}, {50101, "Description"},
        {50111, "Schedule"}, {50113, "Send"},
        {50117, "Send"}, {50118, "Open"}, {50119, "Copy"}, {50120, "Paste"}, {50121, "Delete"},
        {50122, "Double-click to open"},
        {50126, "Sort by: Send"}, {50127, "Sort by: Schedule"}, {50132, "Do Not Send"},
        {50133, "Are you sure that you want to delete the selected items?"},
        {50141, "Are you sure you want to delete the currently selected Schedule Set?"},
        {50142, "Entries"}, {50143, "New Set"}, {50144, "Group Label"},
        {50146, "The copied schedule cannot be pasted into this set because they are not the same type.\n"},
        {50149, "New Schedule"},
        {50151, "&File"}, {50152, "&Open\tCtrl+O"}, {50153, "&New\tCtrl+N"}, {50154, "&Delete\tDel"},
        {50155, "Ne&w Set"}, {50156, "Edi&t Set"}, {50157, "De&lete Set"}, {50158, "&Save\tCtrl+S"},
        {50159, "Send &All"}, {50160, "S&end None"}, {50163, "&Close\tAlt+F4"},
        {50164, "&Edit"}, {50165, "&Copy\tCtrl+C"}, {50166, "&Paste\tCtrl+V"}, {50167, "&Help"},
        {50168, "Schedule He&lp\tF1"}, {50170, "SCHEDULE"}, {50222, "Sort by: Entries"},
    });
    // Accented letters are written here as UTF-8, but ScheduleQText reads what the table returns
    // as cp1252, so the bytes have to be converted in between. The letter é is C3 A9 in UTF-8 and
    // E9 in cp1252; the UTF-8 pair read as cp1252 would appear as Ã©. That is why the texts go in
    // through addUtf8, why this source must stay saved as UTF-8, and why a new text has to keep to
    // characters that cp1252 can hold.
    t.addUtf8(1, {
        {50022, "Message"}, {50023, "Date"}, {50031, "Exemple"}, {50032, "Jour"}, {50055, "Enregistrer"},
        {50077, "&Programme :"}, {50139, "Détails"}, {50140, "Détails de l'entrée"}, {32825, "Heure"},
        {50033, "Dimanche"}, {50034, "Lundi"}, {50035, "Mardi"}, {50036, "Mercredi"},
        {50037, "Jeudi"}, {50038, "Vendredi"}, {50052, "Samedi"},
        {50069, "&Message"}, {50070, "&Jour"}, {50071, "&Date"}, {50072, "&Heure"},
        {50003, "Les données de programme ont changé.\nVoulez-vous les enregistrer ?"},
        {50020, "Enregistrer"}, {50024, "Date seule"}, {50025, "Date et heure"}, {50026, "Supprimer"},
        {50027, "Aide programmes"}, {50029, "Nouveau"}, {50039, "Copier"}, {50050, "Coller"},
        {50054, "Jour et heure"},
        {50066, "Nom du programme"}, {50067, "Étiquette"}, {50068, "Renommer description et étiquette"},
        {50073, "&Nom :"}, {50074, "&Type :"},
        {50075, "&Description sur la montre (9 caractères maximum) :"},
        {50076, "Détails de l'ensemble"}, {50078, "&Ensemble :"},
        {50089, "OK"}, {50090, "Annuler"}, {50091, "&Importer..."}, {50101, "Description"},
        {50111, "Programme"}, {50113, "Envoyer"},
        {50117, "Envoyer"}, {50118, "Ouvrir"}, {50119, "Copier"}, {50120, "Coller"}, {50121, "Supprimer"},
        {50122, "Double-cliquer pour ouvrir"},
        {50126, "Trier par : Envoyer"}, {50127, "Trier par : Programme"}, {50132, "Ne pas envoyer"},
        {50133, "Voulez-vous vraiment supprimer les éléments sélectionnés ?"},
        {50141, "Voulez-vous vraiment supprimer l'ensemble de programmes sélectionné ?"},
        {50142, "Entrées"}, {50143, "Nouvel ensemble"}, {50144, "Étiquette de groupe"},
        {50146, "Le programme copié ne peut pas être collé dans cet ensemble : leurs types diffèrent.\n"},
        {50149, "Nouveau programme"},
        {50151, "&Fichier"}, {50152, "&Ouvrir\tCtrl+O"}, {50153, "&Nouveau\tCtrl+N"}, {50154, "&Supprimer\tSuppr"},
        {50155, "No&uvel ensemble"}, {50156, "Modi&fier l'ensemble"}, {50157, "Supprimer l'ense&mble"},
        {50158, "&Enregistrer\tCtrl+S"}, {50159, "&Tout envoyer"}, {50160, "N'envoyer a&ucun"},
        {50163, "Fe&rmer\tAlt+F4"}, {50164, "É&dition"}, {50165, "&Copier\tCtrl+C"},
        {50166, "C&oller\tCtrl+V"}, {50167, "&Aide"}, {50168, "&Aide programmes\tF1"},
        {50170, "PROGRAMME"}, {50222, "Trier par : Entrées"},
    });
    // An & marks the letter that works with Alt, so it moves with the translation: Day is D&ay in
    // English and Dí&a here, where the mark stands after the accented í and picks the plain a. The
    // labels 50073, 50074 and 50075 appear together in the set dialog and need three different
    // letters; here they are N, T and D. The OK caption, 50089, is Aceptar in this block and OK in
    // the other four, so a button cannot be recognised by its text.
    t.addUtf8(2, {
        {50022, "Mensaje"}, {50023, "Fecha"}, {50031, "Ejemplo"}, {50032, "Día"}, {50055, "Guardar"},
        {50077, "&Programación:"}, {50139, "Detalles"}, {50140, "Detalles de la entrada"}, {32825, "Hora"},
        {50033, "Domingo"}, {50034, "Lunes"}, {50035, "Martes"}, {50036, "Miércoles"},
        {50037, "Jueves"}, {50038, "Viernes"}, {50052, "Sábado"},
        {50069, "&Mensaje"}, {50070, "Dí&a"}, {50071, "&Fecha"}, {50072, "&Hora"},
        {50003, "Los datos de programación han cambiado.\n¿Desea guardarlos?"},
        {50020, "Guardar"}, {50024, "Solo fecha"}, {50025, "Fecha y hora"}, {50026, "Eliminar"},
        {50027, "Ayuda de programación"}, {50029, "Nuevo"}, {50039, "Copiar"}, {50050, "Pegar"},
        {50054, "Día y hora"},
        {50066, "Nombre de programación"}, {50067, "Etiqueta"}, {50068, "Cambiar descripción y etiqueta"},
        {50073, "&Nombre:"}, {50074, "&Tipo:"},
        {50075, "&Descripción en el reloj (hasta 9 caracteres):"},
        {50076, "Detalles del conjunto"}, {50078, "&Conjunto:"},
        {50089, "Aceptar"}, {50090, "Cancelar"}, {50091, "&Importar..."}, {50101, "Descripción"},
        {50111, "Programación"}, {50113, "Enviar"},
        {50117, "Enviar"}, {50118, "Abrir"}, {50119, "Copiar"}, {50120, "Pegar"}, {50121, "Eliminar"},
        {50122, "Doble clic para abrir"},
        {50126, "Ordenar por: Enviar"}, {50127, "Ordenar por: Programación"}, {50132, "No enviar"},
        {50133, "¿Seguro que desea eliminar los elementos seleccionados?"},
        {50141, "¿Seguro que desea eliminar el conjunto de programaciones seleccionado?"},
        {50142, "Entradas"}, {50143, "Nuevo conjunto"}, {50144, "Etiqueta de grupo"},
        {50146, "La programación copiada no se puede pegar en este conjunto porque no son del mismo tipo.\n"},
        {50149, "Nueva programación"},
        {50151, "&Archivo"}, {50152, "&Abrir\tCtrl+O"}, {50153, "&Nuevo\tCtrl+N"}, {50154, "&Eliminar\tSupr"},
        {50155, "N&uevo conjunto"}, {50156, "Edi&tar conjunto"}, {50157, "E&liminar conjunto"},
        {50158, "&Guardar\tCtrl+S"}, {50159, "Enviar &todas"}, {50160, "No enviar ni&nguna"},
        {50163, "&Cerrar\tAlt+F4"}, {50164, "&Edición"}, {50165, "&Copiar\tCtrl+C"},
        {50166, "&Pegar\tCtrl+V"}, {50167, "A&yuda"}, {50168, "Ayuda de &programación\tF1"},
        {50170, "PROGRAMA"}, {50222, "Ordenar por: Entradas"},
    });
    // In the menu texts a tab divides the caption from the name of its shortcut. That name follows
    // the keyboard of the language: Ctrl+O is Strg+O here, and Del is Entf, against Suppr in
    // French, Supr in Spanish and Canc in Italian. The table holds wording only and binds no key,
    // so a changed shortcut needs new text in all five blocks as well as a change where the key is
    // handled.
    t.addUtf8(3, {
        {50022, "Nachricht"}, {50023, "Datum"}, {50031, "Beispiel"}, {50032, "Tag"}, {50055, "Speichern"},
        {50077, "&Zeitplan:"}, {50139, "Details"}, {50140, "Eintragsdetails"}, {32825, "Uhrzeit"},
        {50033, "Sonntag"}, {50034, "Montag"}, {50035, "Dienstag"}, {50036, "Mittwoch"},
        {50037, "Donnerstag"}, {50038, "Freitag"}, {50052, "Samstag"},
        {50069, "&Nachricht"}, {50070, "T&ag"}, {50071, "&Datum"}, {50072, "&Uhrzeit"},
        {50003, "Die Zeitplandaten wurden geändert.\nMöchten Sie sie speichern?"},
        {50020, "Speichern"}, {50024, "Nur Datum"}, {50025, "Datum und Uhrzeit"}, {50026, "Löschen"},
        {50027, "Hilfe zu Zeitplänen"}, {50029, "Neu"}, {50039, "Kopieren"}, {50050, "Einfügen"},
        {50054, "Tag und Uhrzeit"},
        {50066, "Zeitplanname"}, {50067, "Bezeichnung"}, {50068, "Beschreibung und Bezeichnung umbenennen"},
        {50073, "&Name:"}, {50074, "&Typ:"},
        {50075, "&Beschreibung auf der Uhr (bis zu 9 Zeichen):"},
        {50076, "Zeitplangruppe"}, {50078, "&Zeitplangruppe:"},
        {50089, "OK"}, {50090, "Abbrechen"}, {50091, "&Importieren..."}, {50101, "Beschreibung"},
        {50111, "Zeitplan"}, {50113, "Senden"},
        {50117, "Senden"}, {50118, "Öffnen"}, {50119, "Kopieren"}, {50120, "Einfügen"}, {50121, "Löschen"},
        {50122, "Zum Öffnen doppelklicken"},
        {50126, "Sortieren nach: Senden"}, {50127, "Sortieren nach: Zeitplan"}, {50132, "Nicht senden"},
        {50133, "Möchten Sie die ausgewählten Elemente wirklich löschen?"},
        {50141, "Möchten Sie die ausgewählte Zeitplangruppe wirklich löschen?"},
        {50142, "Einträge"}, {50143, "Neue Gruppe"}, {50144, "Gruppenbezeichnung"},
        {50146, "Der kopierte Zeitplan kann nicht in diese Gruppe eingefügt werden, da die Typen verschieden sind.\n"},
        {50149, "Neuer Zeitplan"},
        {50151, "&Datei"}, {50152, "Ö&ffnen\tStrg+O"}, {50153, "&Neu\tStrg+N"}, {50154, "&Löschen\tEntf"},
        {50155, "Neue &Gruppe"}, {50156, "Gruppe &bearbeiten"}, {50157, "Gruppe lösc&hen"},
        {50158, "&Speichern\tStrg+S"}, {50159, "&Alle senden"}, {50160, "&Keine senden"},
        {50163, "S&chließen\tAlt+F4"}, {50164, "&Bearbeiten"}, {50165, "&Kopieren\tStrg+C"},
        {50166, "&Einfügen\tStrg+V"}, {50167, "&Hilfe"}, {50168, "&Hilfe zu Zeitplänen\tF1"},
        {50170, "ZEITPLAN"}, {50222, "Sortieren nach: Einträge"},
    });
    // 50170 cannot be made by upper-casing 50111: here it is PIANO beside Pianificazione, and in
    // Spanish PROGRAMA beside Programación. 50146 ends in a line break in every language, so text
    // joined to it starts on a new line. 50075 names the limit of 9 characters in every language
    // and must agree with the setMaxLength(9) call in CScheduleSetDlg; another limit means editing
    // five texts and that call.
    t.addUtf8(4, {
        {50022, "Messaggio"}, {50023, "Data"}, {50031, "Esempio"}, {50032, "Giorno"}, {50055, "Salva"},
        {50077, "&Pianificazione:"}, {50139, "Dettagli"}, {50140, "Dettagli voce"}, {32825, "Ora"},
        {50033, "Domenica"}, {50034, "Lunedì"}, {50035, "Martedì"}, {50036, "Mercoledì"},
        {50037, "Giovedì"}, {50038, "Venerdì"}, {50052, "Sabato"},
        {50069, "&Messaggio"}, {50070, "&Giorno"}, {50071, "&Data"}, {50072, "&Ora"},
        {50003, "I dati della pianificazione sono cambiati.\nSalvarli?"},
        {50020, "Salva"}, {50024, "Solo data"}, {50025, "Data e ora"}, {50026, "Elimina"},
        {50027, "Guida pianificazioni"}, {50029, "Nuovo"}, {50039, "Copia"}, {50050, "Incolla"},
        {50054, "Giorno e ora"},
        {50066, "Nome pianificazione"}, {50067, "Etichetta"}, {50068, "Rinomina descrizione ed etichetta"},
        {50073, "&Nome:"}, {50074, "&Tipo:"},
        {50075, "&Descrizione sull'orologio (fino a 9 caratteri):"},
        {50076, "Dettagli gruppo"}, {50078, "&Gruppo:"},
        {50089, "OK"}, {50090, "Annulla"}, {50091, "&Importa..."}, {50101, "Descrizione"},
        {50111, "Pianificazione"}, {50113, "Invia"},
        {50117, "Invia"}, {50118, "Apri"}, {50119, "Copia"}, {50120, "Incolla"}, {50121, "Elimina"},
        {50122, "Doppio clic per aprire"},
        {50126, "Ordina per: Invia"}, {50127, "Ordina per: Pianificazione"}, {50132, "Non inviare"},
        {50133, "Eliminare gli elementi selezionati?"},
        {50141, "Eliminare il gruppo di pianificazioni selezionato?"},
        {50142, "Voci"}, {50143, "Nuovo gruppo"}, {50144, "Etichetta gruppo"},
        {50146, "Impossibile incollare la pianificazione copiata in questo gruppo perché il tipo è diverso.\n"},
        {50149, "Nuova pianificazione"},
        {50151, "&File"}, {50152, "&Apri\tCtrl+O"}, {50153, "&Nuovo\tCtrl+N"}, {50154, "&Elimina\tCanc"},
        {50155, "N&uovo gruppo"}, {50156, "Modi&fica gruppo"}, {50157, "E&limina gruppo"},
        {50158, "&Salva\tCtrl+S"}, {50159, "Invia &tutte"}, {50160, "Non inviare n&essuna"},
        {50163, "&Chiudi\tAlt+F4"}, {50164, "&Modifica"}, {50165, "&Copia\tCtrl+C"},
        {50166, "I&ncolla\tCtrl+V"}, {50167, "&Guida"}, {50168, "&Guida pianificazioni\tF1"},
        {50170, "PIANO"}, {50222, "Ordina per: Voci"},
    });
    // The table is complete before it leaves this function, so ScheduleText cannot see one with
    // only some of its languages loaded.
    return t;
}

}  // namespace

// Takes the same base id for every language and passes the offset on separately; a caller should
// not add the offset to the id as well. The result is cp1252 bytes, ready for the byte strings
// that the dialogs keep in their members.
std::string ScheduleText(int id, int languageOffset) {
    // Built on the first call and kept until the program ends, so the five blocks are loaded once.
    // A static inside the function also works when another file's static initialiser asks for a
    // text, which a table at namespace level would not guarantee. C++ lets only one thread run the
    // initialiser while others wait.
    static const px::StringTable table = makeTable();
    // The caller gets a string of its own. A pointer taken with c_str() straight from the call
    // dies at the end of that statement, so keep the string in a variable if the pointer is needed
    // longer.
    return table.get(id, languageOffset);
}

// The form for Qt widgets: the cp1252 bytes become Unicode here. Passing the bytes of ScheduleText
// directly to a QString would read them as UTF-8 and spoil the accented letters.
QString ScheduleQText(int id, int languageOffset) { return px::cp1252::toQString(ScheduleText(id, languageOffset)); }

}  // namespace schedule
