/*
 * Turns a stored module name into a .so path, opens that library and looks up entries in it.
 * Loading first closes whatever was open, so one Module holds at most one handle, and lookups work
 * on the handle the last load left. Moving hands the handle over and destruction closes it.
 * Failures come back as false or null with the reason in error_, which a later successful lookup
 * does not clear.
 */
#include "platform/module.h"

#include "platform/codec.h"
#include "platform/paths.h"

#include <dlfcn.h>

namespace px {

Module::~Module() { close(); }

Module::Module(Module&& o) noexcept : handle_(o.handle_), error_(std::move(o.error_)), path_(std::move(o.path_)) {
    // Otherwise the destructor of o would close the handle this object now owns.
    o.handle_ = nullptr;
}

Module& Module::operator=(Module&& o) noexcept {
    if (this != &o) {
        close();
        handle_ = o.handle_;
        error_ = std::move(o.error_);
        path_ = std::move(o.path_);
        o.handle_ = nullptr;
    }
    return *this;
}

std::string Module::soName(const std::string& storedName) {
    std::string name = paths::normalize(storedName);
    std::size_t slash = name.rfind('/');
    std::size_t dot = name.rfind('.');
    // A dot counts only after the last slash: "v1.2/tool" gives "v1.2/tool.so", "Tool.DLL" gives
    // "Tool.so".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        std::string ext = name.substr(dot);
        if (cp1252::equalsNoCase(ext, ".dll") || cp1252::equalsNoCase(ext, ".exe") ||
            cp1252::equalsNoCase(ext, ".ocx"))
            return name.substr(0, dot) + ".so";
        if (cp1252::equalsNoCase(ext, ".so")) return name;
    }
    return name + ".so";
}

std::string Module::folderOf(const void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return "./";
    const std::string path = info.dli_fname;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string Module::folderPath(ModuleFolder where) {
    const std::string program = paths::programFolder();
    switch (where) {
    // Found without regard to case, as the names of the modules in them are.
    case ModuleFolder::App: return paths::withSlash(paths::resolveNoCase(program, "App"));
    case ModuleFolder::AddIns: return paths::withSlash(paths::resolveNoCase(program, "AddIns"));
    case ModuleFolder::Program: break;
    }
    return program;
}

bool Module::load(ModuleFolder where, const std::string& storedName) {
    return load(folderPath(where), storedName);
}

bool Module::load(const std::string& folder, const std::string& storedName) {
    close();
    error_.clear();
    // Folders in the stored name are dropped: "sub\Tool.dll" is sought as Tool.so directly in
    // folder.
    const std::string name = paths::fileName(storedName);
    const std::string so = soName(name);
    path_ = paths::join(folder, so);
    // "", "." and ".." name no module; a path that ends in a separator has no file name.
    if (name.empty() || name == "." || name == "..") {
        error_ = "module not found: " + storedName;
        return false;
    }
    // The spelling on disk replaces the derived one; without a match the derived path stays for
    // the error text.
    if (auto found = paths::findNoCase(folder, so)) path_ = paths::join(folder, *found);
    // dlopen searches the library path for a name without '/'.
    if (path_.find('/') == std::string::npos) path_ = "./" + path_;
    if (!paths::isRegularFile(path_)) {
        error_ = "module not found: " + path_;
        return false;
    }
    // RTLD_NOW makes an unresolved function fail here instead of at its first call. RTLD_NODELETE
    // keeps the library mapped after close, so its addresses stay valid and its statics keep their
    // values across a reload.
    handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle_) {
        const char* e = ::dlerror();
        error_ = std::string("cannot load ") + path_ + ": " + (e ? e : "unknown error");
        return false;
    }
    return true;
}

void Module::close() {
    if (handle_) ::dlclose(handle_);
    handle_ = nullptr;
}

void* Module::symbol(const std::string& name) {
    if (!handle_) {
        error_ = "no module loaded for entry " + name;
        return nullptr;
    }
    ::dlerror();
    void* p = ::dlsym(handle_, name.c_str());
    if (!p) error_ = "entry " + name + " not found in " + path_;
    return p;
}

}  // namespace px
