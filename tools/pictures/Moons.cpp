#include "pictures/Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

constexpr int kMoonSize = 46;
constexpr double kSynodicMonth = 29.530589;

// The lit part of the moon at a phase angle (0 new, 180 full): the outer limb
// on the lit side plus the terminator, an ellipse whose width follows the
// cosine of the phase.
QPainterPath litPart(QRectF disc, double phase)
{
    const double r = disc.width() / 2;
    const QPointF c = disc.center();
    const double k = qCos(qDegreesToRadians(phase)); // 1 new, -1 full
    const bool waxing = phase < 180;
    QPainterPath path;
    path.moveTo(c.x(), c.y() - r);
    // Limb: the right half while waxing, the left half while waning.
    path.arcTo(disc, 90, waxing ? -180 : 180);
    // Terminator back to the top.
    const QRectF term(c.x() - r * qAbs(k), c.y() - r, 2 * r * qAbs(k), 2 * r);
    const bool bulgesOut = k < 0; // past the quarter the lit part covers the middle
    const double sweep = (waxing == bulgesOut) ? -180 : 180;
    path.arcTo(term, 270, sweep);
    path.closeSubpath();
    return path;
}

QImage moon(int day)
{
    QImage image = Pictures::canvas(kMoonSize, kMoonSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(4, 4, kMoonSize - 8, kMoonSize - 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A, 0x40, 0x58));
    p.drawEllipse(disc);
    const double phase = std::fmod((day - 1) * 360.0 / kSynodicMonth, 360.0);
    if (day > 1) {
        p.setBrush(QColor(0xFF, 0xE8, 0x8A));
        p.drawPath(litPart(disc, phase));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x70, 0x70, 0x80), 1));
    p.drawEllipse(disc);
    return image;
}

} // namespace

namespace Pictures {

void addMoons(Set &set)
{
    for (int day = 1; day <= 30; ++day)
        set.insert(QStringLiteral("m%1").arg(day, 2, 10, QLatin1Char('0')), moon(day));
}

} // namespace Pictures
