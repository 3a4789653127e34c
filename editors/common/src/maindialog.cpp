/*
 * Runs the automatic import dialog and passes its outcome to callbacks, and asks whether a dialog
 * with unsaved changes may close.
 */
#include "editorcommon/maindialog.h"

#include "editorcommon/autoimportdlg.h"

#include <platform/messages.h>

namespace px::family {

void RunAutoImport(const Variant& variant, QWidget* owner, const std::function<void()>& changed,
                   const std::function<void()>& importNow) {
    CAutoImportDlg dlg(variant, owner);
    dlg.DoModal();
    if (dlg.m_nChanged) changed();
    if (dlg.m_nImportRequested) importNow();
}

bool MayCloseUnsaved(QWidget* dialog, const std::string& question, const std::string& caption,
                     const std::function<bool()>& save) {
    const px::MsgResult answer =
        px::showMessage(question, caption, px::MsgButtons::YesNoCancel, px::MsgIcon::Question, dialog);
    if (answer == px::MsgResult::Cancel) return false;
    // No closes without calling save(); Yes closes only if save() returns true, so an unsuccessful
    // save keeps the dialog open.
    return answer != px::MsgResult::Yes || save();
}

}  // namespace px::family
