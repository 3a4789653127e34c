// Loading the system's modules by the names stored in data and INI files
// ("Phone.dll" finds Phone.so, without regard to case).
#pragma once

#include <memory>
#include <string>

namespace px {

class Module {
public:
    Module() = default;
    ~Module();
    Module(Module&&) noexcept;
    Module& operator=(Module&&) noexcept;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // storedName may carry a Windows extension (.dll) or a backslashed relative path.
    // Modules are opened with RTLD_NODELETE: unloading Qt code with live static
    // objects crashes, so a module stays mapped after close().
    bool load(const std::string& folder, const std::string& storedName);
    void close();
    bool loaded() const { return handle_ != nullptr; }

    // Entry address, or null (error() then says which entry is missing).
    void* symbol(const std::string& name);
    template <typename F>
    F entry(const std::string& name) {
        return reinterpret_cast<F>(symbol(name));
    }

    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

    // "Phone.dll" -> "Phone.so"; names without .dll/.so get ".so".
    static std::string soName(const std::string& storedName);

private:
    void* handle_ = nullptr;
    std::string error_;
    std::string path_;
};

}  // namespace px
