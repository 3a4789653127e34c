// Pictures of the dialogs. Those drawn for these dialogs (the watch face, the legend
// squares of the memory page) are built into the library; the program's own icons
// (the program icon, the mode icons) come from the resource folder the program has
// named (uikit::ResourceFolder), so every window shows the same pictures.
#pragma once

#include <QIcon>
#include <QImage>

namespace dialogs {

// A picture of this library by number; null when there is none.
QImage picture(unsigned id);
// An icon of the program by number; an empty icon when the program has none.
QIcon programIcon(unsigned id);

}  // namespace dialogs
