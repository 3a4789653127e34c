// The Festo module's pictures, drawn here: the window icon (109), the check images of
// the Recurring column (239 plain, 118 on a selected row of the focused list) and the
// tool bar's buttons (108).
#pragma once

#include <QPixmap>

namespace festo {

enum class ToolPicture { New, Save, Delete, Copy, Paste, Help };

QPixmap FestoIcon(int id, int size = 16);
QPixmap ToolBarPicture(ToolPicture picture);

}  // namespace festo
