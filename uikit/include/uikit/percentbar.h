// A horizontal bar with the percentage as text ("57%"). Values above 100 turn the whole
// bar red with white text; the part of the text over the bar takes the bar's text colour.
#pragma once

#include <QWidget>

class CPercentBar : public QWidget {
    Q_OBJECT
public:
    explicit CPercentBar(QWidget* parent = nullptr);

    // Stores the value and repaints at once.
    void SetPercent(int percent);
    int GetPercent() const { return percent_; }
    // A text shown in place of the number ("" shows the number again); repaints at once.
    void SetText(const QString& text);
    const QString& GetText() const { return text_; }

    // The whole face for a client area of size, as the control paints it.
    void PaintBar(QPainter& painter, const QSize& size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int percent_ = 0;
    QString text_;
};
