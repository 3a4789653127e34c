/*
 * Supplies the dialog's texts from a table held in memory, with one block of 23 strings for each
 * of five languages. The table is built on the first lookup and only read after that. A lookup
 * goes through text(), which finds the string by its id and the language offset, and qtext() turns
 * that result into a QString for the controls. The strings are written here as UTF-8 but come out
 * of the table as Windows-1252 bytes, so a new translation can use only characters which that code
 * page has.
 */
#include "DaytimeStrings.h"

#include <platform/codec.h>
#include <platform/strings.h>

#include <QString>

namespace daytime {

namespace { namespace PX_UNIT_ID {

// The static local runs its lambda once, on the first call, and C++ makes that initialisation
// thread-safe. Later calls return a reference to the same const table, which lives until the
// program ends.
const px::StringTable& table() {
    static const px::StringTable t = [] {
        px::StringTable s;
        // Block 0 is found with offset 0. An ampersand marks the next letter as the control's Alt
        // key and isn't displayed. The three date patterns describe what PreviewDate draws for
        // formats 0, 1 and 2: 9 March 2031 gives 3-09-31, 9.03.31 and 31-03-09, so a pattern and
        // its format must change together.
        s.addUtf8(0, {{IDS_TAB1, "Time Zone 1"},
                      {IDS_TAB2, "Time Zone 2"},
                      {IDS_TITLE, "Time of Day"},
                      {IDS_TAB3, "Time Zone 3"},
                      {IDS_FOLLOW, "&Follow the system's Daylight Saving Time Changes"},
                      {IDS_IN_DAYLIGHT, "C&urrently In Daylight Saving Time"},
                      {IDS_FORMAT, "Format"},
                      {IDS_DISPLAY, "Display"},
                      {IDS_TIME, "&Time"},
                      {IDS_DATE, "D&ate"},
                      {IDS_DAY_OF_WEEK, "Show &Day of Week"},
                      {IDS_WEEK_NUMBER, "Show &Week Number"},
                      {IDS_FIRST_DAY, "&First day of week:"},
                      {IDS_OK, "OK"},
                      {IDS_CANCEL, "Cancel"},
                      {IDS_HELP, "Help"},
                      {IDS_SUNDAY, "Sunday"},
                      {IDS_MONDAY, "Monday"},
                      {IDS_12_HOUR, "12 Hour"},
                      {IDS_24_HOUR, "24 Hour"},
                      {IDS_MDY, "M-DD-YY"},
                      {IDS_DMY, "D.MM.YY"},
                      {IDS_YMD, "YY-MM-DD"}});
        // Block 1 answers offset 1000. The Alt letters S, U, H, A, J, M and P are all different
        // here, so a reworded text must not take one already in use. JJ stands for the day (jour)
        // in these patterns, while in the German block it stands for the year.
        s.addUtf8(1, {{IDS_TAB1, "Fuseau horaire 1"},
                      {IDS_TAB2, "Fuseau horaire 2"},
                      {IDS_TITLE, "Heure"},
                      {IDS_TAB3, "Fuseau horaire 3"},
                      {IDS_FOLLOW, "&Suivre les changements d'heure d'été du système"},
                      {IDS_IN_DAYLIGHT, "Act&uellement à l'heure d'été"},
                      {IDS_FORMAT, "Format"},
                      {IDS_DISPLAY, "Affichage"},
                      {IDS_TIME, "&Heure"},
                      {IDS_DATE, "D&ate"},
                      {IDS_DAY_OF_WEEK, "Afficher le &jour de la semaine"},
                      {IDS_WEEK_NUMBER, "Afficher le numéro de se&maine"},
                      {IDS_FIRST_DAY, "&Premier jour de la semaine :"},
                      {IDS_OK, "OK"},
                      {IDS_CANCEL, "Annuler"},
                      {IDS_HELP, "Aide"},
                      {IDS_SUNDAY, "Dimanche"},
                      {IDS_MONDAY, "Lundi"},
                      {IDS_12_HOUR, "12 heures"},
                      {IDS_24_HOUR, "24 heures"},
                      {IDS_MDY, "M-JJ-AA"},
                      {IDS_DMY, "J.MM.AA"},
                      {IDS_YMD, "AA-MM-JJ"}});
        // Block 2 answers offset 2000. Its Alt letters are S, U, H, F, D, M and P, again without a
        // repeat.
        s.addUtf8(2, {{IDS_TAB1, "Zona horaria 1"},
                      {IDS_TAB2, "Zona horaria 2"},
                      {IDS_TITLE, "Hora del día"},
                      {IDS_TAB3, "Zona horaria 3"},
                      {IDS_FOLLOW, "&Seguir los cambios de horario de verano del sistema"},
                      {IDS_IN_DAYLIGHT, "Act&ualmente en horario de verano"},
                      {IDS_FORMAT, "Formato"},
                      {IDS_DISPLAY, "Pantalla"},
                      {IDS_TIME, "&Hora"},
                      {IDS_DATE, "&Fecha"},
                      {IDS_DAY_OF_WEEK, "Mostrar el &día de la semana"},
                      {IDS_WEEK_NUMBER, "Mostrar el número de se&mana"},
                      {IDS_FIRST_DAY, "&Primer día de la semana:"},
                      {IDS_OK, "Aceptar"},
                      {IDS_CANCEL, "Cancelar"},
                      {IDS_HELP, "Ayuda"},
                      {IDS_SUNDAY, "Domingo"},
                      {IDS_MONDAY, "Lunes"},
                      {IDS_12_HOUR, "12 horas"},
                      {IDS_24_HOUR, "24 horas"},
                      {IDS_MDY, "M-DD-AA"},
                      {IDS_DMY, "D.MM.AA"},
                      {IDS_YMD, "AA-MM-DD"}});
        // Block 3 answers offset 3000. TT is the day (Tag) and JJ the year (Jahr), so patterns
        // can't be copied over from the French block. The Alt letters in use are S, Z, I, A, W, K
        // and E.
        s.addUtf8(3, {{IDS_TAB1, "Zeitzone 1"},
                      {IDS_TAB2, "Zeitzone 2"},
                      {IDS_TITLE, "Uhrzeit"},
                      {IDS_TAB3, "Zeitzone 3"},
                      {IDS_FOLLOW, "&Sommerzeitumstellung des Systems übernehmen"},
                      {IDS_IN_DAYLIGHT, "&Zurzeit Sommerzeit"},
                      {IDS_FORMAT, "Format"},
                      {IDS_DISPLAY, "Anzeige"},
                      {IDS_TIME, "Ze&it"},
                      {IDS_DATE, "D&atum"},
                      {IDS_DAY_OF_WEEK, "&Wochentag anzeigen"},
                      {IDS_WEEK_NUMBER, "&Kalenderwoche anzeigen"},
                      {IDS_FIRST_DAY, "&Erster Wochentag:"},
                      {IDS_OK, "OK"},
                      {IDS_CANCEL, "Abbrechen"},
                      {IDS_HELP, "Hilfe"},
                      {IDS_SUNDAY, "Sonntag"},
                      {IDS_MONDAY, "Montag"},
                      {IDS_12_HOUR, "12 Stunden"},
                      {IDS_24_HOUR, "24 Stunden"},
                      {IDS_MDY, "M-TT-JJ"},
                      {IDS_DMY, "T.MM.JJ"},
                      {IDS_YMD, "JJ-MM-TT"}});
        // Block 4 answers offset 4000. GG is the day (giorno) and AA the year (anno). The Alt
        // letters in use are S, O, R, A, G, T and P.
        s.addUtf8(4, {{IDS_TAB1, "Fuso orario 1"},
                      {IDS_TAB2, "Fuso orario 2"},
                      {IDS_TITLE, "Ora del giorno"},
                      {IDS_TAB3, "Fuso orario 3"},
                      {IDS_FOLLOW, "&Segui i cambi dell'ora legale del sistema"},
                      {IDS_IN_DAYLIGHT, "Attualmente in &ora legale"},
                      {IDS_FORMAT, "Formato"},
                      {IDS_DISPLAY, "Visualizzazione"},
                      {IDS_TIME, "O&ra"},
                      {IDS_DATE, "D&ata"},
                      {IDS_DAY_OF_WEEK, "Mostra il &giorno della settimana"},
                      {IDS_WEEK_NUMBER, "Mostra il numero della se&ttimana"},
                      {IDS_FIRST_DAY, "&Primo giorno della settimana:"},
                      {IDS_OK, "OK"},
                      {IDS_CANCEL, "Annulla"},
                      {IDS_HELP, "Guida"},
                      {IDS_SUNDAY, "Domenica"},
                      {IDS_MONDAY, "Lunedì"},
                      {IDS_12_HOUR, "12 ore"},
                      {IDS_24_HOUR, "24 ore"},
                      {IDS_MDY, "M-GG-AA"},
                      {IDS_DMY, "G.MM.AA"},
                      {IDS_YMD, "AA-MM-GG"}});
        return s;
    }();
    return t;
}

}}  // namespace

// Returns a copy that the caller owns, in Windows-1252 rather than UTF-8.
std::string text(int id, int languageOffset) { return PX_UNIT_ID::table().get(id, languageOffset); }
// Decodes with the code page text() delivers: the é of "été" is the single byte E9 there, which a
// UTF-8 decoder would reject.
QString qtext(int id, int languageOffset) { return px::cp1252::toQString(text(id, languageOffset)); }

}  // namespace daytime
