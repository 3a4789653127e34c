#include <mailrules/importrun.h>

#include <platform/atomicfile.h>
#include <platform/codec.h>
#include <platform/mailsource.h>
#include <platform/paths.h>
#include <platform/registry.h>
#include <platform/strings.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <tuple>

namespace mailrules {

namespace { namespace PX_UNIT_ID {

using Key = std::tuple<std::string, std::string, int, int>;

Key keyOf(const ImportKey& k) { return {k.folder, k.name, k.dataType, k.instance}; }

// The note of a cut automatic run: "<name>Cut<type>-<instance>.txt" beside the settings,
// a line per file: reason, bound, items read and path, tab-separated (a note written
// before the items were kept has no items field).
std::string notePath(const ImportKey& k) {
    return k.folder + k.name + "Cut" + std::to_string(k.dataType) + "-" + std::to_string(k.instance) + ".txt";
}

// The ids of the last confirmed whole reading: "<name>Seen<type>-<instance>.txt", one a line.
std::string seenPath(const ImportKey& k) {
    return k.folder + k.name + "Seen" + std::to_string(k.dataType) + "-" + std::to_string(k.instance) + ".txt";
}

struct Run {
    std::function<bool()> save;
    std::vector<std::string> ids;
};

struct Held {
    std::mutex lock;
    std::map<Key, Run> times;
};

Held& held() {
    static Held h;
    return h;
}

enum {
    kHead = 1, kTooMany, kTooLargeMb, kTooLargeBytes, kUnreadable, kMore,
    kGone, kEmpty, kUnfinished, kNotAFile, kBrokenLink, kAutomaticHead,
    kNotOpened, kNoFolder, kFolderGone, kNoItems, kBadEnd, kLinkLoop, kListingFailed, kItemsRead
};

const px::StringTable& table() {
    static const px::StringTable t = [] {
        px::StringTable s;
        s.addUtf8(0, {{kHead, "Some files could not be read whole. Every item read whole is imported, and nothing is removed. Not read whole:"},
                      {kTooMany, "more than %1 items"},
                      {kTooLargeMb, "larger than %1 MB"},
                      {kTooLargeBytes, "larger than %1 bytes"},
                      {kUnreadable, "could not be read"},
                      {kMore, "... and %1 more"},
                      {kGone, "removed while it was read"},
                      {kEmpty, "empty"},
                      {kUnfinished, "ends part-way, an END line missing"},
                      {kNotAFile, "not a file"},
                      {kBrokenLink, "a link to something that is not there"},
                      {kAutomaticHead, "The last automatic import could not read these files whole. Every item read whole was imported, the rest was not, and nothing was removed:"},
                      {kNotOpened, "%1 could not be opened:\n\n%2"},
                      {kNoFolder, "No mail folder is set."},
                      {kFolderGone, "The mail folder \"%1\" cannot be read. Put it back, or set another folder as the value \"Folder\" of the section [%2] in the file %3."},
                      {kNoItems, "holds no item"},
                      {kBadEnd, "its BEGIN and END lines do not match"},
                      {kLinkLoop, "a link that leads back to itself"},
                      {kListingFailed, "its listing failed part-way"},
                      {kItemsRead, "items read: %1"}});
        s.addUtf8(1, {{kHead, "Certains fichiers n'ont pas pu être lus entièrement. Tous les éléments lus entièrement sont importés, et rien n'est supprimé. Fichiers incomplets :"},
                      {kTooMany, "plus de %1 éléments"},
                      {kTooLargeMb, "plus de %1 Mo"},
                      {kTooLargeBytes, "plus de %1 octets"},
                      {kUnreadable, "illisible"},
                      {kMore, "... et %1 de plus"},
                      {kGone, "supprimé pendant la lecture"},
                      {kEmpty, "vide"},
                      {kUnfinished, "s'interrompt avant une ligne END"},
                      {kNotAFile, "pas un fichier"},
                      {kBrokenLink, "un lien vers un élément absent"},
                      {kAutomaticHead, "La dernière importation automatique n'a pas pu lire ces fichiers entièrement. Les éléments lus entièrement ont été importés, pas le reste, et rien n'a été supprimé :"},
                      {kNotOpened, "Impossible d'ouvrir %1 :\n\n%2"},
                      {kNoFolder, "Aucun dossier de messagerie n'est défini."},
                      {kFolderGone, "Le dossier de messagerie « %1 » est illisible. Remettez-le en place, ou indiquez un autre dossier comme valeur « Folder » de la section [%2] du fichier %3."},
                      {kNoItems, "ne contient aucun élément"},
                      {kBadEnd, "ses lignes BEGIN et END ne correspondent pas"},
                      {kLinkLoop, "un lien qui renvoie à lui-même"},
                      {kListingFailed, "la liste de son contenu s'est interrompue"},
                      {kItemsRead, "éléments lus : %1"}});
        s.addUtf8(2, {{kHead, "Algunos archivos no se pudieron leer completos. Se importan todos los elementos leídos completos y no se elimina nada. No leídos completos:"},
                      {kTooMany, "más de %1 elementos"},
                      {kTooLargeMb, "más de %1 MB"},
                      {kTooLargeBytes, "más de %1 bytes"},
                      {kUnreadable, "no se pudo leer"},
                      {kMore, "... y %1 más"},
                      {kGone, "eliminado durante la lectura"},
                      {kEmpty, "vacío"},
                      {kUnfinished, "se interrumpe antes de una línea END"},
                      {kNotAFile, "no es un archivo"},
                      {kBrokenLink, "un enlace a algo que no existe"},
                      {kAutomaticHead, "La última importación automática no pudo leer completos estos archivos. Se importaron los elementos leídos completos, el resto no, y no se eliminó nada:"},
                      {kNotOpened, "No se pudo abrir %1:\n\n%2"},
                      {kNoFolder, "No hay ninguna carpeta de correo definida."},
                      {kFolderGone, "No se puede leer la carpeta de correo \"%1\". Vuelva a ponerla en su sitio o indique otra carpeta como valor \"Folder\" de la sección [%2] del archivo %3."},
                      {kNoItems, "no contiene ningún elemento"},
                      {kBadEnd, "sus líneas BEGIN y END no coinciden"},
                      {kLinkLoop, "un enlace que apunta a sí mismo"},
                      {kListingFailed, "su listado se interrumpió a medias"},
                      {kItemsRead, "elementos leídos: %1"}});
        s.addUtf8(3, {{kHead, "Einige Dateien konnten nicht vollständig gelesen werden. Alle vollständig gelesenen Einträge werden importiert, und nichts wird entfernt. Nicht vollständig gelesen:"},
                      {kTooMany, "mehr als %1 Einträge"},
                      {kTooLargeMb, "größer als %1 MB"},
                      {kTooLargeBytes, "größer als %1 Bytes"},
                      {kUnreadable, "nicht lesbar"},
                      {kMore, "... und %1 weitere"},
                      {kGone, "während des Lesens entfernt"},
                      {kEmpty, "leer"},
                      {kUnfinished, "bricht vor einer END-Zeile ab"},
                      {kNotAFile, "keine Datei"},
                      {kBrokenLink, "ein Verweis auf etwas, das fehlt"},
                      {kAutomaticHead, "Der letzte automatische Import konnte diese Dateien nicht vollständig lesen. Vollständig gelesene Einträge wurden importiert, der Rest nicht, und nichts wurde entfernt:"},
                      {kNotOpened, "%1 konnte nicht geöffnet werden:\n\n%2"},
                      {kNoFolder, "Es ist kein Mail-Ordner festgelegt."},
                      {kFolderGone, "Der Mail-Ordner \"%1\" kann nicht gelesen werden. Stellen Sie ihn wieder her, oder geben Sie einen anderen Ordner als Wert \"Folder\" des Abschnitts [%2] in der Datei %3 an."},
                      {kNoItems, "enthält keinen Eintrag"},
                      {kBadEnd, "seine BEGIN- und END-Zeilen passen nicht zusammen"},
                      {kLinkLoop, "ein Verweis auf sich selbst"},
                      {kListingFailed, "das Auflisten brach mittendrin ab"},
                      {kItemsRead, "gelesene Einträge: %1"}});
        s.addUtf8(4, {{kHead, "Alcuni file non sono stati letti per intero. Tutti gli elementi letti per intero vengono importati e non viene rimosso nulla. Non letti per intero:"},
                      {kTooMany, "più di %1 elementi"},
                      {kTooLargeMb, "più di %1 MB"},
                      {kTooLargeBytes, "più di %1 byte"},
                      {kUnreadable, "illeggibile"},
                      {kMore, "... e altri %1"},
                      {kGone, "rimosso durante la lettura"},
                      {kEmpty, "vuoto"},
                      {kUnfinished, "si interrompe prima di una riga END"},
                      {kNotAFile, "non è un file"},
                      {kBrokenLink, "un collegamento a qualcosa che non esiste"},
                      {kAutomaticHead, "L'ultima importazione automatica non ha potuto leggere per intero questi file. Gli elementi letti per intero sono stati importati, il resto no, e non è stato rimosso nulla:"},
                      {kNotOpened, "Impossibile aprire %1:\n\n%2"},
                      {kNoFolder, "Nessuna cartella di posta impostata."},
                      {kFolderGone, "Impossibile leggere la cartella di posta \"%1\". Ripristinarla, oppure indicare un'altra cartella come valore \"Folder\" della sezione [%2] nel file %3."},
                      {kNoItems, "non contiene alcun elemento"},
                      {kBadEnd, "le sue righe BEGIN ed END non corrispondono"},
                      {kLinkLoop, "un collegamento che rimanda a se stesso"},
                      {kListingFailed, "l'elenco del contenuto si è interrotto a metà"},
                      {kItemsRead, "elementi letti: %1"}});
        return s;
    }();
    return t;
}

std::string with(int id, int offset, std::uintmax_t n) {
    std::string text = table().get(id, offset);
    const std::size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
    return text;
}

std::string cutLines(int head, const std::vector<px::mail::CutFile>& cuts, int offset);


// Replaces "%1" and "%2" with the values.
std::string filled(std::string text, const std::string& first, const std::string& second = {}) {
    for (const auto& [mark, value] : {std::pair<const char*, const std::string*>{"%1", &first}, {"%2", &second}}) {
        const std::size_t at = text.find(mark);
        if (at != std::string::npos) text.replace(at, 2, *value);
    }
    return text;
}

std::set<std::string>& goneCauses() {
    static std::set<std::string> causes;
    return causes;
}

}}  // namespace

std::string folderGoneText(const std::string& folder, int offset) {
    const std::string values[] = {px::cp1252::fromUtf8(folder), px::cp1252::fromUtf8(px::mail::mailKey()),
                                  px::cp1252::fromUtf8(px::registry::filePath())};
    const std::string format = PX_UNIT_ID::table().get(PX_UNIT_ID::kFolderGone, offset);
    // One pass: a folder whose name holds "%2" stays as it is.
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '3') {
            text += values[format[i + 1] - '1'];
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

std::string clientNotOpenedText(const std::string& clientName, const std::string& folder, int offset) {
    const std::string why = folder.empty() ? PX_UNIT_ID::table().get(PX_UNIT_ID::kNoFolder, offset)
                                           : folderGoneText(folder, offset);
    return PX_UNIT_ID::filled(PX_UNIT_ID::table().get(PX_UNIT_ID::kNotOpened, offset), clientName, why);
}

bool newGoneCause(const std::string& cause) { return PX_UNIT_ID::goneCauses().insert(cause).second; }

void forgetGoneCauses() { PX_UNIT_ID::goneCauses().clear(); }

LastImport::LastImport(ImportKey key, bool interactive) : key_(std::move(key)), interactive_(interactive) {
    if (interactive_) return;
    {
        std::lock_guard guard(PX_UNIT_ID::held().lock);
        PX_UNIT_ID::held().times.erase(PX_UNIT_ID::keyOf(key_));
    }
    if (const std::optional<std::string> ids = px::paths::readFile(PX_UNIT_ID::seenPath(key_))) {
        seen_.emplace();
        std::size_t at = 0;
        while (at < ids->size()) {
            std::size_t end = ids->find('\n', at);
            if (end == std::string::npos) end = ids->size();
            seen_->emplace(*ids, at, end - at);
            at = end + 1;
        }
    }
}

bool LastImport::isNew(const px::OleDateTime& modified, const px::OleDateTime& last, const std::string& id,
                       const px::OleDateTime& fileChanged) const {
    if (interactive_) return true;
    if (!modified.valid() || !last.valid() || modified.value >= last.value) return true;
    // The time kept lies ten minutes before the run began, for the clocks of other
    // machines that wrote LAST-MODIFIED; a file's change here is this machine's own clock,
    // so only a change after the run began can be one the run did not see.
    constexpr double kMargin = 10.0 / (24.0 * 60.0);
    if (fileChanged.valid() && fileChanged.value >= last.value + kMargin) return true;
    return seen_ && !seen_->count(id);
}

void LastImport::finish(bool whole, const std::vector<px::mail::CutFile>& cuts, std::function<bool()> save,
                        std::vector<std::string> ids) {
    if (interactive_) return;
    if (!whole) {
        std::string note;
        for (const px::mail::CutFile& c : cuts)
            note += std::to_string(static_cast<int>(c.reason)) + "\t" + std::to_string(c.bound) + "\t" +
                    std::to_string(c.items) + "\t" + c.path + "\n";
        if (!note.empty()) px::saveFileAtomic(PX_UNIT_ID::notePath(key_), note);
        return;
    }
    std::remove(PX_UNIT_ID::notePath(key_).c_str());
    std::lock_guard guard(PX_UNIT_ID::held().lock);
    PX_UNIT_ID::held().times[PX_UNIT_ID::keyOf(key_)] = {std::move(save), std::move(ids)};
}

std::string LastImport::takeCutNote(int languageOffset) {
    const std::string path = PX_UNIT_ID::notePath(key_);
    const std::optional<std::string> note = px::paths::readFile(path);
    if (!note) return {};
    std::remove(path.c_str());
    std::vector<px::mail::CutFile> cuts;
    std::size_t at = 0;
    while (at < note->size()) {
        std::size_t end = note->find('\n', at);
        if (end == std::string::npos) end = note->size();
        const std::string line = note->substr(at, end - at);
        at = end + 1;
        const std::size_t a = line.find('\t');
        const std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos) continue;
        px::mail::CutFile c;
        int reason = 0;
        std::from_chars(line.data(), line.data() + a, reason);
        std::from_chars(line.data() + a + 1, line.data() + b, c.bound);
        c.reason = reason >= px::mail::CutFile::TooManyItems && reason <= px::mail::CutFile::ListingFailed
                       ? static_cast<px::mail::CutFile::Reason>(reason)
                       : px::mail::CutFile::Unreadable;
        // The items field is all digits; an older note's path follows the bound.
        std::size_t pathAt = b + 1;
        const std::size_t d = line.find('\t', b + 1);
        if (d != std::string::npos && d > b + 1) {
            const auto [end, ec] = std::from_chars(line.data() + b + 1, line.data() + d, c.items);
            if (ec == std::errc() && end == line.data() + d) pathAt = d + 1;
            else c.items = 0;
        }
        c.path = line.substr(pathAt);
        cuts.push_back(std::move(c));
    }
    return cuts.empty() ? std::string() : PX_UNIT_ID::cutLines(PX_UNIT_ID::kAutomaticHead, cuts, languageOffset);
}

int LastImport::confirm(const ImportKey& key) {
    PX_UNIT_ID::Run run;
    {
        std::lock_guard guard(PX_UNIT_ID::held().lock);
        auto it = PX_UNIT_ID::held().times.find(PX_UNIT_ID::keyOf(key));
        if (it == PX_UNIT_ID::held().times.end()) return 0;
        run = std::move(it->second);
        PX_UNIT_ID::held().times.erase(it);
    }
    if (!run.save) return 0;
    // The ids first: a time saved without them would pass over an item they lack.
    std::string ids;
    for (const std::string& id : run.ids)
        if (!id.empty() && id.find('\n') == std::string::npos) ids += id + "\n";
    if (!px::saveFileAtomic(PX_UNIT_ID::seenPath(key), ids)) return 0;
    return run.save() ? 1 : 0;
}

std::string cutReadingText(const std::vector<px::mail::CutFile>& cuts, int offset) {
    return PX_UNIT_ID::cutLines(PX_UNIT_ID::kHead, cuts, offset);
}

namespace { namespace PX_UNIT_ID {

std::string cutLines(int head, const std::vector<px::mail::CutFile>& cuts, int offset) {
    constexpr std::size_t kListed = 5;
    constexpr std::uintmax_t kMb = 1024 * 1024;
    std::string text = table().get(head, offset);
    for (std::size_t i = 0; i < cuts.size() && i < kListed; ++i) {
        const px::mail::CutFile& c = cuts[i];
        std::string why;
        switch (c.reason) {
        case px::mail::CutFile::TooManyItems: why = with(kTooMany, offset, c.bound); break;
        case px::mail::CutFile::TooLarge:
            why = c.bound % kMb == 0 && c.bound > 0 ? with(kTooLargeMb, offset, c.bound / kMb)
                                                    : with(kTooLargeBytes, offset, c.bound);
            break;
        case px::mail::CutFile::Unreadable: why = table().get(kUnreadable, offset); break;
        case px::mail::CutFile::Gone: why = table().get(kGone, offset); break;
        case px::mail::CutFile::Empty: why = table().get(kEmpty, offset); break;
        case px::mail::CutFile::Unfinished: why = table().get(kUnfinished, offset); break;
        case px::mail::CutFile::NotAFile: why = table().get(kNotAFile, offset); break;
        case px::mail::CutFile::BrokenLink: why = table().get(kBrokenLink, offset); break;
        case px::mail::CutFile::NoItems: why = table().get(kNoItems, offset); break;
        case px::mail::CutFile::BadEnd: why = table().get(kBadEnd, offset); break;
        case px::mail::CutFile::LinkLoop: why = table().get(kLinkLoop, offset); break;
        case px::mail::CutFile::ListingFailed: why = table().get(kListingFailed, offset); break;
        }
        // What of a file that ends badly was read whole, and so imported.
        if (c.items > 0 && (c.reason == px::mail::CutFile::Unfinished || c.reason == px::mail::CutFile::BadEnd))
            why += " (" + with(kItemsRead, offset, c.items) + ")";
        text += "\r\n\"" + px::cp1252::fromUtf8(c.path) + "\": " + why;
    }
    if (cuts.size() > kListed) text += "\r\n" + with(kMore, offset, cuts.size() - kListed);
    return text;
}

}}  // namespace

}  // namespace mailrules
