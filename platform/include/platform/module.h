// Loading the system's modules by the names stored in data and INI files
// ("Phone.dll" finds Phone.so, without regard to case).
#pragma once

#include <memory>
#include <string>

namespace px {

// The only folders a module named by stored data is loaded from: the program folder,
// its App folder (Bandlet plug-ins) and its AddIns folder (importer add-ins).
enum class ModuleFolder { Program, App, AddIns };

class Module {
public:
    Module() = default;
    ~Module();
    Module(Module&&) noexcept;
    Module& operator=(Module&&) noexcept;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Data files are written by users, other installations and other programs, so the
    // folder part of a stored name never chooses what gets loaded: storedName (a
    // Windows spelling, backslashes, an absolute path from another installation) is
    // reduced to its file name, which is looked up in the given folder of the program
    // without regard to case. A name found nowhere there is refused.
    bool load(ModuleFolder where, const std::string& storedName);
    // The same lookup in a folder the code itself chose (never one read from data).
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
    // programFolder(), or its App/ or AddIns/ subfolder, with a trailing '/'.
    static std::string folderPath(ModuleFolder where);
    // The folder (with a trailing '/') of the loaded library or program that holds
    // address: a module's own folder, from the address of one of its functions. "./" when
    // it cannot be told.
    static std::string folderOf(const void* address);

private:
    void* handle_ = nullptr;
    std::string error_;
    std::string path_;
};

}  // namespace px
