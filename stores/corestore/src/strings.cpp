/*
 * Builds the table of built-in mode names, watch labels and one error text in five languages, and
 * hands the same table to every caller. CMain looks texts up by English id plus language offset,
 * both to fill in new entries and to recognise standard texts in saved ones. An id therefore has
 * to mean the same thing in every block.
 */
#include "strings.h"

namespace corestore {

// UTF-8 here; the table holds Windows-1252. Watch labels stay within eight capitals,
// digits and blanks, which the watch can show.
const px::StringTable& strings() {
    // Built on the first call and kept until the program ends. C++ runs this initialisation once
    // even if several threads call at the same time.
    static const px::StringTable table = [] {
        px::StringTable t;
        // English, at offset 0. Ids from 50550 on are label pairs: the even id is the first line
        // and the next odd id the second, with a single blank where there is no second line.
        // Leading blanks position the text and count when TakeLanguage compares labels; trailing
        // ones do not. Changing a name or label here makes entries saved with the old text look
        // like the user's own, so they are no longer translated.
        t.addUtf8(0, {{1002, "Unknown version of Main data files."},
                      {50000, "Time Of Day"}, {50001, "Appointments"}, {50002, "Occasions"},
                      {50003, "Alarms"}, {50004, "Contacts"}, {50005, "Tasks"}, {50006, "Chrono"},
                      {50007, "Countdown Timer"}, {50008, "Options"}, {50009, "Bandlets"},
                      {50010, "Sounds"}, {50011, "Schedules"}, {50012, "Notes"},
                      {50013, "Interval Timer"}, {50014, "Synchro Timer"}, {50015, "Counter"},
                      {50550, "DATEBOOK"}, {50551, " "}, {50552, "OCCASION"}, {50553, " "},
                      {50554, "  ALARM"}, {50555, " "}, {50556, " CONTACT"}, {50557, " "},
                      {50558, " CHRONO"}, {50559, " "}, {50560, "COUNTDN"}, {50561, "  TIMER"},
                      {50562, " OPTION"}, {50563, " "}, {50564, "SCHEDULE"}, {50565, " "},
                      {50566, "   NOTE"}, {50567, " "}, {50568, "INTERVAL"}, {50569, "  TIMER"},
                      {50570, "SYNCHRO"}, {50571, "  TIMER"}});
        // French, at +1000, so 50013 is found as 51013. Names may carry accents, but labels may
        // not: "Événements" is shortened to "EVENEMTS" to fit eight plain capitals.
        t.addUtf8(1, {{1002, "Version inconnue des fichiers de données principaux."},
                      {50000, "Heure"}, {50001, "Rendez-vous"}, {50002, "Événements"},
                      {50003, "Alarmes"}, {50004, "Contacts"}, {50005, "Tâches"}, {50006, "Chrono"},
                      {50007, "Compte à rebours"}, {50008, "Options"}, {50009, "Bandlets"},
                      {50010, "Sons"}, {50011, "Horaires"}, {50012, "Notes"},
                      {50013, "Minuteur à intervalles"}, {50014, "Minuteur synchro"},
                      {50015, "Compteur"},
                      {50550, " AGENDA"}, {50551, " "}, {50552, "EVENEMTS"}, {50553, " "},
                      {50554, " ALARME"}, {50555, " "}, {50556, " CONTACT"}, {50557, " "},
                      {50558, " CHRONO"}, {50559, " "}, {50560, " COMPTE"}, {50561, " REBOURS"},
                      {50562, " OPTION"}, {50563, " "}, {50564, "HORAIRES"}, {50565, " "},
                      {50566, "   NOTE"}, {50567, " "}, {50568, "INTERVAL"}, {50569, "MINUTEUR"},
                      {50570, "SYNCHRO"}, {50571, "MINUTEUR"}});
        // Spanish, at +2000. Long words are cut to the eight places of a label line, as in
        // "TEMPORIZ", and "atrás" loses its accent in "ATRAS".
        t.addUtf8(2, {{1002, "Versión desconocida de los archivos de datos principales."},
                      {50000, "Hora del día"}, {50001, "Citas"}, {50002, "Eventos"},
                      {50003, "Alarmas"}, {50004, "Contactos"}, {50005, "Tareas"}, {50006, "Crono"},
                      {50007, "Cuenta atrás"}, {50008, "Opciones"}, {50009, "Bandlets"},
                      {50010, "Sonidos"}, {50011, "Horarios"}, {50012, "Notas"},
                      {50013, "Temporizador de intervalos"}, {50014, "Temporizador sincronizado"},
                      {50015, "Contador"},
                      {50550, " AGENDA"}, {50551, " "}, {50552, " EVENTOS"}, {50553, " "},
                      {50554, " ALARMA"}, {50555, " "}, {50556, "CONTACTO"}, {50557, " "},
                      {50558, "  CRONO"}, {50559, " "}, {50560, " CUENTA"}, {50561, "  ATRAS"},
                      {50562, " OPCION"}, {50563, " "}, {50564, "HORARIOS"}, {50565, " "},
                      {50566, "   NOTA"}, {50567, " "}, {50568, "INTERVAL"}, {50569, "TEMPORIZ"},
                      {50570, " SINCRO"}, {50571, "TEMPORIZ"}});
        // German, at +3000. Umlauts are spelled out in labels, so "Anlässe" becomes "ANLAESSE".
        // Both timer labels with "  TIMER" and "INTERVAL" or "COUNTDN" equal the English ones, so
        // TakeLanguage finds them under English first, with the same result.
        t.addUtf8(3, {{1002, "Unbekannte Version der Hauptdatendateien."},
                      {50000, "Uhrzeit"}, {50001, "Termine"}, {50002, "Anlässe"},
                      {50003, "Wecker"}, {50004, "Kontakte"}, {50005, "Aufgaben"}, {50006, "Stoppuhr"},
                      {50007, "Countdown-Timer"}, {50008, "Optionen"}, {50009, "Bandlets"},
                      {50010, "Töne"}, {50011, "Zeitpläne"}, {50012, "Notizen"},
                      {50013, "Intervall-Timer"}, {50014, "Synchro-Timer"}, {50015, "Zähler"},
                      {50550, " TERMINE"}, {50551, " "}, {50552, "ANLAESSE"}, {50553, " "},
                      {50554, " WECKER"}, {50555, " "}, {50556, " KONTAKT"}, {50557, " "},
                      {50558, "STOPPUHR"}, {50559, " "}, {50560, "COUNTDN"}, {50561, "  TIMER"},
                      {50562, "OPTIONEN"}, {50563, " "}, {50564, "ZEITPLAN"}, {50565, " "},
                      {50566, "  NOTIZ"}, {50567, " "}, {50568, "INTERVAL"}, {50569, "  TIMER"},
                      {50570, "SYNCHRO"}, {50571, "  TIMER"}});
        // Italian, at +4000, the highest offset that TakeLanguage accepts and searches. A further
        // language would need its limits raised as well as a new block here.
        t.addUtf8(4, {{1002, "Versione sconosciuta dei file di dati principali."},
                      {50000, "Ora del giorno"}, {50001, "Appuntamenti"}, {50002, "Ricorrenze"},
                      {50003, "Sveglie"}, {50004, "Contatti"}, {50005, "Attività"}, {50006, "Crono"},
                      {50007, "Conto alla rovescia"}, {50008, "Opzioni"}, {50009, "Bandlet"},
                      {50010, "Suoni"}, {50011, "Orari"}, {50012, "Note"},
                      {50013, "Timer a intervalli"}, {50014, "Timer sincronizzato"}, {50015, "Contatore"},
                      {50550, " AGENDA"}, {50551, " "}, {50552, "RICORREN"}, {50553, " "},
                      {50554, " SVEGLIA"}, {50555, " "}, {50556, "CONTATTO"}, {50557, " "},
                      {50558, "  CRONO"}, {50559, " "}, {50560, "  CONTO"}, {50561, "ROVESCIA"},
                      {50562, " OPZIONI"}, {50563, " "}, {50564, "  ORARI"}, {50565, " "},
                      {50566, "   NOTA"}, {50567, " "}, {50568, "INTERVAL"}, {50569, "  TIMER"},
                      {50570, " SINCRO"}, {50571, "  TIMER"}});
        return t;
    }();
    // Callers get a reference to the one shared table, so looking up a text does not build or copy
    // the table.
    return table;
}

}  // namespace corestore
