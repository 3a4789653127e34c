#include <notestore/Notestore.h>

#include "NotestoreStrings.h"

#include <Lorx.h>
#include <platform/ini.h>
#include <platform/paths.h>
#include <notestore/NoteImportItem.h>
#include <storecommon/addin.h>
#include <storecommon/legacy.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <unordered_map>


namespace { namespace PX_UNIT_ID {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void trimRight(std::string& s) {
    while (!s.empty() && isBlank(s.back())) s.pop_back();
}

// The watch's longest note text, as the device library answers it.
int noteTextLimit() {
    std::int32_t limit = LORX_TEXT_MAX;
    if (LorxGetOption(LORX_OPT_NOTE_TEXT, &limit, 0) != LORX_OK || limit <= 0) limit = LORX_TEXT_MAX;
    return limit;
}

}}  // namespace

CNotestore::CNotestore()
    : CStoreBase({"Note", ".bin"}, {&CNote::classInfo}, px::addin::kNotes,
                 {.table = notestore::strings, .caption = 1101, .readError = 1102, .writeError = px::store::kWriteErrorText}) {}

CNotestore::~CNotestore() {
    // Callers free the notes with FreeMemory; whatever is left goes here.
    px::DestroyObjects(m_noteList);
}

int CNotestore::LoadData(unsigned long minimum, int instance, int loadAddIns,
                         int runAutomaticImport, int languageOffset) {
    createMinimum_ = minimum;
    return LoadStandard(instance, loadAddIns, runAutomaticImport, languageOffset);
}

void CNotestore::CreateNew(unsigned long minimum) {
    if (m_noteList.empty())
        MigrateLegacy({{px::legacy::Kind::Notes,
                        [this](const std::string& path) { return ImportDatFile(path); }}});
    if (m_noteList.size() < minimum) {
        for (const char* text : {"CREDIT CARD: 9876-9876-9876-9876 EXP 10/30/2005",
                                 "UAPQFY HQKJUILWWBC: 25 Y, 83 F, 8 Q"}) {
            auto* note = new CNote;
            note->m_nOrdinal = static_cast<int>(GetNextOrdinal());
            note->m_nSend = 1;
            note->m_strText = text;
            m_noteList.push_back(note);
        }
        m_nUnusedEntries = 5;
    }
    SaveData();
}

void CNotestore::FreeMemory() {
    px::DestroyObjects(m_noteList);
    FreeAddInLists();
}

int CNotestore::ImportDatFile(const std::string& path) {
    if (path.empty()) return -1;
    auto bytes = px::paths::readFile(path);
    if (!bytes) return -1;
    // Values are taken whole: a cut value would be a different note.
    const px::ini::Document doc = px::ini::Document::parse(*bytes);
    int made = 0;
    for (int index = 0;; ++index) {
        char key[32];
        std::snprintf(key, sizeof key, "Note%03d", index);
        std::string text = doc.get("Notes", key, "");
        if (text.empty()) break;
        auto* note = new CNote;
        // Numbered from the next free ordinal: an ordinal of 0 would mean "none" to
        // the watch items, so a watch edit of the note would come back as a new one.
        note->m_nOrdinal = static_cast<int>(GetNextOrdinal());
        note->m_nSend = 1;
        note->m_strText = std::move(text);
        note->m_nLanguageOffset = 0;
        m_noteList.push_back(note);
        ++made;
    }
    return made;
}

