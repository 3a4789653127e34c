// Test support: the mnemonics of a dialog or wizard page as the user presses them. Every
// key a shown control marks ('&') is pressed with Alt, as often as twice the number of
// controls that share it, and each of them must get the focus in turn (a label hands it
// to its buddy); no press may type into a field. A key only one button marks is not
// pressed (it would click the button): that it reaches something is the text-fit check's
// part. What reaches nothing is listed by dialog, language and text.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace uikit::test {

struct MnemonicMiss {
    std::string key;        // "Alt+F"
    std::string controls;   // the texts that mark it, as the user reads them (UTF-8)
    std::string why;        // what went wrong
};

// Presses the keys on the dialog (made the active window first; the focus moves).
std::vector<MnemonicMiss> mnemonicMisses(QWidget& dialog);
// Adds a test failure for each miss, naming the dialog and the language (0 to 4 or an
// offset 0 to 4000). True when every key reached all its controls.
bool expectMnemonicsReach(QWidget& dialog, const std::string& dialogName, int language);

}  // namespace uikit::test
