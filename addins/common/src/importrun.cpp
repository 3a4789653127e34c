#include <mailrules/importrun.h>

#include <platform/atomicfile.h>
#include <platform/checkedfile.h>
#include <platform/codec.h>
#include <platform/mailsource.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <platform/registry.h>
#include <platform/strings.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <unordered_set>
#include <algorithm>
#include <string_view>
#include <system_error>
#include <utility>

namespace mailrules {

namespace { namespace PX_UNIT_ID {

// The note of a cut automatic run: "<name>Cut<type>-<instance>.txt" beside the settings,
// a line per file: reason, bound, items read and path, tab-separated (a note written
// before the items were kept has no items field).
std::string notePath(const ImportKey& k) {
    return k.folder + k.name + "Cut" + std::to_string(k.dataType) + "-" + std::to_string(k.instance) + ".txt";
}

// The data folder a key's record belongs to: the key's, else the one the store that runs
// the import tells.
std::string dataFolderOf(const ImportKey& k) {
    return k.dataFolder.empty() ? px::registry::importDataFolder() : k.dataFolder;
}

// "<name><kind><type>-<instance>[-<data folder's hash>].txt" beside the settings: one
// record for each data folder; without a data folder (an add-in run by no store), and for
// the records written before there was one per folder, the name without the hash.
std::string recordFile(const ImportKey& k, const char* kind, bool perFolder = true) {
    std::string name = k.folder + k.name + kind + std::to_string(k.dataType) + "-" + std::to_string(k.instance);
    const std::string data = dataFolderOf(k);
    if (perFolder && !data.empty())
        name += "-" + px::checked::hex16(px::paths::xxh64(px::paths::withSlash(px::paths::normalize(data)), 0));
    return name + ".txt";
}

// The record: a checked file (px::checked) whose data lines are the fingerprint as 16 hex
// digits, a tab and the identity. Identities that hold a line break cannot be kept: such
// an item is taken at every run.
constexpr std::string_view kRecordHead = "Import record 3";
// The record before there was one identity per occurrence: the same lines, but one id for
// a series, and an end line with an FNV-1a checksum over the id lines.
constexpr std::string_view kRecordHead2 = "Import record 2";

bool keepable(const std::string& id) { return !id.empty() && id.find_first_of("\r\n") == std::string::npos; }

// What a record holds: the fingerprint of each identity; for a record written by an
// earlier version, which of its ids are known without a fingerprint (its plain list of
// ids) and that a series may stand for all of its occurrences under one id.
struct Record {
    std::unordered_map<std::string, std::optional<std::uint64_t>> kept;
    bool earlier = false;
};

std::string recordText(const std::vector<std::pair<const std::string*, std::uint64_t>>& lines) {
    px::checked::Writer w(kRecordHead);
    for (const auto& [id, fingerprint] : lines)
        if (keepable(*id)) w.add(px::checked::hex16(fingerprint) + "\t" + *id);
    return w.text();
}

// One line "<16 hex digits>\t<identity>" into the record; false when it is not one.
bool keptLine(std::string_view line, Record& r) {
    if (line.size() < 18 || line[16] != '\t') return false;
    const std::optional<std::uint64_t> fingerprint = px::checked::fromHex16(line.substr(0, 16));
    return fingerprint && r.kept.emplace(std::string(line.substr(17)), *fingerprint).second;
}

// The ids and fingerprints of a record's text; nullopt when it is damaged. Read too: the
// record the previous versions wrote, "Import record 2", and before it the plain list of
// ids, one a line, without a head, whose ids are known without a fingerprint. CR LF line
// ends (a file passed through a tool that writes them) read as LF: a CR is never part of
// a kept id.
std::optional<Record> readRecord(std::string_view text) {
    Record r;
    // Every version wrote at least a line: an empty file was cut.
    if (text.empty()) return std::nullopt;
    if (const auto lines = px::checked::read(text, kRecordHead)) {
        for (const std::string_view line : *lines)
            if (!keptLine(line, r)) return std::nullopt;
        return r;
    }
    const std::optional<std::vector<std::string_view>> lines = px::checked::linesOf(text);
    r.earlier = true;
    if (!lines) {
        // A plain list of ids whose last line has no line end is whole; a record is not.
        if (text.starts_with("Import record")) return std::nullopt;
        const std::string whole = std::string(text) + "\n";
        std::optional<Record> read = readRecord(whole);
        return read;
    }
    if (!lines->empty() && lines->front().starts_with("Import record")) {
        // A record of another version, or one whose end does not match: damaged unless
        // it is a whole record of the previous version.
        if (lines->size() < 2 || lines->front() != kRecordHead2) return std::nullopt;
        Fingerprint sum;
        for (std::size_t i = 1; i + 1 < lines->size(); ++i) {
            if (!keptLine((*lines)[i], r)) return std::nullopt;
            sum.add((*lines)[i]);
        }
        if (lines->back() != "end " + std::to_string(lines->size() - 2) + " " + px::checked::hex16(sum.value()))
            return std::nullopt;
        return r;
    }
    // A head cut short is no list of ids.
    if (!lines->empty() && std::string_view("Import record").starts_with(lines->front()) && !lines->front().empty())
        return std::nullopt;
    for (const std::string_view id : *lines)
        if (!id.empty()) r.kept.emplace(std::string(id), std::nullopt);
    return r;
}

// The id of an identity: before the mark of an occurrence's moment.
constexpr char kOccurrenceMark = '\x1f';
std::string_view baseOf(std::string_view identity) { return identity.substr(0, identity.find(kOccurrenceMark)); }

// That a record was kept for a key: a value in the program's settings, named by the
// hash of the record's path, so that a record gone from beside the settings is told
// apart from one never kept.
constexpr const char* kKeptKey = "Import records";
std::string keptValue(const ImportKey& k) {
    return px::checked::hex16(px::paths::xxh64(recordFile(k, "Seen"), 0));
}

enum {
    kHead = 1, kTooMany, kTooLargeMb, kTooLargeBytes, kUnreadable, kMore,
    kGone, kEmpty, kUnfinished, kNotAFile, kBrokenLink, kAutomaticHead,
    kNotOpened, kNoFolder, kFolderGone, kNoItems, kBadEnd, kLinkLoop, kListingFailed, kItemsRead,
    kRecordReset, kRecordUnwritable, kRecordMissing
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
                      {kFolderGone, "The mail folder \"%1\" cannot be read. Put it back, or choose another folder: import from this source by hand (Import... in the editor's File menu) and choose it there."},
                      {kNoItems, "holds no item"},
                      {kBadEnd, "its BEGIN and END lines do not match"},
                      {kLinkLoop, "a link that leads back to itself"},
                      {kListingFailed, "its listing failed part-way"},
                      {kItemsRead, "items read: %1"},
                      {kRecordReset, "The record of what the automatic import last brought was damaged and has been started again:\n%1\n\nThis import brings every item the source holds, including any you deleted here, and removes nothing."},
                      {kRecordUnwritable, "The record of what this automatic import brought could not be saved:\n%1\n%2\n\nThe items are here; items you delete here may come again at the next automatic import."},
                      {kRecordMissing, "The record of what the automatic import last brought is missing:\n%1\n\nThis import brings no item and removes none, so that nothing you deleted here comes back; it starts the record again, and later changes at the source come as before. To bring an item the source holds now, import it by hand."}});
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
                      {kFolderGone, "Le dossier de messagerie « %1 » est illisible. Remettez-le en place, ou choisissez-en un autre : importez depuis cette source à la main (Importer... dans le menu Fichier de l'éditeur) et choisissez-le là."},
                      {kNoItems, "ne contient aucun élément"},
                      {kBadEnd, "ses lignes BEGIN et END ne correspondent pas"},
                      {kLinkLoop, "un lien qui renvoie à lui-même"},
                      {kListingFailed, "la liste de son contenu s'est interrompue"},
                      {kItemsRead, "éléments lus : %1"},
                      {kRecordReset, "L'enregistrement de ce que l'importation automatique a apporté était endommagé et a été recommencé :\n%1\n\nCette importation apporte tous les éléments de la source, y compris ceux que vous avez supprimés ici, et ne supprime rien."},
                      {kRecordUnwritable, "L'enregistrement de ce que cette importation automatique a apporté n'a pas pu être enregistré :\n%1\n%2\n\nLes éléments sont là ; ceux que vous supprimez ici peuvent revenir à la prochaine importation automatique."},
                      {kRecordMissing, "L'enregistrement de ce que la dernière importation automatique a apporté est introuvable :\n%1\n\nCette importation n'apporte ni ne supprime aucun élément, pour que rien de ce que vous avez supprimé ici ne revienne ; elle recommence l'enregistrement, et les modifications ultérieures de la source arriveront comme avant. Pour apporter un élément que la source contient maintenant, importez-le manuellement."}});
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
                      {kFolderGone, "No se puede leer la carpeta de correo \"%1\". Vuelva a ponerla en su sitio o elija otra: importe desde este origen a mano (Importar... en el menú Archivo del editor) y elíjala allí."},
                      {kNoItems, "no contiene ningún elemento"},
                      {kBadEnd, "sus líneas BEGIN y END no coinciden"},
                      {kLinkLoop, "un enlace que apunta a sí mismo"},
                      {kListingFailed, "su listado se interrumpió a medias"},
                      {kItemsRead, "elementos leídos: %1"},
                      {kRecordReset, "El registro de lo que trajo la última importación automática estaba dañado y se ha empezado de nuevo:\n%1\n\nEsta importación trae todos los elementos del origen, también los que eliminó aquí, y no elimina nada."},
                      {kRecordUnwritable, "No se pudo guardar el registro de lo que trajo esta importación automática:\n%1\n%2\n\nLos elementos están aquí; los que elimine aquí pueden volver en la próxima importación automática."},
                      {kRecordMissing, "Falta el registro de lo que trajo la última importación automática:\n%1\n\nEsta importación no trae ni elimina ningún elemento, para que no vuelva nada de lo que eliminó aquí; empieza de nuevo el registro, y los cambios posteriores del origen llegarán como antes. Para traer un elemento que el origen tiene ahora, impórtelo a mano."}});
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
                      {kFolderGone, "Der Mail-Ordner \"%1\" kann nicht gelesen werden. Stellen Sie ihn wieder her, oder wählen Sie einen anderen: Importieren Sie von Hand aus dieser Quelle (Importieren... im Menü Datei des Editors) und wählen Sie ihn dort."},
                      {kNoItems, "enthält keinen Eintrag"},
                      {kBadEnd, "seine BEGIN- und END-Zeilen passen nicht zusammen"},
                      {kLinkLoop, "ein Verweis auf sich selbst"},
                      {kListingFailed, "das Auflisten brach mittendrin ab"},
                      {kItemsRead, "gelesene Einträge: %1"},
                      {kRecordReset, "Die Aufzeichnung dessen, was der letzte automatische Import gebracht hat, war beschädigt und wurde neu begonnen:\n%1\n\nDieser Import bringt alle Einträge der Quelle, auch die hier gelöschten, und entfernt nichts."},
                      {kRecordUnwritable, "Die Aufzeichnung dessen, was dieser automatische Import gebracht hat, konnte nicht gespeichert werden:\n%1\n%2\n\nDie Einträge sind da; hier gelöschte Einträge können beim nächsten automatischen Import wiederkommen."},
                      {kRecordMissing, "Die Aufzeichnung dessen, was der letzte automatische Import gebracht hat, fehlt:\n%1\n\nDieser Import bringt und entfernt keinen Eintrag, damit nichts, was Sie hier gelöscht haben, wiederkommt; er beginnt die Aufzeichnung neu, und spätere Änderungen der Quelle kommen wie bisher. Um einen Eintrag zu holen, den die Quelle jetzt hat, importieren Sie ihn von Hand."}});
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
                      {kFolderGone, "Impossibile leggere la cartella di posta \"%1\". Ripristinarla, oppure sceglierne un'altra: importare a mano da questa origine (Importa... nel menu File dell'editor) e sceglierla lì."},
                      {kNoItems, "non contiene alcun elemento"},
                      {kBadEnd, "le sue righe BEGIN ed END non corrispondono"},
                      {kLinkLoop, "un collegamento che rimanda a se stesso"},
                      {kListingFailed, "l'elenco del contenuto si è interrotto a metà"},
                      {kItemsRead, "elementi letti: %1"},
                      {kRecordReset, "La registrazione di ciò che ha portato l'ultima importazione automatica era danneggiata ed è stata ricominciata:\n%1\n\nQuesta importazione porta tutti gli elementi dell'origine, anche quelli eliminati qui, e non rimuove nulla."},
                      {kRecordUnwritable, "Impossibile salvare la registrazione di ciò che ha portato questa importazione automatica:\n%1\n%2\n\nGli elementi sono qui; quelli eliminati qui possono tornare alla prossima importazione automatica."},
                      {kRecordMissing, "Manca la registrazione di ciò che ha portato l'ultima importazione automatica:\n%1\n\nQuesta importazione non porta né rimuove alcun elemento, perché nulla di ciò che è stato eliminato qui ritorni; ricomincia la registrazione, e le modifiche successive dell'origine arriveranno come prima. Per portare un elemento che l'origine contiene ora, importarlo a mano."}});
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

