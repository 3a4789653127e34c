// The module's pictures, drawn here: the dialog's icon, the armed and disarmed state
// icons of the lists, and the tool bar's buttons.
#pragma once

#include <QPixmap>
#include <QString>

namespace datebook {

QPixmap AppointmentIcon();                 // the dialog's icon
QPixmap AppointmentStateIcon(bool armed);  // 16 by 16: a bell, struck through when disarmed
QPixmap ToolBarPicture(const QString& name);  // new, save, delete, copy, paste, help

}  // namespace datebook
