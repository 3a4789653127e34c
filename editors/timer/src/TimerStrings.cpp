/*
 * Holds the countdown timer editor's texts in five languages and hands them out by id and language
 * offset. The first call of text() builds one table through makeTable(), and later calls read that
 * same table. timerConfig() in TimerDlg.cpp names the menu, column, tip and dialog texts by these
 * ids and passes on the address of text(), so an id renumbered here must be renumbered there as
 * well.
 */
#include "TimerStrings.h"

#include <platform/strings.h>

namespace timer {

namespace { namespace PX_UNIT_ID {

// Fills the table one language at a time: 0 English, 1 French, 2 Spanish, 3 German, 4 Italian. The
// five blocks carry the same set of ids, so a new text needs an entry in each of them. The
// literals are UTF-8, which means the file must be saved in that encoding or the accented letters
// come out wrong.
px::StringTable makeTable() {
    px::StringTable t;
    // Some texts serve twice: timerConfig() uses 50048 and 50049 for OK and Cancel in both the
    // details and the name dialog, so a change shows in both. Others look alike but are separate
    // ids: Copy is 50022 as a tip, 50035 in the context menu and 50065 in the Edit menu, where it
    // also has an access key and a shortcut. In menu texts the ampersand marks the access key and
    // the tab sets off the shortcut shown at the right.
    t.addUtf8(0, {
        {50002, "Stop"}, {50003, "Repeat"}, {50004, "Start Chrono"},
        {50008, "Are you sure you want to delete the currently selected Countdown Timer Set?"},
        {50010, "Default Timers"}, {50011, "Message"}, {50013, "Time"},
        {50014, "Countdown Timer data has changed.\nDo you want to save it?"},
        {50015, "Action At End"}, {50016, "Double-click to open"}, {50018, "New Set"},
        {50019, "Halfway Reminder"}, {50020, "Save"}, {50022, "Copy"}, {50023, "Paste"},
        {50024, "Countdown Timer Hel&p"}, {50027, "On"}, {50028, "Off"}, {50029, "TIMER"},
        {50031, "Delete"}, {50032, "New"}, {50033, "Rename Set"}, {50034, "Open"}, {50035, "Copy"},
        {50036, "Paste"}, {50037, "Delete"}, {50038, "Sort by: Message"}, {50039, "Sort by: Time"},
        {50040, "Sort by: Halfway Reminder"}, {50041, "Sort by: Action At End"},
        {50043, "Are you sure that you want to delete the selected items?"}, {50044, "Details"},
        {50045, "New Set"}, {50046, "Countdown Timer Set name"}, {50047, "New Set"}, {50048, "OK"},
        {50049, "Cancel"}, {50050, "&Countdown Timer Set:"}, {50051, "&Message"},
        {50052, "&Time (HH:MM.SS)"}, {50053, "&Action At End"}, {50054, "&Halfway Reminder"},
        {50055, "&File"}, {50056, "&Open\tCtrl+O"}, {50057, "&New\tCtrl+N"}, {50058, "&Delete\tDel"},
        {50059, "Ne&w Set"}, {50060, "&Rename Set"}, {50061, "De&lete Set"}, {50062, "&Save\tCtrl+S"},
        {50063, "&Close\tAlt+F4"}, {50064, "&Edit"}, {50065, "&Copy\tCtrl+C"}, {50066, "&Paste\tCtrl+V"},
        {50067, "&Help"}, {50068, "Countdown Timer He&lp\tF1"},
    });
    // The part after a tab is display text and is translated with the rest: the Del key is Suppr
    // here, Supr in Spanish, Entf in German and Canc in Italian. 50027 and 50028 do not match the
    // English word for word either; they read Oui and Non for On and Off.
    t.addUtf8(1, {
        {50002, "Arrêt"}, {50003, "Répéter"}, {50004, "Lancer chrono"},
        {50008, "Voulez-vous vraiment supprimer le jeu de minuteurs sélectionné ?"},
        {50010, "Minuteurs par défaut"}, {50011, "Message"}, {50013, "Durée"},
        {50014, "Les données du minuteur ont changé.\nVoulez-vous les enregistrer ?"},
        {50015, "Action à la fin"}, {50016, "Double-cliquez pour ouvrir"}, {50018, "Nouveau jeu"},
        {50019, "Rappel à mi-temps"}, {50020, "Enregistrer"}, {50022, "Copier"}, {50023, "Coller"},
        {50024, "&Aide du minuteur"}, {50027, "Oui"}, {50028, "Non"}, {50029, "MINUTEUR"},
        {50031, "Supprimer"}, {50032, "Nouveau"}, {50033, "Renommer le jeu"}, {50034, "Ouvrir"},
        {50035, "Copier"}, {50036, "Coller"}, {50037, "Supprimer"}, {50038, "Trier par : message"},
        {50039, "Trier par : durée"}, {50040, "Trier par : rappel à mi-temps"},
        {50041, "Trier par : action à la fin"},
        {50043, "Voulez-vous vraiment supprimer les éléments sélectionnés ?"}, {50044, "Détails"},
        {50045, "Nouveau jeu"}, {50046, "Nom du jeu de minuteurs"}, {50047, "Nouveau jeu"}, {50048, "OK"},
        {50049, "Annuler"}, {50050, "&Jeu de minuteurs :"}, {50051, "&Message"},
        {50052, "&Durée (HH:MM.SS)"}, {50053, "&Action à la fin"}, {50054, "&Rappel à mi-temps"},
        {50055, "&Fichier"}, {50056, "&Ouvrir\tCtrl+O"}, {50057, "&Nouveau\tCtrl+N"},
        {50058, "&Supprimer\tSuppr"}, {50059, "No&uveau jeu"}, {50060, "&Renommer le jeu"},
        {50061, "Supprimer &le jeu"}, {50062, "&Enregistrer\tCtrl+S"}, {50063, "&Fermer\tAlt+F4"},
        {50064, "&Edition"}, {50065, "&Copier\tCtrl+C"}, {50066, "C&oller\tCtrl+V"}, {50067, "&Aide"},
        {50068, "&Aide du minuteur\tF1"},
    });
    // Access keys are chosen per language, not copied from the English. The menu bar uses A for
    // Archivo and E for Edición, so Ayuda takes its Y; in the details dialog Acción has the A, so
    // Aviso takes its V. Check the neighbouring texts of the same menu or dialog before moving an
    // ampersand.
    t.addUtf8(2, {
        {50002, "Parar"}, {50003, "Repetir"}, {50004, "Iniciar crono"},
        {50008, "¿Seguro que desea eliminar el conjunto de temporizadores seleccionado?"},
        {50010, "Temporizadores predeterminados"}, {50011, "Mensaje"}, {50013, "Tiempo"},
        {50014, "Los datos del temporizador han cambiado.\n¿Desea guardarlos?"},
        {50015, "Acción al final"}, {50016, "Doble clic para abrir"}, {50018, "Nuevo conjunto"},
        {50019, "Aviso a mitad"}, {50020, "Guardar"}, {50022, "Copiar"}, {50023, "Pegar"},
        {50024, "&Ayuda del temporizador"}, {50027, "Sí"}, {50028, "No"}, {50029, "TEMPORIZADOR"},
        {50031, "Eliminar"}, {50032, "Nuevo"}, {50033, "Cambiar nombre"}, {50034, "Abrir"},
        {50035, "Copiar"}, {50036, "Pegar"}, {50037, "Eliminar"}, {50038, "Ordenar por: mensaje"},
        {50039, "Ordenar por: tiempo"}, {50040, "Ordenar por: aviso a mitad"},
        {50041, "Ordenar por: acción al final"},
        {50043, "¿Seguro que desea eliminar los elementos seleccionados?"}, {50044, "Detalles"},
        {50045, "Nuevo conjunto"}, {50046, "Nombre del conjunto de temporizadores"},
        {50047, "Nuevo conjunto"}, {50048, "Aceptar"}, {50049, "Cancelar"},
        {50050, "&Conjunto de temporizadores:"}, {50051, "&Mensaje"}, {50052, "&Tiempo (HH:MM.SS)"},
        {50053, "&Acción al final"}, {50054, "A&viso a mitad"}, {50055, "&Archivo"},
        {50056, "&Abrir\tCtrl+O"}, {50057, "&Nuevo\tCtrl+N"}, {50058, "&Eliminar\tSupr"},
        {50059, "N&uevo conjunto"}, {50060, "Cambiar &nombre"}, {50061, "E&liminar conjunto"},
        {50062, "&Guardar\tCtrl+S"}, {50063, "&Cerrar\tAlt+F4"}, {50064, "&Edición"},
        {50065, "&Copiar\tCtrl+C"}, {50066, "&Pegar\tCtrl+V"}, {50067, "A&yuda"},
        {50068, "Ayuda del te&mporizador\tF1"},
    });
    // The block for offset 3000, the value the help test sets for a German reader. Shortcuts name
    // the Ctrl key Strg, as German keyboards do. The time label 50052 keeps the pattern HH:MM.SS
    // unchanged, as the other languages do, with a colon before the minutes and a dot before the
    // seconds.
    t.addUtf8(3, {
        {50002, "Stopp"}, {50003, "Wiederholen"}, {50004, "Stoppuhr starten"},
        {50008, "Möchten Sie den ausgewählten Countdown-Timer-Satz wirklich löschen?"},
        {50010, "Standard-Timer"}, {50011, "Meldung"}, {50013, "Zeit"},
        {50014, "Die Countdown-Timer-Daten wurden geändert.\nMöchten Sie sie speichern?"},
        {50015, "Aktion am Ende"}, {50016, "Zum Öffnen doppelklicken"}, {50018, "Neuer Satz"},
        {50019, "Halbzeit-Erinnerung"}, {50020, "Speichern"}, {50022, "Kopieren"}, {50023, "Einfügen"},
        {50024, "Countdown-Timer-&Hilfe"}, {50027, "Ein"}, {50028, "Aus"}, {50029, "TIMER"},
        {50031, "Löschen"}, {50032, "Neu"}, {50033, "Satz umbenennen"}, {50034, "Öffnen"},
        {50035, "Kopieren"}, {50036, "Einfügen"}, {50037, "Löschen"}, {50038, "Sortieren nach: Meldung"},
        {50039, "Sortieren nach: Zeit"}, {50040, "Sortieren nach: Halbzeit-Erinnerung"},
        {50041, "Sortieren nach: Aktion am Ende"},
        {50043, "Möchten Sie die ausgewählten Einträge wirklich löschen?"}, {50044, "Details"},
        {50045, "Neuer Satz"}, {50046, "Name des Countdown-Timer-Satzes"}, {50047, "Neuer Satz"},
        {50048, "OK"}, {50049, "Abbrechen"}, {50050, "&Countdown-Timer-Satz:"}, {50051, "&Meldung"},
        {50052, "&Zeit (HH:MM.SS)"}, {50053, "&Aktion am Ende"}, {50054, "&Halbzeit-Erinnerung"},
        {50055, "&Datei"}, {50056, "Ö&ffnen\tStrg+O"}, {50057, "&Neu\tStrg+N"}, {50058, "&Löschen\tEntf"},
        {50059, "Neuer &Satz"}, {50060, "Satz &umbenennen"}, {50061, "Satz l&öschen"},
        {50062, "&Speichern\tStrg+S"}, {50063, "S&chließen\tAlt+F4"}, {50064, "&Bearbeiten"},
        {50065, "&Kopieren\tStrg+C"}, {50066, "&Einfügen\tStrg+V"}, {50067, "&Hilfe"},
        {50068, "Countdown-Timer-&Hilfe\tF1"},
    });
    // As in the other blocks, 50018, 50045 and 50047 share one wording, here Nuovo gruppo. The
    // first two have to stay equal for the Delete Set rule described in timerConfig(), so reword
    // them together.
    t.addUtf8(4, {
        {50002, "Stop"}, {50003, "Ripeti"}, {50004, "Avvia crono"},
        {50008, "Eliminare il gruppo di timer selezionato?"},
        {50010, "Timer predefiniti"}, {50011, "Messaggio"}, {50013, "Tempo"},
        {50014, "I dati del timer sono cambiati.\nSalvarli?"},
        {50015, "Azione alla fine"}, {50016, "Fare doppio clic per aprire"}, {50018, "Nuovo gruppo"},
        {50019, "Promemoria a metà"}, {50020, "Salva"}, {50022, "Copia"}, {50023, "Incolla"},
        {50024, "&Guida del timer"}, {50027, "Sì"}, {50028, "No"}, {50029, "TIMER"},
        {50031, "Elimina"}, {50032, "Nuovo"}, {50033, "Rinomina gruppo"}, {50034, "Apri"},
        {50035, "Copia"}, {50036, "Incolla"}, {50037, "Elimina"}, {50038, "Ordina per: messaggio"},
        {50039, "Ordina per: tempo"}, {50040, "Ordina per: promemoria a metà"},
        {50041, "Ordina per: azione alla fine"},
        {50043, "Eliminare gli elementi selezionati?"}, {50044, "Dettagli"},
        {50045, "Nuovo gruppo"}, {50046, "Nome del gruppo di timer"}, {50047, "Nuovo gruppo"},
        {50048, "OK"}, {50049, "Annulla"}, {50050, "&Gruppo di timer:"}, {50051, "&Messaggio"},
        {50052, "&Tempo (HH:MM.SS)"}, {50053, "&Azione alla fine"}, {50054, "&Promemoria a metà"},
        {50055, "&File"}, {50056, "&Apri\tCtrl+O"}, {50057, "&Nuovo\tCtrl+N"}, {50058, "&Elimina\tCanc"},
        {50059, "Nuo&vo gruppo"}, {50060, "&Rinomina gruppo"}, {50061, "Eli&mina gruppo"},
        {50062, "&Salva\tCtrl+S"}, {50063, "&Chiudi\tAlt+F4"}, {50064, "&Modifica"},
        {50065, "&Copia\tCtrl+C"}, {50066, "&Incolla\tCtrl+V"}, {50067, "&Guida"},
        {50068, "&Guida del timer\tF1"},
    });
    return t;
}

}}  // namespace

// timerConfig() stores the address of this function, so its parameters and return type must keep
// fitting the text member of TimerEditorConfig. The result is a string of its own, which the
// caller may keep.
std::string text(int id, int languageOffset) {
    // Built on the first call and kept until the program ends, so the five blocks are filled once
    // however many labels ask. Being local to the function, it does not depend on the order in
    // which globals of other source files are initialised, and the language makes sure that two
    // threads calling first at the same time still build it once.
    static const px::StringTable table = PX_UNIT_ID::makeTable();
    return table.get(id, languageOffset);
}

}  // namespace timer
