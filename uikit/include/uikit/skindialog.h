// The dialog base of the skinned main window: the brand's bitmap is its background,
// and labels, check boxes and radio buttons show it through. The painted area is a
// fixed 634 x 418 pixels and the dialog keeps its client area 418 pixels high.
#pragma once

#include "uikit/skinbitmap.h"

#include <QDialog>

#include <string>

class CSkinDialog : public QDialog {
    Q_OBJECT
public:
    enum Mode : unsigned { Tile = 0, Stretch = 1, Center = 2 };  // other values tile
    static constexpr int kSkinWidth = 634;
    static constexpr int kSkinHeight = 418;

    explicit CSkinDialog(QWidget* parent = nullptr);
    ~CSkinDialog() override;

    // The picture of the module by number, drawn in mode.
    bool SetBackgroundBitmap(unsigned bitmapResourceId, unsigned mode);
    // A bitmap file; the mode stays as it was.
    bool SetBackgroundBitmap(const std::string& path);

    const CSkinBitmap& Background() const { return background_; }
    unsigned DrawMode() const { return mode_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void KeepClientHeight();
    void ApplyToControls();
    void ApplyToControl(QObject* child);

    CSkinBitmap background_;
    unsigned mode_ = 0;
};
