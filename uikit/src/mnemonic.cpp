#include "uikit/mnemonic.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace uikit {

QString withoutMnemonic(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        else if (text[i] == QLatin1Char('&')) continue;
        out += text[i];
    }
    return out;
}

bool isTextEntry(const QObject* o) {
    // Besides the fields typed into, combo boxes and lists take a letter as a search for
    // the entry that begins with it.
    return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
           qobject_cast<const QTextEdit*>(o) || qobject_cast<const QPlainTextEdit*>(o) ||
           qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractItemView*>(o);
}

bool isMnemonicKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods != Qt::AltModifier) return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

namespace { namespace PX_UNIT_ID {

// Alt and a letter is a mnemonic: the control that marks the key acts (Qt's shortcuts
// see the key first, and move between controls sharing it in turn). One that nothing on
// the window marks must not reach a text field as a typed letter.
class MnemonicGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        return isTextEntry(watched) && isMnemonicKey(*static_cast<QKeyEvent*>(event));
    }
};

}}  // namespace

void installMnemonicGuard() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(new PX_UNIT_ID::MnemonicGuard(app));
}

}  // namespace uikit

namespace { namespace PX_UNIT_ID {
void installKitMnemonicGuard() { uikit::installMnemonicGuard(); }

// Every program and test that shows a dialog of the kit links it: the guard comes with
// the application object.
Q_COREAPP_STARTUP_FUNCTION(installKitMnemonicGuard)
}}  // namespace

namespace uikit {

bool hasMnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] != QLatin1Char('&')) return true;
        ++i;
    }
    return false;
}

}  // namespace uikit
