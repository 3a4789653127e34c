// The Festo module's pictures, drawn here: the window icon (109) and the check images of
// the Recurring column (239 plain, 118 on a selected row of the focused list). The tool
// bar's faces are the editors' shared ones (editorcommon/toolpictures.h).
#pragma once

#include <QPixmap>

namespace festo {

QPixmap FestoIcon(int id, int size = 16);

}  // namespace festo
