// The synchro timer: an application without records.
#include "Builders.h"

namespace transfer {

void SynchroBuilder::Build(const BuildContext& c, const BuildTarget& t, modekind::NoStore*) {
    c.lorx->AddApp(LORX_APP_SYNCHRO, t.slot, t.mode->m_nProtected, AppName(t.mode).c_str());
}

}  // namespace transfer
