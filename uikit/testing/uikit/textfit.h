// Test support: does every text of a dialog show whole? Walks the dialog's widgets
// (labels, push buttons, check boxes, radio buttons, group boxes) and measures each
// text with the widget's own font and style against the room the widget has; word-wrapped
// labels are measured by the height their wrapped lines need. A control that reaches
// out of its parent counts as cut as well, and so does a label that draws the '&' of a
// mnemonic because it has no buddy, and one whose mnemonic reaches nothing (its buddy is
// hidden or takes no focus): every dialog and wizard page a text-fit test shows has its
// mnemonics checked so in each language. Hidden widgets are skipped. The column heads
// and rows of report lists (QTreeWidget, or QTreeView over a model) are a check of
// their own, by column widths, and so are the rows of plain lists (QListWidget, or a
// QListView over a model) by the width their viewport shows; rows a delegate of the
// list's own paints are measured by its size hint.
#pragma once

#include <QSize>

#include <string>
#include <vector>

class QWidget;

namespace uikit::test {

inline constexpr const char* kStrayMnemonic = "'&' drawn: the label has no buddy";
inline constexpr const char* kUnreachedMnemonic = "its buddy is not shown or takes no focus";

struct TextMisfit {
    std::string widget;  // class, template number or object name
    std::string text;    // the text as the user would read it (UTF-8)
    QSize needed;        // room the text needs, in pixels
    QSize has;           // room the widget gives it
    std::string why;     // "width", "height", "width of its column", "outside its parent",
                         // kStrayMnemonic: the label draws the '&' of its mnemonic, or
                         // kUnreachedMnemonic: its mnemonic reaches nothing
};

// Every text of the dialog's shown (not hidden) widgets that needs more room than it has.
std::vector<TextMisfit> textMisfits(const QWidget& dialog);

// Adds a test failure for each misfit, naming the dialog, the language (a language
// number 0 to 4, or a language offset 0 to 4000) and the text. Returns true when all fit.
bool expectTextsFit(const QWidget& dialog, const std::string& dialogName, int language);

// The same for the heads and rows of the dialog's report lists against their columns'
// widths (a header class of its own paints its heads itself and is left out).
std::vector<TextMisfit> columnMisfits(const QWidget& dialog);
bool expectColumnsFit(const QWidget& dialog, const std::string& dialogName, int language);

// The language's name as failures print it ("German" for 3 or 3000).
std::string languageName(int language);

}  // namespace uikit::test
