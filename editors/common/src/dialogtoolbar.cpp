/*
 * Makes room for a menu bar and a tool bar in a dialog whose controls have fixed positions, and
 * keeps commands findable by number. LayoutDialogToolBar shifts the controls down and enlarges the
 * dialog on every call, so it belongs once, after the controls are placed; PlaceDialogToolBar only
 * lays the bars out again and may be repeated. Tool buttons have no behaviour of their own but
 * trigger the command they were made for.
 */
#include "editorcommon/dialogtoolbar.h"

#include <uikit/mnemonic.h>

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

namespace px::family {

namespace { namespace PX_UNIT_ID {
int barHeight(QWidget* bar) { return bar ? bar->sizeHint().height() : 0; }
}}  // namespace

void PlaceDialogToolBar(QWidget* dialog, QWidget* menuBar, QWidget* toolBar) {
    const int width = dialog->width();
    int y = 0;
    // Bars of 22 and 30 pixels land at y 0 and 22; a null bar takes no room.
    for (QWidget* bar : {menuBar, toolBar}) {
        if (!bar) continue;
        const int h = PX_UNIT_ID::barHeight(bar);
        bar->setGeometry(0, y, width, h);
        y += h;
    }
}

int LayoutDialogToolBar(QWidget* dialog, QWidget* menuBar, QWidget* toolBar) {
    const int offset = PX_UNIT_ID::barHeight(menuBar) + PX_UNIT_ID::barHeight(toolBar);
    for (QObject* child : dialog->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Windows are left out because their position is on the screen, not in the dialog.
        if (!w || w == menuBar || w == toolBar || w->isWindow()) continue;
        w->move(w->x(), w->y() + offset);
    }
    dialog->resize(dialog->width(), dialog->height() + offset);
    PlaceDialogToolBar(dialog, menuBar, toolBar);
    return offset;
}

QAction* AddToolBarButton(QToolBar* toolBar, QAction* command, const QIcon& picture) {
    auto* button = new QAction(picture, QString(), toolBar);
    QObject::connect(button, &QAction::triggered, command, &QAction::trigger);
    QObject::connect(command, &QAction::changed, button, [button, command] { button->setEnabled(command->isEnabled()); });
    // The changed signal tells only of later changes, so the present state is copied once.
    button->setEnabled(command->isEnabled());
    toolBar->addAction(button);
    return button;
}

QAction* CommandList::add(QObject* context, QMenu* menu, int id, std::function<void()> fn,
                          QList<QKeySequence> keys) {
    QAction* a = menu->addAction(QString());
    a->setShortcuts(keys);
    QObject::connect(a, &QAction::triggered, context, [fn = std::move(fn)] { fn(); });
    actions_.emplace_back(id, a);
    return a;
}

QAction* CommandList::find(int id) const {
    for (const auto& [key, a] : actions_)
        if (key == id) return a;
    return nullptr;
}

void CommandList::setTexts(const std::function<QString(int)>& text) const {
    for (const auto& [id, a] : actions_) a->setText(text(id));
}

void MainDialogBars::setToolTips(std::initializer_list<std::pair<int, int>> tips,
                                 const std::function<QString(int)>& text, int maxLength) const {
    // The mnemonic mark goes before the cut, so it does not count towards maxLength.
    for (auto [command, tip] : tips)
        for (const auto& [id, a] : tools_)
            if (id == command) a->setToolTip(uikit::withoutMnemonic(text(tip)).left(maxLength));
}

}  // namespace px::family
