/*
 * Loads and saves a store's data file, deals with files that cannot be read, and owns the store's
 * add-in descriptors. LoadStandard runs ReadDataFile, which streams the file through Serialize,
 * and the outcome decides which hooks run next. An unreadable file is renamed out of the way; if
 * that fails, its path is protected and SaveData refuses to write there. Descriptors taken out of
 * a list are retired, not deleted, and live until FreeAddInLists. A process-wide map under a mutex
 * remembers whether each file last read held an automatic-import add-in, so that this can be
 * answered without parsing the file again.
 */
#include <storecommon/store.h>
#include <storecommon/unreadablefile.h>

#include <platform/atomicfile.h>
#include <platform/codec.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <platform/strings.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <sys/stat.h>

namespace px::store {

namespace { namespace PX_UNIT_ID {

// These ids share a table with the ones from the header, so their values must stay distinct from
// those.
enum { kKeptNote = 9001, kNotKeptNote = 9002 };

// Built once, on first use. The first argument of addUtf8 is the language offset: 0 English, 1
// French, 2 Spanish, 3 German, 4 Italian. Every translation of the two notes must keep its single
// %s, which is filled with a path.
const StringTable& texts() {
    static const StringTable table = [] {
        StringTable t;
        t.addUtf8(0, {{kOpenErrorText, "Error opening data file."},
                      {kDamagedFileText, "Unknown version or corrupt data file."},
                      {kWriteErrorText, "Error writing to the data file."},
                      {kReplacedDatesText, "Some dates were not valid and have been set to 1 January 2000."},
                      {kKeptNote, "The unreadable file was kept as \"%s\"."},
                      {kNotKeptNote, "The unreadable file \"%s\" could not be set aside; it will not be overwritten."}});
        t.addUtf8(1, {{kOpenErrorText, "Erreur à l'ouverture du fichier de données."},
                      {kDamagedFileText, "Version inconnue ou fichier de données endommagé."},
                      {kWriteErrorText, "Erreur d'écriture dans le fichier de données."},
                      {kReplacedDatesText, "Certaines dates n'étaient pas valides et ont été fixées au 1er janvier 2000."},
                      {kKeptNote, "Le fichier illisible a été conservé sous le nom \"%s\"."},
                      {kNotKeptNote, "Le fichier illisible \"%s\" n'a pas pu être mis de côté ; il ne sera pas écrasé."}});
        t.addUtf8(2, {{kOpenErrorText, "Error al abrir el archivo de datos."},
                      {kDamagedFileText, "Versión desconocida o archivo de datos dañado."},
                      {kWriteErrorText, "Error al escribir en el archivo de datos."},
                      {kReplacedDatesText, "Algunas fechas no eran válidas y se han fijado en el 1 de enero de 2000."},
                      {kKeptNote, "El archivo ilegible se ha conservado como \"%s\"."},
                      {kNotKeptNote, "El archivo ilegible \"%s\" no se pudo apartar; no se sobrescribirá."}});
        t.addUtf8(3, {{kOpenErrorText, "Fehler beim Öffnen der Datendatei."},
                      {kDamagedFileText, "Unbekannte Version oder beschädigte Datendatei."},
                      {kWriteErrorText, "Fehler beim Schreiben der Datendatei."},
                      {kReplacedDatesText, "Einige Datumsangaben waren ungültig und wurden auf den 1. Januar 2000 gesetzt."},
                      {kKeptNote, "Die unlesbare Datei wurde als \"%s\" aufbewahrt."},
                      {kNotKeptNote, "Die unlesbare Datei \"%s\" konnte nicht beiseitegelegt werden; sie wird nicht überschrieben."}});
        t.addUtf8(4, {{kOpenErrorText, "Errore durante l'apertura del file di dati."},
                      {kDamagedFileText, "Versione sconosciuta o file di dati danneggiato."},
                      {kWriteErrorText, "Errore di scrittura nel file di dati."},
                      {kReplacedDatesText, "Alcune date non erano valide e sono state impostate al 1° gennaio 2000."},
                      {kKeptNote, "Il file illeggibile è stato conservato come \"%s\"."},
                      {kNotKeptNote, "Il file illeggibile \"%s\" non è stato messo da parte; non verrà sovrascritto."}});
        return t;
    }();
    return table;
}

}}  // namespace

std::string sharedText(int id, int languageOffset) { return PX_UNIT_ID::texts().get(id, languageOffset); }

bool firstWarningFor(const std::string& fileKey) {
    // The measuring pass loads every store at each meter update; a damaged file's
    // warning must not come back each time, so each file (its path and its bytes) is
    // warned about once per run. Leaked on purpose: stores may warn from static
    // destructors of other libraries.
    static std::mutex* mutex = new std::mutex;
    static std::set<std::string>* shown = new std::set<std::string>;
    std::lock_guard lock(*mutex);
    // insert tells whether the key was new, so the check and the record are one step under the
    // lock and two threads cannot both be told to warn.
    return shown->insert(fileKey).second;
}

std::string keptFileNote(const std::string& keptPath, int languageOffset) {
    // The path is UTF-8 and is converted to code page 1252 before it goes into the text.
    return formatText(PX_UNIT_ID::texts().get(PX_UNIT_ID::kKeptNote, languageOffset), cp1252::fromUtf8(keptPath));
}

std::string notKeptNote(const std::string& path, int languageOffset) {
    return formatText(PX_UNIT_ID::texts().get(PX_UNIT_ID::kNotKeptNote, languageOffset), cp1252::fromUtf8(path));
}

}  // namespace px::store

