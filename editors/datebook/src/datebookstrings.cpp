// The texts of the Datebook module.
#include "datebook/datebookstrings.h"

#include <utility>

namespace datebook {

namespace {

// Each English text goes in under its id with no language number, unlike the calls in addOthers,
// which each name one. The ids have gaps and must stay as they are, because the translations below
// repeat them to pair with the English. Several words stand under more than one id, such as
// "Delete" at 50046 and 50124, or "Status" at 50106 and 50192; a new wording has to go in at each,
// or the ids will disagree.
void addEnglish(px::StringTable& t) {
    // Some texts carry marks that an edit must keep. An ampersand stands before the mnemonic
    // letter, as in "B&rowse...", and a tab parts a menu text from its shortcut, as in
    // "&Copy\tCtrl+C". The filters at 50016 and 50017 are pairs of label and pattern divided by
    // bars, with a double bar at the end. 50104 has two %i places, so formatting it takes two
    // ints, the lower bound first. The pairs live until the loop ends, and their pointers lead to
    // string literals, which last as long as the program.
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {5014, "<None Selected>"},
             {50000, "Appointment"},
             {50001, "New Appointment"},
             {50002, "Message"},
             {50003, "Date"},
             {50004, "Double-click to open"},
             {50005, "Time"},
             {50006, "Appointment data has changed.\nDo you want to save it?"},
             {50010, "All appointments in the list"},
             {50011, "Appointment.csv"},
             {50012, "The file already exists.  Would you like to overwrite it?"},
             {50013, "There was an error writing to a file."},
             {50014, "Recurrence"},
             {50015, "Alert"},
             {50016, "CSV Files (*.csv)|*.csv|Text Files (*.txt)|*.txt||"},
             {50017, "CSV Files (*.csv)|*.csv|Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"},
             {50025, "The file could not be opened for reading.  The file is in use or you do not "
                     "have read permissions."},
             {50026, "There are no destination fields selected to map."},
             {50029, "Please specify a valid file name"},
             {50030, "Import File"},
             {50031, "The file could not be found."},
             {50032, "Wizard"},
             {50034, "&Select CSV file to import from:"},
             {50035, "&Choose destination"},
             {50036, "Destination"},
             {50037, "&Field name"},
             {50042, "Save"},
             {50044, "Copy"},
             {50045, "Appointment Help"},
             {50046, "Delete"},
             {50047, "New"},
             {50049, "Paste"},
             {50051, "Select the items to import and click Add to Mode."},
             {50052, "Add to Mode"},
             {50053, "Close"},
             {50054, "&Number of Unused Entries:"},
             {50055, "&Appointments to Send:"},
             {50056, "Remove &past appointments from list, when opening this dialog."},
             {50059, "1-day"},
             {50060, "Daily"},
             {50061, "Weekdays"},
             {50062, "Weekends"},
             {50063, "Weekly"},
             {50064, "Monthly"},
             {50065, "Yearly"},
             {50066, "5 minutes prior"},
             {50067, "10 minutes prior"},
             {50068, "15 minutes prior"},
             {50069, "30 minutes prior"},
             {50070, "60 minutes prior"},
             {50071, "2 hours prior"},
             {50072, "3 hours prior"},
             {50073, "4 hours prior"},
             {50074, "5 hours prior"},
             {50075, "6 hours prior"},
             {50076, "8 hours prior"},
             {50077, "10 hours prior"},
             {50078, "12 hours prior"},
             {50079, "24 hours prior"},
             {50080, "48 hours prior"},
             {50081, "0 minutes prior"},
             {50084, "Import appointments from a CSV, Comma Separated Value (Windows), file. You must "
                     "first export the appointments from your other personal information managers "
                     "before importing."},
             {50087, "Next 7 Days"},
             {50089, "Next 14 Days"},
             {50093, "Next 30 Days"},
             {50096, "Next 60 Days"},
             {50102, "Unused Entries"},
             {50104, "The number must be between %i and %i."},
             {50106, "Status"},
             {50108, "Armed"},
             {50110, "Disarmed"},
             {50112, "All"},
             {50114, "Sort by: Status"},
             {50116, "Sort by: Message"},
             {50118, "Sort by: Date"},
             {50120, "Sort by: Recurrence"},
             {50121, "Sort by: Alert"},
             {50122, "Arm"},
             {50123, "Disarm"},
             {50124, "Delete"},
             {50125, "Are you sure that you want to delete the selected items?"},
             {50126, "Imported Data"},
             {50127, "Appointment"},
             {50129, "Sort by: Time"},
             {50138, "Microsoft Outlook"},
             {50139, "Auto import from the current selected source:  "},
             {50141, "Details"},
             {50144, "Cancel"},
             {50145, "OK"},
             {50146, "Import"},
             {50147, "Please choose the import type:"},
             {50148, "Description"},
             {50149, "Help"},
             {50151, "To change the mode's sole source of data for automatic import, click Import and "
                      "select the desired source.  Then, if the source supports automatic import, "
                      "check that option."},
             {50152, "Auto Import"},
             {50153, "&Import..."},
             {50154, "M&essage"},
             {50155, "&Date"},
             {50156, "&Time"},
             {50157, "&Recurrence"},
             {50158, "&Armed"},
             {50159, "&Alert"},
             {50161, "&Export:"},
             {50162, "Export Information"},
             {50163, "B&rowse..."},
             {50164, "&Save exported file as:"},
             {50165, "Export"},
             {50166, "Import Appointments"},
             {50167, "&File"},
             {50168, "&Open\tCtrl+O"},
             {50169, "&New\tCtrl+N"},
             {50170, "&Delete\tDel"},
             {50171, "&Save\tCtrl+S"},
             {50172, "Auto I&mport"},
             {50173, "&Import..."},
             {50174, "Ex&port..."},
             {50175, "&Close\tAlt+F4"},
             {50176, "&Edit"},
             {50177, "&Copy\tCtrl+C"},
             {50178, "&Paste\tCtrl+V"},
             {50179, "&Help"},
             {50180, "&Appointment Help\tF1"},
             {50181, "&Open"},
             {50182, "&Armed"},
             {50183, "&Copy"},
             {50184, "&Paste"},
             {50185, "&Delete"},
             {50186, "<Ignore>"},
             {50187, "Message"},
             {50188, "Date"},
             {50189, "Time"},
             {50190, "Recurrence"},
             {50191, "Alert"},
             {50192, "Status"},
             {50193, "Items with a truncated message appear in red."},
             {50195, "CSV File (Windows)"},
             {50196, "Export appointments to a CSV, Comma Separated Value (Windows) file.\n\nYou can "
                      "then import that file into other personal information managers."},
             {kWizardBack, "< &Back"},
             {kWizardNext, "&Next >"},
             {kWizardFinish, "Finish"},
         })
        t.set(id, text);
}

