/*
 * Keeps the tree of sets, schedules and entries and moves it between memory, the store file and
 * the importers. The lists hold raw pointers that the store owns, so removal is explicit and runs
 * through FreeMemory. Serialize reads and writes the store's own fields in one fixed order, while
 * sets, schedules and entries serialize themselves through the nested lists. Samples and imports
 * both append to m_scheduleSets and save through SaveData when the caller wants it.
 */
#include <planstore/Planstore.h>

#include "PlanstoreStrings.h"

#include <platform/oledate.h>


namespace { namespace PX_UNIT_ID {

// These four texts are the only pointers in a record. The array itself is not released here.
void freeItemTexts(_SCHEDULE_IMPORT_ITEM& item) {
    px::addin::freeText(item.setName, item.setNameLength);
    px::addin::freeText(item.scheduleName, item.scheduleNameLength);
    px::addin::freeText(item.memberDescription, item.memberDescriptionLength);
    px::addin::freeText(item.message, item.messageLength);
}

}}  // namespace

// The class list names the three record types nested in the file: sets hold schedules, and
// schedules hold entries.
CPlanstore::CPlanstore()
    : CStoreBase({"schedule", ".bin"}, {&CSchList::classInfo, &CSchGroup::classInfo, &CSchItem::classInfo}, px::addin::kSchedules,
                 {.table = planstore::strings,
                  .caption = planstore::kStoreCaption,
                  .readError = planstore::kUnknownVersion,
                  .writeError = px::store::kWriteErrorText}) {}

CPlanstore::~CPlanstore() = default;

int CPlanstore::LoadData(int instance, int loadAddIns, int runAutomaticImport, int languageOffset) {
    return LoadStandard(instance, loadAddIns, runAutomaticImport, languageOffset);
}

void CPlanstore::CreateNew() {
    addSamples();
    SaveData();
}

// Works from the bottom up, because the destructors of sets and schedules leave their children
// alone. Deleting a schedule before its entries would lose the only pointers to them.
void CPlanstore::FreeMemory() {
    for (CSchList* set : m_scheduleSets) {
        for (CSchGroup* schedule : set->m_schedules) px::DestroyObjects(schedule->m_entries);
        px::DestroyObjects(set->m_schedules);
    }
    px::DestroyObjects(m_scheduleSets);
}

// Puts back the initial values from the class declaration, so no setting of an earlier load
// lingers. The sets and the automatic-import list are not touched here.
void CPlanstore::OnResetHeader() {
    m_nVersion = kVersion;
    m_nHeaderValue = 1;
    for (int& v : m_nSettingA) v = 0;
    for (int& v : m_nSettingB) v = 0;
    m_strSettingC.clear();
    m_nSettingD = 0;
    m_strSettingE.clear();
    m_strSettingF.clear();
    m_nSettingG = 0;
    m_nSettingH = 0;
}

void CPlanstore::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        // Saving upgrades the file: a store read as version 1 is written in the version 2 layout,
        // and the member follows.
        m_nVersion = kVersion;
        ar << kVersion << static_cast<std::int32_t>(m_nHeaderValue);
        ar.WriteList(m_scheduleSets);
        for (int v : m_nSettingA) ar << static_cast<std::int32_t>(v);
        for (int v : m_nSettingB) ar << static_cast<std::int32_t>(v);
        ar << m_strSettingC << static_cast<std::int32_t>(m_nSettingD) << m_strSettingE << m_strSettingF
           << static_cast<std::int32_t>(m_nSettingG) << static_cast<std::int32_t>(m_nSettingH);
        ar.WriteList(m_autoImportList);
        return;
    }
    // The version decides which fields follow, so it is checked before anything is assigned. An
    // unknown version throws with the members still as they were.
    const std::uint16_t version = ar.ReadWord();
    if (version != 1 && version != 2)
        throw px::unknownFileVersion(version, kVersion, "schedule store version " + std::to_string(version));
    m_nVersion = version;
    m_nHeaderValue = ar.ReadInt();
    ar.ReadList(m_scheduleSets);
    m_nSettingA[0] = ar.ReadInt();
    m_nSettingA[1] = ar.ReadInt();
    // A version 1 file has no third value. Reading one anyway would swallow the first m_nSettingB
    // value and shift everything after it.
    m_nSettingA[2] = version >= 2 ? ar.ReadInt() : 0;
    for (int& v : m_nSettingB) v = ar.ReadInt();
    m_strSettingC = ar.ReadString();
    m_nSettingD = ar.ReadInt();
    m_strSettingE = ar.ReadString();
    m_strSettingF = ar.ReadString();
    m_nSettingG = ar.ReadInt();
    // Version 1 data ends with m_nSettingG, so the automatic-import list is left as it is for such
    // a file.
    if (version >= 2) {
        m_nSettingH = ar.ReadInt();
        ar.ReadList(m_autoImportList);
    } else {
        m_nSettingH = 0;
    }
}

