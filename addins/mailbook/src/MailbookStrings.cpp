/*
 * Holds the add-in's user-visible texts in five languages and hands them out one at a time. The
 * first call of text() builds one table from five blocks of literals and keeps it for the rest of
 * the run; from then on each call is a lookup by id and language offset. A text with a numbered
 * placeholder can go from text() through fill(), which puts the caller's values in and works on
 * any string without touching the table. Nothing has to be set up beforehand, and the table does
 * not change once it is built.
 */
#include "MailbookStrings.h"

#include <platform/strings.h>

namespace mailbook {

namespace { namespace PX_UNIT_ID {

// The five blocks list the same 25 ids in the same order, so the languages can be compared line by
// line. A new StringId needs an entry in each block; one entered only in the first shows up in
// English for everybody, by the rule the header gives for text(). The ids are the bare
// enumerators, with nothing added for the language: the number passed to addUtf8 tells the blocks
// apart.
px::StringTable makeTable() {
    // The literals go in as UTF-8, while the header promises Windows-1252 to callers of text(). A
    // new text should therefore keep to characters that code page has, as the accents, the ß and
    // the « » below do, and this source has to stay saved as UTF-8.
    px::StringTable t;
    // English. module_test.cpp compares the name, the import and export descriptions and the
    // message caption with literals of its own. It also looks for "Import..." in both address-book
    // messages and for the folder between double quotes, so a change of wording here has to be
    // carried over there.
    t.addUtf8(0, {
        {IDS_NAME, "Microsoft Outlook Express"},
        {IDS_IMPORT_CONTACTS, "Import contact information directly from Microsoft Outlook Express."},
        {IDS_EXPORT_CONTACTS, "Export contact information directly to Microsoft Outlook Express."},
        {IDS_IMPORT_OCCASIONS, "Import occasion information directly from Microsoft Outlook Express."},
        {IDS_EXPORT_OCCASIONS, "Export occasion information directly to Microsoft Outlook Express."},
        {IDS_UNKNOWN_VERSION, "Unknown version of Outlook Express data files."},
        {IDS_WRITE_ERROR, "Error writing to the data file."},
        {IDS_AUTO_IMPORT, "&Import items automatically when starting Olvari Norvane USB."},
        {IDS_SOLE_SOURCE, "This will be the mode's sole source of data for automatic import."},
        {IDS_OK, "OK"},
        {IDS_CANCEL, "Cancel"},
        {IDS_CONTACT_CAPTION, "Import Contact from Microsoft Outlook Express"},
        {IDS_EMAIL, "Email"},
        {IDS_JOB_TITLE, "Job Title"},
        {IDS_COMPANY, "Company"},
        {IDS_ADDRESS, "Address"},
        {IDS_OCCASION_TEXT, "Import occasions from Outlook Express Contacts"},
        {IDS_OCCASION_CAPTION, "Import Occasion from Microsoft Outlook Express"},
        {IDS_CAPTION_OLVARI, "Olvari Norvane USB"},
        {IDS_CAPTION_PACEFIELD, "Pacefield Stride_Log_Suite"},
        {IDS_AUTO_IMPORT_PACEFIELD, "Import items automatically when starting Pacefield Stride_Log_Suite, using these settings."},
        {IDS_FIELDS, "&Fields to include"},
        {IDS_NO_ADDRESS_BOOK, "No address book was found.\n\nTo choose the folder of your contact cards (*.vcf files), import from the address book by hand (Import... in the editor's File menu)."},
        {IDS_ADDRESS_BOOK_GONE, "The address book folder \"%3\" cannot be opened.\n\nPut it back, or choose another folder of contact cards (*.vcf files): import from the address book by hand (Import... in the editor's File menu) and choose it there."},
        {IDS_READ_FAILED, "The address book could not be read completely. Nothing was imported."},
    });
    // French. The message about the folder that cannot be opened sets %3 between « », where the
    // other four blocks use double quotes. The number itself has to be the same in each language,
    // because fill() goes by the digit and one list of values serves them all.
    t.addUtf8(1, {
        {IDS_NAME, "Microsoft Outlook Express"},
        {IDS_IMPORT_CONTACTS, "Importer les informations de contact directement depuis Microsoft Outlook Express."},
        {IDS_EXPORT_CONTACTS, "Exporter les informations de contact directement vers Microsoft Outlook Express."},
        {IDS_IMPORT_OCCASIONS, "Importer les informations d'événements directement depuis Microsoft Outlook Express."},
        {IDS_EXPORT_OCCASIONS, "Exporter les informations d'événements directement vers Microsoft Outlook Express."},
        {IDS_UNKNOWN_VERSION, "Version inconnue des fichiers de données d'Outlook Express."},
        {IDS_WRITE_ERROR, "Erreur lors de l'écriture du fichier de données."},
        {IDS_AUTO_IMPORT, "&Importer les éléments automatiquement au démarrage d'Olvari Norvane USB."},
        {IDS_SOLE_SOURCE, "Ce sera la seule source de données du mode pour l'importation automatique."},
        {IDS_OK, "OK"},
        {IDS_CANCEL, "Annuler"},
        {IDS_CONTACT_CAPTION, "Importer des contacts depuis Microsoft Outlook Express"},
        {IDS_EMAIL, "E-mail"},
        {IDS_JOB_TITLE, "Fonction"},
        {IDS_COMPANY, "Société"},
        {IDS_ADDRESS, "Adresse"},
        {IDS_OCCASION_TEXT, "Importer les événements des contacts d'Outlook Express"},
        {IDS_OCCASION_CAPTION, "Importer des événements depuis Microsoft Outlook Express"},
        {IDS_CAPTION_OLVARI, "Olvari Norvane USB"},
        {IDS_CAPTION_PACEFIELD, "Pacefield Stride_Log_Suite"},
        {IDS_AUTO_IMPORT_PACEFIELD, "Importer les éléments automatiquement au démarrage de Pacefield Stride_Log_Suite, avec ces paramètres."},
        {IDS_FIELDS, "&Champs à inclure"},
        {IDS_NO_ADDRESS_BOOK, "Aucun carnet d'adresses n'a été trouvé.\n\nPour choisir le dossier de vos fiches de contact (fichiers *.vcf), importez depuis le carnet d'adresses à la main (Importer... dans le menu Fichier de l'éditeur)."},
        {IDS_ADDRESS_BOOK_GONE, "Le dossier du carnet d'adresses « %3 » ne peut pas être ouvert.\n\nRemettez-le en place, ou choisissez un autre dossier de fiches de contact (fichiers *.vcf) : importez depuis le carnet d'adresses à la main (Importer... dans le menu Fichier de l'éditeur) et choisissez-le là."},
        {IDS_READ_FAILED, "Le carnet d'adresses n'a pas pu être lu entièrement. Rien n'a été importé."},
    });
    t.addUtf8(2, {
        {IDS_NAME, "Microsoft Outlook Express"},
        {IDS_IMPORT_CONTACTS, "Importar información de contactos directamente desde Microsoft Outlook Express."},
        {IDS_EXPORT_CONTACTS, "Exportar información de contactos directamente a Microsoft Outlook Express."},
        {IDS_IMPORT_OCCASIONS, "Importar información de acontecimientos directamente desde Microsoft Outlook Express."},
        {IDS_EXPORT_OCCASIONS, "Exportar información de acontecimientos directamente a Microsoft Outlook Express."},
        {IDS_UNKNOWN_VERSION, "Versión desconocida de los archivos de datos de Outlook Express."},
        {IDS_WRITE_ERROR, "Error al escribir en el archivo de datos."},
        {IDS_AUTO_IMPORT, "&Importar elementos automáticamente al iniciar Olvari Norvane USB."},
        {IDS_SOLE_SOURCE, "Esta será la única fuente de datos del modo para la importación automática."},
        {IDS_OK, "Aceptar"},
        {IDS_CANCEL, "Cancelar"},
        {IDS_CONTACT_CAPTION, "Importar contactos desde Microsoft Outlook Express"},
        {IDS_EMAIL, "Correo electrónico"},
        {IDS_JOB_TITLE, "Cargo"},
        {IDS_COMPANY, "Empresa"},
        {IDS_ADDRESS, "Dirección"},
        {IDS_OCCASION_TEXT, "Importar acontecimientos de los contactos de Outlook Express"},
        {IDS_OCCASION_CAPTION, "Importar acontecimientos desde Microsoft Outlook Express"},
        {IDS_CAPTION_OLVARI, "Olvari Norvane USB"},
        {IDS_CAPTION_PACEFIELD, "Pacefield Stride_Log_Suite"},
        {IDS_AUTO_IMPORT_PACEFIELD, "Importar elementos automáticamente al iniciar Pacefield Stride_Log_Suite, con esta configuración."},
        {IDS_FIELDS, "&Campos que se incluirán"},
        {IDS_NO_ADDRESS_BOOK, "No se encontró ninguna libreta de direcciones.\n\nPara elegir la carpeta de sus tarjetas de contacto (archivos *.vcf), importe desde la libreta de direcciones a mano (Importar... en el menú Archivo del editor)."},
        {IDS_ADDRESS_BOOK_GONE, "No se puede abrir la carpeta de la libreta de direcciones \"%3\".\n\nVuelva a ponerla en su sitio o elija otra carpeta de tarjetas de contacto (archivos *.vcf): importe desde la libreta de direcciones a mano (Importar... en el menú Archivo del editor) y elíjala allí."},
        {IDS_READ_FAILED, "No se pudo leer la libreta de direcciones completa. No se importó nada."},
    });
    t.addUtf8(3, {
        {IDS_NAME, "Microsoft Outlook Express"},
        {IDS_IMPORT_CONTACTS, "Kontaktinformationen direkt aus Microsoft Outlook Express importieren."},
        {IDS_EXPORT_CONTACTS, "Kontaktinformationen direkt nach Microsoft Outlook Express exportieren."},
        {IDS_IMPORT_OCCASIONS, "Ereignisinformationen direkt aus Microsoft Outlook Express importieren."},
        {IDS_EXPORT_OCCASIONS, "Ereignisinformationen direkt nach Microsoft Outlook Express exportieren."},
        {IDS_UNKNOWN_VERSION, "Unbekannte Version der Outlook Express-Datendateien."},
        {IDS_WRITE_ERROR, "Fehler beim Schreiben der Datendatei."},
        {IDS_AUTO_IMPORT, "Elemente beim Start von Olvari Norvane USB automatisch &importieren."},
        {IDS_SOLE_SOURCE, "Dies wird die einzige Datenquelle des Modus für den automatischen Import."},
        {IDS_OK, "OK"},
        {IDS_CANCEL, "Abbrechen"},
        {IDS_CONTACT_CAPTION, "Kontakte aus Microsoft Outlook Express importieren"},
        {IDS_EMAIL, "E-Mail"},
        {IDS_JOB_TITLE, "Position"},
        {IDS_COMPANY, "Firma"},
        {IDS_ADDRESS, "Adresse"},
        {IDS_OCCASION_TEXT, "Ereignisse aus den Outlook Express-Kontakten importieren"},
        {IDS_OCCASION_CAPTION, "Ereignisse aus Microsoft Outlook Express importieren"},
        {IDS_CAPTION_OLVARI, "Olvari Norvane USB"},
        {IDS_CAPTION_PACEFIELD, "Pacefield Stride_Log_Suite"},
        {IDS_AUTO_IMPORT_PACEFIELD, "Elemente beim Start von Pacefield Stride_Log_Suite automatisch mit diesen Einstellungen importieren."},
        {IDS_FIELDS, "&Einzuschließende Felder"},
        {IDS_NO_ADDRESS_BOOK, "Es wurde kein Adressbuch gefunden.\n\nUm den Ordner Ihrer Kontaktkarten (*.vcf-Dateien) zu wählen, importieren Sie von Hand aus dem Adressbuch (Importieren... im Menü Datei des Editors)."},
        {IDS_ADDRESS_BOOK_GONE, "Der Adressbuch-Ordner \"%3\" kann nicht geöffnet werden.\n\nStellen Sie ihn wieder her, oder wählen Sie einen anderen Ordner mit Kontaktkarten (*.vcf-Dateien): Importieren Sie von Hand aus dem Adressbuch (Importieren... im Menü Datei des Editors) und wählen Sie ihn dort."},
        {IDS_READ_FAILED, "Das Adressbuch konnte nicht vollständig gelesen werden. Es wurde nichts importiert."},
    });
    // Italian. The two address-book messages quote the editor's menu and command in the words of
    // their language, here "Importa..." in "File". If that command is renamed, both messages have
    // to follow in each block, or they send the user to an entry that is not there.
    t.addUtf8(4, {
        {IDS_NAME, "Microsoft Outlook Express"},
        {IDS_IMPORT_CONTACTS, "Importa le informazioni sui contatti direttamente da Microsoft Outlook Express."},
        {IDS_EXPORT_CONTACTS, "Esporta le informazioni sui contatti direttamente in Microsoft Outlook Express."},
        {IDS_IMPORT_OCCASIONS, "Importa le informazioni sulle ricorrenze direttamente da Microsoft Outlook Express."},
        {IDS_EXPORT_OCCASIONS, "Esporta le informazioni sulle ricorrenze direttamente in Microsoft Outlook Express."},
        {IDS_UNKNOWN_VERSION, "Versione sconosciuta dei file di dati di Outlook Express."},
        {IDS_WRITE_ERROR, "Errore durante la scrittura del file di dati."},
        {IDS_AUTO_IMPORT, "&Importa gli elementi automaticamente all'avvio di Olvari Norvane USB."},
        {IDS_SOLE_SOURCE, "Questa sarà l'unica fonte di dati della modalità per l'importazione automatica."},
        {IDS_OK, "OK"},
        {IDS_CANCEL, "Annulla"},
        {IDS_CONTACT_CAPTION, "Importa contatti da Microsoft Outlook Express"},
        {IDS_EMAIL, "E-mail"},
        {IDS_JOB_TITLE, "Qualifica"},
        {IDS_COMPANY, "Società"},
        {IDS_ADDRESS, "Indirizzo"},
        {IDS_OCCASION_TEXT, "Importa ricorrenze dai contatti di Outlook Express"},
        {IDS_OCCASION_CAPTION, "Importa ricorrenze da Microsoft Outlook Express"},
        {IDS_CAPTION_OLVARI, "Olvari Norvane USB"},
        {IDS_CAPTION_PACEFIELD, "Pacefield Stride_Log_Suite"},
        {IDS_AUTO_IMPORT_PACEFIELD, "Importa gli elementi automaticamente all'avvio di Pacefield Stride_Log_Suite, con queste impostazioni."},
        {IDS_FIELDS, "&Campi da includere"},
        {IDS_NO_ADDRESS_BOOK, "Nessuna rubrica trovata.\n\nPer scegliere la cartella dei biglietti da visita (file *.vcf), importare a mano dalla rubrica (Importa... nel menu File dell'editor)."},
        {IDS_ADDRESS_BOOK_GONE, "Impossibile aprire la cartella della rubrica \"%3\".\n\nRipristinarla, oppure scegliere un'altra cartella di biglietti da visita (file *.vcf): importare a mano dalla rubrica (Importa... nel menu File dell'editor) e sceglierla lì."},
        {IDS_READ_FAILED, "Impossibile leggere completamente la rubrica. Non è stato importato nulla."},
    });
    return t;
}

}}  // namespace

// The module test ShowsOnlyItsExports lists this function by its mangled name,
// _ZN8mailbook4textEii. Another namespace, name or parameter list changes that symbol, and the
// test's list has to change with it.
std::string text(int id, int languageOffset) {
    // A local static is built on the first call, and C++ makes other threads arriving meanwhile
    // wait until it is complete. So no order of start-up between source files matters, and a text
    // may be asked for while other statics are still being built. The qualified name is needed
    // because makeTable sits in a named namespace inside the unnamed one, where a bare call from
    // here would not find it.
    static const px::StringTable table = PX_UNIT_ID::makeTable();
    // Neither the id nor the offset is checked or combined here. Both reach the table as they
    // came, so the choice of English for a missing translation is made in there.
    return table.get(id, languageOffset);
}

// The digit picks the value, not the place in the text: "%2 of %1" with {"ten", "two"} gives "two
// of ten". A translation may therefore reorder placeholders or use one twice. Going byte by byte
// cannot split an accented letter, since the percent sign and the digits are plain ASCII and do
// not occur inside a UTF-8 sequence.
std::string fill(std::string format, const std::vector<std::string>& values) {
    // One pass, so a value holding "%2" is never filled in again.
    std::string out;
    // Just a first estimate; values longer than their two-character placeholders make the string
    // grow further.
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        // The length test comes before format[i + 1] is read, so a percent sign at the very end is
        // copied as it is. "%0" and "%%" are no placeholders either and come out unchanged. There
        // is no escape: in "%%1" the first sign is copied and the "%1" after it is filled.
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
            // Zero-based index from a single digit: '3' - '1' is 2, the third value. "%12" is
            // value 1 followed by a "2", so a format can reach nine values at most.
            const std::size_t n = static_cast<std::size_t>(format[i + 1] - '1');
            // IDS_ADDRESS_BOOK_GONE uses %3 alone, so the folder has to be third in the list. With
            // two values n is 2, 2 < 2 fails, and the message shows an empty pair of quotes.
            if (n < values.size()) out += values[n];
            // Moves onto the digit, and the loop's own step then moves past it. This happens with
            // or without a value; otherwise an unmatched "%3" would leave its "3" in the text.
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace mailbook
