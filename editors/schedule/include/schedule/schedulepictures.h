// The Schedule module's pictures, drawn here: the window icon (2014), the schedule
// icon (2001), the send marks of the list (239 sent, 240 not sent) and the tool bar's
// buttons.
#pragma once

#include <QPixmap>

namespace schedule {

enum class ToolPicture { New, Save, Delete, Copy, Paste, Help };

QPixmap ScheduleIcon(int id, int size = 16);
QPixmap ToolBarPicture(ToolPicture picture);

}  // namespace schedule
