#include "strings.h"

#include <platform/codec.h>

#include <map>
#include <string_view>

namespace corestore {

namespace {

// UTF-8 here; the table holds Windows-1252. Watch labels stay within eight capitals,
// digits and blanks, which the watch can show.
using Texts = std::map<int, std::string_view>;
const Texts kTexts[5] = {
    {
        {1002, "Unknown version of Main data files."},
        {1003, "Error writing to the data file."},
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
        {50570, "SYNCHRO"}, {50571, "  TIMER"},
    },
    {
        {1002, "Version inconnue des fichiers de donn\u00E9es principaux."},
        {1003, "Erreur d'\u00E9criture dans le fichier de donn\u00E9es."},
        {50000, "Heure"}, {50001, "Rendez-vous"}, {50002, "\u00C9v\u00E9nements"},
        {50003, "Alarmes"}, {50004, "Contacts"}, {50005, "T\u00E2ches"}, {50006, "Chrono"},
        {50007, "Compte \u00E0 rebours"}, {50008, "Options"}, {50009, "Bandlets"},
        {50010, "Sons"}, {50011, "Horaires"}, {50012, "Notes"},
        {50013, "Minuteur \u00E0 intervalles"}, {50014, "Minuteur synchro"},
        {50015, "Compteur"},
        {50550, " AGENDA"}, {50551, " "}, {50552, "EVENEMTS"}, {50553, " "},
        {50554, " ALARME"}, {50555, " "}, {50556, " CONTACT"}, {50557, " "},
        {50558, " CHRONO"}, {50559, " "}, {50560, " COMPTE"}, {50561, " REBOURS"},
        {50562, " OPTION"}, {50563, " "}, {50564, "HORAIRES"}, {50565, " "},
        {50566, "   NOTE"}, {50567, " "}, {50568, "INTERVAL"}, {50569, "MINUTEUR"},
        {50570, "SYNCHRO"}, {50571, "MINUTEUR"},
    },
    {
        {1002, "Versi\u00F3n desconocida de los archivos de datos principales."},
        {1003, "Error al escribir en el archivo de datos."},
        {50000, "Hora del d\u00EDa"}, {50001, "Citas"}, {50002, "Eventos"},
        {50003, "Alarmas"}, {50004, "Contactos"}, {50005, "Tareas"}, {50006, "Crono"},
        {50007, "Cuenta atr\u00E1s"}, {50008, "Opciones"}, {50009, "Bandlets"},
        {50010, "Sonidos"}, {50011, "Horarios"}, {50012, "Notas"},
        {50013, "Temporizador de intervalos"}, {50014, "Temporizador sincronizado"},
        {50015, "Contador"},
        {50550, " AGENDA"}, {50551, " "}, {50552, " EVENTOS"}, {50553, " "},
        {50554, " ALARMA"}, {50555, " "}, {50556, "CONTACTO"}, {50557, " "},
        {50558, "  CRONO"}, {50559, " "}, {50560, " CUENTA"}, {50561, "  ATRAS"},
        {50562, " OPCION"}, {50563, " "}, {50564, "HORARIOS"}, {50565, " "},
        {50566, "   NOTA"}, {50567, " "}, {50568, "INTERVAL"}, {50569, "TEMPORIZ"},
        {50570, " SINCRO"}, {50571, "TEMPORIZ"},
    },
    {
        {1002, "Unbekannte Version der Hauptdatendateien."},
        {1003, "Fehler beim Schreiben der Datendatei."},
        {50000, "Uhrzeit"}, {50001, "Termine"}, {50002, "Anl\u00E4sse"},
        {50003, "Wecker"}, {50004, "Kontakte"}, {50005, "Aufgaben"}, {50006, "Stoppuhr"},
        {50007, "Countdown-Timer"}, {50008, "Optionen"}, {50009, "Bandlets"},
        {50010, "T\u00F6ne"}, {50011, "Zeitpl\u00E4ne"}, {50012, "Notizen"},
        {50013, "Intervall-Timer"}, {50014, "Synchro-Timer"}, {50015, "Z\u00E4hler"},
        {50550, " TERMINE"}, {50551, " "}, {50552, "ANLAESSE"}, {50553, " "},
        {50554, " WECKER"}, {50555, " "}, {50556, " KONTAKT"}, {50557, " "},
        {50558, "STOPPUHR"}, {50559, " "}, {50560, "COUNTDN"}, {50561, "  TIMER"},
        {50562, "OPTIONEN"}, {50563, " "}, {50564, "ZEITPLAN"}, {50565, " "},
        {50566, "  NOTIZ"}, {50567, " "}, {50568, "INTERVAL"}, {50569, "  TIMER"},
        {50570, "SYNCHRO"}, {50571, "  TIMER"},
    },
    {
        {1002, "Versione sconosciuta dei file di dati principali."},
        {1003, "Errore di scrittura nel file di dati."},
        {50000, "Ora del giorno"}, {50001, "Appuntamenti"}, {50002, "Ricorrenze"},
        {50003, "Sveglie"}, {50004, "Contatti"}, {50005, "Attivit\u00E0"}, {50006, "Crono"},
        {50007, "Conto alla rovescia"}, {50008, "Opzioni"}, {50009, "Bandlet"},
        {50010, "Suoni"}, {50011, "Orari"}, {50012, "Note"},
        {50013, "Timer a intervalli"}, {50014, "Timer sincronizzato"}, {50015, "Contatore"},
        {50550, " AGENDA"}, {50551, " "}, {50552, "RICORREN"}, {50553, " "},
        {50554, " SVEGLIA"}, {50555, " "}, {50556, "CONTATTO"}, {50557, " "},
        {50558, "  CRONO"}, {50559, " "}, {50560, "  CONTO"}, {50561, "ROVESCIA"},
        {50562, " OPZIONI"}, {50563, " "}, {50564, "  ORARI"}, {50565, " "},
        {50566, "   NOTA"}, {50567, " "}, {50568, "INTERVAL"}, {50569, "  TIMER"},
        {50570, " SINCRO"}, {50571, "  TIMER"},
    },
};

}  // namespace

const px::StringTable& strings() {
    static const px::StringTable table = [] {
        px::StringTable t;
        for (int lang = 0; lang < 5; ++lang)
            for (const auto& [id, text] : kTexts[lang])
                t.set(id + 1000 * lang, px::cp1252::fromUtf8(text));
        return t;
    }();
    return table;
}

}  // namespace corestore
