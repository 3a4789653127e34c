#include <backread/Gather.h>

#include <chronostore/ChronoWorkout.h>

#include <algorithm>
#include <cstdio>

namespace backread {

namespace { namespace PX_UNIT_ID {

// The device link keeps at most one list per type and slot, with 16-bit ordinals: a
// link that answers records past this is broken, and the reading stops there.
constexpr int kMaxModifiedRecords = 65536;

// A text the watch handed over: a length without a text, or a negative one, is none.
void checkText(char*& text, std::int32_t& length) {
    if (!text || length < 0) length = 0;
}

template <class Record, class Convert>
auto readModified(int type, BYTE slot, const ItemReader& read, Convert convert) {
    std::vector<decltype(convert(std::declval<const Record&>()))> items;
    int cursor = LORX_CURSOR_FIRST_MODIFIED;
    for (int n = 0; n < kMaxModifiedRecords; ++n) {
        Record record{};
        // Only a record is a record: an error answer repeated forever must not be read
        // as an endless list of items.
        if (read(type, slot, &record, cursor) != LORX_OK) break;
        cursor = LORX_CURSOR_NEXT_MODIFIED;
        if (!record.modified) continue;
        items.push_back(convert(record));
    }
    return items;
}

}}  // namespace

ItemReader deviceReader() {
    return [](int type, BYTE slot, void* record, int cursor) {
        return LorxGetItem(type, slot, record, cursor);
    };
}

std::vector<ALARM_ITEM> readModifiedAlarms(BYTE slot, const ItemReader& read) {
    return PX_UNIT_ID::readModified<ALARM_ITEM>(LORX_ITEM_ALARM, slot, read, [](const ALARM_ITEM& r) {
        ALARM_ITEM item = r;
        PX_UNIT_ID::checkText(item.message, item.messageLength);
        return item;
    });
}

std::vector<_DATEBOOK_IMPORT_ITEM> readModifiedAppointments(BYTE slot, const ItemReader& read) {
    return PX_UNIT_ID::readModified<LORX_DATEBOOK_ITEM>(
        LORX_ITEM_DATEBOOK, slot, read, [](const LORX_DATEBOOK_ITEM& r) {
            _DATEBOOK_IMPORT_ITEM item{};
            item.ordinal = r.ordinal;
            item.message = r.message;
            item.messageLength = r.messageLength;
            item.dateTime = r.date;
            item.status = r.kind;
            item.recurrence = r.code2;
            item.alert = r.code3;
            item.occurrence = 0.0;  // one appointment, not one of a series
            item.flag = r.modified;
            PX_UNIT_ID::checkText(item.message, item.messageLength);
            return item;
        });
}

std::vector<_NOTE_IMPORT_ITEM> readModifiedNotes(BYTE slot, const ItemReader& read) {
    return PX_UNIT_ID::readModified<LORX_NOTE_ITEM>(LORX_ITEM_NOTE, slot, read, [](const LORX_NOTE_ITEM& r) {
        _NOTE_IMPORT_ITEM item{};
        item.ordinal = r.ordinal;
        item.text = r.text;
        item.textLength = r.textLength;
        item.sendFlag = r.orderFlag;
        item.flag2 = r.modified;
        PX_UNIT_ID::checkText(item.text, item.textLength);
        return item;
    });
}

std::vector<std::vector<_PHONE_IMPORT_ITEM>> groupContacts(const _PHONE_IMPORT_ITEM* items,
                                                           int count) {
    std::vector<std::vector<_PHONE_IMPORT_ITEM>> contacts;
    if (!items) return contacts;
    for (int i = 0; i < count;) {
        // A count of 0 or less would never move on to the next contact.
        const int parts = std::min(std::max(items[i].partCount, 1), count - i);
        contacts.emplace_back(items + i, items + i + parts);
        i += parts;
    }
    return contacts;
}

LapClock splitOf(const LORX_CHRONO_ITEM& r) {
    return {r.hours, r.minutes, r.seconds, r.hundredths};
}

LapClock lapTime(LapClock cur, LapClock prev) {
    LapClock lap;
    // Borrows one second from the current time, taking it from the minutes and then
    // the hours when the seconds are 0.
    auto borrowSecond = [&cur] {
        if (cur.seconds > 0) {
            --cur.seconds;
        } else if (cur.minutes > 0) {
            --cur.minutes;
            cur.seconds = 59;
        } else if (cur.hours > 0) {
            --cur.hours;
            cur.minutes = 59;
            cur.seconds = 59;
        }
    };
    auto borrowMinute = [&cur] {
        if (cur.minutes > 0) {
            --cur.minutes;
        } else if (cur.hours > 0) {
            --cur.hours;
            cur.minutes = 59;
        }
    };
    if (cur.hundredths < prev.hundredths) {
        lap.hundredths = 100 - prev.hundredths + cur.hundredths;
        borrowSecond();
    } else {
        lap.hundredths = cur.hundredths - prev.hundredths;
    }
    if (cur.seconds < prev.seconds) {
        lap.seconds = 60 - prev.seconds + cur.seconds;
        borrowMinute();
    } else {
        lap.seconds = cur.seconds - prev.seconds;
    }
    if (cur.minutes < prev.minutes) {
        lap.minutes = 60 - prev.minutes + cur.minutes;
        if (cur.hours > 0) --cur.hours;
    } else {
        lap.minutes = cur.minutes - prev.minutes;
    }
    lap.hours = cur.hours - prev.hours;
    return lap;
}

namespace { namespace PX_UNIT_ID {
std::string formatClock(const char* format, LapClock t) {
    char text[48];
    std::snprintf(text, sizeof text, format, t.hours, t.minutes, t.seconds, t.hundredths);
    return text;
}
}}  // namespace

std::string listTime(LapClock t) { return PX_UNIT_ID::formatClock("%02d:%02d.%02d.%02d", t); }
std::string fileTime(LapClock t) { return PX_UNIT_ID::formatClock("%02d:%02d:%02d.%02d", t); }

std::string Workout::totalTime() const {
    return laps.empty() ? std::string() : listTime(splitOf(laps.back()));
}

std::vector<Workout> readWorkouts(CChronoWorkout& file, int languageOffset,
                                  const ItemReader& read) {
    // A file the load cannot read is set aside by the load itself, so the new workouts
    // never replace the ones it holds.
    file.LoadData(languageOffset);
    file.RemoveAllItems();

    std::vector<Workout> workouts;
    std::uint16_t previousNumber = 0xFFFF;
    int cursor = LORX_CURSOR_FIRST;
    for (int n = 0; n < kMaxChronoRecords; ++n) {
        LORX_CHRONO_ITEM record{};
        if (read(LORX_ITEM_CHRONO, 0, &record, cursor) != LORX_OK) break;
        cursor = LORX_CURSOR_NEXT;
        auto* item = new CChronoWorkoutItem;
        item->m_item = record;
        item->m_nLanguageOffset = languageOffset;
        file.m_workouts.push_back(item);
        if (workouts.empty() || record.workoutNumber != previousNumber) {
            workouts.push_back({record, {}});
            previousNumber = record.workoutNumber;
        } else {
            workouts.back().laps.push_back(record);
        }
    }
    file.SaveData();
    file.RemoveAllItems();
    return workouts;
}

}  // namespace backread
