// The family's own texts, the same in every module: why an import read no row and why
// a download failed. English at the ids, French, Spanish, German and Italian 1000, 2000,
// 3000 and 4000 above, as the modules' tables number their languages.
#include "editorcommon/family.h"

#include <utility>

namespace px::family {

namespace { namespace PX_UNIT_ID {

// Fills one table with five blocks, one addUtf8 call a language, and each block holds the same
// twelve ids. A text that is added or dropped has to be added or dropped in all five, or the
// languages no longer cover the same cases. The marks %1 to %3 stand for values that familyText()
// puts in by number, so within one id a mark must mean the same value in every language. A
// translation may move a mark or repeat it, but not renumber it.
px::StringTable makeTable() {
    px::StringTable t;
    // What a mark stands for is fixed by the code that shows the text. The mapping page passes the
    // field for kNoColumnMapped; the count of rows, then the field for kRowsNeedColumn; count,
    // line and field for kRowsRefused; line, then field for kNoRowRead. In the download texts %1
    // is a size in MB for kDownloadTooLarge and the HTTP status for kDownloadRefused. The other
    // six texts have no mark, so values passed with them would not show.
    t.addUtf8(0, {
        {kNoColumnMapped, "No row of the file could be imported: no column of the file is mapped to the field "
                          "\"%1\", which each row needs.\n\nMap the column that holds it on this page: choose the "
                          "column in the list of the file's fields, then choose \"%1\" as its destination."},
        {kRowsNeedColumn, "Some rows of the file cannot be imported (%1 in all): they need the field \"%2\", and no "
                          "column of the file is mapped to it. To import them, choose the column that holds it in "
                          "the list of the file's fields on this page, then choose \"%2\" as its "
                          "destination.\n\nImport the other rows without them?"},
        {kNoRows, "The file holds no rows to import: it is empty or has only its header line."},
        {kRowsRefused, "Some rows of the file cannot be imported (%1 in all). The first is line %2: its "
                       "field \"%3\" could not be read.\n\nImport the other rows without them?"},
        {kNoRowRead, "No row of the file could be imported.\n\nThe first row refused is line %1: its "
                     "field \"%2\" could not be read. Check what that field is mapped to, or the file."},
        {kDownloadNotFound, "There is no file at this web address: the server answered that it was not found."},
        {kDownloadTooLarge, "The file at this web address is larger than %1 MB, too large to import."},
        {kDownloadTimedOut, "The server at this web address did not answer in time. Try again later."},
        {kDownloadNotWebAddress, "The file could not be found, and the name is not a web address (one that "
                                 "begins with http:// or https://)."},
        {kDownloadFailed, "The file could not be downloaded from this web address: the server could not be "
                          "reached or broke off the transfer."},
        {kDownloadRefused, "The server at this web address refused the file (HTTP status %1)."},
        {kDownloadNotSaved, "The downloaded file could not be saved in the program's temp folder."},
    });
    // The quotation marks around a field belong to the text, here « », in the other blocks an
    // escaped straight quote, so callers pass the bare name. kRowsNeedColumn names its field twice
    // with %2, and both places get the same value.
    t.addUtf8(1, {
        {kNoColumnMapped, "Aucune ligne du fichier n'a pu être importée : aucune colonne du fichier n'est "
                          "affectée au champ « %1 », dont chaque ligne a besoin.\n\nAffectez sur cette page la "
                          "colonne qui le contient : choisissez-la dans la liste des champs du fichier, puis "
                          "choisissez « %1 » comme destination."},
        {kRowsNeedColumn, "Certaines lignes du fichier ne peuvent pas être importées (%1 en tout) : elles ont "
                          "besoin du champ « %2 », et aucune colonne du fichier ne lui est affectée. Pour les "
                          "importer, choisissez sur cette page la colonne qui le contient dans la liste des "
                          "champs du fichier, puis choisissez « %2 » comme destination.\n\nImporter les autres "
                          "lignes sans elles ?"},
        {kNoRows, "Le fichier ne contient aucune ligne à importer : il est vide ou n'a que sa ligne "
                  "d'en-tête."},
        {kRowsRefused, "Certaines lignes du fichier ne peuvent pas être importées (%1 en tout). La première "
                       "est la ligne %2 : son champ « %3 » n'a pas pu être lu.\n\nImporter les autres lignes "
                       "sans elles ?"},
        {kNoRowRead, "Aucune ligne du fichier n'a pu être importée.\n\nLa première ligne refusée est la "
                     "ligne %1 : son champ « %2 » n'a pas pu être lu. Vérifiez l'affectation de ce champ "
                     "ou le fichier."},
        {kDownloadNotFound, "Il n'y a aucun fichier à cette adresse Web : le serveur a répondu qu'il était "
                            "introuvable."},
        {kDownloadTooLarge, "Le fichier à cette adresse Web dépasse %1 Mo : il est trop volumineux pour être "
                            "importé."},
        {kDownloadTimedOut, "Le serveur à cette adresse Web n'a pas répondu à temps. Réessayez plus tard."},
        {kDownloadNotWebAddress, "Le fichier est introuvable et ce nom n'est pas une adresse Web (qui "
                                 "commence par http:// ou https://)."},
        {kDownloadFailed, "Le fichier n'a pas pu être téléchargé depuis cette adresse Web : le serveur est "
                          "injoignable ou a interrompu le transfert."},
        {kDownloadRefused, "Le serveur à cette adresse Web a refusé le fichier (statut HTTP %1)."},
        {kDownloadNotSaved, "Le fichier téléchargé n'a pas pu être enregistré dans le dossier temp du "
                            "programme."},
    });
    // The accented letters and the opening question marks are written straight into the literals,
    // so the bytes handed over depend on how this source is saved. It has to stay in UTF-8, which
    // is what addUtf8 is named to take.
    t.addUtf8(2, {
        {kNoColumnMapped, "No se pudo importar ninguna fila del archivo: ninguna columna del archivo está "
                          "asignada al campo \"%1\", que necesita cada fila.\n\nAsigne en esta página la columna "
                          "que lo contiene: elíjala en la lista de campos del archivo y luego elija \"%1\" como "
                          "destino."},
        {kRowsNeedColumn, "Algunas filas del archivo no se pueden importar (%1 en total): necesitan el campo \"%2\" "
                          "y ninguna columna del archivo está asignada a él. Para importarlas, elija en esta "
                          "página la columna que lo contiene en la lista de campos del archivo y luego elija \"%2\" "
                          "como destino.\n\n¿Importar las demás filas sin ellas?"},
        {kNoRows, "El archivo no contiene ninguna fila para importar: está vacío o solo tiene la línea "
                  "de encabezado."},
        {kRowsRefused, "Algunas filas del archivo no se pueden importar (%1 en total). La primera es la "
                       "línea %2: no se pudo leer su campo \"%3\".\n\n¿Importar las demás filas sin ellas?"},
        {kNoRowRead, "No se pudo importar ninguna fila del archivo.\n\nLa primera fila rechazada es la "
                     "línea %1: no se pudo leer su campo \"%2\". Compruebe la asignación de ese campo o el "
                     "archivo."},
        {kDownloadNotFound, "No hay ningún archivo en esta dirección web: el servidor respondió que no se "
                            "encontró."},
        {kDownloadTooLarge, "El archivo de esta dirección web supera los %1 MB: es demasiado grande para "
                            "importarlo."},
        {kDownloadTimedOut, "El servidor de esta dirección web no respondió a tiempo. Inténtelo más tarde."},
        {kDownloadNotWebAddress, "No se encontró el archivo y el nombre no es una dirección web (que empiece "
                                 "por http:// o https://)."},
        {kDownloadFailed, "No se pudo descargar el archivo de esta dirección web: no se pudo acceder al "
                          "servidor o este interrumpió la transferencia."},
        {kDownloadRefused, "El servidor de esta dirección web rechazó el archivo (estado HTTP %1)."},
        {kDownloadNotSaved, "No se pudo guardar el archivo descargado en la carpeta temp del programa."},
    });
    // kRowsNeedColumn and kRowsRefused have to end in a question whose Yes means importing the
    // other rows: the mapping page shows them with Yes and No buttons and goes on only after Yes.
    // kNoColumnMapped and kNoRowRead come with an OK button alone, so they state and advise but
    // ask nothing. A rewording that turned the question round would turn the user's answer round
    // as well.
    t.addUtf8(3, {
        {kNoColumnMapped, "Keine Zeile der Datei konnte importiert werden: Dem Feld \"%1\", das jede Zeile braucht, "
                          "ist keine Spalte der Datei zugeordnet.\n\nOrdnen Sie auf dieser Seite die Spalte zu, "
                          "die es enthält: Wählen Sie sie in der Liste der Felder der Datei und dann \"%1\" als "
                          "Ziel."},
        {kRowsNeedColumn, "Einige Zeilen der Datei können nicht importiert werden (insgesamt %1): Sie brauchen "
                          "das Feld \"%2\", dem keine Spalte der Datei zugeordnet ist. Um sie zu importieren, "
                          "wählen Sie auf dieser Seite die Spalte, die es enthält, in der Liste der Felder der "
                          "Datei und dann \"%2\" als Ziel.\n\nDie übrigen Zeilen ohne sie importieren?"},
        {kNoRows, "Die Datei enthält keine Zeilen zum Importieren: Sie ist leer oder hat nur ihre "
                  "Kopfzeile."},
        {kRowsRefused, "Einige Zeilen der Datei können nicht importiert werden (insgesamt %1). Die erste ist "
                       "Zeile %2: Ihr Feld \"%3\" konnte nicht gelesen werden.\n\nDie übrigen Zeilen ohne "
                       "sie importieren?"},
        {kNoRowRead, "Keine Zeile der Datei konnte importiert werden.\n\nDie erste abgelehnte Zeile ist "
                     "Zeile %1: Ihr Feld \"%2\" konnte nicht gelesen werden. Prüfen Sie die Zuordnung "
                     "dieses Feldes oder die Datei."},
        {kDownloadNotFound, "Unter dieser Webadresse gibt es keine Datei: Der Server meldet, dass sie nicht "
                            "gefunden wurde."},
        {kDownloadTooLarge, "Die Datei unter dieser Webadresse ist größer als %1 MB und damit zu groß für "
                            "den Import."},
        {kDownloadTimedOut, "Der Server unter dieser Webadresse hat nicht rechtzeitig geantwortet. Versuchen "
                            "Sie es später erneut."},
        {kDownloadNotWebAddress, "Die Datei wurde nicht gefunden, und der Name ist keine Webadresse (die mit "
                                 "http:// oder https:// beginnt)."},
        {kDownloadFailed, "Die Datei konnte nicht von dieser Webadresse geladen werden: Der Server war nicht "
                          "erreichbar oder hat die Übertragung abgebrochen."},
        {kDownloadRefused, "Der Server unter dieser Webadresse hat die Datei verweigert (HTTP-Status %1)."},
        {kDownloadNotSaved, "Die geladene Datei konnte nicht im Ordner temp des Programms gespeichert "
                            "werden."},
    });
    // The compiler joins neighbouring literals into one string with nothing between them. A piece
    // that breaks off between two words therefore needs its own space at the end, or the words run
    // together on screen. The double line break sets what went wrong apart from the advice or the
    // question after it.
    t.addUtf8(4, {
        {kNoColumnMapped, "Non è stato possibile importare alcuna riga del file: nessuna colonna del file è "
                          "associata al campo \"%1\", necessario a ogni riga.\n\nAssociare in questa pagina la "
                          "colonna che lo contiene: sceglierla nell'elenco dei campi del file, quindi scegliere "
                          "\"%1\" come destinazione."},
        {kRowsNeedColumn, "Alcune righe del file non possono essere importate (%1 in tutto): richiedono il campo "
                          "\"%2\", a cui non è associata alcuna colonna del file. Per importarle, scegliere in "
                          "questa pagina la colonna che lo contiene nell'elenco dei campi del file, quindi "
                          "scegliere \"%2\" come destinazione.\n\nImportare le altre righe senza di esse?"},
        {kNoRows, "Il file non contiene righe da importare: è vuoto o ha solo la riga di intestazione."},
        {kRowsRefused, "Alcune righe del file non possono essere importate (%1 in tutto). La prima è la riga "
                       "%2: il suo campo \"%3\" non è leggibile.\n\nImportare le altre righe senza di esse?"},
        {kNoRowRead, "Non è stato possibile importare alcuna riga del file.\n\nLa prima riga rifiutata è "
                     "la riga %1: il suo campo \"%2\" non è leggibile. Controllare l'associazione di quel "
                     "campo o il file."},
        {kDownloadNotFound, "Non c'è alcun file a questo indirizzo Web: il server ha risposto che non è stato "
                            "trovato."},
        {kDownloadTooLarge, "Il file a questo indirizzo Web supera %1 MB: è troppo grande per essere "
                            "importato."},
        {kDownloadTimedOut, "Il server a questo indirizzo Web non ha risposto in tempo. Riprovare più tardi."},
        {kDownloadNotWebAddress, "Il file non è stato trovato e il nome non è un indirizzo Web (che inizia "
                                 "con http:// o https://)."},
        {kDownloadFailed, "Impossibile scaricare il file da questo indirizzo Web: il server non è "
                          "raggiungibile o ha interrotto il trasferimento."},
        {kDownloadRefused, "Il server a questo indirizzo Web ha rifiutato il file (stato HTTP %1)."},
        {kDownloadNotSaved, "Impossibile salvare il file scaricato nella cartella temp del programma."},
    });
    return t;
}

}}  // namespace

// Hands out a reference to the one table, not a copy. The reference stays good until the program's
// static objects are destroyed at exit, and the table is const, so callers can share it without
// changing each other's texts.
const px::StringTable& FamilyStrings() {
    // Built at the first call and not at program start, so a text asked for while static objects
    // of other sources are still being set up finds a full table. C++ runs this initialization
    // once even when two threads make the first call together.
    static const px::StringTable table = PX_UNIT_ID::makeTable();
    return table;
}

std::string familyText(int id, int languageOffset, const std::string& first, const std::string& second,
                       const std::string& third) {
    // The id and the language offset go in separately, so callers name the plain id and never add
    // the language's distance themselves.
    const std::string text = FamilyStrings().get(id, languageOffset);
    // One pass over the text, so a field named "%1" is never taken for a mark; a mark may
    // stand more than once.
    const std::string* values[] = {&first, &second, &third};
    std::string out;
    // Only a first guess at the length: a mark takes two characters, and the string grows by
    // itself when the values are longer.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length is tested before the next character is read, so a '%' at the very end is
        // copied as it is, and so is one before anything but 1, 2 or 3, such as "%4". Only one
        // digit counts: "%12" gives the first value followed by "2". There is no way to write a
        // literal "%1" in a text.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '3') {
            // The digit becomes an index into values: '1' gives 0 and '3' gives 2, the last entry.
            // A fourth mark needs both a further entry there and a wider test above.
            out += *values[text[i + 1] - '1'];
            // Steps over the digit; the loop's own step takes the '%'. Without it the digit would
            // be printed after the value.
            ++i;
        } else {
            // Copies byte by byte. An accented letter still comes through whole, as no byte of one
            // equals '%' in cp1252 or in UTF-8.
            out += text[i];
        }
    }
    return out;
}

}  // namespace px::family
