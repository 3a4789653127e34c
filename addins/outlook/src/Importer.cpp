/*
 * Carries the steps the importers share around their own reading of a folder. A run calls begin()
 * first, which creates the import record and loads the settings, then openNamespace(), and after
 * reading tellCut() and finish(). The later steps rely on that order: finish() uses the record
 * from begin(), and the cut files come from the source that openNamespace() stored.
 */
#include "Importer.h"

#include <mailrules/importrun.h>
#include <platform/messages.h>
#include <platform/module.h>
#include <platform/paths.h>
#include <storecommon/addin.h>

namespace outlook {

namespace { namespace PX_UNIT_ID {

int dataTypeOf(ImportKind which) {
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
    // The slash goes first so that parent() steps up a folder: "C:/App/AddIns/" leads to
    // "C:/App/".
    env.brand = Brand::of(
        px::paths::withSlash(px::paths::parent(px::paths::withoutSlash(env.dataFolder))));
    return env;
}

mailrules::ImportKey importKey(const Environment& env, int dataType, int instance) {
    return {env.dataFolder, "Outlook", dataType, instance, env.brand.languageOffset, {}};
}

bool ImporterBase::begin(ImportKind which, int instance, bool interactive,
                         const SettingsDialog& standardDialog) {
    run_.emplace(importKey(env_, PX_UNIT_ID::dataTypeOf(which), instance), interactive);
    settings_ = COutlookData(env_.brand);
    // Load() takes no arguments, so the folder and the instance have to be set before it.
    settings_.SetDataPath(env_.dataFolder);
    settings_.m_nInstance = instance;
    settings_.Load();
    if (!interactive) return true;
    const std::string note = run_->takeCutNote(settings_.m_nLanguageOffset);
    if (!note.empty())
        px::showMessage(note, settings_.m_strCaption, px::MsgButtons::Ok, px::MsgIcon::Warning, env_.parent);
    const SettingsDialog& ask = dialog ? dialog : standardDialog;
    // The dialog changes settings_ and m_nAutoImport in place. With no dialog at all, an
    // interactive run ends as if cancelled.
    return ask && ask(settings_, m_nAutoImport);
}

void ImporterBase::finish(bool whole) {
    const std::vector<px::mail::CutFile> cuts = source_ ? source_->cuts() : std::vector<px::mail::CutFile>{};
    run_->finish(whole, cuts);
}

void ImporterBase::tellCut(bool whole, bool interactive) {
    // Set on each call, so a whole reading or an automatic run clears the mark of an earlier one.
    cutByHand_ = !whole && interactive;
    if (!cutByHand_) return;
    const std::vector<px::mail::CutFile> cuts = source_ ? source_->cuts() : std::vector<px::mail::CutFile>{};
    px::showMessage(mailrules::cutReadingText(cuts, settings_.m_nLanguageOffset), settings_.m_strCaption,
                    px::MsgButtons::Ok, px::MsgIcon::Warning, env_.parent);
}

std::optional<Namespace> ImporterBase::openNamespace() {
    source_ = env_.open ? env_.open() : nullptr;
    if (!source_) return std::nullopt;
    std::unique_ptr<Application> app = Application::Create(*source_);
    if (!app) return std::nullopt;
    // The Application goes away on return, but the Namespace works on the source itself, which
    // source_ keeps open.
    return app->GetNamespace("MAPI");
}


}  // namespace outlook