// A store with a data type of 0 has no add-in class in its table; any other value adds CAddInData
// to the classes the archive is given for reading.
CStoreBase::CStoreBase(StoreFileName file, px::ClassTable records, int dataType, StoreTexts texts)
    : file_(std::move(file)),
      classes_(dataType ? records.with({&CAddInData::classInfo}) : std::move(records)),
      dataType_(dataType),
      texts_(texts) {}

CStoreBase::~CStoreBase() { FreeAddInLists(); }

std::string CStoreBase::Text(int id) const { return TextIn(id, m_nLanguageOffset); }

// Shared ids are answered first, so a store's own table cannot override them. A store without a
// table gets an empty text for its own ids.
std::string CStoreBase::TextIn(int id, int languageOffset) const {
    if (px::store::isSharedText(id)) return px::store::sharedText(id, languageOffset);
    return texts_.table ? texts_.table().get(id, languageOffset) : std::string();
}

void CStoreBase::Warn(int id) const {
    px::showMessage(Text(id), Text(texts_.caption), px::MsgButtons::Ok, px::MsgIcon::Warning);
}

std::string CStoreBase::ReadErrorText() const { return Text(texts_.readError); }
std::string CStoreBase::ReadErrorCaption() const { return Text(texts_.caption); }
std::string CStoreBase::WriteErrorText() const { return Text(texts_.writeError); }
std::string CStoreBase::WriteErrorCaption() const { return Text(texts_.caption); }

void CStoreBase::SetDataPath(const std::string& folder) { m_strDataPath = px::paths::normalize(folder) + "/"; }

// With base "abc" and extension ".dat", instance 0 gives "abc.dat" and instance 2 gives
// "abc2.dat". A single-file store gives "abc.dat" for every instance.
std::string CStoreBase::FileName(int instance) const {
    if (file_.single || instance == 0) return file_.base + file_.extension;
    return file_.base + std::to_string(instance) + file_.extension;
}

// An existing file whose name differs only in case is used under the name it has on disk;
// otherwise the path gets the spelling from FileName.
std::string CStoreBase::FilePathIn(const std::string& folder, int instance) const {
    const std::string name = FileName(instance);
    auto found = px::paths::findNoCase(folder, name);
    return px::paths::join(folder, found ? *found : name);
}

