// The Phone module's pictures, drawn when first asked for: icon 145 (the dialog), 239
// (send) and 240 (do not send). The tool bar's faces are the editors' shared ones
// (editorcommon/toolpictures.h).
#pragma once

#include <QPixmap>

namespace phone {

// Icons 145, 239 and 240 at 16 x 16 pixels (145 also at 32 x 32); null for any other id.
QPixmap PhoneIcon(int id, int size = 16);

}  // namespace phone
