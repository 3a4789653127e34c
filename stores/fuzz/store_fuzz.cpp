// One libFuzzer target per store: the bytes are the store's file as it lies in the data
// folder, loaded the way the program loads it at start-up.
#include "storefuzz.h"

#include <cstddef>
#include <cstdint>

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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
#if defined(FUZZ_PHONE)
    px::fuzz::loadFile(data, size, "phone.bin", [](const std::string& folder) {
        CPhoneData store;
        store.SetDataPath(folder);
        store.LoadData(0, 0, 0, 0);
        store.FreeMemory();
    });
#elif defined(FUZZ_NOTE)
    px::fuzz::loadFile(data, size, "Note.bin", [](const std::string& folder) {
        CNotestore store;
        store.SetDataPath(folder);
        store.LoadData(1, 0, 0, 0, 0);
        store.FreeMemory();
    });
#elif defined(FUZZ_ALARM)
    px::fuzz::loadFile(data, size, "alarm.bin", [](const std::string& folder) {
        CAlarmstore store;
        store.SetDataPath(folder);
        store.LoadData(0, 0, 0, 0);
        store.FreeMemory();
    });
#elif defined(FUZZ_SCHEDULE)
    px::fuzz::loadFile(data, size, "schedule.bin", [](const std::string& folder) {
        CPlanstore store;
        store.SetDataPath(folder);
        store.LoadData(0, 0, 0, 0);
        store.FreeMemory();
    });
#elif defined(FUZZ_DATEBOOK)
    px::fuzz::loadFile(data, size, "datebook.bin", [](const std::string& folder) {
        CDatebookstore store;
        store.SetDataPath(folder);
        store.LoadData(0, 0, 0, 0, 0);
        store.FreeMemory();
    });
#elif defined(FUZZ_FESTO)
    px::fuzz::loadFile(data, size, "Festo.bin", [](const std::string& folder) {
        CFestostore store;
        store.SetDataPath(folder);
        store.LoadData(1, 0, 0, 0, 0);
        store.FreeMemory();
    });
#elif defined(FUZZ_MAIN)
    px::fuzz::loadFile(data, size, "Main.bin", [](const std::string& folder) {
        CCorestore store;
        store.SetDataPath(folder);
        store.LoadData(0);
        store.FreeMemory();
    });
#elif defined(FUZZ_CHRONO)
    px::fuzz::loadFile(data, size, "chrono.bin", [](const std::string& folder) {
        CChronostore store;
        store.SetDataPath(folder);
        store.LoadData(0);
    });
#elif defined(FUZZ_TIMER)
    px::fuzz::loadFile(data, size, "timer.bin", [](const std::string& folder) {
        CTimerData store;
        store.SetDataPath(folder);
        store.LoadData(10, 0, 0);
        store.FreeMemory();
    });
#elif defined(FUZZ_REPEATER)
    px::fuzz::loadFile(data, size, "repeater.bin", [](const std::string& folder) {
        CRepeaterData store;
        store.SetDataPath(folder);
        store.LoadData(10, 0, 0);
        store.FreeMemory();
    });
#elif defined(FUZZ_DAYTIME)
    px::fuzz::loadFile(data, size, "daytime.bin", [](const std::string& folder) {
        CDaytimestore store;
        store.SetDataPath(folder);
        store.LoadData(0);
        store.FreeMemory();
    });
#elif defined(FUZZ_OPTIONS)
    px::fuzz::loadFile(data, size, "options.bin", [](const std::string& folder) {
        COptionstore store;
        store.SetDataPath(folder);
        store.LoadData(0, 0);
        store.FreeMemory();
    });
#endif
    return 0;
}
