// The clicks a list reports from its viewport's mouse events, as a Windows list view
// reports them: a click when the left button comes up, but not for the release that
// ends a double click, which is reported as the double click alone. So a picture that
// a click flips flips once for a double click, not twice.
#pragma once

class QEvent;

namespace uikit {

class ListClicks {
public:
    // Feed every event of the viewport; true for a left-button release that is a click.
    bool isClick(const QEvent* event);

private:
    bool doubled_ = false;  // the button went down for the second time of a double click
};

}  // namespace uikit