namespace { namespace PX_UNIT_ID {

// What the last whole read of a store file found of its automatic-import add-in, by
// what that read saw of the file.
struct AddInSeen {
    px::paths::Seen seen;
    bool hasAddIn = false;
};
// Leaked on purpose, as the warnings' set: a store may read from a static destructor.
std::mutex& g_addInSeenMutex = *new std::mutex;
// Keyed by file path and shared by all stores of the process; touch it only with g_addInSeenMutex
// held.
std::map<std::string, AddInSeen>& g_addInSeen = *new std::map<std::string, AddInSeen>;

// The file holds these bytes already.
bool holds(const std::string& path, const std::string& bytes) {
    // A different size already proves different contents, so the file is read only when the sizes
    // match.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) != bytes.size())
        return false;
    px::paths::ThreadFileBuffer file;
    const std::optional<std::string_view> now = file->read(path);
    return now && *now == bytes;
}

}}  // namespace

// Returns 1 when the file holds the store's present contents, whether written now or there before,
// and 0 when the save was refused or failed.
int CStoreBase::SaveData() {
    // Written now, the file would lose every record the last read handed over.
    if (holdsPart_) return 0;
    const std::string path = DataFilePath();
    bool ok = false;
    // For a protected path nothing is serialized and ok stays false, which leads to one of the two
    // refusals below.
    if (path != protectedPath_) {
        px::Archive ar;
        try {
            Serialize(ar);
            // A save that changes nothing leaves the file alone: a start that only
            // loads its stores writes none of them, and waits for no disk.
            ok = PX_UNIT_ID::holds(path, ar.bytes()) || px::saveFileAtomic(path, ar.bytes());
        } catch (const std::exception&) {
            // An exception from Serialize or from the write counts as a failed write and ends in
            // the warning below.
            ok = false;
        }
    }
    if (!ok && path == protectedPath_ && quietRefusal_) {
        // The load that found the file damaged has just said it will not be
        // overwritten: its own fresh contents are not saved, without a second warning.
        quietRefusal_ = false;
        return 0;
    }
    if (!ok) {
        px::showMessage(WriteErrorText(), WriteErrorCaption(), px::MsgButtons::Ok,
                        px::MsgIcon::Warning);
        return 0;
    }
    return 1;
}

// The error code keeps remove from throwing; a file that is already gone is no failure.
void CStoreBase::KillData(const std::string& folder, int instance) const {
    std::error_code ec;
    std::filesystem::remove(FilePathIn(px::paths::normalize(folder), instance), ec);
}

// Gives kInvalidSize when the file is missing or is not a regular file, so an empty file's 0 stays
// distinct.
unsigned long CStoreBase::GetDBSize(int instance) const {
    struct stat st {};
    const std::string path = FilePathIn(m_strDataPath, instance);
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return kInvalidSize;
    return static_cast<unsigned long>(st.st_size);
}

// Makes addIn the one listed descriptor and retires those before it. With 1 the store has taken
// ownership and will destroy it; with 0 the list is unchanged, because addIn is null or its
// pointer or name is already listed.
int CStoreBase::AddAutoImportAddIn(CAddInData* addIn) {
    if (!addIn) return 0;
    for (CAddInData* d : m_autoImportList)
        if (d == addIn || d->m_strName == addIn->m_strName) return 0;
    for (CAddInData* d : m_autoImportList) retire(d);
    m_autoImportList.clear();
    m_autoImportList.push_back(addIn);
    return 1;
}

// Empties the list whatever is passed; the result only tells whether an entry had the name of
// addIn. Null therefore clears the list and returns 0.
int CStoreBase::RemoveAutoImportAddIn(CAddInData* addIn) {
    int found = 0;
    for (CAddInData* d : m_autoImportList) {
        if (addIn && d->m_strName == addIn->m_strName) found = 1;
        // The caller may hand us the listed descriptor itself; it then stays alive
        // until FreeAddInLists like every other one taken out.
        retire(d);
    }
    m_autoImportList.clear();
    return found;
}

