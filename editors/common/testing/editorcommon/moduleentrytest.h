// Test support for an editor module's entry called as the program calls it: the entry
// runs its modal dialog, and the test's script runs inside it once it is shown.
#pragma once

#include <platform/messages.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace editorcommon::test {

// Calls entry(), which opens a modal dialog titled title; script runs inside that
// dialog, which is then closed (No to any save question) if the script left it open.
template <typename Entry>
int runModuleDialog(const std::string& title, std::function<void(QDialog&)> script, Entry entry) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    const QString wanted = QString::fromStdString(title);
    QObject::connect(poll, &QTimer::timeout, [poll, script, wanted] {
        QDialog* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible() &&
                                                          dialog->windowTitle() == wanted)
                d = dialog;
        if (!d) return;
        poll->stop();
        poll->deleteLater();
        script(*d);
        if (d->isVisible()) {
            px::ScriptedMessages no(px::MsgResult::No);
            d->reject();
        }
    });
    poll->start();
    return entry();
}

// The dialog's menu command of that text.
inline QAction* menuAction(QDialog& d, const QString& text) {
    for (QAction* a : d.findChild<QMenuBar*>()->findChildren<QAction*>())
        if (a->text() == text) return a;
    ADD_FAILURE() << "no command " << text.toStdString();
    static QAction none;
    return &none;
}

}  // namespace editorcommon::test
