// A text that works as a link: drawn in link colour and underlined, sized to its text,
// a pointing hand over it, and a click opens its address in the desktop's browser, with
// a worded message when that fails. It opens through the kit's URL opener
// (uikit::setUrlOpener in tests).
#pragma once

#include <QColor>
#include <QCursor>
#include <QLabel>
#include <QUrl>

#include <optional>

namespace feedplan {

class LinkControl : public QLabel {
    Q_OBJECT
public:
    // An empty address takes the text; an empty text takes the address.
    LinkControl(const QString& text, const QString& url, int languageOffset, QWidget* parent = nullptr);

    void setURL(const QString& url);
    QString url() const { return url_; }
    // An invalid hover colour stands for the system highlight colour.
    void setColours(const QColor& unvisited, const QColor& visited, const QColor& hover = QColor());
    QColor unvisitedColour() const { return unvisited_; }
    QColor visitedColour() const { return visited_; }
    QColor hoverColour() const;
    void setVisited(bool visited) { visited_flag_ = visited; }
    bool visited() const { return visited_flag_; }
    void setUnderline(bool underline);
    bool underline() const { return underline_; }
    void setAutoSize(bool autoSize);
    bool autoSize() const { return autoSize_; }
    // None gives the pointing hand.
    void setLinkCursor(const std::optional<QCursor>& cursor);
    QCursor linkCursor() const { return cursor(); }

    // Adjusts the control to its text, keeping its place: the vertical centre for a
    // vertically centred text (else the height becomes the text's), the horizontal
    // centre for centred text, the right edge for right-aligned text (else the width
    // becomes the text's).
    void fitToText();

    // What a click does: open the address; 1 when it opened (the link is then visited).
    bool follow();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void applyLook();
    QString url_;
    QColor unvisited_{0, 0, 238};
    QColor visited_{85, 26, 139};
    QColor hover_;  // invalid: the system highlight colour
    bool hovering_ = false;
    bool visited_flag_ = false;
    bool underline_ = true;
    bool autoSize_ = true;
    int languageOffset_ = 0;
};

}  // namespace feedplan
