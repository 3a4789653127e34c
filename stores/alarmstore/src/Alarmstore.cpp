#include <alarmstore/Alarmstore.h>

#include "AlarmstoreStrings.h"

#include <platform/ini.h>
#include <platform/paths.h>
#include <Lorx.h>
#include <storecommon/addin.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <unordered_map>


namespace { namespace PX_UNIT_ID {

constexpr char kFieldSeparator = '\xA9';

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// One field of a legacy value: the text before the next separator (empty when there
// is none); what follows stays in rest.
std::string takeField(std::string_view& rest) {
    auto cut = rest.find(kFieldSeparator);
    if (cut == std::string_view::npos) return {};
    std::string field(rest.substr(0, cut));
    rest.remove_prefix(cut + 1);
    return field;
}

}}  // namespace

CAlarmstore::CAlarmstore()
    : CStoreBase({"alarm", ".bin"}, {&CAlarm::classInfo}, px::addin::kAlarms,
                 {.table = alarmstore::strings, .caption = 50246, .readError = 50245, .writeError = px::store::kWriteErrorText}) {}

CAlarmstore::~CAlarmstore() {
    // Callers free the alarms with FreeMemory; whatever is left goes here.
    px::DestroyObjects(m_alarmList);
}

int CAlarmstore::LoadData(int instance, int loadAddIns, int runAutomaticImport, int languageOffset) {
    return LoadStandard(instance, loadAddIns, runAutomaticImport, languageOffset);
}

void CAlarmstore::CreateNew() {
    if (m_alarmList.empty()) {
        const struct {
            const char* message;
            int hour, minute, recurrence;
        } samples[] = {{"WAKE UP", 6, 20, 2}, {"WAKE UP", 8, 0, 3}, {"MEDICATION", 12, 30, 1}};
        for (const auto& s : samples) {
            auto* alarm = new CAlarm;
            alarm->m_wOrdinal = GetNextOrdinal();
            alarm->m_nStatus = CAlarm::kDisarmed;
            alarm->m_nSend = 1;
            alarm->m_strMessage = s.message;
            alarm->m_time = px::OleDateTime::fromParts(1899, 12, 30, s.hour, s.minute, 0);
            alarm->m_nRecurrence = s.recurrence;
            alarm->m_nLanguageOffset = m_nLanguageOffset;
            m_alarmList.push_back(alarm);
        }
    }
    m_nUnusedEntries = 5;
    SaveData();
}

void CAlarmstore::FreeMemory() {
    px::DestroyObjects(m_alarmList);
    FreeAddInLists();
}

int CAlarmstore::RemoveDuplicateEntries() {
    return px::KeepFirstListings(m_alarmList) ? 1 : 0;
}

void CAlarmstore::OnGoodRead() {
    if (RemoveDuplicateEntries()) SaveData();
}

int CAlarmstore::ImportDatFile(const std::string& path) {
    if (path.empty()) return 0;
    auto bytes = px::paths::readFile(path);
    if (!bytes) return 0;
    // Values are taken whole: a cut value would be a different alarm.
    const px::ini::Document doc = px::ini::Document::parse(*bytes);
    int read = 0;
    for (int index = 0;; ++index) {
        const std::string value = doc.get("Alarms", "Alarm" + std::to_string(index), "");
        if (value.empty()) break;
        std::string_view rest = value;
        PX_UNIT_ID::takeField(rest);  // ignored
        const std::string state = PX_UNIT_ID::takeField(rest);
        PX_UNIT_ID::takeField(rest);  // the date: ignored
        const std::string time = PX_UNIT_ID::takeField(rest);
        const std::string message(rest);

        const int hour = std::atoi(time.substr(0, 2).c_str());
        const int minute = std::atoi(time.size() >= 2 ? time.substr(time.size() - 2).c_str() : time.c_str());
        const px::OleDateTime when = px::OleDateTime::fromParts(1996, 1, 1, hour, minute, 0);
        // A time that is no time of day cannot be sent; the value is left out rather
        // than stored as an alarm with an invalid time.
        if (!when.valid()) continue;

        auto* alarm = new CAlarm;
        alarm->m_wOrdinal = GetNextOrdinal();
        alarm->m_nStatus = std::atoi(state.c_str()) == 1 ? CAlarm::kArmed : CAlarm::kDisarmed;
        alarm->m_nRecurrence = 0;
        alarm->m_time = when;
        alarm->m_strMessage = message;
        alarm->m_nLanguageOffset = m_nLanguageOffset;
        m_alarmList.push_back(alarm);
        ++read;
    }
    return read;
}

