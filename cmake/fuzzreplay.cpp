// The main of a fuzz target outside a fuzzing build: hands every file of the folders
// (and every file) named on the command line to the target once. A crash, a sanitizer
// finding or a hang fails the test that runs it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace { namespace PX_UNIT_ID {

int runFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 1;
    }
    // A vector of exactly the file's size, so a read past the input is a finding.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    std::printf("%s (%zu bytes)\n", file.c_str(), data.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(data.data(), data.size());
    return 0;
}

}}  // namespace

int main(int argc, char** argv) {
    int failed = 0;
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const auto& f : files) {
                failed += PX_UNIT_ID::runFile(f);
                ++inputs;
            }
        } else if (std::filesystem::exists(path, ec)) {
            failed += PX_UNIT_ID::runFile(path);
            ++inputs;
        }
    }
    std::printf("%d inputs read\n", inputs);
    return failed == 0 ? 0 : 1;
}
