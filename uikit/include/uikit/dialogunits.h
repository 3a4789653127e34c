// The one converter from dialog-template units to pixels. Every dialog of the system is
// laid out from its template's dialog units through this class, so all of them scale
// the same way with the dialog font; the two layout engines then move and stretch the
// controls from there.
#pragma once

#include <uikit/controlid.h>

#include <QPoint>
#include <QRect>
#include <QSize>

class QFont;
class QWidget;

namespace uikit {

class DialogUnits {
public:
    // Base units in pixels: the average character width and the character height of the
    // dialog font. Values below 1 are taken as 1.
    DialogUnits(int baseX, int baseY);

    // Base units of a font, measured the way dialog managers do: the mean advance of the
    // 52 Latin letters, rounded, and the font's line height.
    static DialogUnits fromFont(const QFont& font);
    // Base units for a dialog: the fixed base when one is set, else the widget's font
    // (the application font without a widget).
    static DialogUnits forWidget(const QWidget* dialog);

    // Tests fix the base so that layouts do not depend on the fonts of the machine.
    static void setFixedBase(int baseX, int baseY);
    static void clearFixedBase();

    int baseX() const { return baseX_; }
    int baseY() const { return baseY_; }

    // A horizontal or vertical position in dialog units as pixels (rounded to nearest,
    // halves away from zero).
    int x(int dlu) const;
    int y(int dlu) const;
    QPoint point(int x, int y) const;
    // Sizes convert both edges of (0, 0, cx, cy), so a control's width is the difference
    // of its converted edges, as a template rectangle converts.
    QSize size(int cx, int cy) const;
    QRect rect(int x, int y, int cx, int cy) const;

    // Places a control from template coordinates.
    void place(QWidget* control, int x, int y, int cx, int cy) const;
    // Gives a dialog the client size of its template.
    void setClientSize(QWidget* dialog, int cx, int cy) const;

private:
    int baseX_;
    int baseY_;
};

// Places control at its template rectangle (dialog units) in dialog and gives it its
// template number (none for 0); returns it.
template <typename W>
W* place(QWidget* dialog, W* control, int id, int x, int y, int cx, int cy) {
    DialogUnits::forWidget(dialog).place(control, x, y, cx, cy);
    if (id) setControlId(control, id);
    return control;
}

}  // namespace uikit
