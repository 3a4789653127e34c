#include <mailrules/importrun.h>

#include <platform/codec.h>
#include <platform/strings.h>

#include <map>
#include <mutex>
#include <set>
#include <tuple>

namespace mailrules {

namespace {

using Key = std::tuple<std::string, int, int>;

struct Held {
    std::mutex lock;
    std::map<Key, std::function<bool()>> times;
};

Held& held() {
    static Held h;
    return h;
}

enum { kHead = 1, kTooMany, kTooLargeMb, kTooLargeBytes, kUnreadable, kMore, kNotOpened, kNoFolder, kFolderGone };

const px::StringTable& table() {
    static const px::StringTable t = [] {
        px::StringTable s;
        s.addUtf8(0, {{kHead, "These files could not be read whole; nothing was imported:"},
                      {kTooMany, "more than %1 items"},
                      {kTooLargeMb, "larger than %1 MB"},
                      {kTooLargeBytes, "larger than %1 bytes"},
                      {kUnreadable, "could not be read"},
                      {kMore, "... and %1 more"},
                      {kNotOpened, "%1 could not be opened:\n\n%2"},
                      {kNoFolder, "No mail folder is set."},
                      {kFolderGone, "The mail folder \"%1\" cannot be read."}});
        s.addUtf8(1, {{kHead, "Ces fichiers n'ont pas pu être lus entièrement ; rien n'a été importé :"},
                      {kTooMany, "plus de %1 éléments"},
                      {kTooLargeMb, "plus de %1 Mo"},
                      {kTooLargeBytes, "plus de %1 octets"},
                      {kUnreadable, "illisible"},
                      {kMore, "... et %1 de plus"},
                      {kNotOpened, "Impossible d'ouvrir %1 :\n\n%2"},
                      {kNoFolder, "Aucun dossier de messagerie n'est défini."},
                      {kFolderGone, "Le dossier de messagerie « %1 » est illisible."}});
        s.addUtf8(2, {{kHead, "Estos archivos no se pudieron leer completos; no se importó nada:"},
                      {kTooMany, "más de %1 elementos"},
                      {kTooLargeMb, "más de %1 MB"},
                      {kTooLargeBytes, "más de %1 bytes"},
                      {kUnreadable, "no se pudo leer"},
                      {kMore, "... y %1 más"},
                      {kNotOpened, "No se pudo abrir %1:\n\n%2"},
                      {kNoFolder, "No hay ninguna carpeta de correo definida."},
                      {kFolderGone, "No se puede leer la carpeta de correo \"%1\"."}});
        s.addUtf8(3, {{kHead, "Diese Dateien konnten nicht vollständig gelesen werden; es wurde nichts importiert:"},
                      {kTooMany, "mehr als %1 Einträge"},
                      {kTooLargeMb, "größer als %1 MB"},
                      {kTooLargeBytes, "größer als %1 Bytes"},
                      {kUnreadable, "nicht lesbar"},
                      {kMore, "... und %1 weitere"},
                      {kNotOpened, "%1 konnte nicht geöffnet werden:\n\n%2"},
                      {kNoFolder, "Es ist kein Mail-Ordner festgelegt."},
                      {kFolderGone, "Der Mail-Ordner \"%1\" kann nicht gelesen werden."}});
        s.addUtf8(4, {{kHead, "Questi file non sono stati letti per intero; non è stato importato nulla:"},
                      {kTooMany, "più di %1 elementi"},
                      {kTooLargeMb, "più di %1 MB"},
                      {kTooLargeBytes, "più di %1 byte"},
                      {kUnreadable, "illeggibile"},
                      {kMore, "... e altri %1"},
                      {kNotOpened, "Impossibile aprire %1:\n\n%2"},
                      {kNoFolder, "Nessuna cartella di posta impostata."},
                      {kFolderGone, "Impossibile leggere la cartella di posta \"%1\"."}});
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

}  // namespace

std::string clientNotOpenedText(const std::string& clientName, const std::string& folder, int offset) {
    const std::string why = folder.empty() ? table().get(kNoFolder, offset)
                                           : filled(table().get(kFolderGone, offset), px::cp1252::fromUtf8(folder));
    return filled(table().get(kNotOpened, offset), clientName, why);
}

bool newGoneCause(const std::string& cause) { return goneCauses().insert(cause).second; }

void forgetGoneCauses() { goneCauses().clear(); }

void holdLastImport(const std::string& folder, int dataType, int instance, std::function<bool()> save) {
    std::lock_guard guard(held().lock);
    held().times[{folder, dataType, instance}] = std::move(save);
}

void dropLastImport(const std::string& folder, int dataType, int instance) {
    std::lock_guard guard(held().lock);
    held().times.erase({folder, dataType, instance});
}

int confirmLastImport(const std::string& folder, int dataType, int instance) {
    std::function<bool()> save;
    {
        std::lock_guard guard(held().lock);
        auto it = held().times.find({folder, dataType, instance});
        if (it == held().times.end()) return 0;
        save = std::move(it->second);
        held().times.erase(it);
    }
    return save && save() ? 1 : 0;
}

std::string cutReadingText(const std::vector<px::mail::CutFile>& cuts, int offset) {
    constexpr std::size_t kListed = 5;
    constexpr std::uintmax_t kMb = 1024 * 1024;
    std::string text = table().get(kHead, offset);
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
        }
        text += "\r\n\"" + px::cp1252::fromUtf8(c.path) + "\": " + why;
    }
    if (cuts.size() > kListed) text += "\r\n" + with(kMore, offset, cuts.size() - kListed);
    return text;
}

}  // namespace mailrules
