/*
 * Converts dialog units to pixels: a quarter of the average character width across, an eighth of
 * the character height down. The base comes from the font, or from the shared g_fixedBase while
 * one is set, which then wins over the dialog's own font.
 */
#include "uikit/dialogunits.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QWidget>

#include <cstdlib>
#include <optional>

namespace uikit {

namespace { namespace PX_UNIT_ID {

std::optional<QSize> g_fixedBase;

// a * b / c rounded to the nearest integer, halves away from zero.
int mulDiv(int a, int b, int c) {
    // 64 bits hold the product. 2 * 7 / 4 gives (14 * 2 + 4) / 8 = 4, and -2 gives -4; c has to be
    // positive.
    long long num = static_cast<long long>(a) * b;
    long long q = (std::llabs(num) * 2 + c) / (2LL * c);
    return static_cast<int>(num < 0 ? -q : q);
}

}}  // namespace

DialogUnits::DialogUnits(int baseX, int baseY)
    : baseX_(baseX < 1 ? 1 : baseX), baseY_(baseY < 1 ? 1 : baseY) {}

DialogUnits DialogUnits::fromFont(const QFont& font) {
    QFontMetrics fm(font);
    const int letters =
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average width, rounded: 364 pixels for the 52 letters give (14 + 1) / 2 = 7.
    return DialogUnits((letters / 26 + 1) / 2, fm.height());
}

DialogUnits DialogUnits::forWidget(const QWidget* dialog) {
    if (PX_UNIT_ID::g_fixedBase) return DialogUnits(PX_UNIT_ID::g_fixedBase->width(), PX_UNIT_ID::g_fixedBase->height());
    return fromFont(dialog ? dialog->font() : QApplication::font());
}

void DialogUnits::setFixedBase(int baseX, int baseY) { PX_UNIT_ID::g_fixedBase = QSize(baseX, baseY); }

void DialogUnits::clearFixedBase() { PX_UNIT_ID::g_fixedBase.reset(); }

int DialogUnits::x(int dlu) const { return PX_UNIT_ID::mulDiv(dlu, baseX_, 4); }

int DialogUnits::y(int dlu) const { return PX_UNIT_ID::mulDiv(dlu, baseY_, 8); }

QPoint DialogUnits::point(int px, int py) const { return QPoint(x(px), y(py)); }

QSize DialogUnits::size(int cx, int cy) const { return QSize(x(cx), y(cy)); }

QRect DialogUnits::rect(int px, int py, int cx, int cy) const {
    // Edges are converted, not sizes, so controls that share an edge in units share it in pixels.
    // With a base of 7, px 2 and cx 1 give 5 - 4 = 1 pixel, where x(1) alone is 2.
    const int left = x(px), top = y(py);
    const int right = x(px + cx), bottom = y(py + cy);
    return QRect(left, top, right - left, bottom - top);
}

void DialogUnits::place(QWidget* control, int px, int py, int cx, int cy) const {
    if (control) control->setGeometry(rect(px, py, cx, cy));
}

void DialogUnits::setClientSize(QWidget* dialog, int cx, int cy) const {
    if (dialog) dialog->resize(size(cx, cy));
}

}  // namespace uikit
