// Builders of the downloadable applications: Bandlets and the periodic task, and the
// file helpers that read their images.
#include <transfer/BandletFiles.h>
#include <transfer/Transfer.h>

#include "TransferInternal.h"
#include "TransferStrings.h"

#include <corestore/Corestore.h>

#include <platform/messages.h>
#include <platform/paths.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace transfer;

std::uint64_t CTransfer::GetFileLength(const std::string& name) {
    std::error_code ec;
    const std::string path = px::paths::onDisk(name);
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return 0;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

int CTransfer::ReadWholeFile(const std::string& name, BYTE* buffer, int* length) {
    const std::string path = px::paths::onDisk(name);
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in || px::paths::isDirectory(path)) {
        *length = 0;
        return 0;
    }
    const std::streamsize want = *length > 0 ? *length : 0;
    in.read(reinterpret_cast<char*>(buffer), want);
    *length = static_cast<int>(in.gcount());
    return in.bad() ? 0 : 1;
}

namespace bandlet {

ImageFile ReadImageFile(const std::string& name, std::size_t maxBytes) {
    ImageFile f;
    const std::string path = px::paths::onDisk(name);
    if (path.empty() || px::paths::isDirectory(path)) return f;
    std::ifstream in(path, std::ios::binary);
    if (!in) return f;
    // One byte more than the limit tells a file that is too large without reading it all.
    f.bytes.resize(maxBytes + 1);
    in.read(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
    if (in.bad()) {
        f.bytes.clear();
        return f;
    }
    f.bytes.resize(static_cast<std::size_t>(in.gcount()));
    f.status = f.bytes.size() > maxBytes ? FileStatus::TooLarge : FileStatus::Read;
    return f;
}

unsigned SizeWord(const std::string& image) {
    if (image.size() < 2) return 0;
    return static_cast<unsigned char>(image[0]) | (static_cast<unsigned char>(image[1]) << 8);
}

bool ImageFits(const std::string& image) {
    // An image starts with its own size, which is what the download writes of it.
    return image.size() >= 2 && image.size() <= kImageMax && SizeWord(image) <= image.size();
}

bool ParFits(const std::string& par) { return par.size() >= kParMin && par.size() <= kParMax; }

}  // namespace bandlet

void CTransfer::refuseBandlet(CMain* mode, int messageId) {
    px::showMessage(formatName(text(messageId), mode->m_strName), title(), px::MsgButtons::Ok,
                    px::MsgIcon::Information, window());
    // Out of the watch, so the refusal is told once; the slot stays numbered.
    mode->m_nInWatch = 0;
}

void CTransfer::BuildBandlet(CCorestore* modes, CMain* mode) {
    buildBandletInSlot(modes, mode, mode->m_nAppSlot);
}

void CTransfer::buildBandletInSlot(CCorestore* modes, CMain* mode, BYTE slot) {
    using namespace bandlet;
    if (mode->m_strParFile.empty() || mode->m_strCodeFile.empty()) {
        refuseBandlet(mode, kStrBandletMissing);
        return;
    }
    const ImageFile par = ReadImageFile(mode->m_strParFile, kParMax);
    const ImageFile code = ReadImageFile(mode->m_strCodeFile, kImageMax);
    if (par.status == FileStatus::Missing || code.status == FileStatus::Missing) {
        // Named but not there (or not readable): as good as missing.
        refuseBandlet(mode, kStrBandletMissing);
        return;
    }

    // The database read back from the watch keeps what the Bandlet gathered there; it
    // is preferred over the Bandlet's own database.
    char name[32];
    std::snprintf(name, sizeof name, "BandletDB%d.bin", static_cast<int>(mode->m_nInstance));
    std::string dbPath = px::paths::join(modes->m_strDataPath.empty() ? dataFolder_ : modes->m_strDataPath, name);
    if (GetFileLength(dbPath) == 0) dbPath = mode->m_strDBFile;
    ImageFile db = ReadImageFile(dbPath, kImageMax);
    if (db.status == FileStatus::Missing) db.bytes.clear();

    const bool dbFits = db.bytes.empty() ? db.status != FileStatus::TooLarge : ImageFits(db.bytes);
    if (par.status != FileStatus::Read || !ParFits(par.bytes) || code.status != FileStatus::Read ||
        !ImageFits(code.bytes) || !dbFits) {
        refuseBandlet(mode, kStrBandletBroken);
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
    lorx_->AddAppExt(LORX_APP_BANDLET, slot, mode->m_nProtected, appName.c_str(), bytes(par.bytes),
                     static_cast<BYTE>(par.bytes.size()), bytes(code.bytes),
                     static_cast<WORD>(code.bytes.size()), bytes(db.bytes),
                     static_cast<WORD>(db.bytes.size()));
}

void CTransfer::BuildPeriodicTask(CMain* mode) {
    using namespace bandlet;
    if (mode->m_strCodeFile.empty() || !mode->m_nInWatch) return;
    const ImageFile task = ReadImageFile(mode->m_strCodeFile, kTaskMax);
    if (task.status == FileStatus::Missing) return;
    // The image's first two bytes are its own length; the task is that many bytes of
    // the file, and the task area holds at most 0x7F00.
    const unsigned length = SizeWord(task.bytes);
    if (task.status != FileStatus::Read || task.bytes.size() < 2 || length < 2 ||
        length > task.bytes.size()) {
        px::showMessage(formatName(text(kStrTaskBroken), mode->m_strName), title(),
                        px::MsgButtons::Ok, px::MsgIcon::Information, window());
        mode->m_nInWatch = 0;
        return;
    }
    lorx_->AddPeriodicTask(static_cast<WORD>(length), reinterpret_cast<const BYTE*>(task.bytes.data()));
}
