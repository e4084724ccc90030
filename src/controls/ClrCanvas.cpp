/*
 * A colour swatch that stores its colour as an integer and converts it with the global colour
 * helpers. A click passes the current colour and Caption to the platform chooser.
 */
#include "ClrCanvas.h"

#include "platform/Ui.h"
#include "shared/GlobalsWindow.h"

#include <QMouseEvent>
#include <QPainter>

ClrCanvas::ClrCanvas(QWidget *parent)
    : QWidget(parent)
{
    Event_Open();
}

void ClrCanvas::Event_Open()
{
    Caption = QStringLiteral("色を指定して下さい。");
}

qint32 ClrCanvas::ClrCtoI(const QColor &color) const
{
    return Globals::gClrCtoI(color);
}

QColor ClrCanvas::ClrItoC(qint32 value) const
{
    return Globals::gClrItoC(value);
}

bool ClrCanvas::Event_MouseDown(int, int)
{
    const QColor start = ClrItoC(Clr);
    if (const auto chosen = Ui::get().chooseColor(quint32(ClrCtoI(start)), Caption))
        Clr = ClrCtoI(QColor::fromRgb(*chosen));
    // Redrawn whether or not the colour changed.
    repaint();
    return false;
}

void ClrCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (!Event_MouseDown(at.x(), at.y()))
        event->ignore();
}

void ClrCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(0, 0, width(), height(), QColor(0, 0, 0));
    // The fill is inset by 1 pixel to leave the black frame. A widget 2 pixels wide or high stays
    // all black.
    if (width() > 2 && height() > 2)
        painter.fillRect(1, 1, width() - 2, height() - 2, ClrItoC(Clr));
}
