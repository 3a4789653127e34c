// The push button of the skinned main window: bitmaps instead of the button face, a
// third bitmap while the mouse rests on it, its caption in bold Tahoma over the bitmap,
// and a tool tip.
#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <string>

class CHoverButton : public QPushButton {
    Q_OBJECT
public:
    // How long the mouse rests before the hover picture shows.
    static constexpr int kHoverTimeMs = 10;

    explicit CHoverButton(QWidget* parent = nullptr);
    ~CHoverButton() override;

    // The module's pictures by number (0 for none): normal, pressed, focused (also the
    // hover picture) and disabled. Sizes the button to the normal picture. False when
    // the normal picture, or any other one named, cannot be loaded.
    bool LoadBitmaps(unsigned normal, unsigned selected = 0, unsigned focus = 0,
                     unsigned disabled = 0);
    void SizeToContent();
    // Text in Windows-1252, as the string tables hold it.
    void SetToolTip(const std::string& text);

    bool IsHovering() const { return hover_; }
    bool IsTracking() const { return tracking_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    void OnMouseHover();
    void OnMouseLeave();

private:
    const QPixmap& BitmapForState() const;

    QPixmap normal_, selected_, focus_, disabled_;
    bool hover_ = false;
    bool tracking_ = false;
    QTimer hoverTimer_;
};
