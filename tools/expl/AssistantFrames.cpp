/*
 * Draws the assistant's frames with QPainter: four poses of a round bird, each on a white square
 * of kSize pixels. A caution icon follows, made by scaling the startled frame into a kIconSize
 * corner of another blank square. draw() returns them in a fixed order: stand, bob, explain,
 * startled, then caution. That order alone tells the images apart.
 */
#include "expl/AssistantFrames.h"

#include <QPainter>
#include <QPainterPath>

namespace {

enum class Pose { Stand, Bob, Explain, Startled };

const QColor kBody(0x6B, 0x9B, 0xD8);
const QColor kBelly(0xE8, 0xF0, 0xFA);
const QColor kOutline(0x2E, 0x4A, 0x78);
const QColor kBeak(0xF2, 0xA0, 0x30);

void drawEye(QPainter &p, QPointF centre, bool wide)
{
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(Qt::white);
    // A wide eye has a larger white and a smaller pupil: radii 8.5 and 2.5 against 7.5 and 3.5.
    p.drawEllipse(centre, wide ? 8.5 : 7.5, wide ? 8.5 : 7.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    p.drawEllipse(centre + QPointF(0.5, 0.5), wide ? 2.5 : 3.5, wide ? 2.5 : 3.5);
}

void drawWing(QPainter &p, QPointF shoulder, bool raised)
{
    QPainterPath wing;
    wing.moveTo(shoulder);
    if (raised)
        wing.cubicTo(shoulder + QPointF(-14, -4), shoulder + QPointF(-22, -22), shoulder + QPointF(-12, -26));
    else
        wing.cubicTo(shoulder + QPointF(-12, 6), shoulder + QPointF(-10, 22), shoulder + QPointF(0, 24));
    // Closing the path adds a straight edge back to the shoulder, so the curve fills as a solid
    // wing.
    wing.closeSubpath();
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(kBody.darker(115));
    p.drawPath(wing);
}

void drawExclamation(QPainter &p, QPointF top)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD0, 0x30, 0x30));
    p.drawRoundedRect(QRectF(top.x() - 2.5, top.y(), 5, 14), 2, 2);
    p.drawEllipse(QPointF(top.x(), top.y() + 19), 2.8, 2.8);
}

// A round little bird standing on the ground.
void drawBird(QPainter &p, Pose pose)
{
    // Bob lowers the body's top by 3 and shrinks its height by 3, so its bottom stays at 90: 26 +
    // 3 + (64 − 3) = 90.
    const double dy = pose == Pose::Bob ? 3 : 0;
    p.setPen(QPen(kOutline, 2));
    // The legs are drawn first, from y 88, so the body ending at 90 covers their tops.
    p.drawLine(QPointF(42, 88), QPointF(42, 95));
    p.drawLine(QPointF(58, 88), QPointF(58, 95));

    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(kBody);
    p.drawEllipse(QRectF(22, 26 + dy, 56, 64 - dy));
    p.setPen(Qt::NoPen);
    p.setBrush(kBelly);
    p.drawEllipse(QRectF(34, 54 + dy, 32, 32 - dy));

    // Only the wing with its shoulder at x 26 rises, and only in the explain pose.
    drawWing(p, QPointF(26, 56 + dy), pose == Pose::Explain);
    drawWing(p, QPointF(74, 56 + dy), false);

    const bool wide = pose == Pose::Startled;
    drawEye(p, QPointF(41, 45 + dy), wide);
    drawEye(p, QPointF(59, 45 + dy), wide);

    QPainterPath beak;
    beak.moveTo(45, 54 + dy);
    beak.lineTo(55, 54 + dy);
    // The startled beak points 10 pixels down instead of 6.
    beak.lineTo(50, pose == Pose::Startled ? 64 + dy : 60 + dy);
    beak.closeSubpath();
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kBeak);
    p.drawPath(beak);

    // The exclamation mark sits at the top right, above the head.
    if (pose == Pose::Startled)
        drawExclamation(p, QPointF(86, 8));
}

QImage blank()
{
    // RGB32 filled with white gives every frame an opaque background.
    QImage image(AssistantFrames::kSize, AssistantFrames::kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage frame(Pose pose)
{
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBird(p, pose);
    return image;
}

QImage cautionIcon()
{
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole startled frame is scaled down into the top-left kIconSize square, with smooth
    // scaling; the rest of the icon image stays white.
    const QImage startled = frame(Pose::Startled);
    p.drawImage(QRectF(0, 0, AssistantFrames::kIconSize, AssistantFrames::kIconSize), startled);
    return image;
}

} // namespace

namespace AssistantFrames {

QList<QImage> draw()
{
    return {frame(Pose::Stand), frame(Pose::Bob), frame(Pose::Explain), frame(Pose::Startled), cautionIcon()};
}

} // namespace AssistantFrames
