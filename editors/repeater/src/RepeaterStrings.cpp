/*
 * Holds the interval timer editor's texts in five languages and hands out one of them by id and
 * language. The first call of text builds the whole table, and later calls read that same table,
 * which nothing changes afterwards. The five language blocks carry the same ids, so a new text
 * needs an entry in each block. An ampersand marks the letter that works with Alt, and a tab parts
 * a menu text from the shortcut shown beside it.
 */
#include "RepeaterStrings.h"

#include <platform/strings.h>

namespace repeater {

namespace { namespace PX_UNIT_ID {

// 50032 to 50035 (the row menu) and 50065 (deleting several rows) are ours.
px::StringTable makeTable() {
    // The number passed to addUtf8 picks the language: 0 English, 1 French, 2 Spanish, 3 German, 4
    // Italian. The literals hold accented letters as UTF-8, so the source has to stay saved in
    // that encoding.
    px::StringTable t;
    // Equal words under two ids are no duplicates to merge: 50022 and 50033 both say Copy, but the
    // second belongs to the row menu. The ids have gaps, such as 50001 and 50005, so an id can't
    // be told from its place in the list. 50002 to 50004 stand in the order of the action numbers
    // a set stores: Stop 0, Repeat 1, Start Chrono 2. Within the File menu the Alt letters differ,
    // which is why New Set uses its w and Delete Set its l.
    t.addUtf8(0, {
        {50000, "Interval Timer"}, {50002, "Stop"}, {50003, "Repeat"}, {50004, "Start Chrono"},
        {50008, "Are you sure you want to delete the currently selected Interval Timer Set?"},
        {50010, "Default Interval Timers"}, {50011, "Message"}, {50013, "Time"},
        {50014, "Interval Timer data has changed.\nDo you want to save it?"},
        {50016, "Double-click to open"}, {50018, "New Set"}, {50019, "Halfway Reminder"},
        {50020, "Save"}, {50022, "Copy"}, {50023, "Paste"}, {50024, "Interval Timer Help"},
        {50027, "On"}, {50028, "Off"}, {50029, "TIMER"}, {50030, "Delete"}, {50031, "New"},
        {50032, "Open"}, {50033, "Copy"}, {50034, "Paste"}, {50035, "Delete"},
        {50036, "Sort by: Message"}, {50037, "Sort by: Time"}, {50038, "Sort by: Halfway Reminder"},
        {50039, "Rename Set"}, {50041, "Details"}, {50043, "Interval Timer Set Name"}, {50044, "OK"},
        {50045, "Cancel"}, {50046, "&Interval Timer Set:"}, {50047, "&Action At End:"},
        {50048, "&Message"}, {50049, "&Time (HH:MM.SS)"}, {50050, "&Halfway Reminder"},
        {50051, "&File"}, {50052, "&Open\tCtrl+O"}, {50053, "&New\tCtrl+N"}, {50054, "&Delete\tDel"},
        {50055, "Ne&w Set"}, {50056, "&Rename Set"}, {50057, "De&lete Set"}, {50058, "&Save\tCtrl+S"},
        {50059, "&Close\tAlt+F4"}, {50060, "&Edit"}, {50061, "&Copy\tCtrl+C"}, {50062, "&Paste\tCtrl+V"},
        {50063, "&Help"}, {50064, "Interval Timer He&lp\tF1"},
        {50065, "Are you sure that you want to delete the selected items?"},
    });
    // Supprimer has the S of the File menu, so Enregistrer answers to E, Supprimer le jeu to the l
    // of "le", and Nouveau jeu to its u. In the Edit menu Copier has the C and Coller takes its o.
    // The space before a question mark or colon is French usage and belongs to the text.
    t.addUtf8(1, {
        {50000, "Minuteur à intervalles"}, {50002, "Arrêt"}, {50003, "Répéter"}, {50004, "Lancer chrono"},
        {50008, "Voulez-vous vraiment supprimer le jeu d'intervalles sélectionné ?"},
        {50010, "Intervalles par défaut"}, {50011, "Message"}, {50013, "Durée"},
        {50014, "Les données des intervalles ont changé.\nVoulez-vous les enregistrer ?"},
        {50016, "Double-cliquez pour ouvrir"}, {50018, "Nouveau jeu"}, {50019, "Rappel à mi-temps"},
        {50020, "Enregistrer"}, {50022, "Copier"}, {50023, "Coller"}, {50024, "Aide des intervalles"},
        {50027, "Oui"}, {50028, "Non"}, {50029, "MINUTEUR"}, {50030, "Supprimer"}, {50031, "Nouveau"},
        {50032, "Ouvrir"}, {50033, "Copier"}, {50034, "Coller"}, {50035, "Supprimer"},
        {50036, "Trier par : message"}, {50037, "Trier par : durée"},
        {50038, "Trier par : rappel à mi-temps"}, {50039, "Renommer le jeu"}, {50041, "Détails"},
        {50043, "Nom du jeu d'intervalles"}, {50044, "OK"}, {50045, "Annuler"},
        {50046, "&Jeu d'intervalles :"}, {50047, "&Action à la fin :"}, {50048, "&Message"},
        {50049, "&Durée (HH:MM.SS)"}, {50050, "&Rappel à mi-temps"}, {50051, "&Fichier"},
        {50052, "&Ouvrir\tCtrl+O"}, {50053, "&Nouveau\tCtrl+N"}, {50054, "&Supprimer\tSuppr"},
        {50055, "No&uveau jeu"}, {50056, "&Renommer le jeu"}, {50057, "Supprimer &le jeu"},
        {50058, "&Enregistrer\tCtrl+S"}, {50059, "&Fermer\tAlt+F4"}, {50060, "&Edition"},
        {50061, "&Copier\tCtrl+C"}, {50062, "C&oller\tCtrl+V"}, {50063, "&Aide"},
        {50064, "&Aide des intervalles\tF1"},
        {50065, "Voulez-vous vraiment supprimer les éléments sélectionnés ?"},
    });
    // A question opens with its own inverted mark, after the line break in 50014, where the
    // question starts. HH:MM.SS in 50049 stays the same in each language because it shows the form
    // in which the list writes a time: 104 minutes read 01:44.00.
    t.addUtf8(2, {
        {50000, "Temporizador de intervalos"}, {50002, "Parar"}, {50003, "Repetir"},
        {50004, "Iniciar crono"},
        {50008, "¿Seguro que desea eliminar el conjunto de intervalos seleccionado?"},
        {50010, "Intervalos predeterminados"}, {50011, "Mensaje"}, {50013, "Tiempo"},
        {50014, "Los datos de intervalos han cambiado.\n¿Desea guardarlos?"},
        {50016, "Doble clic para abrir"}, {50018, "Nuevo conjunto"}, {50019, "Aviso a mitad"},
        {50020, "Guardar"}, {50022, "Copiar"}, {50023, "Pegar"}, {50024, "Ayuda de intervalos"},
        {50027, "Sí"}, {50028, "No"}, {50029, "TEMPORIZADOR"}, {50030, "Eliminar"}, {50031, "Nuevo"},
        {50032, "Abrir"}, {50033, "Copiar"}, {50034, "Pegar"}, {50035, "Eliminar"},
        {50036, "Ordenar por: mensaje"}, {50037, "Ordenar por: tiempo"},
        {50038, "Ordenar por: aviso a mitad"}, {50039, "Cambiar nombre"}, {50041, "Detalles"},
        {50043, "Nombre del conjunto de intervalos"}, {50044, "Aceptar"}, {50045, "Cancelar"},
        {50046, "&Conjunto de intervalos:"}, {50047, "&Acción al final:"}, {50048, "&Mensaje"},
        {50049, "&Tiempo (HH:MM.SS)"}, {50050, "A&viso a mitad"}, {50051, "&Archivo"},
        {50052, "&Abrir\tCtrl+O"}, {50053, "&Nuevo\tCtrl+N"}, {50054, "&Eliminar\tSupr"},
        {50055, "N&uevo conjunto"}, {50056, "Cambiar &nombre"}, {50057, "E&liminar conjunto"},
        {50058, "&Guardar\tCtrl+S"}, {50059, "&Cerrar\tAlt+F4"}, {50060, "&Edición"},
        {50061, "&Copiar\tCtrl+C"}, {50062, "&Pegar\tCtrl+V"}, {50063, "A&yuda"},
        {50064, "Ayuda de &intervalos\tF1"},
        {50065, "¿Seguro que desea eliminar los elementos seleccionados?"},
    });
    // Key names follow the German keyboard, Strg for Ctrl and Entf for Del, while Alt+F4 reads the
    // same everywhere. The words run long: 50038 has 35 characters against 25 in English. A label
    // that grows here can outgrow its control, which is what the editor's test looks for when it
    // opens the dialog in every language.
    t.addUtf8(3, {
        {50000, "Intervall-Timer"}, {50002, "Stopp"}, {50003, "Wiederholen"}, {50004, "Stoppuhr starten"},
        {50008, "Möchten Sie den ausgewählten Intervall-Timer-Satz wirklich löschen?"},
        {50010, "Standard-Intervall-Timer"}, {50011, "Meldung"}, {50013, "Zeit"},
        {50014, "Die Intervall-Timer-Daten wurden geändert.\nMöchten Sie sie speichern?"},
        {50016, "Zum Öffnen doppelklicken"}, {50018, "Neuer Satz"}, {50019, "Halbzeit-Erinnerung"},
        {50020, "Speichern"}, {50022, "Kopieren"}, {50023, "Einfügen"}, {50024, "Intervall-Timer-Hilfe"},
        {50027, "Ein"}, {50028, "Aus"}, {50029, "TIMER"}, {50030, "Löschen"}, {50031, "Neu"},
        {50032, "Öffnen"}, {50033, "Kopieren"}, {50034, "Einfügen"}, {50035, "Löschen"},
        {50036, "Sortieren nach: Meldung"}, {50037, "Sortieren nach: Zeit"},
        {50038, "Sortieren nach: Halbzeit-Erinnerung"}, {50039, "Satz umbenennen"}, {50041, "Details"},
        {50043, "Name des Intervall-Timer-Satzes"}, {50044, "OK"}, {50045, "Abbrechen"},
        {50046, "&Intervall-Timer-Satz:"}, {50047, "&Aktion am Ende:"}, {50048, "&Meldung"},
        {50049, "&Zeit (HH:MM.SS)"}, {50050, "&Halbzeit-Erinnerung"}, {50051, "&Datei"},
        {50052, "Ö&ffnen\tStrg+O"}, {50053, "&Neu\tStrg+N"}, {50054, "&Löschen\tEntf"},
        {50055, "Neuer &Satz"}, {50056, "Satz &umbenennen"}, {50057, "Satz l&öschen"},
        {50058, "&Speichern\tStrg+S"}, {50059, "S&chließen\tAlt+F4"}, {50060, "&Bearbeiten"},
        {50061, "&Kopieren\tStrg+C"}, {50062, "&Einfügen\tStrg+V"}, {50063, "&Hilfe"},
        {50064, "Intervall-Timer-&Hilfe\tF1"},
        {50065, "Möchten Sie die ausgewählten Einträge wirklich löschen?"},
    });
    // Canc is the Italian name of the Del key. Nuovo and Elimina hold N and E in the File menu, so
    // the commands for whole sets move to the v of Nuovo gruppo and the m of Elimina gruppo. As in
    // the other blocks, the line break in 50014 parts the news from the question.
    t.addUtf8(4, {
        {50000, "Timer a intervalli"}, {50002, "Stop"}, {50003, "Ripeti"}, {50004, "Avvia crono"},
        {50008, "Eliminare il gruppo di intervalli selezionato?"},
        {50010, "Intervalli predefiniti"}, {50011, "Messaggio"}, {50013, "Tempo"},
        {50014, "I dati degli intervalli sono cambiati.\nSalvarli?"},
        {50016, "Fare doppio clic per aprire"}, {50018, "Nuovo gruppo"}, {50019, "Promemoria a metà"},
        {50020, "Salva"}, {50022, "Copia"}, {50023, "Incolla"}, {50024, "Guida degli intervalli"},
        {50027, "Sì"}, {50028, "No"}, {50029, "TIMER"}, {50030, "Elimina"}, {50031, "Nuovo"},
        {50032, "Apri"}, {50033, "Copia"}, {50034, "Incolla"}, {50035, "Elimina"},
        {50036, "Ordina per: messaggio"}, {50037, "Ordina per: tempo"},
        {50038, "Ordina per: promemoria a metà"}, {50039, "Rinomina gruppo"}, {50041, "Dettagli"},
        {50043, "Nome del gruppo di intervalli"}, {50044, "OK"}, {50045, "Annulla"},
        {50046, "&Gruppo di intervalli:"}, {50047, "&Azione alla fine:"}, {50048, "&Messaggio"},
        {50049, "&Tempo (HH:MM.SS)"}, {50050, "&Promemoria a metà"}, {50051, "&File"},
        {50052, "&Apri\tCtrl+O"}, {50053, "&Nuovo\tCtrl+N"}, {50054, "&Elimina\tCanc"},
        {50055, "Nuo&vo gruppo"}, {50056, "&Rinomina gruppo"}, {50057, "Eli&mina gruppo"},
        {50058, "&Salva\tCtrl+S"}, {50059, "&Chiudi\tAlt+F4"}, {50060, "&Modifica"},
        {50061, "&Copia\tCtrl+C"}, {50062, "&Incolla\tCtrl+V"}, {50063, "&Guida"},
        {50064, "&Guida degli intervalli\tF1"},
        {50065, "Eliminare gli elementi selezionati?"},
    });
    return t;
}

}}  // namespace

// Takes the id as it stands in the blocks above, whatever the language, and passes languageOffset
// on to the table unchanged. The caller gets a string of its own, so it may keep or alter the
// result without touching the table.
std::string text(int id, int languageOffset) {
    // Made on the first call and kept until the program ends; the language sees to it that threads
    // arriving together still build it once. The qualifier is needed because makeTable sits in a
    // named namespace inside the unnamed one.
    static const px::StringTable table = PX_UNIT_ID::makeTable();
    return table.get(id, languageOffset);
}

}  // namespace repeater
