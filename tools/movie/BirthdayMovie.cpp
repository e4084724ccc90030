/*
 * Paints each frame of the birthday movie from its index alone, so any frame can be drawn on its
 * own: cream background, falling confetti, the cake, five candles and, late in the movie, the
 * greeting. The index sets how far the confetti has fallen, how many candles burn and how their
 * flames sway.
 */
#include "movie/BirthdayMovie.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

constexpr int kCandles = 5;

void drawCake(QPainter &p)
{
    p.setPen(QPen(QColor(0x99, 0x66, 0x33), 2));
    p.setBrush(QColor(0xFF, 0xCC, 0x99));
    p.drawRoundedRect(QRectF(90, 140, 140, 60), 8, 8);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawRoundedRect(QRectF(84, 128, 152, 24), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xCC, 0x33, 0x33));
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(100 + i * 24, 140), 5, 5);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawRect(QRectF(70, 200, 180, 8));
}

void drawCandle(QPainter &p, int i, bool lit, int tick)
{
    const double x = 110 + i * 25;
    p.setPen(Qt::NoPen);
    p.setBrush(i % 2 ? QColor(0x66, 0x99, 0xFF) : QColor(0xFF, 0x99, 0xCC));
    p.drawRect(QRectF(x - 3, 98, 6, 30));
    if (!lit)
        return;
    // Sway cycles through -1.5, 0 and 1.5; adding i shifts neighbours: at tick 4 candle 0 gets 0
    // and candle 1 gets 1.5.
    const double sway = ((tick + i) % 3 - 1) * 1.5;
    QPainterPath flame;
    flame.moveTo(x, 98);
    flame.cubicTo(x - 6, 92, x - 3 + sway, 84, x + sway, 78);
    flame.cubicTo(x + 3 + sway, 84, x + 6, 92, x, 98);
    p.setBrush(QColor(0xFF, 0xCC, 0x00));
    p.drawPath(flame);
    p.setBrush(QColor(0xFF, 0xFF, 0x99));
    p.drawEllipse(QPointF(x, 92), 2, 3);
}

void drawConfetti(QPainter &p, int tick)
{
    const QColor colours[] = {QColor(0xFF, 0x66, 0x66), QColor(0x66, 0xCC, 0x66), QColor(0x66, 0x99, 0xFF),
                              QColor(0xFF, 0xCC, 0x33)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 24; ++i) {
        // x stays fixed per piece; y falls 9 per tick and wraps at 120: piece 0 at tick 14 sits at
        // 126 mod 120 = 6.
        const double x = std::fmod(i * 53.0 + 17, BirthdayMovie::kWidth);
        const double y = std::fmod(i * 37.0 + tick * 9.0, 120.0);
        p.setBrush(colours[i % 4]);
        p.drawRect(QRectF(x, y, 4, 6));
    }
}

void drawGreeting(QPainter &p)
{
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0xCC, 0x33, 0x66));
    p.drawText(QRectF(0, 206, BirthdayMovie::kWidth, 34), Qt::AlignCenter, QStringLiteral("お誕生日おめでとう"));
}

} // namespace

namespace BirthdayMovie {

QImage frame(int index)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(0xFF, 0xFF, 0xF0));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawConfetti(p, index);
    drawCake(p);
    for (int i = 0; i < kCandles; ++i)
        drawCandle(p, i, index > i, index);
    // The greeting appears from frame 6, after every candle is lit.
    if (index > kCandles)
        drawGreeting(p);
    return image;
}

} // namespace BirthdayMovie