// The records told damaged while the program runs, and why the held record of a key
// could not be written (told at its confirmation).
std::set<std::string>& toldDamaged() {
    static std::set<std::string> told;
    return told;
}
std::map<std::string, std::string>& heldErrors() {
    static std::map<std::string, std::string> errors;
    return errors;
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

Fingerprint& Fingerprint::add(std::string_view text) {
    // The length first, so that no two lists of texts run together into one.
    add(static_cast<long long>(text.size()));
    bytes(text.data(), text.size());
    return *this;
}

Fingerprint& Fingerprint::add(double value) {
    if (value == 0.0) value = 0.0;  // -0 and 0 are one moment
    bytes(&value, sizeof value);
    return *this;
}

Fingerprint& Fingerprint::add(long long value) {
    bytes(&value, sizeof value);
    return *this;
}

void Fingerprint::bytes(const void* data, std::size_t size) {
    // FNV-1a over the bytes: a change in any field changes the value.
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash_ ^= p[i];
        hash_ *= 1099511628211ull;
    }
}

std::string ImportRun::recordPath(const ImportKey& key) { return PX_UNIT_ID::recordFile(key, "Seen"); }
std::string ImportRun::heldPath(const ImportKey& key) { return PX_UNIT_ID::recordFile(key, "Held"); }

