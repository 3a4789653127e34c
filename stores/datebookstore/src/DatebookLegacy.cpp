// The legacy appointment and alarm files of the earlier product: INI text whose values
// separate their fields with the byte 0xA9.
#include <datebookstore/Datebookstore.h>

#include "DatebookImportText.h"
#include "DatebookstoreStrings.h"

#include <platform/ini.h>

#include <cstdio>
#include <vector>

namespace { namespace PX_UNIT_ID {

constexpr char kSeparator = '\xA9';

// The fields of a value: at most maxFields, the last one holding the rest.
std::vector<std::string_view> splitFields(std::string_view value, std::size_t maxFields) {
    std::vector<std::string_view> fields;
    while (fields.size() + 1 < maxFields) {
        const auto at = value.find(kSeparator);
        if (at == std::string_view::npos) break;
        fields.push_back(value.substr(0, at));
        value.remove_prefix(at + 1);
    }
    // The rest goes in whole, so a message that itself holds the separator is not cut. The resize
    // pads a short value with empty views, so callers can index every field unchecked: two fields
    // split with maxFields 3 give an empty third. The views point into the caller's text and last
    // only as long as it does.
    fields.push_back(value);
    fields.resize(maxFields);
    return fields;
}

std::string keyName(const char* pattern, int n) {
    char key[32];
    std::snprintf(key, sizeof key, pattern, n);
    return key;
}

// Appends an appointment of a legacy file at the moment its fields give; fields that
// make no real moment put it on the fallback day and set replaced.
CDatebook* addLegacyAppointment(CDatebookstore& store, std::string_view message, int year, int month, int day,
                                int hour, int minute, bool& replaced) {
    auto* a = new CDatebook;
    a->m_nLanguageOffset = store.m_nLanguageOffset;
    // GetNextOrdinal looks at the appointments already listed, so each record must be appended
    // before the next one asks for its ordinal.
    a->m_nOrdinal = store.GetNextOrdinal();
    a->m_strMessage = std::string(message);
    if (auto v = px::makeOleDate(year, month, day, hour, minute)) {
        a->m_dtDateTime = px::OleDateTime{*v, px::DateStatus::Valid};
    } else {
        a->m_dtDateTime = px::OleDateTime{datebookstore::fallbackDate(hour, minute), px::DateStatus::Valid};
        replaced = true;
    }
    store.m_appointments.push_back(a);
    return a;
}

}}  // namespace


int CDatebookstore::ImportDatFile(const std::string& path) {
    const px::ini::Document doc = px::ini::Document::load(path);
    // An absent or empty entry leaves m_nDaysAhead as it was.
    if (auto days = doc.value("Appointments", "DatebookNumDays"); days && !days->empty())
        m_nDaysAhead = px::legacy::fieldNumber(*days);

    int read = 0;
    bool replaced = false;
    // Values are taken whole: a line cut at a buffer size would be a wrong record.
    for (int n = 0;; ++n) {
        // Keys are padded to three digits, from Datebook000 on; number 1000 simply takes four. The
        // first missing or empty key ends the reading, so entries after a gap are not reached.
        auto value = doc.value("Appointments", PX_UNIT_ID::keyName("Datebook%03d", n));
        if (!value || value->empty()) break;
        const auto f = PX_UNIT_ID::splitFields(*value, 3);
        const std::string_view date = f[0], time = f[1];
        // The date is cut by position, month first: 05/02/03 gives month 5, day 2 and year 3,
        // whatever character stands between them.
        const int month = px::legacy::fieldNumber(datebookstore::firstChars(date, 2));
        const int day = px::legacy::fieldNumber(datebookstore::charsAt(date, 3, 2));
        int year = px::legacy::fieldNumber(datebookstore::lastChars(date, 2));
        // Two-digit years split at 90: 89 becomes 2089 and 90 becomes 1990.
        year += year < 90 ? 2000 : 1900;
        const int hour = px::legacy::fieldNumber(datebookstore::firstChars(time, 2));
        const int minute = px::legacy::fieldNumber(datebookstore::lastChars(time, 2));
        PX_UNIT_ID::addLegacyAppointment(*this, f[2], year, month, day, hour, minute, replaced);
        ++read;
    }
    if (replaced) Warn(px::store::kReplacedDatesText);
    return read;
}

int CDatebookstore::ImportAlarmDatFile(const std::string& path) {
    const px::ini::Document doc = px::ini::Document::load(path);
    int read = 0;
    bool replaced = false;
    for (int n = 0;; ++n) {
        // These keys carry no padding: Alarm0, Alarm1, Alarm10.
        auto value = doc.value("Alarms", PX_UNIT_ID::keyName("Alarm%d", n));
        if (!value || value->empty()) break;
        const auto f = PX_UNIT_ID::splitFields(*value, 5);
        int month = px::legacy::fieldNumber(datebookstore::firstChars(f[2], 2));
        int day = px::legacy::fieldNumber(datebookstore::lastChars(f[2], 2));
        const int hour = px::legacy::fieldNumber(datebookstore::firstChars(f[3], 2));
        const int minute = px::legacy::fieldNumber(datebookstore::lastChars(f[3], 2));
        int recurrence;
        // The zeros in the date tell the recurrence: 12/25 is yearly, 00/15 is monthly on the
        // 15th, and 00/00 is daily. A day of zero means daily even when a month is given.
        if (month >= 1 && day >= 1) {
            recurrence = CDatebook::Yearly;
        } else if (day < 1) {
            recurrence = CDatebook::Daily;
            month = day = 1;
        } else {
            recurrence = CDatebook::Monthly;
            month = 1;
        }

        // The parts that were zero are 1 by now, so they still make a real date. The year 2000 is
        // a leap year, which lets a yearly alarm on 29 February keep its day, and January takes
        // any monthly day up to 31.
        CDatebook* a = PX_UNIT_ID::addLegacyAppointment(*this, f[4], 2000, month, day, hour, minute, replaced);
        a->m_nArmed = px::legacy::fieldNumber(f[1]) == 1 ? 1 : 0;
        a->m_nRecurrence = recurrence;
        ++read;
    }
    if (replaced) Warn(px::store::kReplacedDatesText);
    return read;
}
