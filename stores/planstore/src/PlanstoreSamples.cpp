// The three sample sets a new schedule store starts with.
#include <planstore/Planstore.h>

#include <platform/oledate.h>

namespace { namespace PX_UNIT_ID {

// One row of a sample table. The year is missing because makeSchedule supplies it for all rows,
// and dayOfWeek is filled in only for the classes.
struct SampleEntry {
    int month, day, hour, minute;
    const char* message;
    int dayOfWeek;
};

// Football seasons: away games carry "@ " before the opponent.
const SampleEntry kGiants[] = {
    {9, 5, 20, 30, "SAN FRANCISCO", 0},  {9, 15, 16, 5, "@ ST. LOUIS", 0},
    {9, 22, 16, 15, "SEATTLE", 0},       {9, 29, 13, 0, "@ ARIZONA", 0},
    {10, 6, 13, 0, "@ DALLAS", 0},       {10, 13, 13, 0, "ATLANTA", 0},
    {10, 20, 13, 0, "@ MINNESOTA", 0},   {10, 28, 21, 0, "PHILADELPHIA", 0},
    {11, 10, 13, 0, "DALLAS", 0},        {11, 17, 13, 0, "@ WASHINGTON", 0},
    {11, 24, 13, 0, "HOUSTON", 0},       {12, 1, 16, 15, "@ TENNESSEE", 0},
    {12, 8, 13, 0, "WASHINGTON", 0},     {12, 15, 16, 15, "@ INDIANAPOLIS", 0},
    {12, 22, 13, 0, "@ PHILADELPHIA", 0}, {12, 29, 13, 0, "JACKSONVILLE", 0},
};
// Rows are in date order, and their positions become the entry indexes. The two games between
// these teams stand in both tables, here as "NY GIANTS" on 10/6 and "@ NY GIANTS" on 11/10, so a
// change to one needs the same change in kGiants.
const SampleEntry kDallas[] = {
    {9, 8, 20, 30, "@ HOUSTON", 0},      {9, 15, 13, 0, "TENNESSEE", 0},
    {9, 22, 16, 15, "@ PHILADELPHIA", 0}, {9, 29, 16, 15, "ST. LOUIS", 0},
    {10, 6, 13, 0, "NY GIANTS", 0},      {10, 13, 16, 5, "@ CAROLINA", 0},
    {10, 20, 13, 0, "@ ARIZONA", 0},     {10, 27, 16, 15, "SEATTLE", 0},
    {11, 3, 16, 15, "@ DETROIT", 0},     {11, 10, 13, 0, "@ NY GIANTS", 0},
    {11, 17, 16, 15, "INDIANAPOLIS", 0}, {11, 28, 16, 5, "WASHINGTON", 0},
    {12, 8, 13, 0, "@ SAN FRANCISCO", 0}, {12, 15, 16, 5, "ARIZONA", 0},
    {12, 21, 20, 30, "PHILADELPHIA", 0}, {12, 29, 13, 0, "@ WASHINGTON", 0},
};

// Two days of tides and sun times at two harbours.
const SampleEntry kBridgeport[] = {
    {1, 9, 3, 45, "HI TIDE", 0},  {1, 9, 7, 18, "SUNRISE", 0},  {1, 9, 9, 56, "LO TIDE", 0},
    {1, 9, 12, 31, "HI TIDE", 0}, {1, 9, 14, 2, "LO TIDE", 0},  {1, 9, 16, 8, "HI TIDE", 0},
    {1, 9, 16, 41, "SUNSET", 0},  {1, 9, 19, 27, "HI TIDE", 0}, {1, 9, 22, 17, "LO TIDE", 0},
    {1, 10, 4, 31, "HI TIDE", 0}, {1, 10, 7, 18, "SUNRISE", 0}, {1, 10, 10, 42, "LO TIDE", 0},
    {1, 10, 13, 20, "HI TIDE", 0}, {1, 10, 14, 51, "LO TIDE", 0}, {1, 10, 16, 42, "SUNSET", 0},
    {1, 10, 16, 55, "HI TIDE", 0}, {1, 10, 23, 4, "LO TIDE", 0},
};
// The same 17 events as kBridgeport in the same order, each at most 8 minutes apart from its
// counterpart.
const SampleEntry kNewHaven[] = {
    {1, 9, 3, 51, "HI TIDE", 0},  {1, 9, 7, 17, "SUNRISE", 0},  {1, 9, 10, 4, "LO TIDE", 0},
    {1, 9, 12, 38, "HI TIDE", 0}, {1, 9, 14, 9, "LO TIDE", 0},  {1, 9, 16, 14, "HI TIDE", 0},
    {1, 9, 16, 40, "SUNSET", 0},  {1, 9, 19, 33, "HI TIDE", 0}, {1, 9, 22, 25, "LO TIDE", 0},
    {1, 10, 4, 37, "HI TIDE", 0}, {1, 10, 7, 17, "SUNRISE", 0}, {1, 10, 10, 50, "LO TIDE", 0},
    {1, 10, 13, 27, "HI TIDE", 0}, {1, 10, 14, 58, "LO TIDE", 0}, {1, 10, 16, 41, "SUNSET", 0},
    {1, 10, 17, 1, "HI TIDE", 0}, {1, 10, 23, 12, "LO TIDE", 0},
};

// A week of classes: only the day of week and the time count in a day-and-time set.
const SampleEntry kClasses[] = {
    {1, 1, 8, 0, "ENGLISH 1001", 1},   {1, 1, 10, 0, "PHYSICS 1401", 1}, {1, 1, 14, 0, "HISTORY 1001", 1},
    {1, 1, 9, 0, "PHYSICS LAB", 2},    {1, 1, 13, 0, "ECONOMICS 1201", 2},
    {1, 1, 8, 0, "ENGLISH 1001", 3},   {1, 1, 10, 0, "PHYSICS 1401", 3}, {1, 1, 14, 0, "HISTORY 1001", 3},
    {1, 1, 9, 0, "PHYSICS LAB", 4},    {1, 1, 13, 0, "ECONOMICS 1201", 4},
    {1, 1, 8, 0, "ENGLISH 1001", 5},   {1, 1, 10, 0, "PHYSICS 1401", 5}, {1, 1, 14, 0, "HISTORY 1001", 5},
};

// Taking the table by reference lets the compiler deduce N, so a row can be added without keeping
// a count. The caller owns the schedule returned, together with its entries.
template <std::size_t N>
CSchGroup* makeSchedule(const char* name, std::uint16_t id, int send, int setType,
                        const SampleEntry (&entries)[N]) {
    auto* schedule = new CSchGroup;
    schedule->m_strName = name;
    schedule->m_nID = id;
    schedule->m_nSend = send;
    for (std::size_t i = 0; i < N; ++i) {
        const SampleEntry& e = entries[i];
        auto* entry = new CSchItem;
        entry->m_strMessage = e.message;
        // Replaces the current time set by the constructor. All samples fall in 2002: the row {9,
        // 5, 20, 30} becomes 5 September 2002, 20:30. The classes all use 1 January, since their
        // date does not count.
        entry->m_dtDateTime = px::OleDateTime::fromParts(2002, e.month, e.day, e.hour, e.minute);
        entry->m_nDayOfWeek = e.dayOfWeek;
        entry->m_nSetType = setType;
        // The index records the table position, from 0 to N - 1, and stays with the entry when a
        // sort moves it.
        entry->m_nIndex = static_cast<std::uint16_t>(i);
        schedule->m_entries.push_back(entry);
    }
    return schedule;
}

// Returns a set without schedules, which the caller fills and hands to m_scheduleSets. The set
// number is left at 0.
CSchList* makeSet(const char* name, int send, const char* memberDescription, int type) {
    auto* set = new CSchList;
    set->m_strName = name;
    set->m_nSend = send;
    set->m_strMemberDescription = memberDescription;
    set->m_nType = type;
    set->m_nSpare = 0;
    return set;
}

}}  // namespace