ImportRun::ImportRun(ImportKey key, bool interactive) : key_(std::move(key)), interactive_(interactive) {
    if (interactive_) return;
    // A new automatic run drops what an earlier one held unconfirmed.
    std::remove(heldPath(key_).c_str());
    PX_UNIT_ID::heldErrors().erase(heldPath(key_));
    std::string path = recordPath(key_);
    std::optional<std::string> text = px::paths::readFile(path);
    std::error_code error;
    if (!text && !std::filesystem::exists(path, error) && !error) {
        // The record of the data folder is not there: the record the previous versions
        // kept beside the settings for every folder is taken as its own.
        const std::string earlier = PX_UNIT_ID::recordFile(key_, "Seen", false);
        if (earlier != path) {
            text = px::paths::readFile(earlier);
            if (text) path = earlier;
        }
    }
    int damage = PX_UNIT_ID::kRecordReset;
    if (!text) {
        // No record at all: the first run, or one whose record was taken away. A record
        // that is there but cannot be read is damaged.
        std::error_code gone;
        if (std::filesystem::exists(path, gone) || gone) {
            damage = PX_UNIT_ID::kRecordReset;
        } else if (px::registry::getString(px::mail::mailKey() + "\\" + PX_UNIT_ID::kKeptKey, PX_UNIT_ID::keptValue(key_))) {
            // One was kept for this folder and is gone: what the store lacks may be what
            // the user deleted there, so nothing comes and nothing goes this once.
            damage = PX_UNIT_ID::kRecordMissing;
            adoptAll_ = true;
        } else {
            return;
        }
    } else if (auto kept = PX_UNIT_ID::readRecord(*text)) {
        kept_ = std::move(kept->kept);
        earlier_ = kept->earlier;
        return;
    }
    sound_ = false;
    // Said once, until the record is written anew by a confirmed run.
    if (PX_UNIT_ID::toldDamaged().insert(path).second)
        px::showMessage(PX_UNIT_ID::filled(PX_UNIT_ID::table().get(damage, key_.languageOffset),
                                           px::cp1252::fromUtf8(path)),
                        key_.caption.empty() ? key_.name : key_.caption, px::MsgButtons::Ok, px::MsgIcon::Warning);
}

