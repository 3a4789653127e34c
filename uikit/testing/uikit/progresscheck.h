// Test support: a progress window (CProgressWindow) open for its work shows its texts,
// stays up whatever the user tries, and goes once the work is finished.
#pragma once

#include <functional>
#include <string>

class CProgressWindow;

namespace uikit::test {

// The window opened for its work: shown, not modal, with the caption and, in its control
// textId, the text given (UTF-8).
void expectOpenShowing(const CProgressWindow& window, int textId, const std::string& caption,
                       const std::string& text);

// The close box and Escape leave the shown window up; finish (the window's own end of
// the work) hides it and marks the work done.
void expectStaysUntilFinished(CProgressWindow& window, const std::function<void()>& finish);

}  // namespace uikit::test
