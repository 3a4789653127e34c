// A main dialog's menu bar and tool bar sit above the controls of its template: the
// controls move down by the room the bars take and the dialog grows by as much.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

#include <initializer_list>

class QAction;
class QIcon;
class QMenu;
class QMenuBar;
class QObject;
class QToolBar;
class QWidget;

namespace px::family {

// Places the bars (either may be null) at the top of the dialog, moves every other child
// down by their height and makes the dialog as much taller. Call once, after the controls
// are placed from the template and before the layout engine learns their rectangles.
// Returns the height the bars take.
int LayoutDialogToolBar(QWidget* dialog, QWidget* menuBar, QWidget* toolBar);

// Places the bars again across the dialog's current width; every resize calls this after
// the layout engine moved the controls.
void PlaceDialogToolBar(QWidget* dialog, QWidget* menuBar, QWidget* toolBar);

// A tool bar button for a menu command: a picture only (the command's tip is set by the
// caller), which runs the command and is enabled while the command is.
QAction* AddToolBarButton(QToolBar* toolBar, QAction* command, const QIcon& picture);

// The menu commands of a main dialog, each known by the string id of its text, so that
// menus, tool bars, command states and the texts of a language all find them alike.
class CommandList {
public:
    // A menu item running fn, triggered on context's thread; keys are its shortcuts.
    QAction* add(QObject* context, QMenu* menu, int id, std::function<void()> fn, QList<QKeySequence> keys = {});
    // A command made elsewhere.
    void put(int id, QAction* action) { actions_.emplace_back(id, action); }
    QAction* find(int id) const;
    // Gives every command the text of its id.
    void setTexts(const std::function<QString(int)>& text) const;

private:
    std::vector<std::pair<int, QAction*>> actions_;
};

// What a main dialog with a menu bar and a tool bar holds: its File, Edit and Help
// menus, its commands by string id and the tool bar buttons standing for some of them.
// The dialog makes the bars and menus; this only keeps them for it and its tests.
class MainDialogBars {
public:
    // A menu command's action (by its string id); the tool bar follows it.
    QAction* Action(int stringId) const { return commands_.find(stringId); }
    QMenuBar* MenuBar() const { return menuBar_; }
    QToolBar* ToolBar() const { return toolBar_; }

protected:
    // Gives each tool bar button the tip of its command (command id, tip string id), cut
    // to maxLength characters (-1: whole).
    void setToolTips(std::initializer_list<std::pair<int, int>> tips, const std::function<QString(int)>& text,
                     int maxLength = 80) const;

    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    CommandList commands_;
    std::vector<std::pair<int, QAction*>> tools_;
};

}  // namespace px::family
