/*
 * Presses the Alt mnemonics of a live dialog and reports those that do not bring the focus where
 * they should. collect groups the controls by key, then mnemonicMisses sends each key to the
 * focused widget and compares the widgets reached with the expected ones. The presses act on the
 * real dialog, so focus changes and a handler may run. expectMnemonicsReach turns the misses into
 * test failures.
 */
#include "uikit/mnemonicwalk.h"

#include "uikit/textfit.h"

#include <uikit/mnemonic.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <map>

namespace uikit::test {

namespace { namespace PX_UNIT_ID {

struct Target {
    QString text;        // as drawn
    QWidget* focus;      // what the key hands the focus to
    bool button;         // a button: alone, the key would click it
};

// Visibility is taken relative to the dialog, so this also holds for a dialog not yet shown
// itself.
bool shown(const QWidget* w, const QWidget& dialog) { return w && w->isVisibleTo(&dialog) && w->isEnabled(); }

// Walks the tree depth first; a hidden or disabled widget is skipped with all its children. A
// label stands for its buddy, a button for itself. Controls sharing a letter land in one entry:
// "&Open" and "&Other" both go under Key_O.
void collect(QWidget& dialog, QWidget* parent, std::map<Qt::Key, std::vector<Target>>& keys) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || !shown(w, dialog)) continue;
        QString text;
        QWidget* focus = nullptr;
        bool button = false;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            text = l->text();
            focus = l->buddy();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            text = b->text();
            focus = b;
            button = true;
        }
        if (focus && hasMnemonic(text) && shown(focus, dialog) && focus->focusPolicy() != Qt::NoFocus) {
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (!key.isEmpty()) keys[key[0].key()].push_back({withoutMnemonic(text), focus, button});
        }
        collect(dialog, w, keys);
    }
}

// What the fields of the dialog hold, to see that no key typed into one.
std::vector<QString> fieldTexts(QWidget& dialog) {
    // The order is the same on each call, so two results can be compared directly as long as the
    // dialog keeps its fields.
    std::vector<QString> texts;
    for (auto* e : dialog.findChildren<QLineEdit*>()) texts.push_back(e->text());
    for (auto* e : dialog.findChildren<QTextEdit*>()) texts.push_back(e->toPlainText());
    for (auto* e : dialog.findChildren<QPlainTextEdit*>()) texts.push_back(e->toPlainText());
    return texts;
}

}}  // namespace

std::vector<MnemonicMiss> mnemonicMisses(QWidget& dialog) {
    std::vector<MnemonicMiss> out;
    // Focus and shortcuts work only in the active window, so activation has to be processed before
    // any key is sent.
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    std::map<Qt::Key, std::vector<PX_UNIT_ID::Target>> keys;
    PX_UNIT_ID::collect(dialog, &dialog, keys);
    for (const auto& [key, targets] : keys) {
        // Pressing this key would click the button and run its action. When several controls share
        // a key, Qt finds it ambiguous and moves the focus between them instead.
        if (targets.size() == 1 && targets[0].button) continue;
        const std::vector<QString> before = PX_UNIT_ID::fieldTexts(dialog);
        std::vector<QWidget*> reached;
        // Each press moves on to the next control sharing the key, so twice their number covers
        // every one wherever the round begins: two controls get four presses.
        for (std::size_t i = 0; i < 2 * targets.size(); ++i) {
            // Looked up afresh, as the previous press may have moved the focus.
            QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
            QTest::keyClick(at, key, Qt::AltModifier);
            reached.push_back(QApplication::focusWidget());
        }
        QString names;
        for (const PX_UNIT_ID::Target& t : targets) names += (names.isEmpty() ? "" : ", ") + QLatin1Char('"') + t.text + QLatin1Char('"');
        const std::string keyName = QKeySequence(Qt::ALT | key).toString().toStdString();
        for (const PX_UNIT_ID::Target& t : targets)
            if (std::find(reached.begin(), reached.end(), t.focus) == reached.end())
                out.push_back({keyName, names.toStdString(), "\"" + t.text.toStdString() + "\" never got the focus"});
        if (PX_UNIT_ID::fieldTexts(dialog) != before) out.push_back({keyName, names.toStdString(), "it typed into a field"});
        if (!dialog.isVisible()) {
            out.push_back({keyName, names.toStdString(), "it closed the dialog"});
            // The remaining keys would have no visible dialog to act on.
            break;
        }
    }
    return out;
}

// Failures are non-fatal, so one run lists every miss; the result is true when there are none.
bool expectMnemonicsReach(QWidget& dialog, const std::string& dialogName, int language) {
    const std::vector<MnemonicMiss> misses = mnemonicMisses(dialog);
    for (const MnemonicMiss& m : misses)
        ADD_FAILURE() << dialogName << " (" << languageName(language) << "): " << m.key << " of " << m.controls
                      << " reaches nothing as it should: " << m.why;
    return misses.empty();
}

}  // namespace uikit::test