std::string ImportRun::identityOf(const std::string& id, const px::OleDateTime& occurrenceOf) {
    const std::optional<px::DateParts> p = occurrenceOf.parts();
    if (!p) return id;
    char moment[20];
    std::snprintf(moment, sizeof moment, "%04d%02d%02dT%02d%02d%02d", p->year, p->month, p->day, p->hour, p->minute,
                  p->second);
    return id + PX_UNIT_ID::kOccurrenceMark + moment;
}

void ImportRun::note(const std::string& id, const Fingerprint& fingerprint) {
    if (interactive_) return;
    auto [at, added] = read_.try_emplace(id, fingerprint);
    if (added) order_.push_back(&at->first);
    else at->second.add(static_cast<long long>(fingerprint.value()));
}

bool ImportRun::takes(const std::string& id) const {
    if (interactive_ || !PX_UNIT_ID::keepable(id)) return true;
    const auto now = read_.find(id);
    if (now == read_.end()) return true;
    if (adoptAll_) return false;
    const auto before = kept_.find(id);
    if (before != kept_.end()) return before->second && *before->second != now->second.value();
    // An occurrence of a series that an earlier version kept under the series' id: there
    // as it was, unless the store lacks it because the user deleted it.
    const std::string_view base = PX_UNIT_ID::baseOf(id);
    return !(earlier_ && base.size() != id.size() && kept_.count(std::string(base)));
}

