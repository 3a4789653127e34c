// Small helpers the editor modules' dialogs share: centring a dialog over its owner and
// opening a help page of the module's own. A control is placed from its template
// rectangle by uikit::place (uikit/dialogunits.h, included here).
#pragma once

#include <platform/codec.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/help.h>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <vector>

#include <string>

namespace px::module {

// Centres the dialog over its owner's window, or on the primary screen without one.
inline void centre(QWidget* dialog) {
    const QWidget* owner = dialog->parentWidget();
    const QRect area = owner ? owner->window()->geometry() : QGuiApplication::primaryScreen()->availableGeometry();
    QRect r = dialog->geometry();
    r.moveCenter(area.center());
    dialog->move(r.topLeft());
}

// Opens the help page file (under the Help folder) of a context of the module's own; the
// dialog's title is the caption of any message about it.
inline void showHelp(QWidget* dialog, int context, const std::string& page, int languageOffset) {
    uikit::setHelpPage(context, page);
    uikit::ShowHelp(dialog, uikit::kHelpContext, context, languageOffset,
                    px::cp1252::fromQString(dialog->windowTitle()));
}

}  // namespace px::module
