// Test support: a progress window (CProgressWindow) that is open for its work stays up
// whatever the user tries, and goes once the work is finished.
#pragma once

#include <functional>

class CProgressWindow;

namespace uikit::test {

// The close box and Escape leave the shown window up; finish (the window's own end of
// the work) hides it and marks the work done.
void expectStaysUntilFinished(CProgressWindow& window, const std::function<void()>& finish);

}  // namespace uikit::test
