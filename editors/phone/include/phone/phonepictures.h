// The Phone module's pictures, drawn when first asked for: icon 145 (the dialog), 239
// (send) and 240 (do not send), and the faces of tool bar 127.
#pragma once

#include <QPixmap>

namespace phone {

enum class ToolPicture { New, Save, Delete, Copy, Paste, Help };

// Icons 145, 239 and 240 at 16 x 16 pixels (145 also at 32 x 32); null for any other id.
QPixmap PhoneIcon(int id, int size = 16);
QPixmap ToolBarPicture(ToolPicture picture);

}  // namespace phone