void CStoreBase::LoadAvailableAddins() {
    // Pointers from the earlier discovery may still be in use by a caller, so they are retired and
    // stay valid until FreeAddInLists.
    for (CAddInData* d : m_availableAddIns) retire(d);
    m_availableAddIns = px::addin::discover(dataType_, false, m_nLanguageOffset);
}

void CStoreBase::LoadAvailableAutoImportAddins() {
    for (CAddInData* d : m_availableAutoImportAddIns) retire(d);
    m_availableAutoImportAddIns = px::addin::discover(dataType_, true, m_nLanguageOffset);
}

// Keeps a descriptor alive after it leaves its list. Each pointer is held once, however often it
// is retired.
void CStoreBase::retire(CAddInData* addIn) {
    if (!addIn) return;
    for (CAddInData* r : retired_)
        if (r == addIn) return;
    retired_.push_back(addIn);
}

// Destroys every descriptor the store still holds, listed or retired, and makes all pointers to
// them invalid. The lists are cleared afterwards, so a second call, such as the one from the
// destructor, finds nothing left to destroy.
void CStoreBase::FreeAddInLists() {
    std::vector<CAddInData*> all;
    all.insert(all.end(), m_autoImportList.begin(), m_autoImportList.end());
    all.insert(all.end(), m_availableAddIns.begin(), m_availableAddIns.end());
    all.insert(all.end(), m_availableAutoImportAddIns.begin(), m_availableAutoImportAddIns.end());
    all.insert(all.end(), retired_.begin(), retired_.end());
    px::DestroyObjects(all);
    m_autoImportList.clear();
    m_availableAddIns.clear();
    m_availableAutoImportAddIns.clear();
    retired_.clear();
}

// Cuts the list down to its first entry and returns that, or null when the list is empty.
CAddInData* CStoreBase::AutoImportSource() {
    if (m_autoImportList.empty()) return nullptr;
    // A repeat of the first pointer must not be retired, as it stays listed: from A, A, B only B
    // is retired and A remains.
    for (std::size_t i = 1; i < m_autoImportList.size(); ++i)
        if (m_autoImportList[i] != m_autoImportList[0]) retire(m_autoImportList[i]);
    m_autoImportList.resize(1);
    return m_autoImportList[0];
}

// Renames the file to the first free name and returns that name, or an empty string if none is
// free or the rename fails. For "x.dat" the names run "x.dat.unreadable", "x.dat.unreadable-2" and
// so on up to "-999".
std::string px::store::setAside(const std::string& path) {
    std::string kept;
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = path;
        candidate += ".unreadable";
        if (n > 1) {
            candidate += '-';
            candidate += std::to_string(n);
        }
        if (!px::paths::exists(candidate)) {
            kept = candidate;
            break;
        }
    }
    if (kept.empty()) return {};
    std::error_code ec;
    std::filesystem::rename(path, kept, ec);
    return ec ? std::string() : kept;
}

// Tries to set the file aside on each call, but fills in the note only the first time this path
// and content come up in a run. An empty kept means that the file still lies at path.
px::store::UnreadableFile px::store::keepUnreadable(const std::string& path, const std::string* bytes,
                                                    int languageOffset) {
    UnreadableFile out;
    out.kept = setAside(path);
    // The same bytes at the same path are the same file, whether it was set aside and
    // put back or could not be moved at all.
    std::string key = path;
    // A path cannot contain a NUL, so the path and the content part of the key cannot run into
    // each other.
    key += '\0';
    if (bytes)
        key += std::to_string(bytes->size()) + ':' + std::to_string(std::hash<std::string>{}(*bytes));
    else
        key += "unopenable";
    if (firstWarningFor(key))
        out.note = out.kept.empty() ? notKeptNote(path, languageOffset) : keptFileNote(out.kept, languageOffset);
    return out;
}

