// Every image of a full download: all 14 directory entries in use and the data area
// nearly full. The send builds them on the user-interface thread before the transfer
// starts, so the whole set must take well under 5 ms.
#include "DeviceType1.h"
#include "Images.h"
#include "Library.h"

#include <platform/oledate.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

using namespace lorx;

// The alphabet holds 35 characters and the step of 7 divides 35, so the text repeats every five:
// text(30, 0) is "ahovB" six times. The seed shifts the start, which makes neighbouring items
// differ; seeds 35 apart give the same text. The seed must not be negative, or the index could be
// too.
std::string text(int n, int seed)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s.push_back(static_cast<char>("abcdefghijklmnopqrstuvwxyz ABCDEFGH"[(i * 7 + seed) % 35]));
    return s;
}

// Days stop at 28, so every k from 0 up gives a date that exists in any month and value() has
// something to return: day(13) is 14 February 2025, 13:13.
double day(int k) { return px::makeOleDate(2025, 1 + k % 12, 1 + k % 28, k % 24, k % 60).value(); }

void alarms(int slot)
{
    for (int k = 0; k < 50; ++k) {
        std::string t = text(30, k);
        LorxAddAlarmItem(static_cast<BYTE>(slot), k, t.data(), 0, k % 3 == 0 ? 3 : 1, k % 4, k % 24,
                         k % 60, 0, 0);
    }
    // As in the other fillers, the items are queued first and the application is then added under
    // the same slot number.
    LorxAddApp(LORX_ITEM_ALARM, static_cast<BYTE>(slot), 0, "Alarms");
}

void appointments(int slot)
{
    for (int k = 0; k < 50; ++k) {
        std::string t = text(30, k);
        LorxAddDatebookItem(static_cast<BYTE>(slot), k, t.data(), 0, day(k), 1, k % 5, k % 7, 0, 0);
    }
    LorxAddApp(LORX_ITEM_DATEBOOK, static_cast<BYTE>(slot), 0, "Dates");
}

void notes(int slot)
{
    for (int k = 0; k < 60; ++k) {
        std::string t = text(30, k);
        LorxAddNoteItem(static_cast<BYTE>(slot), k, t.data(), 0, 1);
    }
    LorxAddApp(LORX_ITEM_NOTE, static_cast<BYTE>(slot), 0, "Notes");
}

void contacts(int slot)
{
    char label[] = "HO";
    // Both calls share index and name, so 50 names give 100 numbers.
    for (int k = 0; k < 50; ++k) {
        std::string name = text(20, k);
        std::string home = "0" + std::to_string(5550000 + k);
        std::string work = "+44 20 7946 " + std::to_string(1000 + k);
        LorxAddContactItem(static_cast<BYTE>(slot), k, name.data(), 0, label, 0, home.data(), 0, 0);
        LorxAddContactItem(static_cast<BYTE>(slot), k, name.data(), 0, label, 0, work.data(), 0, 0);
    }
    LorxAddApp(LORX_ITEM_CONTACT, static_cast<BYTE>(slot), 0, "Phone");
}

