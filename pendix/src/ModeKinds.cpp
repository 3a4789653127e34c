/*
 * Deletes the numbered data file of one mode: the mode's type selects a kind class, whose
 * removeData builds the file name from the instance number.
 */
#include "pendix/ModeKinds.h"

#include <platform/paths.h>

#include <cstdio>

namespace modekind {

namespace { namespace PX_UNIT_ID {

void removeNumbered(const std::string& folder, const char* format, int instance) {
    char name[64];
    // snprintf cuts the name to fit 64 bytes; instance 3 with "ChronoDB%d.bin" gives
    // ChronoDB3.bin.
    std::snprintf(name, sizeof name, format, instance);
    std::remove(px::paths::join(folder, name).c_str());
}

}}  // namespace

void ChronoKind::removeData(const std::string& folder, int instance) {
    Store().KillData(folder, instance);
    PX_UNIT_ID::removeNumbered(folder, "ChronoDB%d.bin", instance);
}

void BandletKind::removeData(const std::string& folder, int instance) {
    PX_UNIT_ID::removeNumbered(folder, "BandletDB%d.bin", instance);
}

void RemoveModeData(const CMain& mode, const std::string& dataFolder) {
    ModeKinds::with(mode.m_nType, [&]<class K>() { K::removeData(dataFolder, mode.m_nInstance); });
}

}  // namespace modekind
