// Texts whose '&' marks the key of a mnemonic. Qt acts on the mark only in a label that
// has a buddy (and in buttons and menus); anywhere else it would draw the '&' itself.
#pragma once

#include <QString>

class QKeyEvent;
class QObject;

namespace uikit {

// The text as drawn without a mnemonic: "&&" shows one '&', a single '&' none.
QString withoutMnemonic(const QString& text);

// True when the text marks a mnemonic key (a single '&', not "&&").
bool hasMnemonic(const QString& text);

// Alt with a printable key and nothing but Shift besides: the key of a mnemonic. Such a
// key never types into a control that takes letters (line edits, spin boxes, text views,
// combo boxes and lists, which search by a letter): where no control of the window marks
// it, it does nothing. The kit filters the application's key presses so from the moment
// the application object exists (installMnemonicGuard, run once then).
bool isMnemonicKey(const QKeyEvent& key);
bool isTextEntry(const QObject* o);
void installMnemonicGuard();

}  // namespace uikit
