// The grip in the bottom-right corner of a resizable dialog. Dragging it resizes the
// window; it draws one picture that every grip of the process shares, at a fixed size
// whatever the dialog's size, and with the hide flag it shows nothing (and no sizing
// cursor) while its window is maximised.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

class cdxCSizeIconCtrl : public QWidget {
    Q_OBJECT
public:
    explicit cdxCSizeIconCtrl(bool hideWhenMaximised = true);
    ~cdxCSizeIconCtrl() override;

    // Becomes a child of parent with the number id, in parent's bottom-right corner at
    // the picture's size. False without a parent.
    bool Create(QWidget* parent, unsigned id);

    bool HidesWhenMaximised() const { return hideWhenMaximised_; }
    // True while the grip draws nothing and offers no sizing cursor.
    bool IsSuppressed() const;

    // The shared picture, drawn once by the kit.
    static const QImage& Image();
    static QSize ImageSize() { return Image().size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateCursor();

    bool hideWhenMaximised_;
    bool dragging_ = false;
    QPoint pressGlobal_;
    QSize startSize_;
    QPointer<QWidget> watched_;
};
