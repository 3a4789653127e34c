/*
 * Supplies the fixed table of time zones and the search that turns a UTC offset into a position in
 * it. Positions matter beyond this code: the time-of-day pages store them in their file, and the
 * default pages find theirs by offset through FindZone. The table is built once, on the first
 * call, and callers share it by reference.
 */
#include <daytimestore/Daytimestore.h>

// One zone per standard offset that some part of the world keeps, named by places
// that keep it. Daylight saving time is the page's own flag (+60 minutes), so places
// that differ only in their daylight saving rules share an entry.
const std::vector<CTZEntry>& CDaytimestore::StandardZones() {
    // A new row shifts the positions below it: with one more row at the top, a stored 14 would
    // name the UTC-01:00 row instead of UTC. The rows for 0 and -300 must stay, since a new store
    // looks them up without testing for -1. Offsets are in minutes, so UTC-09:30 is -(9 * 60 + 30)
    // = -570.
    static const std::vector<CTZEntry> zones{
        {-720, "UTC-12:00 Baker Island, Howland Island", "BAK"},
        {-660, "UTC-11:00 Pago Pago, Niue, Midway", "PPG"},
        {-600, "UTC-10:00 Honolulu, Tahiti, Rarotonga", "HNL"},
        {-570, "UTC-09:30 Marquesas Islands", "MRQ"},
        {-540, "UTC-09:00 Anchorage, Juneau, Gambier Islands", "ANC"},
        {-480, "UTC-08:00 Los Angeles, Vancouver, Tijuana", "LAX"},
        {-420, "UTC-07:00 Denver, Phoenix, Calgary", "DEN"},
        {-360, "UTC-06:00 Chicago, Mexico City, Winnipeg", "CHI"},
        {-300, "UTC-05:00 New York, Toronto, Bogota, Lima", "NYC"},
        {-240, "UTC-04:00 Halifax, Caracas, Santiago, La Paz", "HFX"},
        {-210, "UTC-03:30 St. John's", "SJF"},
        {-180, "UTC-03:00 Buenos Aires, Sao Paulo, Montevideo", "BUE"},
        {-120, "UTC-02:00 South Georgia, Fernando de Noronha", "FEN"},
        {-60, "UTC-01:00 Azores, Cape Verde", "AZO"},
        {0, "UTC+00:00 London, Lisbon, Dublin, Reykjavik, Accra", "LON"},
        {60, "UTC+01:00 Paris, Berlin, Rome, Madrid, Lagos", "PAR"},
        {120, "UTC+02:00 Athens, Helsinki, Cairo, Johannesburg", "ATH"},
        {180, "UTC+03:00 Moscow, Istanbul, Riyadh, Nairobi", "MOW"},
        {210, "UTC+03:30 Tehran", "THR"},
        {240, "UTC+04:00 Dubai, Baku, Tbilisi, Samara", "DXB"},
        {270, "UTC+04:30 Kabul", "KBL"},
        {300, "UTC+05:00 Karachi, Tashkent, Yekaterinburg", "KHI"},
        {330, "UTC+05:30 Mumbai, New Delhi, Colombo", "BOM"},
        {345, "UTC+05:45 Kathmandu", "KTM"},
        {360, "UTC+06:00 Dhaka, Bishkek, Omsk", "DAC"},
        {390, "UTC+06:30 Yangon, Cocos Islands", "RGN"},
        {420, "UTC+07:00 Bangkok, Jakarta, Hanoi, Novosibirsk", "BKK"},
        {480, "UTC+08:00 Beijing, Singapore, Perth, Manila", "BJS"},
        {525, "UTC+08:45 Eucla", "EUC"},
        {540, "UTC+09:00 Tokyo, Seoul, Yakutsk", "TYO"},
        {570, "UTC+09:30 Adelaide, Darwin", "ADL"},
        {600, "UTC+10:00 Sydney, Brisbane, Vladivostok, Guam", "SYD"},
        {630, "UTC+10:30 Lord Howe Island", "LDH"},
        {660, "UTC+11:00 Noumea, Magadan, Solomon Islands", "NOU"},
        {720, "UTC+12:00 Auckland, Fiji, Kamchatka", "AKL"},
        {765, "UTC+12:45 Chatham Islands", "CHT"},
        {780, "UTC+13:00 Tonga, Samoa, Phoenix Islands", "TBU"},
        {840, "UTC+14:00 Kiritimati, Line Islands", "CXI"},
    };
    return zones;
}

// Matches exactly and does not round: 345 finds Kathmandu at 23, while 350 gives -1. Daylight
// saving must be left out of the argument: New York's summer offset, -240, would find the Halifax
// row at 9 instead of its own at 8.
int CDaytimestore::FindZone(int offsetMinutes) {
    const auto& zones = StandardZones();
    // Each offset occurs once in the table, so the first match is the only one.
    for (std::size_t i = 0; i < zones.size(); ++i)
        if (zones[i].m_nOffset == offsetMinutes) return static_cast<int>(i);
    return -1;
}