// When the file could not be moved, its path is remembered so that SaveData does not write over
// it. This happens even if the warning was already shown and the note is empty.
void CStoreBase::keepUnreadable(const std::string& path, const std::string* bytes) {
    const auto file = px::store::keepUnreadable(path, bytes, m_nLanguageOffset);
    if (file.kept.empty()) {
        protectedPath_ = path;
        quietRefusal_ = true;
    }
    if (file.note.empty()) return;
    px::showMessage(ReadErrorText() + "\n\n" + file.note, ReadErrorCaption(), px::MsgButtons::Ok,
                    px::MsgIcon::Warning);
}

// Empties the store and fills it from the file. The result becomes Read only after both Serialize
// and complete have returned, so an exception from either one discards the whole read. Unreadable
// and UnknownVersion both reset the header and set the file aside.
CStoreBase::ReadResult CStoreBase::ReadDataFile() {
    quietRefusal_ = false;
    holdsPart_ = false;
    lastFileRead_.reset();
    OnEmptyLists();
    // These descriptors may still be in a caller's hands, so they are retired before the list is
    // cleared.
    for (CAddInData* d : m_autoImportList) retire(d);
    m_autoImportList.clear();

    const std::string path = DataFilePath();
    if (!px::paths::exists(path)) return ReadResult::Missing;
    ReadResult result = ReadResult::Unreadable;
    // Read through the thread's window: the bytes never lie in memory whole.
    px::paths::StreamedFile file(path);
    std::optional<px::paths::Digest> digest;
    if (file.open()) {
        // Lets the archive ask for bytes by offset while the file object supplies them from its
        // window.
        struct Source final : px::ArchiveSource {
            px::paths::StreamedFile& file;
            explicit Source(px::paths::StreamedFile& f) : file(f) {}
            std::string_view From(std::uint64_t offset, std::size_t min) override { return file.at(offset, min); }
        } source(file);
        px::Archive ar(source, file.size(), classes_);
        try {
            Serialize(ar);
            ar.complete();
            result = ReadResult::Read;
        } catch (const px::ArchiveError& e) {
            // Other archive errors leave the result at Unreadable, as do the exceptions caught
            // below.
            if (e.kind() == px::ArchiveError::NewerVersion) result = ReadResult::UnknownVersion;
        } catch (const std::exception&) {
        }
        if (result != ReadResult::Read) {
            // Whatever the read made is destroyed with the archive; the lists must
            // forget it first.
            OnEmptyLists();
            // Cleared without retiring: these descriptors die with the archive, and FreeAddInLists
            // would destroy them a second time.
            m_autoImportList.clear();
        }
    }
    // A file read whole: the digest of every byte, the ones after the last record too.
    if (result == ReadResult::Read) digest = file.finish();
    {
        std::lock_guard<std::mutex> lock(PX_UNIT_ID::g_addInSeenMutex);
        // Without a digest the entry is erased, so that an answer from an earlier read does not
        // outlive a failed one.
        if (digest) {
            lastFileRead_ = FileRead{file.stamp(), {px::paths::settledStamp(file.stamp()), *digest}};
            PX_UNIT_ID::g_addInSeen[path] = {lastFileRead_->seen, !m_autoImportList.empty() && m_autoImportList.front()};
        }
        else
            PX_UNIT_ID::g_addInSeen.erase(path);
    }
    if (result == ReadResult::Read) {
        // If records were handed over during the read, the store holds only the rest, and SaveData
        // must not replace the full file with it.
        holdsPart_ = taking_.handedOver > 0;
        return result;
    }
    OnResetHeader();
    // The bytes kept aside are the file's whole, read again.
    const std::optional<std::string> unread = file.open() ? px::paths::readFile(path) : std::nullopt;
    // Has to come after the bytes are read, because it renames the file. A null pointer says that
    // they could not be had, and the warning is then keyed as "unopenable".
    keepUnreadable(path, unread ? &*unread : nullptr);
    return result;
}

