/*
 * Holds the program's texts in five languages and looks them up by number. They are written as
 * UTF-8, one map for each language; the first call of strings() runs build(), which converts them
 * to Windows-1252 and merges them into a single table, with the language as a multiple of 1000
 * added to the number. That table is shared by its callers until the program ends, and LoadString
 * reads from it. The maps are global objects with constructors of their own, so strings() must not
 * be called from the constructor of a global in another source file, which may run before they
 * exist.
 */
#include "pendix/strings.h"

#include <platform/codec.h>

#include <map>
#include <string_view>

namespace pendix {

namespace { namespace PX_UNIT_ID {

// UTF-8 here; the table holds Windows-1252.
using Texts = std::map<int, std::string_view>;

const Texts kTexts[5] = {
    {
        {50018, "Error creating or accessing data path.  Please reinstall software."},
        {50019, "Mode"},
        {50020, "The mode setting dialog could not be loaded. If this is a default application, "
                "please reinstall the software. If this is a Bandlet, please make sure that the "
                "Bandlet configuration screen has been installed properly."},
        {50030, "Time of Day mode is required and you cannot delete it from the watch."},
        {50031, "Double-click to open"},
        {50032, "Move Mode Up"},
        {50033, "Send Data To Watch"},
        {50034, "Edit Mode Data"},
        {50035, "Move Mode Down"},
        {50036, "Add Mode"},
        {50083, "Rename"},
        {50084, "Delete"},
        {50086, "Edit"},
        {50087, "Memory Usage"},
        {50088, "In\nWatch"},
        {50089, "Send\nData"},
        {50090, "Properties"},
        {50101, "The mode will be removed from the list and its data will be deleted.  You can "
                "restore the mode, but not its data, using the Add button.  Do you wish to "
                "proceed?\n"},
        {50111, "Used Memory"},
        {50132, "Refresh Imported Data"},
        {50133, "Send Data"},
        {50134, "This mode has no data to edit."},
        {50137, "Check to enable mode in watch."},
        {50138, "Data/entries to be sent."},
        {50171, "Delete Mode"},
        {50216, "&File"},
        {50217, "&Edit Mode Data"},
        {50218, "&Send Data to Watch"},
        {50219, "Refresh Imported Data\t F5"},
        {50220, "&Properties"},
        {50221, "&Close"},
        {50222, "&Tools"},
        {50223, "&Add Mode\tCTRL+A"},
        {50224, "&Options"},
        {50225, "&Help"},
        {50226, "&Software Help\tF1"},
        {50227, "&Watch Help"},
        {50229, "&Technical Support"},
        {50232, "&Check for Software Updates"},
        {50249, "SEND"},
        {50910, "The data folder is in use by this program in another session. Please close it there, then start "
                "again."},
        {50911, "This mode has no data to edit here: its workouts are recorded on the watch. Connect the "
                "watch and they are read back into the program, where you can export them."},
    },
    {
        {50018, "Erreur lors de la cr\u00E9ation ou de l'acc\u00E8s au dossier des donn\u00E9es.  "
                "Veuillez r\u00E9installer le logiciel."},
        {50019, "Mode"},
        {50020, "La fen\u00EAtre de r\u00E9glage du mode n'a pas pu \u00EAtre charg\u00E9e. "
                "S'il s'agit d'une application standard, veuillez r\u00E9installer le logiciel. "
                "S'il s'agit d'un Bandlet, v\u00E9rifiez que son \u00E9cran de configuration "
                "a \u00E9t\u00E9 install\u00E9 correctement."},
        {50030, "Le mode Heure est indispensable : vous ne pouvez pas le retirer de la montre."},
        {50031, "Double-cliquez pour ouvrir"},
        {50032, "Monter le mode"},
        {50033, "Envoyer les donn\u00E9es \u00E0 la montre"},
        {50034, "Modifier les donn\u00E9es du mode"},
        {50035, "Descendre le mode"},
        {50036, "Ajouter un mode"},
        {50083, "Renommer"},
        {50084, "Supprimer"},
        {50086, "Modifier"},
        {50087, "M\u00E9moire utilis\u00E9e"},
        {50088, "Dans la\nmontre"},
        {50089, "Envoyer\ndonn\u00E9es"},
        {50090, "Propri\u00E9t\u00E9s"},
        {50101, "Le mode sera retir\u00E9 de la liste et ses donn\u00E9es seront supprim\u00E9es.  "
                "Vous pourrez r\u00E9tablir le mode, mais pas ses donn\u00E9es, avec le bouton "
                "Ajouter.  Voulez-vous continuer ?\n"},
        {50111, "M\u00E9moire occup\u00E9e"},
        {50132, "Actualiser les donn\u00E9es import\u00E9es"},
        {50133, "Envoyer les donn\u00E9es"},
        {50134, "Ce mode n'a pas de donn\u00E9es \u00E0 modifier."},
        {50137, "Cochez pour activer le mode dans la montre."},
        {50138, "Donn\u00E9es/entr\u00E9es \u00E0 envoyer."},
        {50171, "Supprimer le mode"},
        {50216, "&Fichier"},
        {50217, "&Modifier les donn\u00E9es du mode"},
        {50218, "&Envoyer les donn\u00E9es \u00E0 la montre"},
        {50219, "Actualiser les donn\u00E9es import\u00E9es\t F5"},
        {50220, "&Propri\u00E9t\u00E9s"},
        {50221, "&Fermer"},
        {50222, "&Outils"},
        {50223, "&Ajouter un mode\tCTRL+A"},
        {50224, "&Options"},
        {50225, "&Aide"},
        {50226, "Aide du &logiciel\tF1"},
        {50227, "Aide de la &montre"},
        {50229, "&Assistance technique"},
        {50232, "&Rechercher des mises \u00E0 jour"},
        {50249, "ENVOYER"},
        {50910, "Le dossier des donn\u00E9es est utilis\u00E9 par ce programme dans une autre session. Veuillez "
                "l'y fermer, puis recommencer."},
        {50911, "Ce mode n'a pas de donn\u00E9es \u00E0 modifier ici : ses s\u00E9ances sont "
                "enregistr\u00E9es sur la montre. Connectez la montre et elles sont relues dans le "
                "programme, o\u00F9 vous pouvez les exporter."},
    },
    {
        {50018, "Error al crear o acceder a la carpeta de datos.  Vuelva a instalar el "
                "programa."},
        {50019, "Modo"},
        {50020, "No se ha podido cargar el cuadro de ajustes del modo. Si es una aplicaci\u00F3n "
                "est\u00E1ndar, vuelva a instalar el programa. Si es un Bandlet, compruebe que su "
                "pantalla de configuraci\u00F3n se ha instalado correctamente."},
        {50030, "El modo Hora es obligatorio y no se puede quitar del reloj."},
        {50031, "Doble clic para abrir"},
        {50032, "Subir modo"},
        {50033, "Enviar datos al reloj"},
        {50034, "Editar datos del modo"},
        {50035, "Bajar modo"},
        {50036, "A\u00F1adir modo"},
        {50083, "Cambiar nombre"},
        {50084, "Eliminar"},
        {50086, "Editar"},
        {50087, "Uso de memoria"},
        {50088, "En el\nreloj"},
        {50089, "Enviar\ndatos"},
        {50090, "Propiedades"},
        {50101, "El modo se quitar\u00E1 de la lista y se borrar\u00E1n sus datos.  Puede "
                "restaurar el modo, pero no sus datos, con el bot\u00F3n A\u00F1adir.  \u00BFDesea "
                "continuar?\n"},
        {50111, "Memoria usada"},
        {50132, "Actualizar datos importados"},
        {50133, "Enviar datos"},
        {50134, "Este modo no tiene datos que editar."},
        {50137, "Marque para activar el modo en el reloj."},
        {50138, "Datos/entradas que se enviar\u00E1n."},
        {50171, "Eliminar modo"},
        {50216, "&Archivo"},
        {50217, "&Editar datos del modo"},
        {50218, "&Enviar datos al reloj"},
        {50219, "Actualizar datos importados\t F5"},
        {50220, "&Propiedades"},
        {50221, "&Cerrar"},
        {50222, "&Herramientas"},
        {50223, "&A\u00F1adir modo\tCTRL+A"},
        {50224, "&Opciones"},
        {50225, "A&yuda"},
        {50226, "Ayuda del &programa\tF1"},
        {50227, "Ayuda del &reloj"},
        {50229, "Asistencia &t\u00E9cnica"},
        {50232, "&Buscar actualizaciones"},
        {50249, "ENVIAR"},
        {50910, "La carpeta de datos est\u00E1 en uso por este programa en otra sesi\u00F3n. Ci\u00E9rrelo all\u00ED y "
                "vuelva a iniciarlo."},
        {50911, "Este modo no tiene datos que editar aqu\u00ED: sus sesiones se registran en el reloj. "
                "Conecte el reloj y se leer\u00E1n en el programa, donde podr\u00E1 exportarlas."},
    },
    {
        {50018, "Fehler beim Anlegen oder \u00D6ffnen des Datenordners.  Bitte installieren Sie "
                "die Software neu."},
        {50019, "Modus"},
        {50020, "Das Einstellungsfenster des Modus konnte nicht geladen werden. Handelt es sich "
                "um eine Standardanwendung, installieren Sie bitte die Software neu. Handelt es "
                "sich um ein Bandlet, pr\u00FCfen Sie bitte, ob sein Konfigurationsfenster richtig "
                "installiert wurde."},
        {50030, "Der Modus Uhrzeit ist erforderlich und kann nicht aus der Uhr entfernt werden."},
        {50031, "Zum \u00D6ffnen doppelklicken"},
        {50032, "Modus nach oben"},
        {50033, "Daten an die Uhr senden"},
        {50034, "Modusdaten bearbeiten"},
        {50035, "Modus nach unten"},
        {50036, "Modus hinzuf\u00FCgen"},
        {50083, "Umbenennen"},
        {50084, "L\u00F6schen"},
        {50086, "Bearbeiten"},
        {50087, "Speicherbelegung"},
        {50088, "In der\nUhr"},
        {50089, "Daten\nsenden"},
        {50090, "Eigenschaften"},
        {50101, "Der Modus wird aus der Liste entfernt und seine Daten werden gel\u00F6scht.  Sie "
                "k\u00F6nnen den Modus mit der Schaltfl\u00E4che Hinzuf\u00FCgen wiederherstellen, "
                "nicht aber seine Daten.  M\u00F6chten Sie fortfahren?\n"},
        {50111, "Belegter Speicher"},
        {50132, "Importierte Daten aktualisieren"},
        {50133, "Daten senden"},
        {50134, "Dieser Modus hat keine Daten zum Bearbeiten."},
        {50137, "Ankreuzen, um den Modus in der Uhr zu aktivieren."},
        {50138, "Zu sendende Daten/Eintr\u00E4ge."},
        {50171, "Modus l\u00F6schen"},
        {50216, "&Datei"},
        {50217, "Modusdaten &bearbeiten"},
        {50218, "Daten an die Uhr &senden"},
        {50219, "Importierte Daten aktualisieren\t F5"},
        {50220, "&Eigenschaften"},
        {50221, "S&chlie\u00DFen"},
        {50222, "&Extras"},
        {50223, "Modus &hinzuf\u00FCgen\tSTRG+A"},
        {50224, "&Optionen"},
        {50225, "&Hilfe"},
        {50226, "&Software-Hilfe\tF1"},
        {50227, "&Uhr-Hilfe"},
        {50229, "&Technischer Support"},
        {50232, "Nach &Updates suchen"},
        {50249, "SENDEN"},
        {50910, "Der Datenordner wird von diesem Programm in einer anderen Sitzung verwendet. Bitte schlie\u00DFen "
                "Sie es dort und starten Sie es erneut."},
        {50911, "Dieser Modus hat hier keine Daten zum Bearbeiten: Seine Trainings werden auf der Uhr "
                "aufgezeichnet. Schlie\u00DFen Sie die Uhr an, dann werden sie ins Programm "
                "zur\u00FCckgelesen, wo Sie sie exportieren k\u00F6nnen."},
    },
    {
        {50018, "Errore nella creazione o nell'accesso alla cartella dei dati.  Reinstallare il "
                "software."},
        {50019, "Modalit\u00E0"},
        {50020, "Impossibile caricare la finestra di impostazione della modalit\u00E0. Se si "
                "tratta di un'applicazione standard, reinstallare il software. Se si tratta di un "
                "Bandlet, verificare che la sua schermata di configurazione sia stata installata "
                "correttamente."},
        {50030, "La modalit\u00E0 Ora \u00E8 obbligatoria e non pu\u00F2 essere rimossa "
                "dall'orologio."},
        {50031, "Fare doppio clic per aprire"},
        {50032, "Sposta modalit\u00E0 in alto"},
        {50033, "Invia dati all'orologio"},
        {50034, "Modifica dati della modalit\u00E0"},
        {50035, "Sposta modalit\u00E0 in basso"},
        {50036, "Aggiungi modalit\u00E0"},
        {50083, "Rinomina"},
        {50084, "Elimina"},
        {50086, "Modifica"},
        {50087, "Uso della memoria"},
        {50088, "Nell'\norologio"},
        {50089, "Invia\ndati"},
        {50090, "Propriet\u00E0"},
        {50101, "La modalit\u00E0 verr\u00E0 rimossa dall'elenco e i suoi dati verranno "
                "eliminati.  Sar\u00E0 possibile ripristinare la modalit\u00E0, ma non i suoi "
                "dati, con il pulsante Aggiungi.  Continuare?\n"},
        {50111, "Memoria usata"},
        {50132, "Aggiorna dati importati"},
        {50133, "Invia dati"},
        {50134, "Questa modalit\u00E0 non ha dati da modificare."},
        {50137, "Selezionare per attivare la modalit\u00E0 nell'orologio."},
        {50138, "Dati/voci da inviare."},
        {50171, "Elimina modalit\u00E0"},
        {50216, "&File"},
        {50217, "&Modifica dati della modalit\u00E0"},
        {50218, "&Invia dati all'orologio"},
        {50219, "Aggiorna dati importati\t F5"},
        {50220, "&Propriet\u00E0"},
        {50221, "&Chiudi"},
        {50222, "S&trumenti"},
        {50223, "&Aggiungi modalit\u00E0\tCTRL+A"},
        {50224, "&Opzioni"},
        {50225, "&?"},
        {50226, "Guida del &software\tF1"},
        {50227, "Guida dell'&orologio"},
        {50229, "Assistenza &tecnica"},
        {50232, "&Verifica aggiornamenti"},
        {50249, "INVIA"},
        {50910, "La cartella dei dati \u00E8 in uso da parte di questo programma in un'altra sessione. Chiuderlo "
                "l\u00EC, quindi riavviarlo."},
        {50911, "Questa modalit\u00E0 non ha dati da modificare qui: i suoi allenamenti sono registrati "
                "sull'orologio. Collegare l'orologio e verranno riletti nel programma, dove \u00E8 "
                "possibile esportarli."},
    },
};

// Puts the five maps into one range of numbers. Text 50019 is stored as 50019 in English, 51019 in
// French, 52019 in Spanish, 53019 in German and 54019 in Italian. This holds only while the ids
// within a language span less than 1000: they run from 50018 to 50911, so the highest English
// number stays below the lowest French one, 51018. An id 51018 added to the English map would take
// the same number as the French 50018.
px::StringTable build() {
    px::StringTable table;
    for (int language = 0; language < 5; ++language)
        for (const auto& [id, text] : kTexts[language])
            table.set(id + 1000 * language, px::cp1252::fromUtf8(text));
    return table;
}

}}  // namespace

// Returns the table itself and not a copy, and it is not const: a caller that sets a text in it
// changes what later calls of LoadString read, anywhere in the program. Nothing here guards the
// table once it is built, so a change must not happen while another thread may be reading.
px::StringTable& strings() {
    // Built when first asked for, so the conversion runs once and later calls only return the
    // reference. If two threads make the first call together, the language lets one build and the
    // other wait. Being static, the table outlives the call, so the reference may be kept; it is
    // destroyed with the other statics at exit, after which no destructor may ask for a text.
    static px::StringTable table = PX_UNIT_ID::build();
    return table;
}

// Takes the English number and the language apart, and leaves joining them to the table; offset 0
// reads the English text. The result is the caller's own string, in Windows-1252 bytes. On its way
// to a Qt widget it has to be converted from that encoding: read as UTF-8, a lone E9 is not a
// valid character and the accent would be lost.
std::string LoadString(int id, int languageOffset) { return strings().get(id, languageOffset); }

}  // namespace pendix
