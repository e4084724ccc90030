/*
 * Draws the two help balloons and the title picture and adds them to a picture set under the names
 * the program loads. Both balloons share one outline from balloon(); only the pen and brush tell
 * them apart. The title is painted on its own opaque image instead of a transparent canvas,
 * because its gradient covers every pixel.
 */
#include "pictures/Pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The balloon body spans x 3 to 91 and the tail reaches x 97, so a width of 98 holds the tail; a
// height of 105 likewise holds the body, which ends at y 101.
constexpr int kBalloonWidth = 98;
constexpr int kBalloonHeight = 105;
constexpr int kTitleWidth = 256;
constexpr int kTitleHeight = 170;

// A rounded balloon around the text area (10, 10, 80 × 84) whose tail points
// right, to the assistant standing beside it.
QPainterPath balloon()
{
    QPainterPath body;
    body.addRoundedRect(QRectF(3, 3, 88, 98), 14, 14);
    QPainterPath tail;
    tail.moveTo(88, 62);
    tail.lineTo(97, 72);
    tail.lineTo(86, 76);
    tail.closeSubpath();
    // Uniting the shapes makes a single outline, so the stroke does not cross the joint between
    // the body and the tail.
    return body.united(tail);
}

QImage fuki(bool withText)
{
    QImage image = Pictures::canvas(kBalloonWidth, kBalloonHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // With text, the balloon is an opaque backdrop with a solid edge; without it, only a faint
    // dashed outline is drawn and the inside stays transparent.
    if (withText) {
        p.setPen(QPen(QColor(0x50, 0x60, 0x80), 1.5));
        p.setBrush(QColor(0xFF, 0xFF, 0xF4));
    } else {
        p.setPen(QPen(QColor(0xC8, 0xD0, 0xDC), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
    }
    p.drawPath(balloon());
    return image;
}

QImage title()
{
    // A new QImage starts with undefined pixels; the gradient fill over image.rect() below is what
    // sets every one of them.
    QImage image(kTitleWidth, kTitleHeight, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kTitleHeight);
    sky.setColorAt(0, QColor(0x2C, 0x4E, 0x8C));
    sky.setColorAt(1, QColor(0x8C, 0xB8, 0xE8));
    p.fillRect(image.rect(), sky);

    // A calendar leaf at the right.
    p.setPen(QPen(QColor(0x33, 0x3A, 0x48), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(190, 44, 54, 62), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD8, 0x3A, 0x3A));
    p.drawRoundedRect(QRectF(191, 45, 52, 16), 5, 5);
    p.setBrush(QColor(0x9A, 0xA4, 0xB4));
    // The grid has 4 rows of 5 cells at a 9-pixel pitch, spanning x 196 to 237 and y 68 to 99.5,
    // which stays inside the leaf's 190–244 by 44–106.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col)
            p.drawRect(QRectF(196 + col * 9, 68 + row * 9, 5, 4.5));
    }

    // A CJK font family is used because the subtitle is Japanese text.
    QFont name(QStringLiteral("Noto Sans CJK JP"));
    name.setPixelSize(26);
    name.setBold(true);
    p.setFont(name);
    p.setPen(Qt::white);
    p.drawText(QRectF(14, 48, 176, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quorvane II"));
    QFont sub(QStringLiteral("Noto Sans CJK JP"));
    sub.setPixelSize(13);
    p.setFont(sub);
    p.drawText(QRectF(16, 90, 176, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("日記と予定のオーガナイザ"));
    return image;
}

} // namespace

namespace Pictures {

void addPanels(Set &set)
{
    set.insert("Fuki0", fuki(false));
    set.insert("Fuki1", fuki(true));
    set.insert("titlePict", title());
}

} // namespace Pictures