void CAlarmstore::AddImportData(_ALARM_ITEM* items, int count, int save) {
    // The first alarm of each ordinal in list order, made on first need, and the highest
    // ordinal carried along: a walk of the whole list per item grows with the square of
    // the items. Ordinals never change here and new alarms go last.
    std::unordered_map<std::uint16_t, CAlarm*> byOrdinal;
    bool indexed = false;
    int highest = -1;
    for (int i = 0; items && i < count; ++i) {
        const _ALARM_ITEM& item = items[i];
        CAlarm* alarm = nullptr;
        if (item.ordinal != 0 && item.messageLength > 0) {
            if (!indexed) {
                for (CAlarm* a : m_alarmList) byOrdinal.emplace(a->m_wOrdinal, a);
                indexed = true;
            }
            if (const auto at = byOrdinal.find(item.ordinal); at != byOrdinal.end()) alarm = at->second;
        }
        if (!alarm) {
            alarm = new CAlarm;
            if (highest < 0) {
                highest = 0;
                for (const CAlarm* a : m_alarmList) highest = std::max<int>(highest, a->m_wOrdinal);
            }
            // Past the largest ordinal the number wraps to 0, as the list's answer does.
            alarm->m_wOrdinal = static_cast<std::uint16_t>(highest + 1);
            highest = std::max<int>(highest, alarm->m_wOrdinal);
            alarm->m_nLanguageOffset = m_nLanguageOffset;
            m_alarmList.push_back(alarm);
            if (indexed) byOrdinal.emplace(alarm->m_wOrdinal, alarm);
        }
        std::string message = px::addin::itemText(item.message, item.messageLength);
        while (!message.empty() && PX_UNIT_ID::isBlank(message.back())) message.pop_back();
        if (message.size() > kMessageMax) message.resize(kMessageMax);
        alarm->m_strMessage = std::move(message);
        alarm->m_nSend = 1;
        alarm->m_nStatus = item.code1;
        alarm->m_nRecurrence = item.code2;
        alarm->m_time = px::OleDateTime::fromParts(1899, 12, 30, item.hour, item.minute, 0);
    }
    if (save) SaveData();
}

void CAlarmstore::ImportAlarms() {
    RunAutomaticImport<_ALARM_ITEM>(
        [this](_ALARM_ITEM* items, int count) { AddImportData(items, count, 0); },
        [](_ALARM_ITEM& it) { px::addin::freeText(it.message, it.messageLength); });
}

int CAlarmstore::GetDownloadCount() const { return CountMarkedForSending(m_alarmList, m_nUnusedEntries); }

std::uint16_t CAlarmstore::GetNextOrdinal() const {
    int next = 1;
    for (const CAlarm* a : m_alarmList)
        if (a->m_wOrdinal >= next) next = a->m_wOrdinal + 1;
    return static_cast<std::uint16_t>(next);
}

void CAlarmstore::resetHeader() {
    m_nVersion = kVersion;
    m_nHeaderValue = 1;
    for (int& w : m_nSettings) w = 0;
    m_nUnusedEntries = 10;
    m_nFurtherSetting = 0;
}

void CAlarmstore::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        m_nVersion = kVersion;
        ar << static_cast<std::uint16_t>(m_nVersion) << std::int32_t{m_nHeaderValue}
           << std::int32_t{m_nUnusedEntries};
        ar.WriteList(m_alarmList);
        for (int w : m_nSettings) ar << std::int32_t{w};
        ar << std::int32_t{m_nFurtherSetting};
        ar.WriteList(m_autoImportList);
        return;
    }

    const int version = ar.ReadWord();
    if (version < 1 || version > kVersion)
        throw px::unknownFileVersion(version, kVersion, "alarm store version " + std::to_string(version));
    // Fields an older file lacks keep the defaults, not what an earlier load left.
    resetHeader();
    m_nVersion = version;
    m_nHeaderValue = ar.ReadInt();
    m_nUnusedEntries = ar.ReadInt();
    ReadRecords(ar, m_alarmList);
    const int words = version >= 3 ? kSettingsWords : kSettingsWords - 1;
    for (int i = 0; i < words; ++i) m_nSettings[i] = ar.ReadInt();
    if (version >= 2) {
        m_nFurtherSetting = ar.ReadInt();
        ar.ReadList(m_autoImportList);
    }
}

extern "C" void* AlarmstoreInitDLL() {
    return nullptr;
}
