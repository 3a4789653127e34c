/*
 * Loads pictures by number: picture takes PNGs compiled into the library, programIcon those of the
 * program's resource loader.
 */
#include "Pictures.h"

#include <uikit/resources.h>

#include <QPixmap>
#include <QString>

namespace dialogs {

QImage picture(unsigned id) {
    return QImage(QStringLiteral(":/pendix/dialogs/%1.png").arg(id));
}

QIcon programIcon(unsigned id) {
    const QImage img = uikit::loadResourceImage(id);
    return img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img));
}

}  // namespace dialogs