// Answers from the map if the file still has the content that was seen. No value means unknown,
// not "no add-in": the caller has to read the file to find out.
std::optional<bool> CStoreBase::KnownAutoImportAddIn(int instance) const {
    const std::string path = FilePathIn(m_strDataPath, instance);
    std::optional<PX_UNIT_ID::AddInSeen> known;
    {
        std::lock_guard<std::mutex> lock(PX_UNIT_ID::g_addInSeenMutex);
        auto it = PX_UNIT_ID::g_addInSeen.find(path);
        if (it == PX_UNIT_ID::g_addInSeen.end()) return std::nullopt;
        // Copied so that the lock is released before the file is looked at; other stores need not
        // wait for the disk.
        known = it->second;
    }
    const std::optional<px::paths::Seen> now = px::paths::seeAgain(path, px::paths::stampOf(path), known->seen);
    if (!now || now->digest != known->seen.digest) return std::nullopt;
    return known->hasAddIn;
}

// Works like KnownAutoImportAddIn, but the caller supplies the digest and the file is not touched.
std::optional<bool> CStoreBase::SeenAutoImportAddIn(const std::string& path, const px::paths::Digest& digest) {
    std::lock_guard<std::mutex> lock(PX_UNIT_ID::g_addInSeenMutex);
    auto it = PX_UNIT_ID::g_addInSeen.find(path);
    if (it == PX_UNIT_ID::g_addInSeen.end() || it->second.seen.digest != digest) return std::nullopt;
    return it->second.hasAddIn;
}

// Replaces what was known of the path, so seen and hasAddIn must come from the same read of the
// file.
void CStoreBase::NoteAutoImportAddIn(const std::string& path, const px::paths::Seen& seen, bool hasAddIn) {
    std::lock_guard<std::mutex> lock(PX_UNIT_ID::g_addInSeenMutex);
    PX_UNIT_ID::g_addInSeen[path] = {seen, hasAddIn};
}

void CStoreBase::ForgetSeenAutoImportAddIns() {
    std::lock_guard<std::mutex> lock(PX_UNIT_ID::g_addInSeenMutex);
    PX_UNIT_ID::g_addInSeen.clear();
}

// Returns 1 after a good read and also for an unknown version, whose lists are empty by then; a
// missing or unreadable file gives 0. The instance and language are set first because the add-in
// discovery and any warning during the read use the language.
int CStoreBase::LoadStandard(int instance, int loadAddIns, int runAutomaticImport,
                             int languageOffset) {
    m_nInstance = instance;
    m_nLanguageOffset = languageOffset;
    if (loadAddIns) {
        LoadAvailableAddins();
        LoadAvailableAutoImportAddins();
    }
    int result = 0;
    switch (ReadDataFile()) {
    // A missing file is the normal first start: the automatic import and OnLoaded still run,
    // though the result stays 0.
    case ReadResult::Missing:
        OnCreateNew();
        break;
    case ReadResult::Unreadable:
        OnCreateNew();
        // An unreadable file ends the load here, without the automatic import or OnLoaded. The
        // quiet refusal covers a save made from OnCreateNew and is switched off right after it.
        EndUnreadableLoad();
        return 0;
    case ReadResult::UnknownVersion:
    case ReadResult::Read:
        OnGoodRead();
        result = 1;
        break;
    }
    if (runAutomaticImport) OnAutomaticImport();
    OnLoaded();
    EndUnreadableLoad();
    return result;
}

// From here on a save to a protected path shows the write error again.
void CStoreBase::EndUnreadableLoad() { quietRefusal_ = false; }

// A kind is marked as taken only if SaveData returned 1, so a refused or failed save leaves it to
// be migrated again.
int CStoreBase::MigrateLegacy(const std::vector<px::legacy::Reader>& readers) {
    return px::legacy::migrate(m_strDataPath, readers, [this] { return SaveData() != 0; });
}
