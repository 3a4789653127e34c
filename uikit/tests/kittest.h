// Shared helpers of the kit's tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <string>

namespace kittest {

// Shows a window and lets Qt deliver the events that follow.
inline void showAndSettle(QWidget* w) {
    w->show();
    QApplication::processEvents();
    QApplication::processEvents();
}

// Saves what a widget looks like for a look by eye, and returns the picture.
inline QImage shot(QWidget* w, const char* name) {
    QImage img = w->grab().toImage();
#ifdef UIKIT_SHOT_DIR
    QDir().mkpath(QStringLiteral(UIKIT_SHOT_DIR));
    img.save(QStringLiteral(UIKIT_SHOT_DIR "/") + QLatin1String(name) + QStringLiteral(".png"));
#else
    (void)name;
#endif
    return img;
}

inline QRgb rgb(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFFu; }
inline QRgb rgb(QColor c) { return c.rgb() & 0xFFFFFFu; }

}  // namespace kittest
