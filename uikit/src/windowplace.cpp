/*
 * Works out window rectangles that can be reached on the screens present now. Stored edges become
 * a QRect through rectFromEdges, and fitOnScreens then cuts or moves that rectangle, while
 * centerWindow places a window that has no stored position. Screen limits come from
 * availableGeometry, which leaves out task bars and the like.
 */
#include "windowplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace uikit {

namespace { namespace PX_UNIT_ID {
// Half the int range, so that adding a position and a size, as QRect does for its right and bottom
// edges, cannot overflow.
int clampInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2)); }
}}  // namespace

// The right and bottom edges are exclusive: 300, 50, 100, 250 becomes position 100, 50 and size
// 200 by 200.
QRect rectFromEdges(long long left, long long top, long long right, long long bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const int l = PX_UNIT_ID::clampInt(left), t = PX_UNIT_ID::clampInt(top);
    const int w = PX_UNIT_ID::clampInt(std::min<long long>(right - left, INT_MAX / 2));
    const int h = PX_UNIT_ID::clampInt(std::min<long long>(bottom - top, INT_MAX / 2));
    return QRect(l, t, w, h);
}

QRect fitOnScreens(const QRect& r) {
    const auto screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (screens.isEmpty() || !primary) return r;
    auto overlap = [](const QRect& a, const QRect& b) {
        const QRect part = a & b;
        return part.isEmpty() ? 0LL : static_cast<long long>(part.width()) * part.height();
    };
    // Cut to the screen the window is mostly on (the primary one when it is on none).
    QRect area = primary->availableGeometry();
    long long best = 0;
    for (QScreen* s : screens) {
        const long long a = overlap(r, s->availableGeometry());
        // Strictly greater, so of two screens with equal shares the first listed wins.
        if (a > best) {
            best = a;
            area = s->availableGeometry();
        }
    }
    // Only the size is cut here: 3000 by 500 on an area of 1920 by 1040 becomes 1920 by 500 at the
    // same corner.
    QRect out(r.topLeft(), r.size().boundedTo(area.size()));
    for (QScreen* s : screens) {
        const QRect part = out & s->availableGeometry();
        // One screen alone must show enough; a window smaller than kMinVisible must show its full
        // extent in that direction.
        if (!part.isEmpty() && part.width() >= std::min(out.width(), kMinVisible) &&
            part.height() >= std::min(out.height(), kMinVisible))
            return out;
    }
    const QRect home = primary->availableGeometry();
    // Bounded again because the earlier cut may have been to a screen larger than the primary one.
    out.setSize(out.size().boundedTo(home.size()));
    out.moveCenter(home.center());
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
        // Right and bottom come first, so that a window larger than the screen ends up with its
        // top-left corner visible.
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
