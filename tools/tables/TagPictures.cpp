/*
 * Draws small weather and symbol pictures by name onto 16 × 16 transparent images. Each drawing
 * function assumes that size, is centred near (8, 8), and sets its own pen and brush. drawings()
 * maps the names to these functions, and names() and draw() both read only that table.
 */
#include "tables/TagPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <functional>
#include <map>

namespace {

constexpr int kSize = 16;

void sun(QPainter &p)
{
    p.setPen(QPen(QColor(0xE0, 0x80, 0x00), 1.2));
    for (int i = 0; i < 8; ++i) {
        // Eight rays, one every 45°, run from radius 5 out to 7.3; they are drawn before the disc
        // so that the disc covers their inner ends.
        const double a = i * M_PI / 4;
        p.drawLine(QPointF(8 + 5 * qCos(a), 8 + 5 * qSin(a)), QPointF(8 + 7.3 * qCos(a), 8 + 7.3 * qSin(a)));
    }
    p.setBrush(QColor(0xFF, 0xB0, 0x20));
    p.drawEllipse(QPointF(8, 8), 3.6, 3.6);
}

void cloud(QPainter &p)
{
    // Three puffs on a flat base, joined into one outline.
    const QRectF puffs[] = {{2, 6.3, 7, 6.4}, {4.8, 3, 8.4, 8}, {8.8, 7.2, 6.4, 5.6}, {5, 9, 7.5, 3.6}};
    QPainterPath outline;
    // Uniting the four ellipses leaves only the outer edge to stroke, with no lines where they
    // overlap.
    for (const QRectF &r : puffs) {
        QPainterPath puff;
        puff.addEllipse(r);
        outline = outline.united(puff);
    }
    p.setPen(QPen(QColor(0x70, 0x78, 0x88), 1));
    p.setBrush(QColor(0xD8, 0xDD, 0xE6));
    p.drawPath(outline);
}

void rain(QPainter &p)
{
    QPainterPath canopy;
    canopy.moveTo(1.5, 8);
    // The arc is the upper half of the ellipse, starting at 180° and sweeping clockwise over the
    // top; closeSubpath adds the flat rim at y 8.
    canopy.arcTo(QRectF(1.5, 2, 13, 12), 180, -180);
    canopy.closeSubpath();
    p.setPen(QPen(QColor(0x20, 0x50, 0xA0), 1));
    p.setBrush(QColor(0x40, 0x80, 0xE0));
    p.drawPath(canopy);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(8, 8), QPointF(8, 13));
    // Angles here are in sixteenths of a degree, so this is the lower half of a small circle,
    // forming the hook of the handle below the shaft.
    p.drawArc(QRectF(8, 11.5, 3, 3), 180 * 16, 180 * 16);
}

void snow(QPainter &p)
{
    p.setPen(QPen(QColor(0x30, 0x90, 0xD0), 1.3));
    for (int i = 0; i < 3; ++i) {
        const double a = i * M_PI / 3;
        // Three lines through the centre at 0°, 60° and 120° give six arms of radius 6.5.
        p.drawLine(QPointF(8 + 6.5 * qCos(a), 8 + 6.5 * qSin(a)), QPointF(8 - 6.5 * qCos(a), 8 - 6.5 * qSin(a)));
    }
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawEllipse(QPointF(8, 8), 1.6, 1.6);
}

void heart(QPainter &p)
{
    QPainterPath path;
    // The four cubic segments mirror each other about x 8: from the tip at the bottom, up the left
    // lobe to the dip at (8, 6), then down the right lobe back to the tip.
    path.moveTo(8, 14);
    path.cubicTo(1, 9, 1, 3, 5, 3);
    path.cubicTo(7, 3, 8, 5, 8, 6);
    path.cubicTo(8, 5, 9, 3, 11, 3);
    path.cubicTo(15, 3, 15, 9, 8, 14);
    p.setPen(QPen(QColor(0xB0, 0x10, 0x30), 1));
    p.setBrush(QColor(0xF0, 0x40, 0x60));
    p.drawPath(path);
}

void star(QPainter &p)
{
    QPolygonF poly;
    for (int i = 0; i < 10; ++i) {
        // The ten points alternate between radius 7 and radius 3 every 36°, starting straight up;
        // with the centre at y 8.5, the top sits at 1.5 and the lower points at about 14.2.
        const double r = (i % 2) ? 3 : 7;
        const double a = -M_PI / 2 + i * M_PI / 5;
        poly << QPointF(8 + r * qCos(a), 8.5 + r * qSin(a));
    }
    p.setPen(QPen(QColor(0xC0, 0x90, 0x00), 1));
    p.setBrush(QColor(0xFF, 0xD0, 0x30));
    p.drawPolygon(poly);
}

const std::map<QString, std::function<void(QPainter &)>> &drawings()
{
    // std::map keeps its keys sorted, so names() lists them in QString order rather than in the
    // order written here.
    static const std::map<QString, std::function<void(QPainter &)>> table{
        {"sun", sun}, {"cloud", cloud}, {"rain", rain}, {"snow", snow}, {"heart", heart}, {"star", star}};
    return table;
}

} // namespace

namespace TagPictures {

QStringList names()
{
    QStringList list;
    for (const auto &entry : drawings())
        list << entry.first;
    return list;
}

QImage draw(const QString &name)
{
    const auto it = drawings().find(name);
    if (it == drawings().end())
        return {};
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled with transparency before drawing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    it->second(p);
    // Ending the painter here finishes the drawing before the image is returned, while p is still
    // in scope.
    p.end();
    return image;
}

} // namespace TagPictures
