#include "windowplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace uikit {

namespace {
int clampInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2)); }
}  // namespace

QRect rectFromEdges(long long left, long long top, long long right, long long bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const int l = clampInt(left), t = clampInt(top);
    const int w = clampInt(std::min<long long>(right - left, INT_MAX / 2));
    const int h = clampInt(std::min<long long>(bottom - top, INT_MAX / 2));
    return QRect(l, t, w, h);
}

QRect fitOnScreens(const QRect& r) {
    const auto screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (screens.isEmpty() || !primary) return r;
    QScreen* best = nullptr;
    long long bestArea = -1;
    for (QScreen* s : screens) {
        const QRect part = r & s->availableGeometry();
        const long long area = part.isEmpty() ? 0 : static_cast<long long>(part.width()) * part.height();
        if (area > bestArea) {
            bestArea = area;
            best = s;
        }
    }
    const QRect part = r & best->availableGeometry();
    const bool visible = !part.isEmpty() && part.width() >= std::min(r.width(), kMinVisible) &&
                         part.height() >= std::min(r.height(), kMinVisible);
    QRect out = r;
    const QRect area = visible ? best->availableGeometry() : primary->availableGeometry();
    out.setWidth(std::min(out.width(), area.width()));
    out.setHeight(std::min(out.height(), area.height()));
    if (!visible) out.moveCenter(area.center());
    return out;
}

void centerWindow(QWidget* window) {
    if (!window) return;
    const QSize frame = window->frameGeometry().size();
    QRect over;
    QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (parent && parent->isVisible()) {
        over = parent->frameGeometry();
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        over = s->availableGeometry();
    } else {
        return;
    }
    QRect target(QPoint(0, 0), frame);
    target.moveCenter(over.center());
    // Kept on the screen of that centre, as a dialog that opens half off the desktop
    // cannot be moved back by its title bar.
    if (QScreen* s = QGuiApplication::screenAt(over.center())) {
        const QRect avail = s->availableGeometry();
        if (target.right() > avail.right()) target.moveRight(avail.right());
        if (target.bottom() > avail.bottom()) target.moveBottom(avail.bottom());
        if (target.left() < avail.left()) target.moveLeft(avail.left());
        if (target.top() < avail.top()) target.moveTop(avail.top());
    }
    window->move(target.topLeft());
}

QRect normalRect(const QWidget* window) {
    if (!window) return QRect();
    const QRect n = window->normalGeometry();
    return n.isValid() ? n : window->geometry();
}

}  // namespace uikit
