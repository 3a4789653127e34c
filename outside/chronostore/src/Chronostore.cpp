#include <chronostore/Chronostore.h>

#include <platform/strings.h>

#include <algorithm>

namespace {

enum StringId { kCaption = 101, kReadError = 102, kWriteError = 103 };

const px::StringTable& strings() {
    static const px::StringTable table = [] {
        px::StringTable t;
        t.addUtf8(0, {{kCaption, "Chrono"},
                      {kReadError, "Unknown version or corrupt data file."},
                      {kWriteError, "Error opening data file."}});
        t.addUtf8(1, {{kCaption, "Chrono"},
                      {kReadError, "Version inconnue ou fichier de données endommagé."},
                      {kWriteError, "Erreur à l'ouverture du fichier de données."}});
        t.addUtf8(2, {{kCaption, "Cronómetro"},
                      {kReadError, "Versión desconocida o archivo de datos dañado."},
                      {kWriteError, "Error al abrir el archivo de datos."}});
        t.addUtf8(3, {{kCaption, "Stoppuhr"},
                      {kReadError, "Unbekannte Version oder beschädigte Datendatei."},
                      {kWriteError, "Fehler beim Öffnen der Datendatei."}});
        t.addUtf8(4, {{kCaption, "Cronografo"},
                      {kReadError, "Versione sconosciuta o file di dati danneggiato."},
                      {kWriteError, "Errore durante l'apertura del file di dati."}});
        return t;
    }();
    return table;
}

}  // namespace

CChronostore::CChronostore()
    : CStoreBase({"chrono", ".bin"}, {}, 0,
                 {.table = strings, .caption = kCaption, .readError = kReadError, .writeError = kWriteError}) {}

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
        throw px::unknownFileVersion(m_wVersion, kVersion, "chronograph store version");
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
