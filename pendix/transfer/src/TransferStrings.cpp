/*
 * Supplies the transfer's messages and phone type labels in five languages through one lookup
 * table. The texts are written as UTF-8, and the first call of strings() converts them to
 * Windows-1252 and files them under their id plus 1000 for each language step. The labels go into
 * the same table, with the same codes repeated for all languages. After that first call the table
 * is read-only and shared, so a caller needs just the base id and its language offset.
 */
#include "TransferStrings.h"

#include <platform/codec.h>

#include <map>
#include <string_view>

namespace transfer {

namespace { namespace PX_UNIT_ID {

// UTF-8 here; the table holds Windows-1252.
using Texts = std::map<int, std::string_view>;

// The position in this array is the language: 0 English, 1 French, 2 Spanish, 3 German, 4 Italian.
// The position decides the id shift in strings(), so reordering the blocks would show users the
// wrong language. A new message needs an entry in all five blocks, since nothing here fills a gap
// with the English text. Where a text holds %s, the translation must keep it, because that is
// where the name is put in. Blanks at the end of a text, as in the kStrExceedHead entries, count
// too: a number is meant to follow directly.
const Texts kTexts[5] = {
    {
        {kStrFifteenModes,
         "You are only allowed to have 15 modes in this watch. Please uncheck modes before trying to send to the watch."},
        {kStrMode, "Mode"},
        {kStrTooMuchData, "There is too much data selected to send."},
        {kStrDownloadCaption, "Norvane Download"},
        {kStrNoParFile,
         "The Bandlet %s does not have an associated parameter file. Unable to check the "
         "resources for this file. Please change your selection."},
        {50114, "Time of Day"}, {50115, "Backup"}, {50116, "Time Zone Check"},
        {50117, "Timer"}, {50118, "Stopwatch"}, {50119, "Synchro Timer"},
        {kStrExceedHead, "The following modes, selected to be in the watch, exceed the maximum of "},
        {kStrPeriodicTask, "Periodic Task"},
        {kStrResources, "Resources"},
        {kStrExceedTail, "resources."},
        {kStrOk, "OK"},
        {kStrYes, "&Yes"},
        {kStrNo, "&No"},
        {kStrNoDataHead,
         "The following modes have no data selected, and will not appear in the watch."},
        {kStrNoDataQuestion, "Do you wish to continue?"},
        {kStrChangeSelection,
         "Please change your selection of modes to be in the watch.\n\nSee the Resources tab "
         "of the Properties dialog to check a mode's resource usage."},
        {kStrBandletMissing,
         "The PAR file or Code file is missing for %s.  The mode will not be sent to the watch."},
        {kStrParReadError,
         "There was an error reading %s's parameter file. Unable to check the resources for "
         "this file. Please change your selection."},
        {kStrTooManySlots,
         "The watch has room for 14 applications, and the modes selected to be in the watch "
         "need more. Please uncheck modes before trying to send to the watch."},
        {kStrBandletBroken,
         "The files of %s are damaged or too large for the watch.  The mode will not be sent "
         "to the watch."},
        {kStrTaskBroken,
         "The file of the periodic task %s is damaged or too large for the watch.  The task "
         "will not be sent to the watch."},
    },
    {
        {kStrFifteenModes,
         "Vous ne pouvez avoir que 15 modes dans cette montre. Veuillez d\u00E9cocher des modes avant l'envoi \u00E0 la montre."},
        {kStrMode, "Mode"},
        {kStrTooMuchData, "Trop de donn\u00E9es sont s\u00E9lectionn\u00E9es pour l'envoi."},
        {kStrDownloadCaption, "T\u00E9l\u00E9chargement Norvane"},
        {kStrNoParFile,
         "Le Bandlet %s n'a pas de fichier de param\u00E8tres associ\u00E9. Impossible de "
         "v\u00E9rifier ses ressources. Veuillez modifier votre s\u00E9lection."},
        {50114, "Heure"}, {50115, "Sauvegarde"}, {50116, "Contr\u00F4le de fuseau horaire"},
        {50117, "Minuteur"}, {50118, "Chronom\u00E8tre"}, {50119, "Minuteur synchro"},
        {kStrExceedHead,
         "Les modes suivants, s\u00E9lectionn\u00E9s pour la montre, d\u00E9passent le maximum de "},
        {kStrPeriodicTask, "T\u00E2che p\u00E9riodique"},
        {kStrResources, "Ressources"},
        {kStrExceedTail, "ressources."},
        {kStrOk, "OK"},
        {kStrYes, "&Oui"},
        {kStrNo, "&Non"},
        {kStrNoDataHead,
         "Aucune donn\u00E9e n'est s\u00E9lectionn\u00E9e pour les modes suivants, qui "
         "n'appara\u00EEtront pas dans la montre."},
        {kStrNoDataQuestion, "Voulez-vous continuer ?"},
        {kStrChangeSelection,
         "Veuillez modifier la s\u00E9lection des modes de la montre.\n\nL'onglet Ressources "
         "de la bo\u00EEte Propri\u00E9t\u00E9s indique les ressources de chaque mode."},
        {kStrBandletMissing,
         "Le fichier PAR ou le fichier de code de %s est absent.  Le mode ne sera pas "
         "envoy\u00E9 \u00E0 la montre."},
        {kStrParReadError,
         "Erreur de lecture du fichier de param\u00E8tres de %s. Impossible de v\u00E9rifier "
         "ses ressources. Veuillez modifier votre s\u00E9lection."},
        {kStrTooManySlots,
         "La montre peut recevoir 14 applications et les modes s\u00E9lectionn\u00E9s en "
         "demandent davantage. Veuillez d\u00E9cocher des modes avant l'envoi."},
        {kStrBandletBroken,
         "Les fichiers de %s sont endommag\u00E9s ou trop grands pour la montre.  Le mode ne "
         "sera pas envoy\u00E9 \u00E0 la montre."},
        {kStrTaskBroken,
         "Le fichier de la t\u00E2che p\u00E9riodique %s est endommag\u00E9 ou trop grand "
         "pour la montre.  La t\u00E2che ne sera pas envoy\u00E9e."},
    },
    {
        {kStrFifteenModes,
         "Solo se permiten 15 modos en este reloj. Desmarque modos antes de enviar al reloj."},
        {kStrMode, "Modo"},
        {kStrTooMuchData, "Hay demasiados datos seleccionados para enviar."},
        {kStrDownloadCaption, "Descarga Norvane"},
        {kStrNoParFile,
         "El Bandlet %s no tiene archivo de par\u00E1metros asociado. No se pueden comprobar "
         "sus recursos. Cambie la selecci\u00F3n."},
        {50114, "Hora"}, {50115, "Copia de seguridad"}, {50116, "Control de zona horaria"},
        {50117, "Temporizador"}, {50118, "Cron\u00F3metro"}, {50119, "Temporizador sincronizado"},
        {kStrExceedHead,
         "Los modos siguientes, seleccionados para el reloj, superan el m\u00E1ximo de "},
        {kStrPeriodicTask, "Tarea peri\u00F3dica"},
        {kStrResources, "Recursos"},
        {kStrExceedTail, "recursos."},
        {kStrOk, "Aceptar"},
        {kStrYes, "&S\u00ED"},
        {kStrNo, "&No"},
        {kStrNoDataHead,
         "Los modos siguientes no tienen datos seleccionados y no aparecer\u00E1n en el reloj."},
        {kStrNoDataQuestion, "\u00BFDesea continuar?"},
        {kStrChangeSelection,
         "Cambie la selecci\u00F3n de modos del reloj.\n\nLa ficha Recursos del cuadro "
         "Propiedades muestra los recursos de cada modo."},
        {kStrBandletMissing,
         "Falta el archivo PAR o el archivo de c\u00F3digo de %s.  El modo no se enviar\u00E1 "
         "al reloj."},
        {kStrParReadError,
         "Error al leer el archivo de par\u00E1metros de %s. No se pueden comprobar sus "
         "recursos. Cambie la selecci\u00F3n."},
        {kStrTooManySlots,
         "El reloj admite 14 aplicaciones y los modos seleccionados necesitan m\u00E1s. "
         "Desmarque modos antes de enviar al reloj."},
        {kStrBandletBroken,
         "Los archivos de %s est\u00E1n da\u00F1ados o son demasiado grandes para el reloj.  "
         "El modo no se enviar\u00E1 al reloj."},
        {kStrTaskBroken,
         "El archivo de la tarea peri\u00F3dica %s est\u00E1 da\u00F1ado o es demasiado grande "
         "para el reloj.  La tarea no se enviar\u00E1."},
    },
    {
        {kStrFifteenModes,
         "Diese Uhr kann nur 15 Modi aufnehmen. Bitte w\u00E4hlen Sie Modi ab, bevor Sie an die Uhr senden."},
        {kStrMode, "Modus"},
        {kStrTooMuchData, "Es sind zu viele Daten zum Senden ausgew\u00E4hlt."},
        {kStrDownloadCaption, "Norvane-\u00DCbertragung"},
        {kStrNoParFile,
         "Zum Bandlet %s geh\u00F6rt keine Parameterdatei. Seine Ressourcen k\u00F6nnen nicht "
         "gepr\u00FCft werden. Bitte \u00E4ndern Sie Ihre Auswahl."},
        {50114, "Uhrzeit"}, {50115, "Sicherung"}, {50116, "Zeitzonenpr\u00FCfung"},
        {50117, "Timer"}, {50118, "Stoppuhr"}, {50119, "Synchro-Timer"},
        {kStrExceedHead,
         "Die folgenden Modi, die in der Uhr sein sollen, \u00FCberschreiten das Maximum von "},
        {kStrPeriodicTask, "Periodische Aufgabe"},
        {kStrResources, "Ressourcen"},
        {kStrExceedTail, "Ressourcen."},
        {kStrOk, "OK"},
        {kStrYes, "&Ja"},
        {kStrNo, "&Nein"},
        {kStrNoDataHead,
         "F\u00FCr die folgenden Modi sind keine Daten ausgew\u00E4hlt; sie erscheinen nicht "
         "in der Uhr."},
        {kStrNoDataQuestion, "M\u00F6chten Sie fortfahren?"},
        {kStrChangeSelection,
         "Bitte \u00E4ndern Sie die Auswahl der Modi in der Uhr.\n\nDie Registerkarte "
         "Ressourcen der Eigenschaften zeigt den Ressourcenbedarf eines Modus."},
        {kStrBandletMissing,
         "Die PAR-Datei oder die Code-Datei von %s fehlt.  Der Modus wird nicht an die Uhr "
         "gesendet."},
        {kStrParReadError,
         "Fehler beim Lesen der Parameterdatei von %s. Die Ressourcen k\u00F6nnen nicht "
         "gepr\u00FCft werden. Bitte \u00E4ndern Sie Ihre Auswahl."},
        {kStrTooManySlots,
         "Die Uhr fasst 14 Anwendungen, die ausgew\u00E4hlten Modi brauchen mehr. Bitte "
         "w\u00E4hlen Sie Modi ab, bevor Sie an die Uhr senden."},
        {kStrBandletBroken,
         "Die Dateien von %s sind besch\u00E4digt oder zu gro\u00DF f\u00FCr die Uhr.  Der "
         "Modus wird nicht an die Uhr gesendet."},
        {kStrTaskBroken,
         "Die Datei der periodischen Aufgabe %s ist besch\u00E4digt oder zu gro\u00DF f\u00FCr "
         "die Uhr.  Die Aufgabe wird nicht gesendet."},
    },
    {
        {kStrFifteenModes,
         "Questo orologio pu\u00F2 contenere solo 15 modalit\u00E0. Deselezionare alcune modalit\u00E0 prima dell'invio all'orologio."},
        {kStrMode, "Modalit\u00E0"},
        {kStrTooMuchData, "Sono stati selezionati troppi dati da inviare."},
        {kStrDownloadCaption, "Trasferimento Norvane"},
        {kStrNoParFile,
         "Il Bandlet %s non ha un file di parametri associato. Impossibile verificarne le "
         "risorse. Modificare la selezione."},
        {50114, "Ora"}, {50115, "Backup"}, {50116, "Controllo fuso orario"},
        {50117, "Timer"}, {50118, "Cronometro"}, {50119, "Timer sincronizzato"},
        {kStrExceedHead,
         "Le modalit\u00E0 seguenti, selezionate per l'orologio, superano il massimo di "},
        {kStrPeriodicTask, "Attivit\u00E0 periodica"},
        {kStrResources, "Risorse"},
        {kStrExceedTail, "risorse."},
        {kStrOk, "OK"},
        {kStrYes, "&S\u00EC"},
        {kStrNo, "&No"},
        {kStrNoDataHead,
         "Le modalit\u00E0 seguenti non hanno dati selezionati e non compariranno "
         "nell'orologio."},
        {kStrNoDataQuestion, "Continuare?"},
        {kStrChangeSelection,
         "Modificare la selezione delle modalit\u00E0 dell'orologio.\n\nLa scheda Risorse "
         "delle Propriet\u00E0 mostra le risorse di ogni modalit\u00E0."},
        {kStrBandletMissing,
         "Manca il file PAR o il file di codice di %s.  La modalit\u00E0 non verr\u00E0 "
         "inviata all'orologio."},
        {kStrParReadError,
         "Errore nella lettura del file di parametri di %s. Impossibile verificarne le "
         "risorse. Modificare la selezione."},
        {kStrTooManySlots,
         "L'orologio accoglie 14 applicazioni e le modalit\u00E0 selezionate ne richiedono "
         "di pi\u00F9. Deselezionare alcune modalit\u00E0 prima dell'invio."},
        {kStrBandletBroken,
         "I file di %s sono danneggiati o troppo grandi per l'orologio.  La modalit\u00E0 non "
         "verr\u00E0 inviata all'orologio."},
        {kStrTaskBroken,
         "Il file dell'attivit\u00E0 periodica %s \u00E8 danneggiato o troppo grande per "
         "l'orologio.  L'attivit\u00E0 non verr\u00E0 inviata."},
    },
};

// Number labels of the phone types: the watch shows two characters, the same codes in
// every language, as the phone book stores them.
constexpr std::string_view kPhoneLabels[] = {"",   "AS", "CB", "CR", "C",  "CO", "F",
                                             "H",  "H2", "HF", "IS", "P",  "PR", "RA",
                                             "TX", "TT", "W",  "W2", "WF"};

}}  // namespace

// Hands out a reference to the one table, which stays valid until the program ends, so callers
// need not copy it. The first call pays for the conversion of all five languages; later calls just
// return. That first call has to come after this file's static data is set up, because the maps in
// kTexts are built at program start and would still be empty before it.
const px::StringTable& strings() {
    // The table is const, so it has to be complete when it is initialised; the lambda, called on
    // the spot, does the filling on a table that can still be written. The language runs this
    // initialisation once even if several threads arrive together, and the others wait until it is
    // finished.
    static const px::StringTable table = [] {
        px::StringTable t;
        // The bound must match the number of blocks in kTexts: a larger one would read past the
        // array, and a smaller one would leave the last languages without texts. The loop number
        // serves both as index into kTexts and as factor for the id shift, which keeps the two in
        // step.
        for (int lang = 0; lang < 5; ++lang) {
            // The stored id is the base id plus 1000 times the language. Base id 50114 is "Time of
            // Day" at 50114, "Heure" at 51114 and "Uhrzeit" at 53114. The base ids must therefore
            // stay within a span of less than 1000, phone labels included; a base id of 51114
            // would meet the French entry for 50114.
            for (const auto& [id, text] : PX_UNIT_ID::kTexts[lang])
                t.set(id + 1000 * lang, px::cp1252::fromUtf8(text));
            // Starts again at 0 for each language. If it ran on, the second language would begin
            // 19 ids too late and a lookup by phone type would find a wrong label or none.
            int code = 0;
            // The place in the list is the code of the phone type, so labels may be added at the
            // end but not moved or removed from the middle. "H" is entry 7 and is filed at
            // kStrPhoneLabelFirst + 7 in English and at kStrPhoneLabelFirst + 1007 in French.
            // Repeating the same labels in all languages lets a caller look them up with its
            // language offset like any other text. They are plain ASCII, whose bytes are the same
            // in UTF-8 and Windows-1252, so they skip the conversion.
            for (std::string_view label : PX_UNIT_ID::kPhoneLabels)
                t.set(kStrPhoneLabelFirst + code++ + 1000 * lang, std::string(label));
        }
        // The local table is returned by value and becomes the static one, so nothing keeps a way
        // to write to it after this point.
        return t;
    }();
    return table;
}

}  // namespace transfer
