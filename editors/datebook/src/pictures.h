// The module's pictures, drawn here: the dialog's icon and the armed and disarmed state
// icons of the lists. The tool bar's faces are the editors' shared ones
// (editorcommon/toolpictures.h).
#pragma once

#include <QPixmap>
#include <QString>

namespace datebook {

QPixmap AppointmentIcon();                 // the dialog's icon
QPixmap AppointmentStateIcon(bool armed);  // 16 by 16: a bell, struck through when disarmed

}  // namespace datebook
