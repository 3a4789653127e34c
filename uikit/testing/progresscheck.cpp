/*
 * Shared checks for a CProgressWindow: one for its state just after opening, the other for its
 * refusal to close before the work is finished.
 */
#include "uikit/progresscheck.h"

#include <uikit/controlid.h>
#include <uikit/progresswindow.h>

#include <QLabel>

#include <gtest/gtest.h>

namespace uikit::test {

void expectOpenShowing(const CProgressWindow& window, int textId, const std::string& caption,
                       const std::string& text) {
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.windowTitle().toStdString(), caption);
    auto* label = qobject_cast<QLabel*>(uikit::dialogItem(&window, textId));
    // Leaves this function at once, as the next line dereferences the label.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), text);
}

void expectStaysUntilFinished(CProgressWindow& window, const std::function<void()>& finish) {
    // close() returns false when the close event is ignored. The finish callback must bring the
    // window to its finished state before it returns, since the checks follow directly.
    EXPECT_FALSE(window.close());
    window.reject();
    EXPECT_TRUE(window.isVisible());
    finish();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.IsDone());
}

}  // namespace uikit::test
