/*
 * A proxy style that draws the icons of the toolbar extension buttons itself, as a double chevron
 * in the palette's button text colour at 16 and 32 pixels, turned to point along the toolbar's
 * direction. It passes every other icon on to the base style.
 */
#include "AppStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Two chevrons pointing right on a 16 × 16 grid; turned for the other
// directions.
QPainterPath doubleArrow()
{
    QPainterPath path;
    // Each chevron is 3.5 units wide and spans y 4 to 12, with its point at y 8.
    for (const qreal x : {4.0, 8.5}) {
        path.moveTo(x, 4);
        path.lineTo(x + 3.5, 8);
        path.lineTo(x, 12);
    }
    return path;
}

QPixmap arrowPixmap(int side, qreal turn, const QColor &colour)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The turn pivots about the centre: the origin moves to the centre, is turned, the 16-unit
    // grid is scaled to the side (a factor of 2 at 32), and the grid's centre (8, 8) is moved onto
    // the origin.
    painter.translate(side / 2.0, side / 2.0);
    painter.rotate(turn);
    painter.scale(side / 16.0, side / 16.0);
    painter.translate(-8, -8);
    painter.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(doubleArrow());
    return pixmap;
}

QIcon arrowIcon(qreal turn)
{
    // The colour is read each time an icon is asked for.
    const QColor colour = QApplication::palette().color(QPalette::ButtonText);
    QIcon icon;
    for (const int side : {16, 32})
        icon.addPixmap(arrowPixmap(side, turn, colour));
    return icon;
}

} // namespace

QIcon AppStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    // The option's direction takes precedence, and the application's direction applies only
    // without one.
    const bool rightToLeft = (option ? option->direction : QApplication::layoutDirection()) == Qt::RightToLeft;
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton:
        return arrowIcon(rightToLeft ? 180 : 0);
    case SP_ToolBarVerticalExtensionButton:
        return arrowIcon(90);
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}
