// What the editors' main dialogs do alike around the Auto Import step, saving and
// closing: written once so that every mode answers the user the same way.
#pragma once

#include <editorcommon/family.h>

#include <functional>
#include <string>

class QWidget;

namespace px::family {

// The Auto Import dialog over the mode's variant: changed() runs when the mode's
// automatic-import list changed, then importNow() when the user went on to Import...
void RunAutoImport(const Variant& variant, QWidget* owner, const std::function<void()>& changed,
                   const std::function<void()>& importNow);

// The question on closing with unsaved changes (Yes/No/Cancel, under caption). True when
// the dialog may close: No, or Yes and a save() that answered true. Cancel, or a save
// that failed, keeps the dialog open with the data as edited.
bool MayCloseUnsaved(QWidget* dialog, const std::string& question, const std::string& caption,
                     const std::function<bool()>& save);

// The end of a save that wrote the store (written: the store's answer, 1 when it wrote).
// Only a save that worked marks the mode for the watch and ends the question on closing:
// after a failed one the edits are still only here. True when it worked.
template <typename Host>
bool FinishSave(int written, Host* host, bool& modified) {
    if (written != 1) return false;
    if (host) host->m_nSaved = 1;
    modified = false;
    return true;
}

}  // namespace px::family
