#include "Importer.h"

#include <mailrules/importrun.h>
#include <platform/messages.h>
#include <platform/module.h>
#include <platform/paths.h>
#include <storecommon/addin.h>

namespace outlook {

namespace { namespace PX_UNIT_ID {

int dataTypeOf(LastImport which) {
    switch (which) {
    case kAppointmentsImport: return px::addin::kAppointments;
    case kNotesImport: return px::addin::kNotes;
    case kContactsImport: return px::addin::kContacts;
    case kOccasionsImport: return px::addin::kOccasions;
    }
    return 0;
}

}}  // namespace

Environment defaultEnvironment() {
    Environment env;
    // The library this code is linked into: the add-in in the AddIns folder.
    env.dataFolder = px::Module::folderOf(reinterpret_cast<const void*>(&defaultEnvironment));
    if (env.dataFolder.empty()) env.dataFolder = "./";
    env.brand = Brand::of(
        px::paths::withSlash(px::paths::parent(px::paths::withoutSlash(env.dataFolder))));
    return env;
}

bool ImporterBase::begin(LastImport which, int instance, bool interactive,
                         const SettingsDialog& standardDialog) {
    if (!interactive) mailrules::dropLastImport(env_.dataFolder, PX_UNIT_ID::dataTypeOf(which), instance);
    settings_ = COutlookData(env_.brand);
    settings_.SetDataPath(env_.dataFolder);
    settings_.m_nInstance = instance;
    settings_.Load();
    if (!interactive) return true;
    const SettingsDialog& ask = dialog ? dialog : standardDialog;
    return ask && ask(settings_, m_nAutoImport);
}

void ImporterBase::finish(LastImport which, double now, bool interactive) {
    const px::OleDateTime time{now - 10.0 / (24.0 * 60.0), px::DateStatus::Valid};
    if (interactive) {
        settings_.m_lastImport[which] = time;
        settings_.Save();
        return;
    }
    // Written into the settings as they are then: only the time is this run's.
    const Brand brand = env_.brand;
    const std::string folder = env_.dataFolder;
    const int instance = settings_.m_nInstance;
    mailrules::holdLastImport(folder, PX_UNIT_ID::dataTypeOf(which), instance, [=] {
        COutlookData s(brand);
        s.SetDataPath(folder);
        s.m_nInstance = instance;
        s.Load();
        s.m_lastImport[which] = time;
        return s.Save() != 0;
    });
}

bool ImporterBase::refusedAsCut(bool whole, bool interactive) const {
    if (whole || !interactive) return false;
    const std::vector<px::mail::CutFile> cuts = source_ ? source_->cuts() : std::vector<px::mail::CutFile>{};
    px::showMessage(mailrules::cutReadingText(cuts, settings_.m_nLanguageOffset), settings_.m_strCaption,
                    px::MsgButtons::Ok, px::MsgIcon::Warning, env_.parent);
    return true;
}

int confirmAutomaticImport(const Environment& env, int dataType, int instance) {
    return mailrules::confirmLastImport(env.dataFolder, dataType, instance);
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
