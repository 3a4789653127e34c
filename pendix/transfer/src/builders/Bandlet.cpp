// A Bandlet: its parameter, code and database images into the application slot of
// its mode, or a refusal the user is told of once.
#include "Builders.h"

#include <transfer/BandletFiles.h>
#include <transfer/Transfer.h>

#include "../TransferInternal.h"
#include "../TransferStrings.h"

#include <corestore/Corestore.h>

#include <platform/messages.h>
#include <platform/paths.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace transfer {

namespace { namespace PX_UNIT_ID {

void refuseBandlet(const BuildContext& c, CMain* mode, int messageId) {
    px::showMessage(formatName(c.text(messageId), mode->m_strName), c.title(), px::MsgButtons::Ok,
                    px::MsgIcon::Information, c.window());
    // Out of the watch, so the refusal is told once; the slot stays numbered.
    mode->m_nInWatch = 0;
}

// True when both files are there and first was modified after second.
bool writtenLater(const std::string& first, const std::string& second) {
    if (first.empty()) return false;
    std::error_code e1, e2;
    const auto a = std::filesystem::last_write_time(first, e1);
    const auto b = std::filesystem::last_write_time(second, e2);
    return !e1 && !e2 && a > b;
}

}}  // namespace

void BandletBuilder::Build(const BuildContext& c, const BuildTarget& t, modekind::NoStore*) {
    CMain* mode = t.mode;
    CCorestore* modes = t.modes;
    const BYTE slot = t.slot;
    using namespace bandlet;
    if (mode->m_strParFile.empty() || mode->m_strCodeFile.empty()) {
        PX_UNIT_ID::refuseBandlet(c, mode, kStrBandletMissing);
        return;
    }
    const ImageFile par = ReadImageFile(mode->m_strParFile, kParMax);
    const ImageFile code = ReadImageFile(mode->m_strCodeFile, kImageMax);
    if (par.status == FileStatus::Missing || code.status == FileStatus::Missing) {
        // Named but not there (or not readable): as good as missing.
        PX_UNIT_ID::refuseBandlet(c, mode, kStrBandletMissing);
        return;
    }

    // The database read back from the watch keeps what the Bandlet gathered there; it
    // is preferred over the Bandlet's own database, unless the Bandlet's plug-in wrote
    // its own since (cities chosen in Zonedial): that is the user's newer word.
    char name[32];
    std::snprintf(name, sizeof name, "BandletDB%d.bin", static_cast<int>(mode->m_nInstance));
    std::string dbPath = px::paths::join(modes->m_strDataPath.empty() ? c.dataFolder : modes->m_strDataPath, name);
    if (CTransfer::GetFileLength(dbPath) == 0 || PX_UNIT_ID::writtenLater(mode->m_strDBFile, dbPath)) dbPath = mode->m_strDBFile;
    ImageFile db = ReadImageFile(dbPath, kImageMax);
    if (db.status == FileStatus::Missing) db.bytes.clear();

    const bool dbFits = db.bytes.empty() ? db.status != FileStatus::TooLarge : ImageFits(db.bytes);
    if (par.status != FileStatus::Read || !ParFits(par.bytes) || code.status != FileStatus::Read ||
        !ImageFits(code.bytes) || !dbFits) {
        PX_UNIT_ID::refuseBandlet(c, mode, kStrBandletBroken);
        return;
    }

    std::string appName;
    if (!mode->m_nDefaultName) {
        appName = mode->m_strLine1 + "\n" + mode->m_strLine2;
    } else {
        std::string line1, line2;
        mode->GetDefaultModeName(&line1, &line2);
        if (!line1.empty() || !line2.empty()) appName = line1 + "\n" + line2;
    }
    auto bytes = [](const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); };
    c.lorx->AddAppExt(LORX_APP_BANDLET, slot, mode->m_nProtected, appName.c_str(), bytes(par.bytes),
                     static_cast<BYTE>(par.bytes.size()), bytes(code.bytes),
                     static_cast<WORD>(code.bytes.size()), bytes(db.bytes),
                     static_cast<WORD>(db.bytes.size()));
}

}  // namespace transfer
