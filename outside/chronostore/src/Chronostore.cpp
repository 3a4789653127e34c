#include <chronostore/Chronostore.h>

#include <platform/strings.h>

#include <algorithm>

namespace {

enum StringId { kCaption = 101, kReadError = 102, kWriteError = 103 };

// Windows-1252 bytes; a hex escape is closed with "" where a letter follows it.
const px::StringTable& strings() {
    static const px::StringTable table = [] {
        px::StringTable t{
            {kCaption, "Chrono"},
            {kReadError, "Unknown version or corrupt data file."},
            {kWriteError, "Error opening data file."},
        };
        t.add(1, {{kCaption, "Chrono"},
                  {kReadError, "Version inconnue ou fichier de donn\xE9" "es endommag\xE9."},
                  {kWriteError, "Erreur \xE0 l'ouverture du fichier de donn\xE9" "es."}});
        t.add(2, {{kCaption, "Cron\xF3metro"},
                  {kReadError, "Versi\xF3n desconocida o archivo de datos da\xF1" "ado."},
                  {kWriteError, "Error al abrir el archivo de datos."}});
        t.add(3, {{kCaption, "Stoppuhr"},
                  {kReadError, "Unbekannte Version oder besch\xE4" "digte Datendatei."},
                  {kWriteError, "Fehler beim \xD6" "ffnen der Datendatei."}});
        t.add(4, {{kCaption, "Cronografo"},
                  {kReadError, "Versione sconosciuta o file di dati danneggiato."},
                  {kWriteError, "Errore durante l'apertura del file di dati."}});
        return t;
    }();
    return table;
}

}  // namespace

CChronostore::CChronostore() : CStoreBase({"chrono", ".bin"}, 0) {}

int CChronostore::LoadData(int instance) { return LoadStandard(instance, 0, 0, m_nLanguageOffset); }

int CChronostore::SaveData() { return CStoreBase::SaveData(); }

void CChronostore::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        m_wVersion = kVersion;
        ar << m_wVersion << m_nRecordCount << m_nSecondValue;
        return;
    }
    ar >> m_wVersion;
    if (m_wVersion != kVersion)
        throw px::ArchiveError(px::ArchiveError::UnknownVersion, "chronograph store version");
    ar >> m_nRecordCount >> m_nSecondValue;
}

void CChronostore::OnResetHeader() {
    m_wVersion = kVersion;
    m_nRecordCount = kDefaultRecords;
    m_nSecondValue = 0;
}

void CChronostore::OnCreateNew() {
    OnResetHeader();
    SaveData();
}

void CChronostore::OnGoodRead() {
    // The watch refuses any other count, and the mode's count shown to the user must
    // be the one the download reserves.
    m_nRecordCount = std::clamp(m_nRecordCount, 0, kMaxRecords);
}

std::string CChronostore::ReadErrorText() const { return strings().get(kReadError, m_nLanguageOffset); }
std::string CChronostore::ReadErrorCaption() const { return strings().get(kCaption, m_nLanguageOffset); }
std::string CChronostore::WriteErrorText() const { return strings().get(kWriteError, m_nLanguageOffset); }
std::string CChronostore::WriteErrorCaption() const { return strings().get(kCaption, m_nLanguageOffset); }
