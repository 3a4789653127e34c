/*
 * Fills the device link's call table with functions that write what they are given into one shared
 * LorxRecorder and return canned answers. Code under test reaches them through api(), and a test
 * then reads the lists from get(). Records and texts are copied during the call, because the
 * caller may reuse its buffers as soon as it returns. The recorder lives as long as the process,
 * so reset() has to run before a test relies on empty lists or on the option answers.
 */
#include "recorder.h"

#include <platform/registry.h>

namespace { namespace PX_UNIT_ID {

LorxRecorder& rec() { return LorxRecorder::get(); }

// A null text is stored as an empty string, so a test can't tell the two apart in the record.
std::string str(const char* p) { return p ? std::string(p) : std::string(); }

int removeAllBinaryIntData() {
    rec().calls.push_back("RemoveAllBinaryIntData");
    return 0;
}
int removeAllApps() {
    rec().calls.push_back("RemoveAllApps");
    return 0;
}
// Stays out of the calls list on purpose of order checks: a full clear makes 18 x 14 = 252 of
// these calls, while EmptiesTheDeviceLinkFirst expects four names there.
int removeAllItemsCall(int type, BYTE slot) {
    rec().removeAllItems.emplace_back(type, slot);
    return 0;
}
int setTimeLine(int a, int b) {
    rec().calls.push_back("SetTimeLine");
    rec().timeLines.emplace_back(a, b);
    return 0;
}
int removePeriodicTask() {
    rec().calls.push_back("RemovePeriodicTask");
    return 0;
}
// A code without an entry in options answers LORX_BAD_ARGUMENT and leaves *value as it was. The
// slot argument is ignored, so one code gives the same answer for any slot.
int getOption(int16_t code, int32_t* value, int32_t) {
    auto it = rec().options.find(code);
    if (it == rec().options.end()) return LORX_BAD_ARGUMENT;
    *value = it->second;
    return 0;
}
int setOption(int16_t code, int32_t value, int32_t slot) {
    rec().calls.push_back("SetOption");
    rec().setOptions.emplace_back(code, value, slot);
    return 0;
}

// Copies one record and then its texts, in the order of the member pointers passed in; that order
// is what Item::text(i) counts by. The text pointers must still be valid here.
template <class R>
void keep(std::vector<LorxRecorder::Item<R>>& list, BYTE slot, const void* record,
          std::initializer_list<char* R::*> texts) {
    LorxRecorder::Item<R> item;
    item.slot = slot;
    // Tells a test how many clears came before the record: after one full clear the value is 252.
    item.resets = rec().removeAllItems.size();
    item.r = *static_cast<const R*>(record);
    for (auto field : texts) {
        item.texts.push_back(str(item.r.*field));
        item.r.*field = nullptr;  // the caller's buffer is gone after the call
    }
    list.push_back(std::move(item));
}

int addItem(int type, BYTE slot, const void* record) {
    auto& r = rec();
    // Logged before the switch, so a type that is then refused still shows up in calls.
    r.calls.push_back("item" + std::to_string(type));
    switch (type) {
    case LORX_ITEM_ALARM: keep(r.alarms, slot, record, {&ALARM_ITEM::message}); break;
    case LORX_ITEM_DATEBOOK: keep(r.appointments, slot, record, {&LORX_DATEBOOK_ITEM::message}); break;
    case LORX_ITEM_NOTE: keep(r.notes, slot, record, {&LORX_NOTE_ITEM::text}); break;
    case LORX_ITEM_OCCASION: keep(r.occasions, slot, record, {&OCCASION_ITEM::text}); break;
    case LORX_ITEM_CONTACT:
        keep(r.contacts, slot, record,
             {&LORX_CONTACT_ITEM::name, &LORX_CONTACT_ITEM::label, &LORX_CONTACT_ITEM::number});
        break;
    case LORX_ITEM_SCHEDULE:
        keep(r.schedules, slot, record,
             {&LORX_SCHEDULE_ITEM::name, &LORX_SCHEDULE_ITEM::shortName, &LORX_SCHEDULE_ITEM::text});
        break;
    case LORX_ITEM_TIMER: keep(r.timers, slot, record, {&LORX_TIMER_ITEM::label}); break;
    case LORX_ITEM_INTTIMER: keep(r.intTimers, slot, record, {&LORX_TIMER_ITEM::label}); break;
    case LORX_ITEM_CHRONO: keep(r.chrono, slot, record, {}); break;
    case LORX_ITEM_DAYTIME: keep(r.daytime, slot, record, {&LORX_DAYTIME_ITEM::label}); break;
    case LORX_ITEM_OPTION: keep(r.optionItems, slot, record, {&LORX_OPTION_ITEM::password}); break;
    // Sounds don't go through keep(): the bytes are taken by their declared length, zeros
    // included, and the slot is dropped. The length must not be negative or larger than the
    // record's bytes.
    case LORX_ITEM_SOUND: {
        const auto* s = static_cast<const LORX_SOUND_ITEM*>(record);
        r.sounds.push_back({s->index, std::string(reinterpret_cast<const char*>(s->bytes),
                                                  static_cast<std::size_t>(s->length))});
        break;
    }
    default: return LORX_BAD_ARGUMENT;
    }
    return 0;
}

int addApp(BYTE type, BYTE slot, int password, const char* name) {
    rec().calls.push_back("AddApp");
    rec().apps.push_back({type, slot, password, str(name), false, {}, {}, {}});
    return 0;
}

int addAppExt(BYTE type, BYTE slot, int password, const char* name, const BYTE* par, BYTE parLength,
              const BYTE* code, WORD codeLength, const BYTE* db, WORD dbLength) {
    rec().calls.push_back("AddAppExt");
    // Takes n bytes with any zeros among them, so the stored size equals the declared length; a
    // null block becomes an empty string.
    auto bytes = [](const BYTE* p, std::size_t n) {
        return p ? std::string(reinterpret_cast<const char*>(p), n) : std::string();
    };
    rec().apps.push_back({type, slot, password, str(name), true, bytes(par, parLength),
                          bytes(code, codeLength), bytes(db, dbLength)});
    return 0;
}

int addPeriodicTask(WORD length, const BYTE* image) {
    rec().calls.push_back("AddPeriodicTask");
    rec().tasks.emplace_back(reinterpret_cast<const char*>(image), length);
    return 0;
}

int sendData(void*) {
    auto& r = rec();
    r.calls.push_back("SendData");
    ++r.sendCalls;
    if (!r.brandKey.empty()) {
        const auto v = px::registry::getString(
            px::registry::keyPath(px::registry::kMachine, r.brandKey), "CommStat");
        r.commStatDuringSend.push_back(v.value_or("<none>"));
    }
    return r.sendResult;
}

}}  // namespace

