// Runs code that opens a modal dialog: the dialog is looked at and answered while it is
// open, as a user would, and nothing waits for a click.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

template <class Dialog>
int whileModal(const std::function<void()>& action, const std::function<void(Dialog&)>& answer) {
    int seen = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* dlg = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            ++seen;
            answer(*dlg);
        }
    });
    timer.start();
    action();
    timer.stop();
    return seen;
}
