/*
 * Paints a grey one-pixel outline of its bounds only while dragging is set, and lets mouse events
 * and focus pass through it.
 */
#include "board/window/SeparatorGhost.h"

#include <QPainter>

SeparatorGhost::SeparatorGhost(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void SeparatorGhost::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (!dragging)
        return;
    QPainter painter(this);
    painter.setPen(QColor(150, 150, 150));
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
