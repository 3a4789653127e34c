#include "Importer.h"

#include <platform/paths.h>

#include <dlfcn.h>

namespace outlook {

namespace {

// The folder of the library this code is linked into, with a trailing '/'.
std::string ownFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ownFolder), &info) || !info.dli_fname) return "./";
    const std::string path = info.dli_fname;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace

Environment defaultEnvironment() {
    Environment env;
    env.dataFolder = ownFolder();
    env.brand = Brand::of(
        px::paths::withSlash(px::paths::parent(px::paths::withoutSlash(env.dataFolder))));
    return env;
}

bool ImporterBase::begin(int instance, bool interactive, const SettingsDialog& standardDialog) {
    settings_ = COutlookData(env_.brand);
    settings_.SetDataPath(env_.dataFolder);
    settings_.m_nInstance = instance;
    settings_.Load();
    if (!interactive) return true;
    const SettingsDialog& ask = dialog ? dialog : standardDialog;
    return ask && ask(settings_, m_nAutoImport);
}

void ImporterBase::finish(LastImport which, double now) {
    settings_.m_lastImport[which] = px::OleDateTime{now - 10.0 / (24.0 * 60.0), px::DateStatus::Valid};
    settings_.Save();
}

bool ImporterBase::changedSince(const px::OleDateTime& modified, LastImport which,
                                bool interactive) const {
    if (interactive) return true;
    const px::OleDateTime& last = settings_.m_lastImport[which];
    // An item without a modification time, or a last import that is no time at all,
    // cannot be shown unchanged: it is imported again (the store updates it by its id).
    if (!modified.valid() || !last.valid()) return true;
    return modified.value >= last.value;
}

}  // namespace outlook
