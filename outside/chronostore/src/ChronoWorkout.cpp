#include <chronostore/ChronoWorkout.h>

#include <Lingua.h>
#include <platform/atomicfile.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <platform/strings.h>
#include <storecommon/unreadablefile.h>

#include <optional>
#include <string>

PX_IMPLEMENT_SERIAL(CChronoWorkoutItem, CChronoWorkoutItem::kSchema)
PX_IMPLEMENT_SERIAL(CChronoWorkout, 1)

namespace { namespace PX_UNIT_ID {

// The main program's ids for these texts, kept so its messages read as before.
enum StringId { kStrCorruptFile = 50237, kStrOpenError = 50238, kStrUnknownRecord = 50240 };

const px::StringTable& strings() {
    static const px::StringTable table = [] {
        px::StringTable t;
        t.addUtf8(0, {{kStrCorruptFile, "Unknown version or corrupt data file."},
                      {kStrOpenError, "Error opening data file."},
                      {kStrUnknownRecord, "Unknown version of data file"}});
        t.addUtf8(1, {{kStrCorruptFile, "Version inconnue ou fichier de donn\u00E9es endommag\u00E9."},
                      {kStrOpenError, "Erreur d'ouverture du fichier de donn\u00E9es."},
                      {kStrUnknownRecord, "Version inconnue du fichier de donn\u00E9es"}});
        t.addUtf8(2, {{kStrCorruptFile, "Versi\u00F3n desconocida o archivo de datos da\u00F1ado."},
                      {kStrOpenError, "Error al abrir el archivo de datos."},
                      {kStrUnknownRecord, "Versi\u00F3n desconocida del archivo de datos"}});
        t.addUtf8(3, {{kStrCorruptFile, "Unbekannte Version oder besch\u00E4digte Datendatei."},
                      {kStrOpenError, "Fehler beim \u00D6ffnen der Datendatei."},
                      {kStrUnknownRecord, "Unbekannte Version der Datendatei"}});
        t.addUtf8(4, {{kStrCorruptFile, "Versione sconosciuta o file di dati danneggiato."},
                      {kStrOpenError, "Errore nell'apertura del file di dati."},
                      {kStrUnknownRecord, "Versione sconosciuta del file di dati"}});
        return t;
    }();
    return table;
}

std::string caption(int languageOffset) { return CLingua().GetResString(10001, languageOffset); }

void warn(int id, int languageOffset) {
    px::showMessage(strings().get(id, languageOffset), caption(languageOffset), px::MsgButtons::Ok,
                    px::MsgIcon::Warning, nullptr);
}

// Records made by a read take the language of the load that reads them.
thread_local int t_loadingOffset = 0;

// A record of a schema this version does not know: the file gets the record's own text.
class RecordSchemaError : public px::ArchiveError {
public:
    RecordSchemaError() : px::ArchiveError(UnknownSchema, "unknown workout record schema") {}
};

}}  // namespace

void CChronoWorkoutItem::Serialize(px::Archive& ar) {
    LORX_CHRONO_ITEM& r = m_item;
    if (ar.IsStoring()) {
        ar << r.hours << r.hundredths << r.lapNumber << r.minutes << r.spare << r.laps
           << r.seconds << r.kind << r.start << static_cast<std::uint16_t>(r.itemNumber)
           << r.workoutNumber;
        return;
    }
    m_nLanguageOffset = PX_UNIT_ID::t_loadingOffset;
    // Reading on would take the next record's bytes for this one's.
    if (ar.GetObjectSchema() != kSchema) throw PX_UNIT_ID::RecordSchemaError();
    std::uint16_t itemNumber = 0;
    ar >> r.hours >> r.hundredths >> r.lapNumber >> r.minutes >> r.spare >> r.laps >> r.seconds >>
        r.kind >> r.start >> itemNumber >> r.workoutNumber;
    r.itemNumber = static_cast<std::int16_t>(itemNumber);
}

CChronoWorkout::~CChronoWorkout() { RemoveAllItems(); }

void CChronoWorkout::SetDataPath(const std::string& folder) {
    m_strDataPath = px::paths::withSlash(px::paths::normalize(folder));
}

std::string CChronoWorkout::FilePath() const {
    // Data copied from Windows may spell the name in another case.
    const std::string folder = px::paths::withoutSlash(m_strDataPath);
    if (auto found = px::paths::findNoCase(folder.empty() ? "." : folder, kFileName))
        return m_strDataPath + *found;
    return m_strDataPath + kFileName;
}

void CChronoWorkout::RemoveAllItems() { px::DestroyObjects(m_workouts); }

void CChronoWorkout::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        ar << m_wVersion;
        ar.WriteList(m_workouts);
        return;
    }
    ar >> m_wVersion;
    if (m_wVersion != kFileVersion)
        throw px::ArchiveError(px::ArchiveError::UnknownVersion, "unknown workout file version");
    ar.ReadList(m_workouts);
}

int CChronoWorkout::LoadData(int languageOffset) {
    m_nLanguageOffset = languageOffset;
    m_strProtectedPath.clear();
    const std::string path = FilePath();

    if (!px::paths::exists(path)) {
        RemoveAllItems();
        m_wVersion = kFileVersion;
        SaveData();
        return 0;
    }
    RemoveAllItems();
    std::optional<std::string> bytes;
    if (!px::paths::isDirectory(path)) bytes = px::paths::readFile(path);
    if (!bytes) {
        KeepUnreadable(path, nullptr, PX_UNIT_ID::kStrOpenError);
        return 0;
    }

    // The file holds workout records only: no other class is made from its names.
    px::Archive ar(*bytes, {&CChronoWorkoutItem::classInfo});
    PX_UNIT_ID::t_loadingOffset = languageOffset;
    try {
        Serialize(ar);
        ar.complete();
    } catch (const px::ArchiveError& e) {
        // The records read before the damage stay; the archive deletes its own objects,
        // so the list takes copies of them.
        for (CChronoWorkoutItem*& item : m_workouts) item = new CChronoWorkoutItem(*item);
        m_wVersion = kFileVersion;
        KeepUnreadable(path, &*bytes,
                       dynamic_cast<const PX_UNIT_ID::RecordSchemaError*>(&e) ? PX_UNIT_ID::kStrUnknownRecord : PX_UNIT_ID::kStrCorruptFile);
        return 0;
    }
    return 1;
}

void CChronoWorkout::KeepUnreadable(const std::string& path, const std::string* bytes, int textId) {
    // Every send loads the file (the memory meter too): it is set aside so that nothing
    // writes over the workouts it holds, and named once per run.
    const auto file = px::store::keepUnreadable(path, bytes, m_nLanguageOffset);
    if (file.kept.empty()) m_strProtectedPath = path;
    if (file.note.empty()) return;
    px::showMessage(PX_UNIT_ID::strings().get(textId, m_nLanguageOffset) + "\n\n" + file.note, PX_UNIT_ID::caption(m_nLanguageOffset),
                    px::MsgButtons::Ok, px::MsgIcon::Warning, nullptr);
}

int CChronoWorkout::SaveData() {
    // A file the load could neither read nor set aside keeps its workouts; the load
    // said so.
    if (!m_strProtectedPath.empty() && FilePath() == m_strProtectedPath) return 0;
    px::Archive ar;
    Serialize(ar);
    if (!px::paths::isDirectory(px::paths::withoutSlash(m_strDataPath)) ||
        !px::saveFileAtomic(FilePath(), ar.bytes())) {
        PX_UNIT_ID::warn(PX_UNIT_ID::kStrOpenError, m_nLanguageOffset);
        return 0;
    }
    return 1;
}
