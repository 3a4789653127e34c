// Paints the program's pictures (mode icons, check marks, the program icon, the skin
// backgrounds and the button faces of both brands) into PNG files named after their
// resource numbers. The files in resources/pictures are the output of this program;
// run it again after changing a picture:
//   pendix_drawpictures <folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>

namespace { namespace PX_UNIT_ID {

// Set once in main() from the folder argument, and it must be set before the first save(), which
// builds each path from it.
QString g_folder;

// A failed write is reported on stderr and returned as false, so the callers can go on with the
// remaining pictures and still end with a failing exit code. A picture already there under the
// same number is overwritten.
bool save(const QImage& img, int id) {
    const QString path = g_folder + QStringLiteral("/%1.png").arg(id);
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The fill is needed because a new QImage starts with undefined pixels. Icons, check marks and
// buttons leave their margins and rounded corners unpainted, and those must stay transparent.
QImage blank(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Render hints belong to one painter, so each function that opens a painter calls this before it
// draws. The shapes lie on fractional coordinates, which come out jagged without antialiasing.
void smooth(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

// ---- mode icons (32 x 32) --------------------------------------------------------------

// A rounded tile in the mode's colour; the glyph is drawn on it in white.
void tile(QPainter& p, QColor c) {
    // The gradient runs from the tile's top edge to its bottom edge, so the lighter colour is at
    // the top and the darker at the bottom.
    QLinearGradient g(0, 1, 0, 31);
    g.setColorAt(0, c.lighter(135));
    g.setColorAt(1, c.darker(125));
    p.setPen(QPen(c.darker(170), 1));
    p.setBrush(g);
    // The half pixels put the one-pixel outline on pixel centres. From 1.5 to 30.5 it fills pixels
    // 1 and 30 exactly and leaves a transparent margin of one pixel around the tile.
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
}

// The round cap also shapes drawPoint(): with this pen a point becomes a round dot as wide as the
// pen, which timeOfDay() and schedule() use for their marks.
QPen white(double w) { return QPen(QColor(255, 255, 255), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Both angles are degrees clockwise from twelve o'clock and independent of each other; the minute
// does not move the hour hand. The painter is left with the minute hand's white 1.6 pen, which
// timeOfDay() goes on to use for its dots.
void clockFace(QPainter& p, QPointF c, double r, double hourDeg, double minuteDeg) {
    p.setPen(white(2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    auto hand = [&](double deg, double len, double w) {
        // Subtracting 90 moves zero from three o'clock to twelve, and because y grows downward the
        // angle then runs clockwise. For 300 degrees this gives 210, whose cosine is -0.87 and
        // sine -0.5, so the hand points left and up, to ten o'clock.
        const double a = (deg - 90) * M_PI / 180.0;
        p.setPen(white(w));
        p.drawLine(c, c + QPointF(std::cos(a) * len, std::sin(a) * len));
    };
    hand(hourDeg, r * 0.5, 2.2);
    hand(minuteDeg, r * 0.8, 1.6);
}

using Glyph = std::function<void(QPainter&)>;

// The glyph receives the painter with the tile's gradient brush and dark pen still set, so each
// glyph has to choose its own pen and brush before it draws.
QImage modeIcon(QColor colour, const Glyph& glyph) {
    QImage img = blank(32, 32);
    QPainter p(&img);
    smooth(p);
    tile(p, colour);
    glyph(p);
    return img;
}

void timeOfDay(QPainter& p) {
    clockFace(p, {16, 16}, 10, 300, 60);
    // i takes 0, 3, 6 and 9, which gives 0, 90, 180 and 270 degrees: one dot at each quarter, 7.5
    // from the centre and so inside the rim of radius 10.
    for (int i = 0; i < 12; i += 3) {
        const double a = i * 30 * M_PI / 180.0;
        p.drawPoint(QPointF(16 + std::cos(a) * 7.5, 16 + std::sin(a) * 7.5));
    }
}

void chrono(QPainter& p) {
    clockFace(p, {16, 18}, 9, 0, 0);
    p.setPen(white(2));
    p.drawLine(QPointF(16, 5), QPointF(16, 8));
    p.drawLine(QPointF(13, 4.5), QPointF(19, 4.5));
    p.drawLine(QPointF(24, 9), QPointF(26, 7));
    p.setBrush(QColor(255, 255, 255));
    // QPainter counts angles in sixteenths of a degree, counterclockwise from three o'clock. The
    // wedge starts at 90, which is twelve o'clock, and the negative span sweeps it 110 degrees
    // clockwise. Its rectangle has the same centre as the clock face, (16, 18), and must move with
    // it.
    p.drawPie(QRectF(9, 11, 14, 14), 90 * 16, -110 * 16);
}

void hourglass(QPainter& p) {
    QPainterPath path;
    path.moveTo(9, 6);
    path.lineTo(23, 6);
    // The neck lies between x 16.8 here and 15.2 on the way back up. The outline goes down the
    // right side and up the left, so the two halves form one shape that does not cross itself.
    path.lineTo(16.8, 16);
    path.lineTo(23, 26);
    path.lineTo(9, 26);
    path.lineTo(15.2, 16);
    path.closeSubpath();
    p.setPen(white(1.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.drawLine(QPointF(7, 6), QPointF(25, 6));
    p.drawLine(QPointF(7, 26), QPointF(25, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    QPolygonF sand;
    sand << QPointF(11.5, 25) << QPointF(20.5, 25) << QPointF(16, 20);
    p.drawPolygon(sand);
    QPolygonF top;
    top << QPointF(12.5, 10) << QPointF(19.5, 10) << QPointF(16, 14.5);
    p.drawPolygon(top);
}

void interval(QPainter& p) {
    p.setPen(white(2.2));
    p.setBrush(Qt::NoBrush);
    // The arcs run counterclockwise from 30 to 180 and from 210 to 360 degrees, leaving two gaps
    // of 30 degrees. The arrowheads below sit at the start of each arc.
    p.drawArc(QRectF(7, 7, 18, 18), 30 * 16, 150 * 16);
    p.drawArc(QRectF(7, 7, 18, 18), 210 * 16, 150 * 16);
    p.setBrush(QColor(255, 255, 255));
    p.setPen(Qt::NoPen);
    QPolygonF a1;
    a1 << QPointF(24.5, 6.5) << QPointF(25.5, 14) << QPointF(18.5, 11);
    p.drawPolygon(a1);
    QPolygonF a2;
    // This is the first arrowhead turned half round about (16, 16): each coordinate is 32 minus
    // its counterpart, as 24.5 becomes 7.5. A change to one needs the same change in the other.
    a2 << QPointF(7.5, 25.5) << QPointF(6.5, 18) << QPointF(13.5, 21);
    p.drawPolygon(a2);
    p.setPen(white(1.8));
    p.drawLine(QPointF(16, 12), QPointF(16, 16));
    p.drawLine(QPointF(16, 16), QPointF(19, 18));
}

void synchro(QPainter& p) {
    p.setPen(white(1.8));
    // Without a fill the two circles can overlap and both outlines stay visible; their centres are
    // about 8.5 apart and each radius is 6.5.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 15), 6.5, 6.5);
    p.drawEllipse(QPointF(20, 18), 6.5, 6.5);
    p.drawLine(QPointF(12, 15), QPointF(12, 11));
    p.drawLine(QPointF(20, 18), QPointF(23, 18));
    p.drawLine(QPointF(8, 26), QPointF(24, 26));
}

void schedule(QPainter& p) {
    p.setPen(white(1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6.5, 7.5, 19, 17));
    for (int row = 0; row < 3; ++row) {
        // The rows fall at y 12, 17 and 22, inside the frame that runs from 7.5 to 24.5.
        const double y = 12 + row * 5;
        p.drawLine(QPointF(13, y), QPointF(23, y));
        p.drawPoint(QPointF(9.5, y));
    }
}

void bell(QPainter& p) {
    QPainterPath path;
    path.moveTo(8, 22);
    // The right half mirrors the left about x 16, so each x on one side is 32 minus the x on the
    // other. Control points have to be changed in pairs to keep the shape even.
    path.cubicTo(10, 20, 10, 16, 10, 14);
    path.cubicTo(10, 9, 13, 7, 16, 7);
    path.cubicTo(19, 7, 22, 9, 22, 14);
    path.cubicTo(22, 16, 22, 20, 24, 22);
    path.closeSubpath();
    p.setPen(white(1.5));
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(path);
    p.drawEllipse(QPointF(16, 24.5), 2, 2);
    p.drawLine(QPointF(16, 5), QPointF(16, 7));
}

void calendar(QPainter& p) {
    p.setPen(white(1.6));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(6.5, 8.5, 19, 17), 2, 2);
    p.setBrush(Qt::NoBrush);
    // The order counts: the red band, 4 wide and so covering y 9 to 13, goes over the white sheet,
    // and the two white pegs go over the band, or it would hide their lower ends.
    p.setPen(QPen(QColor(200, 40, 40), 4));
    p.drawLine(QPointF(8, 11), QPointF(24, 11));
    p.setPen(white(2));
    p.drawLine(QPointF(11, 6), QPointF(11, 10));
    p.drawLine(QPointF(21, 6), QPointF(21, 10));
    // This pen keeps Qt's default square cap, so the points below come out as small squares rather
    // than the round dots that white() gives.
    p.setPen(QPen(QColor(60, 60, 60), 1.4));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) p.drawPoint(QPointF(10 + c * 4, 16.5 + r * 4.5));
}

void occasion(QPainter& p) {
    p.setPen(white(1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(7.5, 14.5, 17, 11));
    p.drawRect(QRectF(6.5, 11, 19, 3.5));
    p.drawLine(QPointF(16, 11), QPointF(16, 25.5));
    // Each bow is three quarters of a circle. The first runs counterclockwise from three o'clock
    // to six, the second from six to nine, so the open quarters face each other above the lid.
    p.drawArc(QRectF(10, 6, 6, 6), 0, 270 * 16);
    p.drawArc(QRectF(16, 6, 6, 6), -90 * 16, 270 * 16);
}

void contact(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    // The head ends at y 17 and the shoulders begin at 17.5. The thin gap keeps them apart, and it
    // stays open because there is no pen to widen either shape.
    p.drawEllipse(QPointF(16, 12), 5, 5);
    QPainterPath body;
    body.moveTo(6.5, 26);
    body.cubicTo(7, 19, 11, 17.5, 16, 17.5);
    body.cubicTo(21, 17.5, 25, 19, 25.5, 26);
    body.closeSubpath();
    p.drawPath(body);
}

void note(QPainter& p) {
    QPainterPath paper;
    paper.moveTo(8, 6);
    paper.lineTo(20, 6);
    paper.lineTo(25, 11);
    paper.lineTo(25, 26);
    paper.lineTo(8, 26);
    paper.closeSubpath();
    p.setPen(white(1.4));
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(paper);
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(11, 12 + i * 3.5), QPointF(22, 12 + i * 3.5));
    p.setBrush(QColor(200, 200, 200));
    QPolygonF fold;
    fold << QPointF(20, 6) << QPointF(20, 11) << QPointF(25, 11);
    // Drawn last, so the grey triangle covers the sheet along the corner that the paper's outline
    // cuts off between (20, 6) and (25, 11).
    p.drawPolygon(fold);
}

void gear(QPainter& p) {
    QPainterPath g;
    const QPointF c(16, 16);
    const int teeth = 8;
    // Sixteen steps of 22.5 degrees alternate between teeth at radius 10.5 and gaps at radius 8,
    // each 20 degrees wide. Step 0 spans -10 to 10 and step 1 spans 12.5 to 32.5, so 2.5 degrees
    // remain for the slope between them.
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = (i * 180.0 / teeth - 10) * M_PI / 180.0;
        const double a1 = (i * 180.0 / teeth + 10) * M_PI / 180.0;
        const double r = (i % 2 == 0) ? 10.5 : 8;
        const QPointF p0 = c + QPointF(std::cos(a0) * r, std::sin(a0) * r);
        const QPointF p1 = c + QPointF(std::cos(a1) * r, std::sin(a1) * r);
        if (i == 0) g.moveTo(p0); else g.lineTo(p0);
        g.lineTo(p1);
    }
    g.closeSubpath();
    g.addEllipse(c, 3.5, 3.5);
    // With odd-even filling the inner circle becomes a hole that shows the tile's colour,
    // whichever way the two outlines run.
    g.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(g);
}

void application(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(8, 8, 7, 7), 1.5, 1.5);
    p.drawRoundedRect(QRectF(17, 8, 7, 7), 1.5, 1.5);
    p.drawRoundedRect(QRectF(8, 17, 7, 7), 1.5, 1.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(white(1.5));
    // The rectangle is inset by half a pixel because the pen adds 0.75 on each side, which makes
    // this outlined square about as large as the three filled ones.
    p.drawRoundedRect(QRectF(17.5, 17.5, 6, 6), 1.5, 1.5);
}

// ---- check marks (16 x 16) ---------------------------------------------------------------

QImage checkBox(bool checked, bool locked) {
    QImage img = blank(16, 16);
    QPainter p(&img);
    smooth(p);
    // The locked flag changes only the colours; the geometry stays the same, so the marks line up
    // when one replaces another.
    p.setPen(QPen(locked ? QColor(150, 150, 150) : QColor(70, 80, 95), 1));
    p.setBrush(locked ? QColor(225, 225, 225) : QColor(255, 255, 255));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    if (checked) {
        p.setPen(QPen(locked ? QColor(120, 120, 120) : QColor(20, 130, 40), 2.2, Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
        QPolygonF tick;
        tick << QPointF(4.2, 8.2) << QPointF(6.8, 11) << QPointF(11.8, 4.8);
        // A polyline stays open; drawPolygon() would join the last point to the first and turn the
        // tick into a triangle.
        p.drawPolyline(tick);
    }
    return img;
}

// ---- brands ----------------------------------------------------------------------------------

struct Brand {
    const char* name;       // as the watch's box shows it
    QColor top, bottom;     // background gradient
    QColor accent;          // rings, buttons
    QColor accentDark;
    QColor panel;           // behind the list
    int background;         // resource numbers
    // normal, pressed, focused, disabled per button
    int up[4], down[4], add[4], edit[4], refresh[4], send[4];
};

// The numbers do not follow the order of the states: the up button's normal face is 407 and its
// pressed face 406, and the last refresh face is 435. They have to be listed and cannot be counted
// up from a base.
const Brand kOlvari = {
    "Olvari Norvane USB", QColor(22, 64, 110), QColor(8, 24, 48), QColor(64, 170, 220),
    QColor(24, 96, 150), QColor(255, 255, 255), 401,
    {407, 406, 408, 409}, {411, 410, 412, 413}, {403, 402, 404, 405},
    {415, 414, 416, 417}, {423, 422, 424, 435}, {419, 418, 420, 421},
};

// Each picture number is the one in kOlvari plus 100, as 407 and 507 or 435 and 535. The two sets
// must not overlap, because save() would overwrite one brand's picture with the other's.
const Brand kPacefield = {
    "Stride_Log_Suite", QColor(58, 58, 62), QColor(18, 18, 20), QColor(245, 130, 32),
    QColor(170, 80, 10), QColor(255, 255, 255), 501,
    {507, 506, 508, 509}, {511, 510, 512, 513}, {503, 502, 504, 505},
    {515, 514, 516, 517}, {523, 522, 524, 535}, {519, 518, 520, 521},
};

// Paints from back to front, with each position relative to c, so the whole watch moves with that
// one point. The painter's pen, brush and font are left changed.
void watch(QPainter& p, const Brand& b, QPointF c) {
    // Strap.
    QLinearGradient strap(c.x() - 40, 0, c.x() + 40, 0);
    strap.setColorAt(0, QColor(30, 30, 34));
    strap.setColorAt(0.5, QColor(70, 70, 76));
    strap.setColorAt(1, QColor(30, 30, 34));
    p.setPen(Qt::NoPen);
    p.setBrush(strap);
    p.drawRoundedRect(QRectF(c.x() - 42, c.y() - 143, 84, 290), 18, 18);
    // The holes lie 100 to 142 below the centre, clear of the case, whose radius is 92, and the
    // last one still ends above the strap's lower edge at 147.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(20, 20, 22));
        p.drawEllipse(QPointF(c.x(), c.y() + 100 + i * 14), 3, 3);
    }
    // Case with four buttons.
    p.setBrush(QColor(120, 124, 130));
    for (double dy : {-45.0, 45.0}) {
        p.drawRoundedRect(QRectF(c.x() - 102, c.y() + dy - 8, 14, 16), 3, 3);
        p.drawRoundedRect(QRectF(c.x() + 88, c.y() + dy - 8, 14, 16), 3, 3);
    }
    // The bright centre is shifted up and to the left, so the case looks lit from there. Parts of
    // the case farther than 120 from it keep the last colour.
    QRadialGradient caseGrad(c - QPointF(25, 30), 120);
    caseGrad.setColorAt(0, QColor(210, 214, 220));
    caseGrad.setColorAt(1, QColor(90, 94, 100));
    p.setBrush(caseGrad);
    p.setPen(QPen(QColor(40, 40, 44), 2));
    p.drawEllipse(c, 92, 92);
    // The dial of radius 78 covers the middle of the case and leaves a metal rim about 14 wide.
    p.setBrush(b.accentDark);
    p.setPen(QPen(b.accent, 3));
    p.drawEllipse(c, 78, 78);
    // Display.
    QLinearGradient lcd(0, c.y() - 40, 0, c.y() + 40);
    lcd.setColorAt(0, QColor(200, 212, 190));
    lcd.setColorAt(1, QColor(160, 174, 150));
    p.setBrush(lcd);
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.drawRoundedRect(QRectF(c.x() - 56, c.y() - 36, 112, 72), 8, 8);
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    // Sizes are given in pixels because the picture has a fixed size; point sizes would depend on
    // the resolution of the paint device.
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(30, 36, 28));
    p.drawText(QRectF(c.x() - 56, c.y() - 30, 112, 40), Qt::AlignCenter, QStringLiteral("12:45"));
    f.setPixelSize(12);
    p.setFont(f);
    p.drawText(QRectF(c.x() - 56, c.y() + 8, 112, 20), Qt::AlignCenter, QStringLiteral("TIME OF DAY"));
    // The brand's ring text.
    f = QFont(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255));
    // The text band lies 66 to 50 above the centre, between the accent ring and the display's top
    // edge at 36.
    p.drawText(QRectF(c.x() - 60, c.y() - 66, 120, 16), Qt::AlignCenter,
               QString::fromLatin1(b.name).toUpper());
}

// The format has no alpha and the first gradient covers every pixel, so blank() is not needed
// here. All later layers are blended onto that gradient, which makes their order part of the
// result.
QImage background(const Brand& b) {
    QImage img(634, 418, QImage::Format_RGB32);
    QPainter p(&img);
    smooth(p);
    QLinearGradient g(0, 0, 0, 418);
    g.setColorAt(0, b.top);
    g.setColorAt(1, b.bottom);
    p.fillRect(img.rect(), g);
    // Diagonal streaks give the surface some life.
    p.setPen(Qt::NoPen);
    // Each band leans 200 to the right over the full height, and the alpha rises from 10 to 25
    // from left to right. The later bands run past the right edge, as from x 605 at the bottom to
    // 805 at the top, and are clipped there.
    for (int i = 0; i < 6; ++i) {
        QColor s = b.accent;
        s.setAlpha(10 + i * 3);
        p.setBrush(s);
        QPolygonF band;
        const double x = 330 + i * 55;
        band << QPointF(x, 418) << QPointF(x + 30, 418) << QPointF(x + 230, 0) << QPointF(x + 200, 0);
        p.drawPolygon(band);
    }
    // Title strip under the menu bar.
    QLinearGradient strip(0, 24, 0, 56);
    strip.setColorAt(0, QColor(255, 255, 255, 36));
    strip.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRect(0, 24, 634, 32), strip);
    p.setPen(QPen(b.accent, 2));
    // A pen 2 wide centred on y 57 covers 56 to 58, so the line starts exactly where the strip
    // ends.
    p.drawLine(QPointF(0, 57), QPointF(634, 57));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRect(12, 26, 420, 28), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(b.name));
    // Frame around the mode list.
    p.setPen(QPen(b.accent, 1.5));
    // Black with a low alpha darkens the gradient without hiding it. The frames of the list and of
    // the memory area both end at y 404.5, so their lower edges line up.
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(QRectF(6.5, 59.5, 307, 345), 5, 5);
    // The memory area.
    p.setBrush(QColor(0, 0, 0, 70));
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawRoundedRect(QRectF(318.5, 360.5, 140, 44), 5, 5);
    // At this centre the side buttons reach from x 398 to 602, clear of the list frame that ends
    // at 313.5, and the strap ends at y 353, above the memory area.
    watch(p, b, QPointF(500, 206));
    return img;
}

// ---- buttons ------------------------------------------------------------------------------

enum class State { Normal, Pressed, Focused, Disabled };
// None is for the wide send button, whose face is painted without a symbol.
enum class Symbol { Up, Down, Add, Edit, Refresh, None };

void symbol(QPainter& p, Symbol s, QRectF r, QColor c) {
    const QPointF m = r.center();
    p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (s) {
    case Symbol::Up:
    case Symbol::Down: {
        // y grows downward, so -1 puts the tip 9 above the centre and 1 puts it 9 below. The two
        // arms run back to 2 on the same side, and one set of lines serves both arrows.
        const double d = s == Symbol::Up ? -1 : 1;
        p.drawLine(m - QPointF(0, 8 * d), m + QPointF(0, 8 * d));
        p.drawLine(m + QPointF(0, 9 * d), m + QPointF(-7, 2 * d));
        p.drawLine(m + QPointF(0, 9 * d), m + QPointF(7, 2 * d));
        // The far end of the arrow lies on the side it points to.
        p.setPen(QPen(c, 3));
        break;
    }
    case Symbol::Add:
        p.drawLine(m - QPointF(8, 0), m + QPointF(8, 0));
        p.drawLine(m - QPointF(0, 8), m + QPointF(0, 8));
        break;
    case Symbol::Edit: {
        // The pencil is drawn lying flat around the origin and then turned to point up and to the
        // right. The translation must come before the rotation, or the centre itself would swing
        // around the picture's corner; restore() removes both.
        p.save();
        p.translate(m);
        p.rotate(-45);
        p.setPen(QPen(c, 1.5));
        p.setBrush(c);
        p.drawRect(QRectF(-11, -3.5, 16, 7));
        QPolygonF tip;
        tip << QPointF(6.5, -3.5) << QPointF(12, 0) << QPointF(6.5, 3.5);
        p.drawPolygon(tip);
        p.restore();
        break;
    }
    case Symbol::Refresh: {
        // The arc runs counterclockwise from 60 to 340 degrees and leaves a gap of 80 degrees on
        // the right, with the arrowhead at its start.
        p.drawArc(QRectF(m.x() - 8, m.y() - 8, 16, 16), 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        QPolygonF head;
        const double a = 60 * M_PI / 180.0;
        // The minus sign turns the counterclockwise arc angle into a y that grows downward; the
        // point lies at about (4, -6.9) from the centre, on the arc.
        const QPointF e = m + QPointF(std::cos(a) * 8, -std::sin(a) * 8);
        head << e + QPointF(-6, -3) << e + QPointF(3, -5) << e + QPointF(1, 5);
        p.drawPolygon(head);
        break;
    }
    case Symbol::None:
        break;
    }
}

QImage button(const Brand& b, Symbol s, State st, QSize size) {
    QImage img = blank(size.width(), size.height());
    QPainter p(&img);
    smooth(p);
    const QRectF r(1, 1, size.width() - 2, size.height() - 2);
    QColor face = b.accentDark;
    QColor edge = b.accent;
    QColor ink(255, 255, 255);
    // Grey replaces all the brand's colours, so the disabled faces of the two brands look the
    // same.
    if (st == State::Disabled) {
        face = QColor(95, 98, 104);
        edge = QColor(130, 133, 138);
        ink = QColor(165, 168, 172);
    }
    QLinearGradient g(0, r.top(), 0, r.bottom());
    // A pressed face is dark at the top and light at the bottom, the reverse of the others.
    // Together with the missing highlight and the symbol shifted by one pixel, this makes it look
    // pushed in.
    if (st == State::Pressed) {
        g.setColorAt(0, face.darker(140));
        g.setColorAt(1, face.lighter(105));
    } else if (st == State::Focused) {
        g.setColorAt(0, face.lighter(175));
        g.setColorAt(1, face.lighter(110));
    } else {
        g.setColorAt(0, face.lighter(140));
        g.setColorAt(1, face.darker(120));
    }
    p.setPen(QPen(st == State::Focused ? QColor(255, 255, 255) : edge, st == State::Focused ? 2 : 1.2));
    p.setBrush(g);
    // On a face 56 wide the outline is centred on 1.5 and 54.5, so even the focused pen of width 2
    // stays inside the picture.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    // A soft highlight over the upper half.
    if (st != State::Pressed) {
        QLinearGradient gloss(0, r.top(), 0, r.center().y());
        gloss.setColorAt(0, QColor(255, 255, 255, st == State::Disabled ? 25 : 70));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        // For a height of 36 the highlight spans y 3 to 18. It ends at the centre, where its
        // gradient has reached zero alpha, so no edge shows across the button.
        p.drawRoundedRect(r.adjusted(2, 2, -2, -r.height() / 2), 5, 5);
    }
    symbol(p, s, r.translated(st == State::Pressed ? 1 : 0, st == State::Pressed ? 1 : 0), ink);
    return img;
}

bool buttons(const Brand& b) {
    struct Row {
        const int* ids;
        Symbol s;
        QSize size;
    };
    const Row rows[] = {
        {b.up, Symbol::Up, {56, 36}},      {b.down, Symbol::Down, {56, 36}},
        {b.add, Symbol::Add, {56, 36}},    {b.edit, Symbol::Edit, {56, 36}},
        {b.refresh, Symbol::Refresh, {56, 36}}, {b.send, Symbol::None, {104, 36}},
    };
    // The order must match the four numbers of each button in Brand, since one index picks both: i
    // = 1 paints the pressed face and, for kOlvari's up button, saves it as 406.
    const State states[] = {State::Normal, State::Pressed, State::Focused, State::Disabled};
    bool ok = true;
    // save() stands to the left of && so that it still runs after an earlier failure; the other
    // way round, the first error would skip all the remaining faces.
    for (const Row& row : rows)
        for (int i = 0; i < 4; ++i) ok = save(button(b, row.s, states[i], row.size), row.ids[i]) && ok;
    return ok;
}

// The colours are fixed here. The blue equals kOlvari's accentDark but is a separate value, so
// changing that brand leaves the icon as it is.
QImage programIcon() {
    QImage img = blank(32, 32);
    QPainter p(&img);
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 46));
    p.drawRoundedRect(QRectF(10, 0, 12, 32), 3, 3);
    p.setBrush(QColor(150, 154, 160));
    p.drawEllipse(QPointF(16, 16), 12, 12);
    p.setBrush(QColor(24, 96, 150));
    p.drawEllipse(QPointF(16, 16), 10, 10);
    p.setBrush(QColor(190, 204, 180));
    p.drawRoundedRect(QRectF(9, 12, 14, 8), 2, 2);
    p.setPen(QPen(QColor(30, 36, 28), 1.2));
    p.drawLine(QPointF(11, 16), QPointF(21, 16));
    return img;
}

}}  // namespace

// Returns 0 when all pictures were written, 1 when at least one could not be, and 2 when no folder
// was given.
int main(int argc, char** argv) {
    // This must happen before QGuiApplication is constructed, which is when Qt picks its platform
    // plugin. The offscreen plugin lets the program run without a display; a value already set is
    // kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object exists, because its constructor takes Qt's own options
    // out of argc and argv; what is left at index 1 is the folder.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders too and accepts a folder that already exists. If the folder
    // cannot be made, the save() calls fail and report it.
    QDir().mkpath(g_folder);

    struct Icon {
        int id;
        QColor colour;
        Glyph glyph;
    };
    // In the order of the main window's mode images: types 0 to 11, then the picture
    // of an application without an icon file.
    const Icon icons[] = {
        {301, QColor(40, 110, 190), timeOfDay},  {293, QColor(200, 60, 50), chrono},
        {300, QColor(210, 130, 30), hourglass},  {294, QColor(160, 90, 30), interval},
        {302, QColor(110, 80, 170), synchro},    {299, QColor(30, 140, 130), schedule},
        {290, QColor(200, 150, 20), bell},       {292, QColor(60, 120, 200), calendar},
        {296, QColor(190, 60, 130), occasion},   {298, QColor(50, 150, 70), contact},
        {295, QColor(150, 140, 60), note},       {297, QColor(100, 110, 125), gear},
        {303, QColor(90, 100, 140), application},
    };
    bool ok = true;
    for (const Icon& icon : icons) ok = save(modeIcon(icon.colour, icon.glyph), icon.id) && ok;
    // The arguments are checked, then locked. Of the four combinations three are drawn; a locked
    // box without a tick has no picture.
    ok = save(checkBox(false, false), 240) && ok;
    ok = save(checkBox(true, false), 239) && ok;
    ok = save(checkBox(true, true), 304) && ok;
    ok = save(programIcon(), 101) && ok;
    // Pointers keep the two constants from being copied into the list. A full run writes 67 files:
    // 13 mode icons, 3 check marks, the program icon, and a background with 24 button faces for
    // each brand.
    for (const Brand* b : {&kOlvari, &kPacefield}) {
        ok = save(background(*b), b->background) && ok;
        ok = buttons(*b) && ok;
    }
    return ok ? 0 : 1;
}
