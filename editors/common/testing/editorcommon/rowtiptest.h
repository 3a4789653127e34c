// The tool tip a list shows with the pointer resting at a point of its rows area, as the
// view answers the tool-tip event there; empty when it shows none.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QString>
#include <QToolTip>

namespace px::test {

// (A tip being hidden stays visible a moment with its old text; only a tip the event
// was taken for counts.)
inline QString toolTipAt(QAbstractItemView* list, const QPoint& at) {
    QWidget* viewport = list->viewport();
    QHelpEvent event(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    event.ignore();
    QApplication::sendEvent(viewport, &event);
    const QString shown = event.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

}  // namespace px::test
