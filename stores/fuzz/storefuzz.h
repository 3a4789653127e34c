// Feeds fuzz bytes to a store the way the program meets a file: the bytes become the
// store's file in a data folder of the fuzzer's own, a fresh store loads it (a file it
// cannot read is set aside and a new one made, as at start-up), then frees its records.
// Messages are answered at once. The folder lives in memory where it can and is
// removed when the fuzzer ends.
#pragma once

#include <platform/messages.h>
#include <platform/paths.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace px::fuzz {

class Folder {
public:
    Folder() {
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "pendix-fuzz-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) root_ = made;
        data_ = root_ + "/Data";
        std::filesystem::create_directories(data_, ec);
        // The program and settings folders too, so nothing the store looks up beside the
        // program (Default.ini, AddIns) or writes to the settings comes from elsewhere.
        std::filesystem::create_directories(root_ + "/config", ec);
        setenv("PENDIX_PROGRAM_DIR", root_.c_str(), 0);
        setenv("PENDIX_CONFIG_DIR", (root_ + "/config").c_str(), 0);
        px::setMessageHandler([](const px::Message&) { return px::MsgResult::Ok; });
    }
    ~Folder() {
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    const std::string& data() const { return data_; }
    // Removes every file of the data folder.
    void clear() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(data_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

private:
    std::string root_;
    std::string data_;
};

inline Folder& folder() {
    static Folder f;
    return f;
}

// Writes the bytes as fileName in an emptied data folder and runs load(data folder).
// Once per process, with PENDIX_FUZZ_SEED_DIR set, load first runs without a file and
// the file the store then makes is copied there as a seed.
template <class Load>
void loadFile(const std::uint8_t* bytes, std::size_t size, const std::string& fileName, Load load) {
    Folder& f = folder();
    static const bool seeded = [&] {
        const char* seeds = std::getenv("PENDIX_FUZZ_SEED_DIR");
        if (!seeds || !*seeds) return false;
        f.clear();
        load(f.data());
        std::error_code ec;
        std::filesystem::copy_file(f.data() + "/" + fileName, std::string(seeds) + "/new-" + fileName,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        return true;
    }();
    (void)seeded;
    f.clear();
    {
        std::ofstream out(f.data() + "/" + fileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    }
    load(f.data());
}

}  // namespace px::fuzz
