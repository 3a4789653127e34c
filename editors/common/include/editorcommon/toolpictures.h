// The faces of the editors' tool bar buttons, drawn in code at 16 x 16 pixels, one set
// for every main dialog that has these commands.
#pragma once

#include <QPixmap>

namespace px::family {

enum class ToolPicture { New, Save, Delete, Copy, Paste, Help };

QPixmap ToolBarPicture(ToolPicture picture);

}  // namespace px::family