// Appends without looking at what is there, so a second call would add the three sets again. Only
// Football is marked to send.
void CPlanstore::addSamples() {
    CSchList* football = PX_UNIT_ID::makeSet("Football", 1, "   TEAM", CSchList::DateAndTime);
    football->m_schedules.push_back(PX_UNIT_ID::makeSchedule("NY GIANTS", 0, 1, CSchList::DateAndTime, PX_UNIT_ID::kGiants));
    // The ids are given by hand and must differ within the set; an import adding a third schedule
    // continues with 2. makeSchedule can be called without its namespace because its SampleEntry
    // argument leads the compiler there, while makeSet has no such argument.
    football->m_schedules.push_back(makeSchedule("DALLAS", 1, 1, CSchList::DateAndTime, PX_UNIT_ID::kDallas));
    m_scheduleSets.push_back(football);

    // Neither the set nor its schedules are marked, so the user has to mark both levels before
    // anything here counts for sending.
    CSchList* tides = PX_UNIT_ID::makeSet("Sun/Tides", 0, "LOCATION", CSchList::DateAndTime);
    tides->m_schedules.push_back(makeSchedule("BRIDGEPORT, CT", 0, 0, CSchList::DateAndTime, PX_UNIT_ID::kBridgeport));
    tides->m_schedules.push_back(makeSchedule("NEW HAVEN, CT", 1, 0, CSchList::DateAndTime, PX_UNIT_ID::kNewHaven));
    m_scheduleSets.push_back(tides);

    // The type must agree with the one given to makeSchedule, which copies it into each entry.
    // Here the weekday counts, running from 1 (Monday) to 5 (Friday).
    CSchList* classes = PX_UNIT_ID::makeSet("Classes", 0, "SCHEDULE", CSchList::DayAndTime);
    classes->m_schedules.push_back(makeSchedule("CLASSES", 0, 0, CSchList::DayAndTime, PX_UNIT_ID::kClasses));
    m_scheduleSets.push_back(classes);
}
