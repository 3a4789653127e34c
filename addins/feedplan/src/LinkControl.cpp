/*
 * A label that opens an address when the left button is released over it. Changes of colour or
 * underline go through applyLook, which sets font and palette and then has fitToText resize the
 * control from sizeHint. A click ends in follow, which either marks the link visited or beeps and
 * shows a message.
 */
#include "LinkControl.h"

#include "FeedplanStrings.h"

#include <platform/messages.h>
#include <uikit/help.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>

namespace feedplan {

LinkControl::LinkControl(const QString& text, const QString& url, int languageOffset, QWidget* parent)
    : QLabel(text.isEmpty() ? url : text, parent), url_(url.isEmpty() ? text : url),
      languageOffset_(languageOffset) {
    setCursor(Qt::PointingHandCursor);
    // QLabel would otherwise guess the format and could render a text that looks like markup.
    setTextFormat(Qt::PlainText);
    applyLook();
}

void LinkControl::setURL(const QString& url) {
    url_ = url;
    fitToText();
}

void LinkControl::setColours(const QColor& unvisited, const QColor& visited, const QColor& hover) {
    unvisited_ = unvisited;
    visited_ = visited;
    hover_ = hover;
    applyLook();
}

// Looked up at each call when no colour is set, so it follows a change of the palette.
QColor LinkControl::hoverColour() const {
    return hover_.isValid() ? hover_ : palette().color(QPalette::Highlight);
}

void LinkControl::setUnderline(bool underline) {
    underline_ = underline;
    applyLook();
}

void LinkControl::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    fitToText();
}

void LinkControl::setLinkCursor(const std::optional<QCursor>& c) {
    setCursor(c ? *c : QCursor(Qt::PointingHandCursor));
}

void LinkControl::applyLook() {
    QFont f = font();
    f.setUnderline(underline_);
    setFont(f);
    // The text keeps the unvisited colour whatever the state, as the link always has.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, unvisited_);
    setPalette(p);
    setAutoFillBackground(false);
    updateGeometry();
    fitToText();
    update();
}

// Measured with the current font, so applyLook must set the font before it fits the control.
QSize LinkControl::sizeHint() const {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + 2 * margin() + 1, fm.height() + 2 * margin()};
}

void LinkControl::fitToText() {
    if (!autoSize_) return;
    const QSize text = sizeHint();
    QRect r = geometry();
    const Qt::Alignment a = alignment();
    if (a & Qt::AlignVCenter) {
        const int centre = r.top() + r.height() / 2;
        // setTop leaves the bottom edge where it is, so the height is set afterwards. With top 10
        // and height 40 the centre is 30; a text 16 high gets top 22.
        r.setTop(centre - text.height() / 2);
    }
    r.setHeight(text.height());
    if (a & Qt::AlignHCenter) {
        const int centre = r.left() + r.width() / 2;
        r.setLeft(centre - text.width() / 2);
        r.setWidth(text.width());
    } else if (a & Qt::AlignRight) {
        // Read before setWidth, which moves the right edge; moveRight then puts it back.
        const int right = r.right();
        r.setWidth(text.width());
        r.moveRight(right);
    } else {
        r.setWidth(text.width());
    }
    setGeometry(r);
}

bool LinkControl::follow() {
    if (uikit::openUrl(QUrl(url_))) {
        visited_flag_ = true;
        return true;
    }
    QApplication::beep();
    // The desktop does not say why; what it means here is that nothing opens the address.
    px::showMessage(feedplan::text(IDS_LINK_FAILED, languageOffset_) + feedplan::text(IDS_NO_APPLICATION, languageOffset_),
                    feedplan::text(IDS_CAPTION, languageOffset_), px::MsgButtons::Ok, px::MsgIcon::Warning,
                    window());
    return false;
}

void LinkControl::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the control before release opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) follow();
    QLabel::mouseReleaseEvent(event);
}

void LinkControl::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    QLabel::enterEvent(event);
}

void LinkControl::leaveEvent(QEvent* event) {
    hovering_ = false;
    QLabel::leaveEvent(event);
}

}  // namespace feedplan
