// The mode list of a program folder as a first start makes it, with every mode in the
// watch: the start-up benchmarks fill the stores of all of them. PENDIX_PROGRAM_DIR and
// PENDIX_CONFIG_DIR already name the folder's own places.
#pragma once

#include "pendix/MainDlg.h"

#include <corestore/Corestore.h>

#include <platform/language.h>
#include <platform/registry.h>

#include <testenv.h>

#include <cstdlib>
#include <string>

namespace benchstart {

// The Data folder the modes are in.
inline std::string everyModeInWatch(const px::test::TempDir& dir) {
    dir.write("prog/Default.ini", "[Corestore]\r\nSkin=Olvari\r\n");
    px::registry::setString(px::registry::keyPath(px::registry::kMachine, px::brandSubKey("Olvari")), "Language",
                            "0");
    { CMainDlg first; first.OnInitDialog(); }
    const std::string data = dir.path() + "prog/Data";
    CCorestore modes;
    modes.SetDataPath(data);
    modes.LoadData(0);
    for (CMain* m : modes.m_modeList) m->m_nInWatch = 1;
    if (!modes.SaveData()) std::abort();
    modes.FreeMemory();
    return data;
}

}  // namespace benchstart