std::vector<std::string> ImportRun::gone() const {
    std::vector<std::string> out;
    if (interactive_ || !sound_) return out;
    std::unordered_set<std::string_view> listedBases;
    if (earlier_)
        for (const std::string* id : order_) listedBases.insert(PX_UNIT_ID::baseOf(*id));
    for (const auto& entry : kept_) {
        const std::string& id = entry.first;
        if (read_.count(id) || (earlier_ && listedBases.count(id))) continue;
        out.push_back(id);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void ImportRun::finish(bool whole, const std::vector<px::mail::CutFile>& cuts) {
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
    std::vector<std::pair<const std::string*, std::uint64_t>> lines;
    lines.reserve(order_.size());
    for (const std::string* id : order_) lines.emplace_back(id, read_.at(*id).value());
    // Written beside the record now; a held record that cannot be written is said at the
    // confirmation, which then moves nothing.
    std::string error;
    if (!px::saveFileAtomic(heldPath(key_), PX_UNIT_ID::recordText(lines), &error))
        PX_UNIT_ID::heldErrors()[heldPath(key_)] = error.empty() ? "it could not be written" : error;
}

std::string ImportRun::takeCutNote(int languageOffset) {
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

std::optional<std::size_t> ImportRun::identitiesIn(std::string_view recordText) {
    const std::optional<PX_UNIT_ID::Record> r = PX_UNIT_ID::readRecord(recordText);
    if (!r) return std::nullopt;
    return r->kept.size();
}

void ImportRun::forget(const ImportKey& key) {
    std::remove(recordPath(key).c_str());
    std::remove(heldPath(key).c_str());
    px::registry::deleteValue(px::mail::mailKey() + "\\" + PX_UNIT_ID::kKeptKey, PX_UNIT_ID::keptValue(key));
}

int ImportRun::confirm(const ImportKey& key) {
    const std::string held = heldPath(key);
    const std::optional<std::string> text = px::paths::readFile(held);
    std::string error;
    if (!text) {
        // Nothing held: no whole automatic run of the key since the last confirmation,
        // unless the held record could not be written.
        const auto failed = PX_UNIT_ID::heldErrors().find(held);
        if (failed == PX_UNIT_ID::heldErrors().end()) return 0;
        error = failed->second;
        PX_UNIT_ID::heldErrors().erase(failed);
    } else if (!PX_UNIT_ID::readRecord(*text)) {
        error = "the record held for it is damaged";
    } else if (px::saveFileAtomic(recordPath(key), *text, &error)) {
        std::remove(held.c_str());
        // Sound again: a later damage is news.
        PX_UNIT_ID::toldDamaged().erase(recordPath(key));
        // The record of the previous versions is now this folder's: no other folder takes it.
        const std::string earlier = PX_UNIT_ID::recordFile(key, "Seen", false);
        if (earlier != recordPath(key)) {
            std::remove(earlier.c_str());
            PX_UNIT_ID::toldDamaged().erase(earlier);
        }
        // A record that goes missing from here on is told apart from a first run.
        px::registry::setString(px::mail::mailKey() + "\\" + PX_UNIT_ID::kKeptKey, PX_UNIT_ID::keptValue(key), "1");
        return 1;
    }
    std::remove(held.c_str());
    px::showMessage(PX_UNIT_ID::filled(PX_UNIT_ID::table().get(PX_UNIT_ID::kRecordUnwritable, key.languageOffset),
                                       px::cp1252::fromUtf8(recordPath(key)), px::cp1252::fromUtf8(error)),
                    key.caption.empty() ? key.name : key.caption, px::MsgButtons::Ok, px::MsgIcon::Warning);
    return 0;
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
