// Paints the pictures of the main program's small dialogs into PNG files named after
// their resource numbers: the watch face behind the label preview (315) and the legend
// squares of the memory page (141 this mode, 143 other modes, 142 free memory, in the
// colours of their pie slices). The files in resources/ are the output of this program:
//   pendix_dialogs_drawpictures <folder>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace { namespace PX_UNIT_ID {

bool save(const QImage& img, const QString& folder, int id) {
    const QString path = folder + QStringLiteral("/%1.png").arg(id);
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// 120 x 84: the case with two buttons on each side, a black bezel and the display. The
// label text area of the preview (17, 25 to 103, 58) lies inside the display with a
// margin of six pixels, so the two lines of the label sit where the watch shows them.
QImage watchFace() {
    QImage img(120, 84, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Side buttons first, so the case covers their inner ends.
    p.setPen(QPen(QColor(20, 22, 26), 1));
    p.setBrush(QColor(150, 156, 164));
    for (int y : {20, 52}) {
        p.drawRoundedRect(QRectF(0.5, y + 0.5, 8, 11), 2, 2);
        p.drawRoundedRect(QRectF(111.5, y + 0.5, 8, 11), 2, 2);
    }

    QLinearGradient metal(0, 0, 0, 84);
    metal.setColorAt(0, QColor(92, 99, 110));
    metal.setColorAt(0.5, QColor(58, 63, 71));
    metal.setColorAt(1, QColor(34, 38, 43));
    p.setPen(QPen(QColor(21, 24, 28), 1));
    p.setBrush(metal);
    p.drawRoundedRect(QRectF(4.5, 0.5, 111, 83), 14, 14);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(16, 18, 20));
    p.drawRoundedRect(QRectF(7, 9, 106, 66), 7, 7);

    // The display: flat, no smoothing, so every pixel of the text area is one colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(11, 19, 98, 45), QColor(154, 168, 146));
    p.fillRect(QRect(12, 20, 96, 43), QColor(201, 214, 191));

    // Two dots above the display, as on the watch's bezel.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(QColor(200, 60, 50));
    p.drawEllipse(QRectF(55, 12.5, 4, 4));
    p.setBrush(QColor(120, 126, 134));
    p.drawEllipse(QRectF(61, 12.5, 4, 4));
    return img;
}

QImage legend(QColor c) {
    QImage img(13, 13, QImage::Format_RGB32);
    img.fill(QColor(64, 64, 64));
    QPainter p(&img);
    p.fillRect(QRect(1, 1, 11, 11), c);
    return img;
}

}}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = PX_UNIT_ID::save(PX_UNIT_ID::watchFace(), folder, 315);
    ok = PX_UNIT_ID::save(PX_UNIT_ID::legend(QColor(124, 252, 0)), folder, 141) && ok;
    ok = PX_UNIT_ID::save(PX_UNIT_ID::legend(QColor(0, 0, 205)), folder, 143) && ok;
    ok = PX_UNIT_ID::save(PX_UNIT_ID::legend(QColor(255, 105, 180)), folder, 142) && ok;
    return ok ? 0 : 1;
}
