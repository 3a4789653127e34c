#include "uikit/progresscheck.h"

#include <uikit/progresswindow.h>

#include <gtest/gtest.h>

namespace uikit::test {

void expectStaysUntilFinished(CProgressWindow& window, const std::function<void()>& finish) {
    EXPECT_FALSE(window.close());
    window.reject();
    EXPECT_TRUE(window.isVisible());
    finish();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.IsDone());
}

}  // namespace uikit::test
