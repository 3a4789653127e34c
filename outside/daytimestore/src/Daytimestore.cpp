/*
 * Keeps the watch's three time-zone pages in one file and builds them from the computer's zone and
 * locale when none can be read. LoadData copies the built-in zone list, then leaves the file to
 * the base class; Serialize moves the pages through an object list of exactly three, and the hooks
 * make default pages or repair zone indexes. A page names its zone by its index in
 * StandardZones(), so saved files depend on that list's order.
 */
#include <daytimestore/Daytimestore.h>

#include <platform/locale.h>
#include <platform/strings.h>
#include <platform/timezone.h>

namespace { namespace PX_UNIT_ID {

enum StringId { kCaption = 101 };

const px::StringTable& strings() {
    static const px::StringTable table = [] {
        px::StringTable t;
        t.addUtf8(0, {{kCaption, "Time Of Day"}});
        t.addUtf8(1, {{kCaption, "Heure"}});
        t.addUtf8(2, {{kCaption, "Hora del día"}});
        t.addUtf8(3, {{kCaption, "Uhrzeit"}});
        t.addUtf8(4, {{kCaption, "Ora del giorno"}});
        return t;
    }();
    return table;
}

// A page on the zone at index, with the user's date and time conventions.
CTimeZone defaultPage(int zone) {
    const px::LocaleInfo locale = px::currentLocale();
    CTimeZone page;
    page.m_nZone = zone;
    // The index goes straight into the list, so callers must pass a zone that was found, not the
    // -1 of a failed FindZone.
    page.m_strLabel = CDaytimestore::StandardZones()[zone].m_strDefaultLabel;
    switch (locale.order) {
    case px::DateOrder::MonthDayYear: page.m_nDateFormat = 0; break;
    case px::DateOrder::DayMonthYear: page.m_nDateFormat = 1; break;
    case px::DateOrder::YearMonthDay: page.m_nDateFormat = 2; break;
    }
    // The watch starts its week on Sunday or Monday only.
    page.m_nFirstDayOfWeek = locale.firstDayOfWeek == 6 ? 0 : 1;
    page.m_nTimeFormat = locale.hours24 ? 1 : 0;
    return page;
}

}}  // namespace

CDaytimestore::CDaytimestore()
    : CStoreBase({"daytime", ".bin", true}, {&CTimeZone::classInfo}, 0,
                 {.table = PX_UNIT_ID::strings, .caption = PX_UNIT_ID::kCaption, .readError = px::store::kDamagedFileText, .writeError = px::store::kOpenErrorText}) {}

int CDaytimestore::LoadData(int languageOffset) {
    // A copy of the shared list, which FreeMemory can empty without touching the original.
    m_zoneList = StandardZones();
    return LoadStandard(0, 0, 0, languageOffset);
}

int CDaytimestore::SaveData() { return CStoreBase::SaveData(); }

void CDaytimestore::FreeMemory() { m_zoneList.clear(); }

void CDaytimestore::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        m_wVersion = kVersion;
        ar << m_wVersion;
        // This list borrows the addresses of the member pages, so it must not go through
        // DestroyObjects as the list read below does.
        CObjectList<CTimeZone> pages;
        for (CTimeZone& page : m_timeZone) pages.push_back(&page);
        ar.WriteList(pages);
        return;
    }
    ar >> m_wVersion;
    if (m_wVersion != kVersion)
        throw px::unknownFileVersion(m_wVersion, kVersion, "time of day store version");
    CObjectList<CTimeZone> pages;
    ar.ReadList(pages);
    // Tested before copying, because the loop below takes three entries whatever the list holds.
    if (pages.size() != kPages)
        throw px::ArchiveError(px::ArchiveError::BadFormat, "time of day store without three pages");
    for (int i = 0; i < kPages; ++i) m_timeZone[i] = *pages[i];
    // Nothing is read after this, so the archive will not destroy them again.
    px::DestroyObjects(pages);
}

void CDaytimestore::OnResetHeader() {
    m_wVersion = kVersion;
    for (CTimeZone& page : m_timeZone) page = CTimeZone();
}

void CDaytimestore::OnCreateNew() {
    OnResetHeader();
    const px::tz::SystemZone system = px::tz::systemZone();
    int own = FindZone(system.standardOffsetMinutes);
    // A computer offset that is not in the list, such as 20 minutes, gives -1 and falls back to
    // UTC.
    if (own < 0) own = UtcZone();
    m_timeZone[0] = PX_UNIT_ID::defaultPage(own);
    m_timeZone[0].m_nFollowSystem = 1;
    m_timeZone[0].m_nDaylightSaving = system.state == px::tz::ZoneState::Daylight ? 1 : 0;
    m_timeZone[1] = PX_UNIT_ID::defaultPage(UtcZone());
    // -300 minutes is UTC-05:00, the New York entry at index 8. This page and the one before it
    // keep daylight saving off and do not follow the computer's zone.
    m_timeZone[2] = PX_UNIT_ID::defaultPage(FindZone(-300));
    SaveData();
}

void CDaytimestore::OnGoodRead() {
    // Every user of a page looks its zone up in the list without checking.
    const int zones = static_cast<int>(StandardZones().size());
    // The list has 38 zones, so 0 to 37 stand as read; 38 or -1 becomes 14, the UTC entry.
    for (CTimeZone& page : m_timeZone)
        if (page.m_nZone < 0 || page.m_nZone >= zones) page.m_nZone = UtcZone();
}

extern "C" void* DaytimestoreInitDLL() {
    return nullptr;
}