// The words that other languages' files and checks depend on most: state words, the
// empty source and the column heads.
void addOthers(px::StringTable& t) {
    // Language 1 is French. The four lists hold the same twenty ids, so an id added to one belongs
    // in the others too. The six column words stand twice, under 50002, 50003, 50005, 50014, 50015
    // and 50106 and again under 50187 to 50192, and the copies match: "Heure" is at 50005 and
    // 50189. The state words need care: appointmentcsv_test.cpp exports and reads back "Activé"
    // and "Désactivé", and its import takes "armed" in place of "Armed" as disarmed, so even a
    // change of case can alter what a file means.
    t.addUtf8(1, {{5014, "<Aucune sélectionnée>"}, {50108, "Activé"}, {50110, "Désactivé"},
                  {50106, "État"}, {50002, "Message"}, {50003, "Date"}, {50005, "Heure"},
                  {50014, "Récurrence"}, {50015, "Alerte"}, {50141, "Détails"},
                  {50187, "Message"}, {50188, "Date"}, {50189, "Heure"}, {50190, "Récurrence"},
                  {50191, "Alerte"}, {50192, "État"}, {50144, "Annuler"}, {50145, "OK"},
                  {50001, "Nouveau rendez-vous"}, {50000, "Rendez-vous"}});
    // Language 2 is German. "Status", "Details" and "OK" read as in English but are listed all the
    // same, which keeps the ids equal to those of the other lists.
    t.addUtf8(2, {{5014, "<Keine ausgewählt>"}, {50108, "Aktiviert"}, {50110, "Deaktiviert"},
                  {50106, "Status"}, {50002, "Nachricht"}, {50003, "Datum"}, {50005, "Zeit"},
                  {50014, "Wiederholung"}, {50015, "Alarm"}, {50141, "Details"},
                  {50187, "Nachricht"}, {50188, "Datum"}, {50189, "Zeit"}, {50190, "Wiederholung"},
                  {50191, "Alarm"}, {50192, "Status"}, {50144, "Abbrechen"}, {50145, "OK"},
                  {50001, "Neuer Termin"}, {50000, "Termin"}});
    // Language 3 is Spanish. The state words are feminine, "Activada" and "Desactivada", to agree
    // with "cita"; another word for the appointment at 50000 and 50001 could call for other
    // endings here. This list also translates the OK button, as "Aceptar".
    t.addUtf8(3, {{5014, "<Ninguno seleccionado>"}, {50108, "Activada"}, {50110, "Desactivada"},
                  {50106, "Estado"}, {50002, "Mensaje"}, {50003, "Fecha"}, {50005, "Hora"},
                  {50014, "Repetición"}, {50015, "Alerta"}, {50141, "Detalles"},
                  {50187, "Mensaje"}, {50188, "Fecha"}, {50189, "Hora"}, {50190, "Repetición"},
                  {50191, "Alerta"}, {50192, "Estado"}, {50144, "Cancelar"}, {50145, "Aceptar"},
                  {50001, "Nueva cita"}, {50000, "Cita"}});
    // Language 4 is Italian, with masculine state words to agree with "appuntamento". As in the
    // other languages, the text at 5014 keeps its angle brackets.
    t.addUtf8(4, {{5014, "<Nessuna selezione>"}, {50108, "Attivato"}, {50110, "Disattivato"},
                  {50106, "Stato"}, {50002, "Messaggio"}, {50003, "Data"}, {50005, "Ora"},
                  {50014, "Ricorrenza"}, {50015, "Avviso"}, {50141, "Dettagli"},
                  {50187, "Messaggio"}, {50188, "Data"}, {50189, "Ora"}, {50190, "Ricorrenza"},
                  {50191, "Avviso"}, {50192, "Stato"}, {50144, "Annulla"}, {50145, "OK"},
                  {50001, "Nuovo appuntamento"}, {50000, "Appuntamento"}});
}

}  // namespace

// The first call builds the table and later calls return that same object, so a caller may hold
// the reference until the statics are destroyed at program exit.
const px::StringTable& Strings() {
    // C++ guards the set-up of a local static, so threads that arrive together wait while one of
    // them runs the lambda. Building on first use also lets static initializers in other source
    // files call Strings() in whatever order they run.
    static const px::StringTable table = [] {
        px::StringTable t;
        addEnglish(t);
        // Both fills must come before the return: the finished table is const, so no text can be
        // added through it later.
        addOthers(t);
        return t;
    }();
    return table;
}

}  // namespace datebook
