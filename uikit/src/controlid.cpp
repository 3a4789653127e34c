/*
 * Tags widgets with a number held in a dynamic property, so that dialogItem can find a control by
 * its number; 0 stands for no number.
 */
#include "uikit/controlid.h"

#include <QVariant>
#include <QWidget>

namespace uikit {

namespace { namespace PX_UNIT_ID {
constexpr const char* kIdProperty = "pendixControlId";
}}

void setControlId(QWidget* control, int id) {
    if (control) control->setProperty(PX_UNIT_ID::kIdProperty, id);
}

int controlId(const QWidget* control) {
    if (!control) return 0;
    bool ok = false;
    int id = control->property(PX_UNIT_ID::kIdProperty).toInt(&ok);
    return ok ? id : 0;
}

QWidget* dialogItem(const QWidget* parent, int id) {
    if (!parent || id == 0) return nullptr;
    // Direct children only, no deeper search; of two with the same number the first in child order
    // is returned.
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow() && controlId(w) == id) return w;
    }
    return nullptr;
}

}  // namespace uikit