// 14 applications, about 96 % of the data area.
void fillDownload()
{
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count, so each fill starts by clearing the last one.
    LorxRemoveAllApps();
    LorxSetOption(LORX_OPT_CHRONO_RECORDS, 200, 0);
    for (int w = 0; w < 20; ++w) {
        // Each workout takes ten consecutive indices, its header and then nine laps: w = 3 uses 30
        // and 31 to 39. Twenty workouts fill 0 to 199, matching the 200 records set above.
        LorxAddChronoItem(0, w * 10, w, 1, 9, day(w), 0, 0, 0, 0, 0);
        for (int l = 1; l <= 9; ++l)
            LorxAddChronoItem(0, w * 10 + l, w, 2, 0, 0, l, 0, l, (l * 13) % 60, l * 7 % 100);
    }
    LorxAddApp(LORX_ITEM_CHRONO, 0, 0, "Chrono");
    for (int k = 0; k < 100; ++k) {
        std::string t = text(9, k);
        LorxAddTimerItem(1, k, t.data(), 0, k % 3, k % 60, 30, k % 3, 0, 1);
        LorxAddIntTimerItem(2, k, t.data(), 0, 0, k % 60, 15, 1, 0, 0);
    }
    LorxAddApp(LORX_ITEM_TIMER, 1, 0, "Timer");
    LorxAddApp(LORX_ITEM_INTTIMER, 2, 0, "Interval");
    alarms(3);
    appointments(4);
    notes(5);
    for (int k = 0; k < 60; ++k) {
        std::string t = text(30, k);
        LorxAddOccasionItem(6, k, t.data(), 0, day(k), k % 2, 1 + k % 4, k % 5 == 0, 0);
    }
    LorxAddApp(LORX_ITEM_OCCASION, 6, 0, "Occasions");
    contacts(7);
    for (int k = 0; k < 100; ++k) {
        // k / 10 groups the 100 entries into ten schedules of ten, while the entry index runs on:
        // k = 37 is entry 37 of schedule 3.
        std::string name = text(10, k / 10), shortName = "Week", t = text(12, k);
        LorxAddScheduleItem(8, k / 10, name.data(), 0, shortName.data(), 0, 3, k, t.data(), 0,
                            day(k), 0);
    }
    LorxAddApp(LORX_ITEM_SCHEDULE, 8, 0, "Schedules");
    notes(9);
    alarms(10);
    appointments(11);
    contacts(12);
    std::vector<BYTE> code(2000, 0xC0), db(1000, 0xDB);
    // The first two bytes of each block carry its own length, low byte first: 2000 is 0x07D0,
    // stored as D0 07. They must change together with the vector sizes and the lengths passed
    // below.
    code[0] = 2000 & 0xFF, code[1] = 2000 >> 8;
    db[0] = 1000 & 0xFF, db[1] = 1000 >> 8;
    LorxAddAppExt(LORX_APP_BANDLET, 13, 0, "Bandlet", nullptr, 0, code.data(), 2000, db.data(), 1000);
    const BYTE tune[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    // Sounds take no application slot; buildAll makes their image separately.
    for (int s = 0; s < 9; ++s)
        LorxAddSoundItem(0, s, 8, tune);
}

void buildAll(LorxDeviceType1& device, const std::string& folder, std::vector<uint8_t>& image)
{
    // Stops at the first free entry, so it relies on the used ones standing together at the front.
    for (const AppEntry& app : device.apps()) {
        if (app.isFree())
            break;
        buildEntryImage(device, app, folder, image);
        benchmark::DoNotOptimize(image.data());
    }
    buildSoundsImage(*device.sounds(), image);
    // An empty folder means build only, with no sounds file written.
    if (!folder.empty())
        writeImageFile(folder, kSoundsImageName, image);
}

void BM_BuildFullDownload(benchmark::State& state)
{
    // Filling stays outside the timed loop, so only the image building is measured.
    fillDownload();
    LorxDeviceType1& device = *library().deviceType1();
    int32_t percent = 0;
    LorxGetOption(LORX_OPT_MEMORY_PERCENT, &percent, 0);
    std::vector<uint8_t> image;
    for (auto _ : state)
        buildAll(device, std::string(), image);
    state.counters["memory_percent"] = percent;
}
// Shown in microseconds, so the 5 ms limit reads as 5000.
BENCHMARK(BM_BuildFullDownload)->Unit(benchmark::kMicrosecond);

// The same with every image written to the DB folder, as a full download does.
void BM_BuildAndWriteFullDownload(benchmark::State& state)
{
    fillDownload();
    LorxDeviceType1& device = *library().deviceType1();
    const auto folder = std::filesystem::temp_directory_path() / "lorcom_images_bench";
    // The folder is made before the timing and removed after it; the loop overwrites the same
    // files each time round.
    std::filesystem::create_directories(folder);
    std::vector<uint8_t> image;
    for (auto _ : state)
        buildAll(device, folder.string(), image);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BuildAndWriteFullDownload)->Unit(benchmark::kMicrosecond);

}}  // namespace

BENCHMARK_MAIN();
