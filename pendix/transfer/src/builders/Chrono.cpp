// The chronograph: its two settings, then the workouts kept on the PC when they fit
// the room the watch reserves.
#include "Builders.h"

#include <chronostore/ChronoWorkout.h>

#include <chronostore/Chronostore.h>

#include <platform/paths.h>

namespace transfer {

void ChronoBuilder::LoadWorkouts(const BuildContext& c, CChronoWorkout& keeper) {
    keeper.SetDataPath(c.dataFolder);
    // Loading makes an empty workout file where there is none; the measuring pass,
    // which runs at every change of the list, makes no file of its own: no file, no
    // workouts.
    if (!c.measuring || px::paths::exists(keeper.FilePath())) keeper.LoadData(c.languageOffset);
}

void ChronoBuilder::Build(const BuildContext& c, const BuildTarget& t, CChronostore* store) {
    CChronoWorkout keeper;
    LoadWorkouts(c, keeper);
    Queue(c, t, store, keeper);
    keeper.RemoveAllItems();
}

void ChronoBuilder::Queue(const BuildContext& c, const BuildTarget& t, CChronostore* store,
                          CChronoWorkout& keeper) {
    const BYTE slot = t.slot;
    c.lorx->SetOption(LORX_OPT_CHRONO_VALUE, store->m_nSecondValue, slot);
    c.lorx->SetOption(LORX_OPT_CHRONO_RECORDS, store->m_nRecordCount, slot);
    // Workouts that no longer fit the room the watch reserves are kept on the PC only.
    if (static_cast<long long>(keeper.m_workouts.size()) <=
        static_cast<long long>(store->m_nRecordCount) + 1) {
        for (CChronoWorkoutItem* record : keeper.m_workouts)
            if (record) c.lorx->AddItem(LORX_ITEM_CHRONO, slot, &record->m_item);
    }
    c.lorx->AddApp(LORX_ITEM_CHRONO, slot, t.mode->m_nProtected, AppName(t.mode).c_str());
}

}  // namespace transfer
