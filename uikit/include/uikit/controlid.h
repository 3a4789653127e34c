// Controls of a dialog are known by the numbers of their dialog templates. The number is
// kept on the widget so code written against a template finds a control by it.
#pragma once

class QWidget;

namespace uikit {

void setControlId(QWidget* control, int id);
// 0 when the widget carries no number.
int controlId(const QWidget* control);
// The first direct child of parent with that number, or null.
QWidget* dialogItem(const QWidget* parent, int id);

}  // namespace uikit
