// Geometry shared by the two placement formats: where a window goes when nothing is
// stored, and how a stored rectangle is kept on a screen that exists now.
#pragma once

#include <QRect>

class QWidget;

namespace uikit {

// The smallest part of a window, in each direction, that must lie on some screen for a
// stored placement to be used where it is.
inline constexpr int kMinVisible = 32;

// The rectangle (in the coordinates QWidget::geometry uses for windows) from four
// stored edges, computed without overflow; Left > Right and Top > Bottom are swapped.
QRect rectFromEdges(long long left, long long top, long long right, long long bottom);

// A placement that lies off every screen is moved onto the primary screen (centred);
// one larger than the screen it is on is cut to that screen's size.
QRect fitOnScreens(const QRect& r);

// Centres the window over its parent window, or over the primary screen without one.
void centerWindow(QWidget* window);

// The window's rectangle when shown normal (not maximised or minimised).
QRect normalRect(const QWidget* window);

}  // namespace uikit
