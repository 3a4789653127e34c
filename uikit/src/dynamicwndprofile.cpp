/*
 * Keeps a dialog's placement in one INI section and brings it back on request. Storing writes the
 * normal rectangle, the visibility and the state key by key; restoring reads them again, with the
 * present geometry standing in for a missing edge. Loading centres the dialog when the restore
 * reports failure. Both directions work on iniFile_ and section_, and opening_ keeps a restore
 * from showing a dialog that is just being opened.
 */
#include "uikit/dynamicwndprofile.h"

#include "log.h"
#include "windowplace.h"

#include <platform/ini.h>

#include <QWidget>

cdxCDynamicWndProfile::cdxCDynamicWndProfile(unsigned freedom, unsigned flags)
    : cdxCDynamicWnd(freedom, flags) {}

cdxCDynamicWndProfile::~cdxCDynamicWndProfile() = default;

void cdxCDynamicWndProfile::LoadWindowPosition() {
    if (!RestoreWindowPosition(kHookName, rflMinimized | rflVisibility)) {
        uikit::centerWindow(Window());
        ResizeByPercent(0);
    }
}

void cdxCDynamicWndProfile::SaveWindowPosition() {
    if (IsWindow()) StoreWindowPosition(kHookName);
}

bool cdxCDynamicWndProfile::StoreWindowPosition(const char* name) {
    if (!IsWindow() || !name || !*name) return false;
    QWidget* w = Window();
    const QRect r = uikit::normalRect(w);
    // Minimised is tested first, so a window carrying both state flags is stored as 0; -1 stands
    // for neither.
    const int state = w->isMinimized() ? 0 : w->isMaximized() ? 1 : -1;
    const int visible = w->isVisible() ? 1 : 0;
    // Right and Bottom are stored one past the last pixel, as left plus width: left 100 and width
    // 300 give 400, where QRect::right() would give 399. RestoreWindowPosition builds its defaults
    // the same way.
    const std::pair<const char*, int> values[] = {
        {"(valid)", 0},
        {"Left", r.left()},
        {"Right", r.left() + r.width()},
        {"Top", r.top()},
        {"Bottom", r.top() + r.height()},
        {"Visibility", visible},
        {"State", state},
        {"(valid)", 1},
    };
    // A store broken off leaves "(valid)" at 0.
    for (const auto& [key, value] : values) {
        if (!px::ini::writeString(iniFile_, section_, key, std::to_string(value))) {
            qCDebug(lcUikit) << "window placement not stored:" << key;
            return false;
        }
    }
    return true;
}

bool cdxCDynamicWndProfile::RestoreWindowPosition(const char* name, unsigned flags) {
    if (!IsWindow() || !name || !*name) return false;
    // An empty section means nothing was stored yet; the false result makes LoadWindowPosition
    // centre the dialog.
    if (px::ini::sectionEntries(iniFile_, section_).empty()) return false;
    QWidget* w = Window();
    const int state = px::ini::getInt(iniFile_, section_, "State", -1);
    const QRect now = uikit::normalRect(w);
    const int left = px::ini::getInt(iniFile_, section_, "Left", now.left());
    const int right = px::ini::getInt(iniFile_, section_, "Right", now.left() + now.width());
    const int top = px::ini::getInt(iniFile_, section_, "Top", now.top());
    const int bottom = px::ini::getInt(iniFile_, section_, "Bottom", now.top() + now.height());

    // A maximised dialog comes back at its normal rectangle, not maximised.
    w->setGeometry(uikit::fitOnScreens(uikit::rectFromEdges(left, top, right, bottom)));
    if ((flags & rflMinimized) && state == 0) w->setWindowState(w->windowState() | Qt::WindowMinimized);

    if (flags & rflVisibility) {
        // The default of -1 matches neither branch, so a missing key leaves the visibility as it
        // is.
        const int visibility = px::ini::getInt(iniFile_, section_, "Visibility", -1);
        // A dialog being opened is shown by the opening whatever was stored, as a modal
        // dialog always was; and a modal dialog is never hidden, which would leave the
        // user waiting on a window that cannot be seen.
        if (visibility == 1 && !w->isVisible() && !opening_) {
            w->show();
        } else if (visibility == 0 && w->isVisible()) {
            if (w->isModal())
                qCDebug(lcUikit) << "stored hidden state not applied to a modal dialog";
            else
                w->hide();
        }
    }
    return true;
}

bool cdxCDynamicWndProfile::ResizeByPercent(int percent) {
    if (!IsWindow()) return false;
    const QSize outer = GetCurrentClientSize() + GetBorderSize();
    // Widened before multiplying so that a large percentage cannot overflow an int. With an outer
    // width of 410 and 10 percent, cx is 41: the left edge moves out by 20 and the right by 21,
    // the odd pixel going right.
    const long long cx = static_cast<long long>(outer.width()) * percent / 100;
    const long long cy = static_cast<long long>(outer.height()) * percent / 100;
    QWidget* w = Window();
    const QRect n = uikit::normalRect(w);
    const long long left = n.left() - cx / 2;
    const long long right = n.left() + n.width() + (cx + 1) / 2;
    const long long top = n.top() - cy / 2;
    const long long bottom = n.top() + n.height() + (cy + 1) / 2;
    // A negative percentage can shrink the window to nothing or turn its edges round; then the
    // geometry stays untouched.
    if (left >= right || top >= bottom) return false;
    if (percent != 0) w->setGeometry(uikit::rectFromEdges(left, top, right, bottom));
    return true;
}
