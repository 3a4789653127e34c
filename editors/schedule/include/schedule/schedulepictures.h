// The Schedule module's pictures, drawn here: the window icon (2014), the schedule
// icon (2001) and the send marks of the list (239 sent, 240 not sent); the tool bar's
// faces are the editors' shared ones (editorcommon/toolpictures.h).
#pragma once

#include <QPixmap>

namespace schedule {

QPixmap ScheduleIcon(int id, int size = 16);

}  // namespace schedule

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QToolBar;

namespace schedule {

// The tool bar of both windows: New, Save | Delete | Copy, Paste | Help, each button
// triggering its menu command and enabled with it; the tooltips by command id.
// Returns the buttons by command id.
std::vector<std::pair<int, QAction*>> BuildToolBar(QToolBar* bar, const std::function<QAction*(int)>& menuAction,
                                                   int newId, int saveId, int deleteId, int copyId, int pasteId,
                                                   int helpId);

}  // namespace schedule
