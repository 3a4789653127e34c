#include "Importer.h"

#include <platform/module.h>
#include <platform/paths.h>

namespace outlook {

Environment defaultEnvironment() {
    Environment env;
    // The library this code is linked into: the add-in in the AddIns folder.
    env.dataFolder = px::Module::folderOf(reinterpret_cast<const void*>(&defaultEnvironment));
    if (env.dataFolder.empty()) env.dataFolder = "./";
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

std::optional<Namespace> ImporterBase::openNamespace() {
    source_ = env_.open ? env_.open() : nullptr;
    if (!source_) return std::nullopt;
    std::unique_ptr<Application> app = Application::Create(*source_);
    if (!app) return std::nullopt;
    return app->GetNamespace("MAPI");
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
