// A folder of its own for one benchmark: a temporary folder that is also the program
// folder and the home of the per-user settings, so nothing looks at the user's files;
// removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

class BenchFolder {
public:
    BenchFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pendix-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        path_ = tmpl;
        // Nothing here may look at the user's program folder or settings.
        setenv("PENDIX_PROGRAM_DIR", (path_ + "/").c_str(), 1);
        setenv("PENDIX_CONFIG_DIR", (path_ + "/").c_str(), 1);
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // Without a trailing '/'.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