LorxRecorder& LorxRecorder::get() {
    static LorxRecorder r;
    return r;
}

const LorxApi& LorxRecorder::api() {
    // The entries are matched by position, so their order must follow LorxApi. Several functions
    // share a signature, and swapping those would still compile.
    static const LorxApi a{&PX_UNIT_ID::removeAllBinaryIntData, &PX_UNIT_ID::removeAllApps, &PX_UNIT_ID::removeAllItemsCall, &PX_UNIT_ID::setTimeLine,
                           &PX_UNIT_ID::removePeriodicTask,     &PX_UNIT_ID::getOption,     &PX_UNIT_ID::setOption,      &PX_UNIT_ID::addItem,
                           &PX_UNIT_ID::addApp,                 &PX_UNIT_ID::addAppExt,     &PX_UNIT_ID::addPeriodicTask, &PX_UNIT_ID::sendData};
    return a;
}

// Replaces the contents but not the object, so references to the recorder stay valid. sendResult
// returns to 0 and brandKey to empty, so a test that needs either sets it again after this call.
void LorxRecorder::reset() {
    *this = LorxRecorder();
    // The watch's answers (option codes of the device link).
    options = {{1, 100},  {2, 100},   {3, 100},   {4, 14},    {5, 100}, {6, 100},
               {12, 31424}, {13, 0},  {14, 0},    {29, 100},  {30, 100}, {31, 250},
               {57, 32768}, {58, 32768}, {60, 9}, {62, 0},    {72, 0}};
}
