// One libFuzzer target per store: the bytes are the store's file as it lies in the data
// folder, loaded the way the program loads it at start-up.
#include "storefuzz.h"

#include <cstddef>
#include <cstdint>
#include <string>

#if defined(FUZZ_PHONE)
#include <dialbook/PhoneData.h>
#elif defined(FUZZ_NOTE)
#include <notestore/Notestore.h>
#elif defined(FUZZ_ALARM)
#include <alarmstore/Alarmstore.h>
#elif defined(FUZZ_SCHEDULE)
#include <planstore/Planstore.h>
#elif defined(FUZZ_DATEBOOK)
#include <datebookstore/Datebookstore.h>
#elif defined(FUZZ_FESTO)
#include <festostore/Festostore.h>
#elif defined(FUZZ_MAIN)
#include <corestore/Corestore.h>
#elif defined(FUZZ_CHRONO)
#include <chronostore/Chronostore.h>
#elif defined(FUZZ_TIMER)
#include <timerstore/TimerData.h>
#elif defined(FUZZ_REPEATER)
#include <repeaterstore/RepeaterData.h>
#elif defined(FUZZ_DAYTIME)
#include <daytimestore/Daytimestore.h>
#elif defined(FUZZ_OPTIONS)
#include <optionstore/Optionstore.h>
#else
#error "choose a store"
#endif

namespace { namespace PX_UNIT_ID {

// A fresh store of the data folder, handed to load.
template <class Store, class Load>
void loadStore(const std::uint8_t* data, std::size_t size, const std::string& fileName, Load load) {
    // loadFile can call this twice, first without a file to make a seed, so the store is created
    // inside and no state passes from one load to the next. fileName has to be the name the store
    // itself opens; otherwise it would not find the bytes.
    px::fuzz::loadFile(data, size, fileName, [&](const std::string& folder) {
        Store store;
        // Must come before load, which looks for the file in this folder.
        store.SetDataPath(folder);
        load(store);
    });
}

}}  // namespace

// Each build defines one FUZZ_ macro and so exercises one store.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
#if defined(FUZZ_PHONE)
    // loadFile empties the folder and writes the bytes again for each call, so the second pass
    // below does not see what this one left on disk.
    PX_UNIT_ID::loadStore<CPhoneData>(data, size, "phone.bin", [](CPhoneData& s) { s.LoadData(0, 0, 0, 0); s.FreeMemory(); });
    // The same bytes as the measuring pass reads them: each contact handed over, read
    // through and destroyed before the next is made.
    PX_UNIT_ID::loadStore<CPhoneData>(data, size, "phone.bin", [](CPhoneData& s) {
        // Reads the texts' sizes during Take and keeps no reference, as the contact is gone once
        // the next one is made.
        struct Reader final : CPhoneData::ContactTaker {
            std::size_t bytes = 0;
            void Take(const CContact& contact) override {
                bytes += contact.m_strDisplayName.size();
                for (const CPhoneEntry& phone : contact.m_phones) bytes += phone.m_strNumber.size();
            }
        } reader;
        // Required by the call; its value is not used here.
        std::size_t repeats = 0;
        s.LoadEach(0, 0, reader, &repeats);
        s.FreeMemory();
    });
#elif defined(FUZZ_NOTE)
    // A minimum of 1, instance 0, and no add-ins, automatic import or language offset, so the
    // input bytes are what drives the load.
    PX_UNIT_ID::loadStore<CNotestore>(data, size, "Note.bin", [](CNotestore& s) { s.LoadData(1, 0, 0, 0, 0); s.FreeMemory(); });
#elif defined(FUZZ_ALARM)
    PX_UNIT_ID::loadStore<CAlarmstore>(data, size, "alarm.bin", [](CAlarmstore& s) { s.LoadData(0, 0, 0, 0); s.FreeMemory(); });
#elif defined(FUZZ_SCHEDULE)
    PX_UNIT_ID::loadStore<CPlanstore>(data, size, "schedule.bin", [](CPlanstore& s) { s.LoadData(0, 0, 0, 0); s.FreeMemory(); });
#elif defined(FUZZ_DATEBOOK)
    PX_UNIT_ID::loadStore<CDatebookstore>(data, size, "datebook.bin",
                              [](CDatebookstore& s) { s.LoadData(0, 0, 0, 0, 0); s.FreeMemory(); });
#elif defined(FUZZ_FESTO)
    // Festo.bin is spelled with its capital, as file names are case-sensitive on Linux.
    PX_UNIT_ID::loadStore<CFestostore>(data, size, "Festo.bin", [](CFestostore& s) { s.LoadData(1, 0, 0, 0, 0); s.FreeMemory(); });
#elif defined(FUZZ_MAIN)
    PX_UNIT_ID::loadStore<CCorestore>(data, size, "Main.bin", [](CCorestore& s) { s.LoadData(0); s.FreeMemory(); });
#elif defined(FUZZ_CHRONO)
    // Without a FreeMemory call, unlike the other stores; this one simply ends with its destructor
    // when loadStore's callback returns.
    PX_UNIT_ID::loadStore<CChronostore>(data, size, "chrono.bin", [](CChronostore& s) { s.LoadData(0); });
#elif defined(FUZZ_TIMER)
    PX_UNIT_ID::loadStore<CTimerData>(data, size, "timer.bin", [](CTimerData& s) { s.LoadData(10, 0, 0); s.FreeMemory(); });
#elif defined(FUZZ_REPEATER)
    PX_UNIT_ID::loadStore<CRepeaterData>(data, size, "repeater.bin", [](CRepeaterData& s) { s.LoadData(10, 0, 0); s.FreeMemory(); });
#elif defined(FUZZ_DAYTIME)
    PX_UNIT_ID::loadStore<CDaytimestore>(data, size, "daytime.bin", [](CDaytimestore& s) { s.LoadData(0); s.FreeMemory(); });
#elif defined(FUZZ_OPTIONS)
    PX_UNIT_ID::loadStore<COptionstore>(data, size, "options.bin", [](COptionstore& s) { s.LoadData(0, 0); s.FreeMemory(); });
#endif
    // Zero tells libFuzzer that the input may join the corpus. What LoadData returned plays no
    // part, so bytes a store rejects count as a normal run too.
    return 0;
}
