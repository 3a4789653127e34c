// The file helpers that read the images of Bandlets and periodic tasks.
#include <transfer/BandletFiles.h>
#include <transfer/Transfer.h>

#include "TransferInternal.h"

#include <platform/paths.h>

#include <filesystem>
#include <fstream>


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
    return image.size() >= 2 && image.size() <= transfer::kImageMax && SizeWord(image) <= image.size();
}

bool ParFits(const std::string& par) { return par.size() >= transfer::kParMin && par.size() <= transfer::kParMax; }

}  // namespace bandlet
