/*
 * Tells a plain left click in a list from the end of a double click, which needs every press,
 * double-click and release event passed in as it comes.
 */
#include "uikit/listclicks.h"

#include <QMouseEvent>

namespace uikit {

bool ListClicks::isClick(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Clears a mark left over when a double click's release never arrived.
        if (static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton) doubled_ = false;
        return false;
    case QEvent::MouseButtonDblClick:
        if (static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton) doubled_ = true;
        return false;
    case QEvent::MouseButtonRelease:
        if (static_cast<const QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        if (doubled_) {
            doubled_ = false;
            return false;
        }
        return true;
    default:
        return false;
    }
}

}  // namespace uikit
