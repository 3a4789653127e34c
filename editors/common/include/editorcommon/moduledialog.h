// Small helpers the editor modules' dialogs share: placing a control from its template
// rectangle under its number, centring a dialog over its owner, and opening a help page
// of the module's own.
#pragma once

#include <platform/codec.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/help.h>

#include <editorcommon/recordlist.h>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QHeaderView>
#include <QWidget>

#include <algorithm>
#include <vector>

#include <string>

namespace px::module {

// Places control at the template rectangle (dialog units) and gives it its number
// (none for 0).
template <typename W>
W* place(QWidget* dialog, W* control, int id, int x, int y, int cx, int cy) {
    uikit::DialogUnits::forWidget(dialog).place(control, x, y, cx, cy);
    if (id) uikit::setControlId(control, id);
    return control;
}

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
