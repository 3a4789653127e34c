// Texts whose '&' marks the key of a mnemonic. Qt acts on the mark only in a label that
// has a buddy (and in buttons and menus); anywhere else it would draw the '&' itself.
#pragma once

#include <QString>

namespace uikit {

// The text as drawn without a mnemonic: "&&" shows one '&', a single '&' none.
QString withoutMnemonic(const QString& text);

// True when the text marks a mnemonic key (a single '&', not "&&").
bool hasMnemonic(const QString& text);

}  // namespace uikit
