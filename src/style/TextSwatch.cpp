/*
 * Paints a text colour swatch as a plain fill of its colour, and leaves every press to the
 * palette.
 */
#include "style/TextSwatch.h"

#include <QPainter>

TextSwatch::TextSwatch(QWidget *parent)
    : ClrCanvas(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

bool TextSwatch::Event_MouseDown(int, int)
{
    return false;
}

void TextSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ClrItoC(Clr));
}