// Names match exactly, including case, and the first match wins. Two items for "Feed" / "LEAGUE"
// in an empty store make one set and one schedule with the first item, and the second only adds an
// entry. A null array or a count of 0 adds nothing, but save still applies.
void CPlanstore::AddImportData(_SCHEDULE_IMPORT_ITEM* items, int count, int save) {
    // Starts from the highest set number in use. The three samples all have 0, so the first set
    // made by an import gets 1.
    int setNumber = 0;
    for (std::size_t i = 0; i < m_scheduleSets.size(); ++i)
        if (i == 0 || m_scheduleSets[i]->m_nSetNumber > setNumber) setNumber = m_scheduleSets[i]->m_nSetNumber;

    bool replacedDate = false;
    for (int i = 0; items && i < count; ++i) {
        const _SCHEDULE_IMPORT_ITEM& item = items[i];
        const std::string setName = px::addin::itemText(item.setName, item.setNameLength);
        const std::string scheduleName = px::addin::itemText(item.scheduleName, item.scheduleNameLength);

        CSchList* set = nullptr;
        for (CSchList* s : m_scheduleSets)
            if (s->m_strName == setName) {
                set = s;
                break;
            }

        CSchGroup* schedule = nullptr;
        if (set) {
            for (CSchGroup* g : set->m_schedules)
                if (g->m_strName == scheduleName) {
                    schedule = g;
                    break;
                }
            if (!schedule) {
                // One above the highest id in the set: ids 0 and 1 give 2.
                std::uint16_t highest = 0;
                for (const CSchGroup* g : set->m_schedules)
                    if (g->m_nID > highest) highest = g->m_nID;
                schedule = new CSchGroup;
                schedule->m_strName = scheduleName;
                schedule->m_nID = static_cast<std::uint16_t>(highest + 1);
                schedule->m_nSend = 1;
                set->m_schedules.push_back(schedule);
            }
        } else {
            set = new CSchList;
            set->m_nSend = 0;
            set->m_nSetNumber = ++setNumber;
            // Type and label come from the item that first names the set; later items cannot
            // change them.
            set->m_nType = item.setType;
            set->m_strMemberDescription = px::addin::itemText(item.memberDescription, item.memberDescriptionLength);
            set->m_strName = setName;
            set->m_nSpare = 0;
            m_scheduleSets.push_back(set);
            schedule = new CSchGroup;
            schedule->m_strName = scheduleName;
            schedule->m_nID = 0;
            schedule->m_nSend = 1;
            set->m_schedules.push_back(schedule);
        }

        auto* entry = new CSchItem;
        entry->m_strMessage = px::addin::itemText(item.message, item.messageLength);
        // A value that is no moment at all would be stored as a date no reader can
        // show; the entry is kept on a day the user can see and correct.
        if (px::splitOleDate(item.dateTime)) {
            entry->m_dtDateTime = px::OleDateTime{item.dateTime, px::DateStatus::Valid};
        } else {
            entry->m_dtDateTime = px::OleDateTime::fromParts(2000, 1, 1);
            replacedDate = true;
        }
        entry->m_nDayOfWeek = item.dayOfWeek;
        entry->m_nSetType = item.setType;
        entry->m_nIndex = 0;
        schedule->m_entries.push_back(entry);
    }
    // One warning covers the whole batch, however many dates were replaced.
    if (replacedDate) Warn(px::store::kReplacedDatesText);
    if (save) SaveData();
}

// The texts are copied into strings while filing, so no entry refers to the add-in's memory
// afterwards. AddImportData gets save 0 and does not write the file itself.
void CPlanstore::ImportSchedules() {
    RunAutomaticImport<_SCHEDULE_IMPORT_ITEM>(
        [this](_SCHEDULE_IMPORT_ITEM* items, int count) { AddImportData(items, count, 0); }, &PX_UNIT_ID::freeItemTexts);
}

// An unmarked set hides its marked schedules. The samples give 2: both Football schedules count,
// the other two sets are skipped.
int CPlanstore::GetDownloadCount() const {
    int count = 0;
    for (const CSchList* set : m_scheduleSets) {
        if (!set->m_nSend) continue;
        for (const CSchGroup* g : set->m_schedules)
            if (g->m_nSend) ++count;
    }
    return count;
}

extern "C" void* PlanstoreInitDLL() {
    return nullptr;
}
