// The read-back module's texts in the five languages.
#include <backread/Strings.h>

#include <platform/codec.h>

namespace backread {

namespace {

// English goes in under 0 and sets the ids for the rest: the other four tables carry the same ids
// except 50042 and 50043, the SOFTWARE path and the word Path, which stand here alone. A new text
// for the screen therefore needs an entry in all five functions. The ids have gaps, 50045 to 50047
// for one, so code may count from one id to the next only inside a run that is known to be whole.
void addEnglish(px::StringTable& t) {
    // Two runs name the days, and they start differently. The weekly repeats 50035 to 50041 go
    // from Sunday to Saturday, while the full names 50083 to 50089 go from Monday to Sunday.
    // weekdayText adds the day number to 50082, so day 3 reads 50085, Wednesday. Changing the
    // order of that run would show wrong days without any error, and it has to be the same in
    // every language.
    t.addUtf8(0, {
        {50012, "1-Day"}, {50013, "Daily"}, {50014, "Weekday"}, {50015, "Weekend"},
        {50016, "Weekly"}, {50017, "Monthly"}, {50018, "Yearly"},
        {50019, "5 Minutes"}, {50020, "10 Minutes"}, {50021, "15 Minutes"}, {50022, "30 Minutes"},
        {50023, "60 Minutes"}, {50024, "2 Hours"}, {50025, "3 Hours"}, {50026, "4 Hours"},
        {50027, "5 Hours"}, {50028, "6 Hours"}, {50029, "8 Hours"}, {50030, "10 Hours"},
        {50031, "12 Hours"}, {50032, "24 Hours"}, {50033, "48 Hours"}, {50034, "0 Minutes"},
        {50035, "Weekly - SUN"}, {50036, "Weekly - MON"}, {50037, "Weekly - TUE"},
        {50038, "Weekly - WED"}, {50039, "Weekly - THU"}, {50040, "Weekly - FRI"},
        {50041, "Weekly - SAT"},
        {50042, "SOFTWARE\\Coachvault\\Stridemate"}, {50043, "Path"},
        {50044, "Modified Data Read From Watch"},
        {50048, "Message"}, {50049, "Date"}, {50050, "Type"}, {50051, "Recurring"},
        {50053, "Lap"}, {50054, "Lap Time"}, {50055, "Split Time"}, {50056, "Status"},
        {50057, "Time"}, {50058, "Recurrence"}, {50059, "Alert"}, {50061, "Note"}, {50062, "Name"},
        {50063, "Modified Data Read from Watch"}, {50064, "Automatic Import Data"},
        {50065, "None"}, {50066, "Birthday"}, {50067, "Anniversary"}, {50068, "Holiday"},
        {50069, "Vacation"}, {50072, "<None>"},
        {50073, "No modes have been configured for automatic import.\n"},
        {50074, "Progress"}, {50075, "No Automatic Import data was found."},
        {50076, "Workout Date"}, {50077, "Laps"}, {50078, "Total Time"}, {50079, "Export"},
        {50080, "Add To Mode"}, {50081, "Message"}, {50082, "Day"},
        {50083, "Monday"}, {50084, "Tuesday"}, {50085, "Wednesday"}, {50086, "Thursday"},
        {50087, "Friday"}, {50088, "Saturday"}, {50089, "Sunday"},
        {50090, "Date Only"}, {50091, "Date and Time"}, {50092, "Day and Time"},
        {50093, "Schedule"}, {50094, "Entries"}, {50095, "Show Splits"}, {50096, "Show Entries"},
        {50097, "Select the items to import and click Add to Mode."},
        {50098, "Select the desired workouts and click Export"},
        {50099, "Automatic Import"}, {50100, "Importing mode data"},
        {50101, "Chrono Workout Destination"},
        {50102, "Please choose the destination for your Chrono workouts"},
        {50103, "Export all data to Stridemate"}, {50104, "Export all data to CSV"},
        {50105, "OK"}, {50106, "Cancel"},
        {50108, "Select the items to import and click Add to Mode."},
        {50109, "Schedule Set:"}, {50110, "Schedule Type:"}, {50111, "Add To Mode"},
        {50112, "Show Splits"}, {50113, "Close"}, {50114, "Help"},
        {50115, "Schedule Entries"}, {50116, "Workout Splits"},
        {50143, "Items with a truncated message appear in red."},
        {50160, "Some workouts could not be written to %s. They stay in the list."},
        {50161, "The folder %s could not be created. No workouts were exported."},
        {50250, "Armed"}, {50251, "Disarmed"},
    });
}

// French goes in under 1. The texts 50160 and 50161 each hold a single %s, the place for a folder,
// and a translation may move it within the sentence but must keep exactly one. The line break at
// the end of 50073 is part of the text too and is kept in every language.
void addFrench(px::StringTable& t) {
    // Some entries differ from a word-for-word translation for a reason. Anniversaire alone
    // already means birthday, 50066, so 50067 has to say Anniversaire de mariage to stay distinct
    // from it. The labels 50109 and 50110 have a space before the colon, as French spelling asks,
    // where the other languages have none.
    t.addUtf8(1, {
        {50012, "1 jour"}, {50013, "Quotidien"}, {50014, "Jours ouvrables"}, {50015, "Week-end"},
        {50016, "Hebdomadaire"}, {50017, "Mensuel"}, {50018, "Annuel"},
        {50019, "5 minutes"}, {50020, "10 minutes"}, {50021, "15 minutes"}, {50022, "30 minutes"},
        {50023, "60 minutes"}, {50024, "2 heures"}, {50025, "3 heures"}, {50026, "4 heures"},
        {50027, "5 heures"}, {50028, "6 heures"}, {50029, "8 heures"}, {50030, "10 heures"},
        {50031, "12 heures"}, {50032, "24 heures"}, {50033, "48 heures"}, {50034, "0 minute"},
        {50035, "Hebdo - DIM"}, {50036, "Hebdo - LUN"}, {50037, "Hebdo - MAR"},
        {50038, "Hebdo - MER"}, {50039, "Hebdo - JEU"}, {50040, "Hebdo - VEN"},
        {50041, "Hebdo - SAM"},
        {50044, "Données modifiées lues dans la montre"},
        {50048, "Message"}, {50049, "Date"}, {50050, "Type"}, {50051, "Périodique"},
        {50053, "Tour"}, {50054, "Temps du tour"}, {50055, "Temps intermédiaire"}, {50056, "État"},
        {50057, "Heure"}, {50058, "Répétition"}, {50059, "Alerte"}, {50061, "Note"}, {50062, "Nom"},
        {50063, "Données modifiées lues dans la montre"}, {50064, "Données d'importation automatique"},
        {50065, "Aucun"}, {50066, "Anniversaire"}, {50067, "Anniversaire de mariage"},
        {50068, "Jour férié"}, {50069, "Vacances"}, {50072, "<Aucun>"},
        {50073, "Aucun mode n'est configuré pour l'importation automatique.\n"},
        {50074, "Progression"}, {50075, "Aucune donnée d'importation automatique n'a été trouvée."},
        {50076, "Date de la séance"}, {50077, "Tours"}, {50078, "Temps total"}, {50079, "Exporter"},
        {50080, "Ajouter au mode"}, {50081, "Message"}, {50082, "Jour"},
        {50083, "Lundi"}, {50084, "Mardi"}, {50085, "Mercredi"}, {50086, "Jeudi"},
        {50087, "Vendredi"}, {50088, "Samedi"}, {50089, "Dimanche"},
        {50090, "Date seule"}, {50091, "Date et heure"}, {50092, "Jour et heure"},
        {50093, "Programme"}, {50094, "Entrées"}, {50095, "Afficher les temps"},
        {50096, "Afficher les entrées"},
        {50097, "Sélectionnez les éléments à importer et cliquez sur Ajouter au mode."},
        {50098, "Sélectionnez les séances voulues et cliquez sur Exporter"},
        {50099, "Importation automatique"}, {50100, "Importation des données des modes"},
        {50101, "Destination des séances du chrono"},
        {50102, "Veuillez choisir la destination de vos séances du chronographe"},
        {50103, "Exporter toutes les données vers Stridemate"},
        {50104, "Exporter toutes les données en CSV"},
        {50105, "OK"}, {50106, "Annuler"},
        {50108, "Sélectionnez les éléments à importer et cliquez sur Ajouter au mode."},
        {50109, "Ensemble de programmes :"}, {50110, "Type de programme :"},
        {50111, "Ajouter au mode"}, {50112, "Afficher les temps"}, {50113, "Fermer"}, {50114, "Aide"},
        {50115, "Entrées du programme"}, {50116, "Temps de la séance"},
        {50143, "Les éléments dont le message sera tronqué apparaissent en rouge."},
        {50160, "Certaines séances n'ont pas pu être écrites dans %s. Elles restent dans la liste."},
        {50161, "Le dossier %s n'a pas pu être créé. Aucune séance n'a été exportée."},
        {50250, "Activée"}, {50251, "Désactivée"},
    });
}

// Spanish goes in under 2. The instructions quote button labels, so the two must be changed
// together: 50097 and 50108 name the button of 50080 and 50111, here Agregar al modo, and 50098
// names that of 50079, here Exportar. With only one side reworded, the sentence would send the
// user to a button that is not there under that name.
void addSpanish(px::StringTable& t) {
    // Several ids carry the same words in each language: 50080 and 50111, 50095 and 50112, 50097
    // and 50108. They are separate entries, so a change to one leaves its twin as it was. The
    // confirming button 50105 reads Aceptar here and OK in the other four tables; it serves all
    // three dialogs that take their button text from this id.
    t.addUtf8(2, {
        {50012, "1 día"}, {50013, "Diario"}, {50014, "Laborables"}, {50015, "Fin de semana"},
        {50016, "Semanal"}, {50017, "Mensual"}, {50018, "Anual"},
        {50019, "5 minutos"}, {50020, "10 minutos"}, {50021, "15 minutos"}, {50022, "30 minutos"},
        {50023, "60 minutos"}, {50024, "2 horas"}, {50025, "3 horas"}, {50026, "4 horas"},
        {50027, "5 horas"}, {50028, "6 horas"}, {50029, "8 horas"}, {50030, "10 horas"},
        {50031, "12 horas"}, {50032, "24 horas"}, {50033, "48 horas"}, {50034, "0 minutos"},
        {50035, "Semanal - DOM"}, {50036, "Semanal - LUN"}, {50037, "Semanal - MAR"},
        {50038, "Semanal - MIÉ"}, {50039, "Semanal - JUE"}, {50040, "Semanal - VIE"},
        {50041, "Semanal - SÁB"},
        {50044, "Datos modificados leídos del reloj"},
        {50048, "Mensaje"}, {50049, "Fecha"}, {50050, "Tipo"}, {50051, "Periódico"},
        {50053, "Vuelta"}, {50054, "Tiempo de vuelta"}, {50055, "Tiempo parcial"}, {50056, "Estado"},
        {50057, "Hora"}, {50058, "Repetición"}, {50059, "Aviso"}, {50061, "Nota"}, {50062, "Nombre"},
        {50063, "Datos modificados leídos del reloj"}, {50064, "Datos de importación automática"},
        {50065, "Ninguno"}, {50066, "Cumpleaños"}, {50067, "Aniversario"}, {50068, "Festivo"},
        {50069, "Vacaciones"}, {50072, "<Ninguno>"},
        {50073, "No hay modos configurados para la importación automática.\n"},
        {50074, "Progreso"}, {50075, "No se encontraron datos de importación automática."},
        {50076, "Fecha de la sesión"}, {50077, "Vueltas"}, {50078, "Tiempo total"}, {50079, "Exportar"},
        {50080, "Agregar al modo"}, {50081, "Mensaje"}, {50082, "Día"},
        {50083, "Lunes"}, {50084, "Martes"}, {50085, "Miércoles"}, {50086, "Jueves"},
        {50087, "Viernes"}, {50088, "Sábado"}, {50089, "Domingo"},
        {50090, "Solo fecha"}, {50091, "Fecha y hora"}, {50092, "Día y hora"},
        {50093, "Horario"}, {50094, "Entradas"}, {50095, "Mostrar parciales"},
        {50096, "Mostrar entradas"},
        {50097, "Seleccione los elementos que desea importar y haga clic en Agregar al modo."},
        {50098, "Seleccione las sesiones deseadas y haga clic en Exportar"},
        {50099, "Importación automática"}, {50100, "Importando los datos de los modos"},
        {50101, "Destino de las sesiones del crono"},
        {50102, "Elija el destino de sus sesiones del cronógrafo"},
        {50103, "Exportar todos los datos a Stridemate"},
        {50104, "Exportar todos los datos a CSV"},
        {50105, "Aceptar"}, {50106, "Cancelar"},
        {50108, "Seleccione los elementos que desea importar y haga clic en Agregar al modo."},
        {50109, "Conjunto de horarios:"}, {50110, "Tipo de horario:"},
        {50111, "Agregar al modo"}, {50112, "Mostrar parciales"}, {50113, "Cerrar"}, {50114, "Ayuda"},
        {50115, "Entradas del horario"}, {50116, "Parciales de la sesión"},
        {50143, "Los elementos con un mensaje truncado aparecen en rojo."},
        {50160, "Algunas sesiones no se pudieron escribir en %s. Siguen en la lista."},
        {50161, "No se pudo crear la carpeta %s. No se exportó ninguna sesión."},
        {50250, "Activada"}, {50251, "Desactivada"},
    });
}

// German goes in under 3. Its words run long, and some entries are cut down: the weekly repeats
// 50035 to 50041 use Wöchentl. where 50016 has the full Wöchentlich, and the buttons 50095 and
// 50112 say just Zwischenzeiten, without a verb for showing them. A longer wording has to be tried
// in the dialogs, since places such as the 54-unit buttons and the list columns start from fixed
// sizes that are the same for each language.
void addGerman(px::StringTable& t) {
    // The literals are handed over as UTF-8, so this source has to stay saved in that encoding, or
    // letters such as ä and ß would reach the table as other bytes. qtext reads the stored text
    // back as cp1252, which limits the wording to characters that code page has. The accented
    // letters of these five languages are among them; those of Polish or Czech are in part not.
    t.addUtf8(3, {
        {50012, "1 Tag"}, {50013, "Täglich"}, {50014, "Werktags"}, {50015, "Wochenende"},
        {50016, "Wöchentlich"}, {50017, "Monatlich"}, {50018, "Jährlich"},
        {50019, "5 Minuten"}, {50020, "10 Minuten"}, {50021, "15 Minuten"}, {50022, "30 Minuten"},
        {50023, "60 Minuten"}, {50024, "2 Stunden"}, {50025, "3 Stunden"}, {50026, "4 Stunden"},
        {50027, "5 Stunden"}, {50028, "6 Stunden"}, {50029, "8 Stunden"}, {50030, "10 Stunden"},
        {50031, "12 Stunden"}, {50032, "24 Stunden"}, {50033, "48 Stunden"}, {50034, "0 Minuten"},
        {50035, "Wöchentl. - SO"}, {50036, "Wöchentl. - MO"}, {50037, "Wöchentl. - DI"},
        {50038, "Wöchentl. - MI"}, {50039, "Wöchentl. - DO"}, {50040, "Wöchentl. - FR"},
        {50041, "Wöchentl. - SA"},
        {50044, "Geänderte Daten aus der Uhr gelesen"},
        {50048, "Nachricht"}, {50049, "Datum"}, {50050, "Art"}, {50051, "Wiederkehrend"},
        {50053, "Runde"}, {50054, "Rundenzeit"}, {50055, "Zwischenzeit"}, {50056, "Status"},
        {50057, "Zeit"}, {50058, "Wiederholung"}, {50059, "Erinnerung"}, {50061, "Notiz"},
        {50062, "Name"},
        {50063, "Geänderte Daten aus der Uhr gelesen"}, {50064, "Daten des automatischen Imports"},
        {50065, "Keine"}, {50066, "Geburtstag"}, {50067, "Jahrestag"}, {50068, "Feiertag"},
        {50069, "Urlaub"}, {50072, "<Keiner>"},
        {50073, "Für den automatischen Import sind keine Modi eingerichtet.\n"},
        {50074, "Fortschritt"}, {50075, "Es wurden keine Daten des automatischen Imports gefunden."},
        {50076, "Datum des Trainings"}, {50077, "Runden"}, {50078, "Gesamtzeit"},
        {50079, "Exportieren"},
        {50080, "Zum Modus hinzufügen"}, {50081, "Nachricht"}, {50082, "Tag"},
        {50083, "Montag"}, {50084, "Dienstag"}, {50085, "Mittwoch"}, {50086, "Donnerstag"},
        {50087, "Freitag"}, {50088, "Samstag"}, {50089, "Sonntag"},
        {50090, "Nur Datum"}, {50091, "Datum und Zeit"}, {50092, "Tag und Zeit"},
        {50093, "Zeitplan"}, {50094, "Einträge"}, {50095, "Zwischenzeiten"},
        {50096, "Einträge zeigen"},
        {50097, "Wählen Sie die zu importierenden Einträge und klicken Sie auf Zum Modus hinzufügen."},
        {50098, "Wählen Sie die gewünschten Trainings und klicken Sie auf Exportieren"},
        {50099, "Automatischer Import"}, {50100, "Daten der Modi werden importiert"},
        {50101, "Ziel der Stoppuhr-Trainings"},
        {50102, "Bitte wählen Sie das Ziel für Ihre Stoppuhr-Trainings"},
        {50103, "Alle Daten nach Stridemate exportieren"},
        {50104, "Alle Daten als CSV exportieren"},
        {50105, "OK"}, {50106, "Abbrechen"},
        {50108, "Wählen Sie die zu importierenden Einträge und klicken Sie auf Zum Modus hinzufügen."},
        {50109, "Zeitplangruppe:"}, {50110, "Zeitplanart:"},
        {50111, "Zum Modus hinzufügen"}, {50112, "Zwischenzeiten"}, {50113, "Schließen"},
        {50114, "Hilfe"},
        {50115, "Einträge des Zeitplans"}, {50116, "Zwischenzeiten des Trainings"},
        {50143, "Einträge, deren Nachricht gekürzt wird, erscheinen in Rot."},
        {50160, "Einige Trainings konnten nicht nach %s geschrieben werden. Sie bleiben in der Liste."},
        {50161, "Der Ordner %s konnte nicht angelegt werden. Es wurden keine Trainings exportiert."},
        {50250, "Aktiv"}, {50251, "Inaktiv"},
    });
}

// Italian goes in under 4. The lap list takes its heads from 50053, 50054 and 50055, so the three
// must keep their meaning: lap number, time of that lap alone, and time since the start. Giro,
// Tempo sul giro and Tempo intermedio keep the last two apart; swapping them would put the wrong
// head over each column of times.
void addItalian(px::StringTable& t) {
    // The schedule list builds its heads from 50081 and 50082, followed by 50049 for a date, 50057
    // for a time, or both. Data and Ora are thus also column heads with starting widths of 75 and
    // 70, and short words suit them best. 50049 and 50057 are general words, so a wording that
    // fits just one list would show up in any other place that asks for the same id.
    t.addUtf8(4, {
        {50012, "1 giorno"}, {50013, "Giornaliero"}, {50014, "Feriale"}, {50015, "Fine settimana"},
        {50016, "Settimanale"}, {50017, "Mensile"}, {50018, "Annuale"},
        {50019, "5 minuti"}, {50020, "10 minuti"}, {50021, "15 minuti"}, {50022, "30 minuti"},
        {50023, "60 minuti"}, {50024, "2 ore"}, {50025, "3 ore"}, {50026, "4 ore"},
        {50027, "5 ore"}, {50028, "6 ore"}, {50029, "8 ore"}, {50030, "10 ore"},
        {50031, "12 ore"}, {50032, "24 ore"}, {50033, "48 ore"}, {50034, "0 minuti"},
        {50035, "Settim. - DOM"}, {50036, "Settim. - LUN"}, {50037, "Settim. - MAR"},
        {50038, "Settim. - MER"}, {50039, "Settim. - GIO"}, {50040, "Settim. - VEN"},
        {50041, "Settim. - SAB"},
        {50044, "Dati modificati letti dall'orologio"},
        {50048, "Messaggio"}, {50049, "Data"}, {50050, "Tipo"}, {50051, "Ricorrente"},
        {50053, "Giro"}, {50054, "Tempo sul giro"}, {50055, "Tempo intermedio"}, {50056, "Stato"},
        {50057, "Ora"}, {50058, "Ripetizione"}, {50059, "Avviso"}, {50061, "Nota"}, {50062, "Nome"},
        {50063, "Dati modificati letti dall'orologio"}, {50064, "Dati di importazione automatica"},
        {50065, "Nessuno"}, {50066, "Compleanno"}, {50067, "Anniversario"}, {50068, "Festività"},
        {50069, "Vacanza"}, {50072, "<Nessuno>"},
        {50073, "Nessuna modalità è configurata per l'importazione automatica.\n"},
        {50074, "Avanzamento"}, {50075, "Non sono stati trovati dati di importazione automatica."},
        {50076, "Data dell'allenamento"}, {50077, "Giri"}, {50078, "Tempo totale"},
        {50079, "Esporta"},
        {50080, "Aggiungi alla modalità"}, {50081, "Messaggio"}, {50082, "Giorno"},
        {50083, "Lunedì"}, {50084, "Martedì"}, {50085, "Mercoledì"}, {50086, "Giovedì"},
        {50087, "Venerdì"}, {50088, "Sabato"}, {50089, "Domenica"},
        {50090, "Solo data"}, {50091, "Data e ora"}, {50092, "Giorno e ora"},
        {50093, "Programma"}, {50094, "Voci"}, {50095, "Mostra tempi"}, {50096, "Mostra voci"},
        {50097, "Selezionare gli elementi da importare e fare clic su Aggiungi alla modalità."},
        {50098, "Selezionare gli allenamenti desiderati e fare clic su Esporta"},
        {50099, "Importazione automatica"}, {50100, "Importazione dei dati delle modalità"},
        {50101, "Destinazione degli allenamenti"},
        {50102, "Scegliere la destinazione degli allenamenti del cronografo"},
        {50103, "Esporta tutti i dati in Stridemate"},
        {50104, "Esporta tutti i dati in CSV"},
        {50105, "OK"}, {50106, "Annulla"},
        {50108, "Selezionare gli elementi da importare e fare clic su Aggiungi alla modalità."},
        {50109, "Gruppo di programmi:"}, {50110, "Tipo di programma:"},
        {50111, "Aggiungi alla modalità"}, {50112, "Mostra tempi"}, {50113, "Chiudi"},
        {50114, "Guida"},
        {50115, "Voci del programma"}, {50116, "Tempi dell'allenamento"},
        {50143, "Gli elementi con un messaggio troncato sono in rosso."},
        {50160, "Alcuni allenamenti non sono stati scritti in %s. Restano nell'elenco."},
        {50161, "Impossibile creare la cartella %s. Nessun allenamento è stato esportato."},
        {50250, "Attivato"}, {50251, "Disattivato"},
    });
}

}  // namespace

// Gives out the one table that holds all five languages. The reference stays good until static
// objects are destroyed at program exit, so callers may keep it, but code that runs during that
// teardown should not count on it.
const px::StringTable& Strings() {
    // The table is filled on the first call, not at program start, so it is ready even for a
    // caller that runs while other static objects are being set up. C++ lets one thread do the
    // filling while others that arrive meanwhile wait for it. Building it inside a lambda allows
    // the finished table to be const, so reading it later needs no lock on its account.
    static const px::StringTable table = [] {
        px::StringTable t;
        // Each call brings its own language number, 0 to 4. A sixth language needs its own
        // function, the next number and a call here; a function that is not called leaves its
        // language out of the table without any message.
        addEnglish(t);
        addFrench(t);
        addSpanish(t);
        addGerman(t);
        addItalian(t);
        return t;
    }();
    return table;
}

// The text for Qt widgets: the bytes found for id and offset are decoded from cp1252. In that code
// page é is the single byte E9, which is not valid UTF-8 by itself, so a plain
// QString::fromStdString would spoil accented letters. Use this wherever a QString is wanted, and
// text() where the bytes are.
QString qtext(int id, int offset) { return px::cp1252::toQString(text(id, offset)); }

}  // namespace backread