void CNotestore::AddImportData(_NOTE_IMPORT_ITEM* items, int count, int save) {
    const std::size_t limit = static_cast<std::size_t>(PX_UNIT_ID::noteTextLimit());
    auto cutText = [limit](const _NOTE_IMPORT_ITEM& item) {
        std::string text = px::addin::itemText(item.text, item.textLength);
        if (text.size() > limit) text.resize(limit);
        PX_UNIT_ID::trimRight(text);
        return text;
    };

    // The lookups of one merge, made on first need: the first note of each ordinal and
    // of each import key in list order, and the next free ordinal carried along. A walk
    // of the whole list per item would grow with the square of a read-back's notes.
    // Nothing leaves the list here and new notes go last, so positions stay true.
    std::unordered_map<int, std::size_t> byOrdinal;
    std::unordered_map<std::string, std::set<std::size_t>> byKey;
    bool ordinalsIndexed = false, keysIndexed = false;
    long highest = -1;
    const auto indexOrdinals = [&] {
        if (ordinalsIndexed) return;
        for (std::size_t p = 0; p < m_noteList.size(); ++p) byOrdinal.emplace(m_noteList[p]->m_nOrdinal, p);
        ordinalsIndexed = true;
    };
    const auto indexKeys = [&] {
        if (keysIndexed) return;
        for (std::size_t p = 0; p < m_noteList.size(); ++p) byKey[m_noteList[p]->m_strImportKey].insert(p);
        keysIndexed = true;
    };

    for (int i = 0; items && i < count; ++i) {
        const _NOTE_IMPORT_ITEM& item = items[i];
        std::size_t found = m_noteList.size();
        if (item.ordinal != 0) {
            indexOrdinals();
            if (const auto at = byOrdinal.find(item.ordinal); at != byOrdinal.end()) found = at->second;
        } else if (item.keyLength > 0) {
            indexKeys();
            const auto at = byKey.find(px::addin::itemText(item.key, item.keyLength));
            if (at != byKey.end() && !at->second.empty()) found = *at->second.begin();
        }

        if (found < m_noteList.size()) {
            CNote* note = m_noteList[found];
            note->m_strText = cutText(item);
            // An item from the watch carries no key: the note keeps the one it has,
            // so the next automatic import still finds it.
            if (item.keyLength > 0) {
                std::string key = px::addin::itemText(item.key, item.keyLength);
                if (keysIndexed && key != note->m_strImportKey) {
                    byKey[note->m_strImportKey].erase(found);
                    byKey[key].insert(found);
                }
                note->m_strImportKey = std::move(key);
            }
            continue;
        }
        if (item.textLength <= 0) continue;
        auto* note = new CNote;
        note->m_strText = cutText(item);
        note->m_strImportKey = px::addin::itemText(item.key, item.keyLength);
        note->m_nSend = 1;
        if (highest < 0) highest = static_cast<long>(GetNextOrdinal()) - 1;
        note->m_nOrdinal = static_cast<int>(highest + 1);
        highest = std::max<long>(highest, note->m_nOrdinal);
        m_noteList.push_back(note);
        const std::size_t at = m_noteList.size() - 1;
        if (ordinalsIndexed) byOrdinal.emplace(note->m_nOrdinal, at);
        if (keysIndexed) byKey[note->m_strImportKey].insert(at);
    }
    if (save) SaveData();
}

void CNotestore::ImportNotes() {
    RunAutomaticImport<_NOTE_IMPORT_ITEM>(
        [this](_NOTE_IMPORT_ITEM* items, int count) { AddImportData(items, count, 0); },
        [](_NOTE_IMPORT_ITEM& it) {
            px::addin::freeText(it.text, it.textLength);
            px::addin::freeText(it.key, it.keyLength);
        });
}

int CNotestore::GetDownloadCount() const { return CountMarkedForSending(m_noteList, m_nUnusedEntries); }

unsigned long CNotestore::GetNextOrdinal() const {
    long highest = 0;
    for (const CNote* note : m_noteList) highest = std::max<long>(highest, note->m_nOrdinal);
    return static_cast<unsigned long>(highest + 1);
}

void CNotestore::resetHeader() {
    m_wVersion = kVersion;
    m_nSettingA = 1;
    m_nUnusedEntries = 10;
    m_nSettingB = m_nSettingC = 0;
    m_strSettingD.clear();
    m_nSettingE = 0;
    m_strSettingF.clear();
    m_strSettingG.clear();
    m_nSettingH = 0;
    m_nSettingI = 0;
}

void CNotestore::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        m_wVersion = kVersion;
        ar << m_wVersion << std::int32_t{m_nSettingA};
        ar.WriteList(m_noteList);
        ar << std::int32_t{m_nSettingB} << std::int32_t{m_nSettingC} << std::int32_t{m_nUnusedEntries}
           << m_strSettingD << std::int32_t{m_nSettingE} << m_strSettingF << m_strSettingG
           << std::int32_t{m_nSettingH} << std::int32_t{m_nSettingI};
        ar.WriteList(m_autoImportList);
        return;
    }

    const std::uint16_t version = ar.ReadWord();
    if (version < 1 || version > kVersion)
        throw px::unknownFileVersion(version, kVersion, "note store version " + std::to_string(version));
    // Fields an older file lacks keep the defaults, not what an earlier load left.
    resetHeader();
    m_wVersion = version;
    m_nSettingA = ar.ReadInt();
    ReadRecords(ar, m_noteList);
    m_nSettingB = ar.ReadInt();
    if (version >= 3) m_nSettingC = ar.ReadInt();
    m_nUnusedEntries = ar.ReadInt();
    m_strSettingD = ar.ReadString();
    m_nSettingE = ar.ReadInt();
    m_strSettingF = ar.ReadString();
    m_strSettingG = ar.ReadString();
    m_nSettingH = ar.ReadInt();
    if (version >= 2) {
        m_nSettingI = ar.ReadInt();
        ar.ReadList(m_autoImportList);
    }
}

extern "C" void* NotestoreInitDLL() {
    return nullptr;
}
