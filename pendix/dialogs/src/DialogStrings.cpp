/*
 * Supplies the dialogs' wording in five languages as one lookup table, built from text compiled
 * into the program. The rows hold the translations of a text side by side; the first call of
 * strings() spreads them into single entries keyed by id and language and converts them to
 * Windows-1252. Later calls return the same finished table. dialogs::text() reads from it with an
 * id and a language offset, and setText() then decodes the result as Windows-1252 for the widgets,
 * so both ends must agree on that encoding.
 */
#include "DialogStrings.h"

#include <platform/codec.h>

namespace dialogs {

namespace { namespace PX_UNIT_ID {

// One row per id: English, French, Spanish, German, Italian, in UTF-8 here; the table
// holds Windows-1252 at id + 1000 per language.
struct Row {
    // The English key, and the base from which the other four keys are counted. The ids run from
    // 50017 to 50242, a span well below 1000, so no language's block reaches into the next:
    // English ends at 50242 and French starts at 51017. A new row with id 51017 would land on the
    // French text of 50017. Ids must also be unique, because two rows with the same id would write
    // to the same five keys. Gaps in the numbering do not disturb the build, which goes by row and
    // not by number.
    int id;
    // The index here becomes the language number in strings(), so a translation in the wrong place
    // turns up under another language. Neighbouring literals without a comma join into one string,
    // which the long texts rely on. A comma left out between two translations would therefore
    // merge them, move the later ones down a place and leave the last pointer null, all without a
    // compile error. The loop in strings() reads all five pointers, so even a text that is the
    // same in every language, such as 50125, has to be written five times.
    const char* text[5];
};

const Row kRows[] = {
    {50017, {"Unable to load the system info executable.",
             "Impossible de lancer le programme d'informations syst\u00E8me.",
             "No se puede cargar el programa de informaci\u00F3n del sistema.",
             "Das Programm f\u00FCr Systeminformationen kann nicht geladen werden.",
             "Impossibile avviare il programma di informazioni di sistema."}},
    {50024, {"File", "Fichier", "Archivo", "Datei", "File"}},
    {50025, {"Version", "Version", "Versi\u00F3n", "Version", "Versione"}},
    {50029, {"Please select a mode to add.", "Veuillez s\u00E9lectionner un mode \u00E0 ajouter.",
             "Seleccione un modo para agregar.", "Bitte w\u00E4hlen Sie einen Modus zum Hinzuf\u00FCgen aus.",
             "Selezionare una modalit\u00E0 da aggiungere."}},
    {50090, {"Properties", "Propri\u00E9t\u00E9s", "Propiedades", "Eigenschaften", "Propriet\u00E0"}},
    {50092, {"The unused entry value must be between 8 and 100.",
             "Le nombre de caract\u00E8res des entr\u00E9es inutilis\u00E9es doit \u00EAtre compris entre 8 et 100.",
             "El valor de las entradas sin usar debe estar entre 8 y 100.",
             "Der Wert f\u00FCr unbenutzte Eintr\u00E4ge muss zwischen 8 und 100 liegen.",
             "Il valore delle voci inutilizzate deve essere compreso tra 8 e 100."}},
    {50093, {"The Bandlet %s does not have an associated parameter file. Unable to check the "
             "resources for this file. Please change your selection.",
             "Le Bandlet %s n'a pas de fichier de param\u00E8tres associ\u00E9. Impossible de "
             "v\u00E9rifier ses ressources. Veuillez modifier votre s\u00E9lection.",
             "El Bandlet %s no tiene un archivo de par\u00E1metros asociado. No se pueden comprobar "
             "sus recursos. Cambie la selecci\u00F3n.",
             "Zum Bandlet %s geh\u00F6rt keine Parameterdatei. Seine Ressourcen k\u00F6nnen nicht "
             "gepr\u00FCft werden. Bitte \u00E4ndern Sie Ihre Auswahl.",
             "Il Bandlet %s non ha un file di parametri associato. Impossibile verificarne le "
             "risorse. Modificare la selezione."}},
    {50101, {"The mode will be removed from the list and its data will be deleted.  You can restore "
             "the mode, but not its data, using the Add button.  Do you wish to proceed?\n",
             "Le mode sera retir\u00E9 de la liste et ses donn\u00E9es seront supprim\u00E9es.  Vous "
             "pourrez r\u00E9tablir le mode, mais pas ses donn\u00E9es, avec le bouton Ajouter.  "
             "Voulez-vous continuer ?\n",
             "El modo se quitar\u00E1 de la lista y se eliminar\u00E1n sus datos.  Puede restaurar el "
             "modo, pero no sus datos, con el bot\u00F3n Agregar.  \u00BFDesea continuar?\n",
             "Der Modus wird aus der Liste entfernt und seine Daten werden gel\u00F6scht.  Sie k\u00F6nnen "
             "den Modus, aber nicht seine Daten, mit der Schaltfl\u00E4che Hinzuf\u00FCgen "
             "wiederherstellen.  M\u00F6chten Sie fortfahren?\n",
             "La modalit\u00E0 verr\u00E0 rimossa dall'elenco e i suoi dati verranno eliminati.  \u00C8 "
             "possibile ripristinare la modalit\u00E0, ma non i suoi dati, con il pulsante Aggiungi.  "
             "Continuare?\n"}},
    {50102, {"&Don't remind me of this again", "&Ne plus me le rappeler",
             "&No volver a record\u00E1rmelo", "&Nicht mehr daran erinnern",
             "&Non ricordarmelo pi\u00F9"}},
    {50112, {"Resource Type", "Type de ressource", "Tipo de recurso", "Ressourcentyp", "Tipo di risorsa"}},
    {50113, {"Number Used", "Nombre utilis\u00E9", "Cantidad usada", "Anzahl belegt", "Quantit\u00E0 usata"}},
    {50114, {"Time of Day", "Heure", "Hora del d\u00EDa", "Uhrzeit", "Ora del giorno"}},
    {50115, {"Backup", "Sauvegarde", "Copia de seguridad", "Sicherung", "Backup"}},
    {50116, {"Time Zone Check", "Contr\u00F4le de fuseau horaire", "Control de zona horaria",
             "Zeitzonenpr\u00FCfung", "Controllo fuso orario"}},
    {50117, {"Timer", "Minuterie", "Temporizador", "Timer", "Timer"}},
    {50118, {"Stopwatch", "Chronom\u00E8tre", "Cron\u00F3metro", "Stoppuhr", "Cronometro"}},
    {50119, {"Synchro Timer", "Minuterie synchro", "Temporizador sincronizado", "Synchro-Timer",
             "Timer sincronizzato"}},
    {50120, {"Description information could not be found.",
             "Aucune description n'a \u00E9t\u00E9 trouv\u00E9e.",
             "No se ha encontrado ninguna descripci\u00F3n.",
             "Es wurde keine Beschreibung gefunden.",
             "Impossibile trovare la descrizione."}},
    {50121, {"Description", "Description", "Descripci\u00F3n", "Beschreibung", "Descrizione"}},
    {50122, {"Memory", "M\u00E9moire", "Memoria", "Speicher", "Memoria"}},
    {50123, {"Resources", "Ressources", "Recursos", "Ressourcen", "Risorse"}},
    // A registry key path, the same in every language.
    {50125, {"SOFTWARE\\Coachvault\\Stridemate", "SOFTWARE\\Coachvault\\Stridemate",
             "SOFTWARE\\Coachvault\\Stridemate", "SOFTWARE\\Coachvault\\Stridemate",
             "SOFTWARE\\Coachvault\\Stridemate"}},
    {50142, {"Periodic Task", "T\u00E2che p\u00E9riodique", "Tarea peri\u00F3dica",
             "Periodische Aufgabe", "Attivit\u00E0 periodica"}},
    {50155, {"Version: ", "Version : ", "Versi\u00F3n: ", "Version: ", "Versione: "}},
    {50158, {"Warning: this program is protected by copyright law and international treaties.",
             "Avertissement : ce programme est prot\u00E9g\u00E9 par la loi sur le droit d'auteur et "
             "les trait\u00E9s internationaux.",
             "Advertencia: este programa est\u00E1 protegido por las leyes de derechos de autor y "
             "los tratados internacionales.",
             "Warnung: Dieses Programm ist durch Urheberrecht und internationale Vertr\u00E4ge "
             "gesch\u00FCtzt.",
             "Avviso: questo programma \u00E8 protetto dalle leggi sul diritto d'autore e dai "
             "trattati internazionali."}},
    {50159, {"Copying or passing on this program, or any part of it, without permission may lead "
             "to civil and criminal penalties.",
             "Toute copie ou diffusion de ce programme, en tout ou en partie, sans autorisation "
             "peut entra\u00EEner des poursuites civiles et p\u00E9nales.",
             "La copia o distribuci\u00F3n de este programa, total o parcial, sin autorizaci\u00F3n "
             "puede dar lugar a sanciones civiles y penales.",
             "Das Kopieren oder Weitergeben dieses Programms oder von Teilen davon ohne Erlaubnis "
             "kann zivil- und strafrechtlich verfolgt werden.",
             "La copia o la distribuzione di questo programma, o di parte di esso, senza "
             "autorizzazione pu\u00F2 comportare sanzioni civili e penali."}},
    {50160, {"Program info", "Infos programme", "Info del programa", "Programminfo", "Info programma"}},
    {50161, {"System info", "Infos syst\u00E8me", "Info del sistema", "Systeminfo", "Info sistema"}},
    {50163, {"OK", "OK", "Aceptar", "OK", "OK"}},
    {50164, {"Add Mode", "Ajouter un mode", "Agregar modo", "Modus hinzuf\u00FCgen", "Aggiungi modalit\u00E0"}},
    {50165, {"Select mode to add to list.", "S\u00E9lectionnez le mode \u00E0 ajouter \u00E0 la liste.",
             "Seleccione el modo que desea agregar a la lista.",
             "W\u00E4hlen Sie den Modus, der zur Liste hinzugef\u00FCgt werden soll.",
             "Selezionare la modalit\u00E0 da aggiungere all'elenco."}},
    {50166, {"Cancel", "Annuler", "Cancelar", "Abbrechen", "Annulla"}},
    {50168, {"Properties", "Propri\u00E9t\u00E9s", "Propiedades", "Eigenschaften", "Propriet\u00E0"}},
    {50171, {"Delete Mode", "Supprimer le mode", "Eliminar modo", "Modus l\u00F6schen", "Elimina modalit\u00E0"}},
    {50172, {"&Yes", "&Oui", "&S\u00ED", "&Ja", "&S\u00EC"}},
    {50173, {"&No", "&Non", "&No", "&Nein", "&No"}},
    {50174, {"Program Information", "Informations sur le programme", "Informaci\u00F3n del programa",
             "Programminformationen", "Informazioni sul programma"}},
    {50178, {"Rename", "Renommer", "Cambiar nombre", "Umbenennen", "Rinomina"}},
    {50179, {"Mode Name in List:", "Nom du mode dans la liste :", "Nombre del modo en la lista:",
             "Modusname in der Liste:", "Nome modalit\u00E0 nell'elenco:"}},
    {50180, {"Mode Name in Watch:", "Nom du mode dans la montre :", "Nombre del modo en el reloj:",
             "Modusname in der Uhr:", "Nome modalit\u00E0 nell'orologio:"}},
    {50181, {"Default", "Par d\u00E9faut", "Predeterminado", "Standard", "Predefinito"}},
    {50182, {"Custom", "Personnalis\u00E9", "Personalizado", "Benutzerdefiniert", "Personalizzato"}},
    {50183, {"Watch Label - Line &1", "\u00C9tiquette - Ligne &1", "Etiqueta - L\u00EDnea &1",
             "Uhranzeige - Zeile &1", "Etichetta - Riga &1"}},
    {50184, {"Watch Label - Line &2", "\u00C9tiquette - Ligne &2", "Etiqueta - L\u00EDnea &2",
             "Uhranzeige - Zeile &2", "Etichetta - Riga &2"}},
    {50186, {"This mode:", "Ce mode :", "Este modo:", "Dieser Modus:", "Questa modalit\u00E0:"}},
    {50187, {"Other modes:", "Autres modes :", "Otros modos:", "Andere Modi:", "Altre modalit\u00E0:"}},
    {50188, {"Free:", "Libre :", "Libre:", "Frei:", "Libera:"}},
    {50189, {"Code:", "Code :", "C\u00F3digo:", "Code:", "Codice:"}},
    {50190, {"Data:", "Donn\u00E9es :", "Datos:", "Daten:", "Dati:"}},
    {50191, {"Watch memory usage (in bytes):", "M\u00E9moire de la montre utilis\u00E9e (en octets) :",
             "Uso de memoria del reloj (en bytes):", "Speicherbelegung der Uhr (in Byte):",
             "Memoria dell'orologio usata (in byte):"}},
    {50192, {"Watch total capacity:", "Capacit\u00E9 totale de la montre :", "Capacidad total del reloj:",
             "Gesamtkapazit\u00E4t der Uhr:", "Capacit\u00E0 totale dell'orologio:"}},
    {50197, {"Automatic Import:", "Importation automatique :", "Importaci\u00F3n autom\u00E1tica:",
             "Automatischer Import:", "Importazione automatica:"}},
    {50198, {"&Show imported data and allow selection ",
             "&Afficher les donn\u00E9es import\u00E9es et permettre la s\u00E9lection ",
             "&Mostrar los datos importados y permitir la selecci\u00F3n ",
             "Importierte Daten &anzeigen und Auswahl zulassen ",
             "&Mostra i dati importati e consenti la selezione "}},
    {50199, {"&Add all imported data without showing ",
             "A&jouter toutes les donn\u00E9es import\u00E9es sans les afficher ",
             "A&gregar todos los datos importados sin mostrarlos ",
             "Alle importierten Daten &hinzuf\u00FCgen, ohne sie anzuzeigen ",
             "A&ggiungi tutti i dati importati senza mostrarli "}},
    {50200, {"Modified data in watch", "Donn\u00E9es modifi\u00E9es dans la montre",
             "Datos modificados en el reloj", "Ge\u00E4nderte Daten in der Uhr",
             "Dati modificati nell'orologio"}},
    {50201, {"&Read modified data in watch", "&Lire les donn\u00E9es modifi\u00E9es dans la montre",
             "&Leer los datos modificados en el reloj", "Ge\u00E4nderte Daten in der Uhr &lesen",
             "&Leggi i dati modificati nell'orologio"}},
    {50202, {"S&how modified data and allow selection",
             "A&fficher les donn\u00E9es modifi\u00E9es et permettre la s\u00E9lection",
             "M&ostrar los datos modificados y permitir la selecci\u00F3n",
             "Ge\u00E4nderte Daten an&zeigen und Auswahl zulassen",
             "M&ostra i dati modificati e consenti la selezione"}},
    {50203, {"A&dd all modified data without showing",
             "Ajouter &toutes les donn\u00E9es modifi\u00E9es sans les afficher",
             "Agregar &todos los datos modificados sin mostrarlos",
             "Alle ge\u00E4nderten Daten hinzuf\u00FC&gen, ohne sie anzuzeigen",
             "Aggiungi &tutti i dati modificati senza mostrarli"}},
    {50204, {"Chrono data", "Donn\u00E9es du chrono", "Datos del cron\u00F3grafo", "Stoppuhrdaten",
             "Dati del cronografo"}},
    {50205, {"Read chrono &workout data in watch", "Lire les &s\u00E9ances du chrono dans la montre",
             "Leer las &sesiones del cron\u00F3grafo en el reloj",
             "&Trainingsdaten der Stoppuhr in der Uhr lesen",
             "Leggi gli all&enamenti del cronografo nell'orologio"}},
    {50206, {"&Export all data to Stridemate without showing",
             "&Exporter toutes les donn\u00E9es vers Stridemate sans les afficher",
             "&Exportar todos los datos a Stridemate sin mostrarlos",
             "Alle Daten ohne Anzeige nach Stridemate &exportieren",
             "&Esporta tutti i dati in Stridemate senza mostrarli"}},
    {50207, {"Export all data to &CSV without showing",
             "Exporter toutes les donn\u00E9es en &CSV sans les afficher",
             "Exportar todos los datos a &CSV sin mostrarlos",
             "Alle Daten ohne Anzeige als &CSV exportieren",
             "Esporta tutti i dati in &CSV senza mostrarli"}},
    {50208, {"Show data and a&llow selection", "Afficher les donn\u00E9es et &permettre la s\u00E9lection",
             "Mostrar los datos y &permitir la selecci\u00F3n", "Daten anzeigen und Auswahl &zulassen",
             "Mostra i dati e &consenti la selezione"}},
    {50209, {"Al&ways send Time of Day settings ", "&Toujours envoyer les r\u00E9glages de l'heure ",
             "&Enviar siempre la configuraci\u00F3n de la hora ", "Uhrzeiteinstellungen &immer senden ",
             "Invia &sempre le impostazioni dell'ora "}},
    {50210, {"(only recommended if your PC clock is accurate)",
             "(recommand\u00E9 seulement si l'horloge de votre PC est exacte)",
             "(solo recomendado si el reloj del PC es exacto)",
             "(nur empfohlen, wenn die Uhr Ihres PCs genau geht)",
             "(consigliato solo se l'orologio del PC \u00E8 preciso)"}},
    {50211, {"&Default number of characters for unused entries:",
             "&Nombre de caract\u00E8res des entr\u00E9es inutilis\u00E9es :",
             "&N\u00FAmero de caracteres de las entradas sin usar:",
             "&Zeichenzahl f\u00FCr unbenutzte Eintr\u00E4ge:",
             "&Numero di caratteri delle voci inutilizzate:"}},
    {50212, {"Options", "Options", "Opciones", "Optionen", "Opzioni"}},
    {50215, {"Help", "Aide", "Ayuda", "Hilfe", "Guida"}},
    {50234, {"Export directory:", "Dossier d'exportation :", "Carpeta de exportaci\u00F3n:",
             "Exportordner:", "Cartella di esportazione:"}},
    {50235, {"&Browse...", "&Parcourir...", "&Examinar...", "&Durchsuchen...", "S&foglia..."}},
    {50236, {"Browse for folder...", "Rechercher un dossier...", "Buscar carpeta...",
             "Ordner suchen...", "Cerca cartella..."}},
    {50241, {"This mode is built into the watch.\r\nFor a description of the mode, go to the Help "
             "menu and choose Watch Help.",
             "Ce mode est int\u00E9gr\u00E9 \u00E0 la montre.\r\nPour une description du mode, "
             "choisissez Aide de la montre dans le menu Aide.",
             "Este modo est\u00E1 integrado en el reloj.\r\nPara ver una descripci\u00F3n del modo, "
             "elija Ayuda del reloj en el men\u00FA Ayuda.",
             "Dieser Modus ist in die Uhr eingebaut.\r\nEine Beschreibung des Modus finden Sie im "
             "Men\u00FC Hilfe unter Uhr-Hilfe.",
             "Questa modalit\u00E0 \u00E8 integrata nell'orologio.\r\nPer una descrizione della "
             "modalit\u00E0, scegliere Guida dell'orologio nel menu Guida."}},
    {50242, {"There was an error reading %s's parameter file. Unable to check the resources for "
             "this file. Please change your selection.",
             "Erreur de lecture du fichier de param\u00E8tres de %s. Impossible de v\u00E9rifier ses "
             "ressources. Veuillez modifier votre s\u00E9lection.",
             "Error al leer el archivo de par\u00E1metros de %s. No se pueden comprobar sus "
             "recursos. Cambie la selecci\u00F3n.",
             "Beim Lesen der Parameterdatei von %s ist ein Fehler aufgetreten. Die Ressourcen "
             "k\u00F6nnen nicht gepr\u00FCft werden. Bitte \u00E4ndern Sie Ihre Auswahl.",
             "Errore durante la lettura del file di parametri di %s. Impossibile verificarne le "
             "risorse. Modificare la selezione."}},
};

}}  // namespace

// Gives access to the one shared table. The const reference lets callers read it without copying
// the entries or changing them, and it stays valid until static objects are destroyed at program
// exit. A static object whose construction finished before the first call here is destroyed after
// the table, so its destructor must not ask for texts. dialogs::text() comes through here for each
// lookup; callers such as CDeleteModeDlg pass the English id and leave the language to the offset.
const px::StringTable& strings() {
    // A function-local static is initialised when control first reaches it, so even a call from
    // another file's static initialiser gets a full table; kRows is ready by then, being plain
    // numbers and pointers to literals. C++ runs the initialiser once even if several threads
    // arrive together, and the others wait for it. If it throws, for instance for lack of memory,
    // the static counts as not initialised and the next call starts over. The lambda must not call
    // strings() or text() itself, because re-entering an initialiser that is still running is
    // undefined behaviour.
    static const px::StringTable table = [] {
        // The entries are collected in a local because the static is const and takes no more of
        // them once it is initialised. If a conversion or an insertion throws half-way, this local
        // is discarded, so callers never see a partly filled table.
        px::StringTable t;
        for (const PX_UNIT_ID::Row& row : PX_UNIT_ID::kRows)
            for (int lang = 0; lang < 5; ++lang)
                t.set(row.id + 1000 * lang, px::cp1252::fromUtf8(row.text[lang]));
        // Returning by value makes the finished table the static object itself, so nothing refers
        // to the local after the lambda has ended.
        return t;
    }();
    // From the second call on, control comes straight here and no row is read or converted again.
    // A dialog can therefore fetch its texts one at a time, as CDeleteModeDlg::OnInitDialog does
    // five times per opening, without paying for the build each time.
    return table;
}

}  // namespace dialogs
