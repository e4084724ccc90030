/*
 * A draggable bar: a press records where it was grabbed, each left-button move proposes a new top
 * for the accepts check, and release erases the outline and calls released.
 */
#include "search/window/PaneSeparator.h"

#include <QMouseEvent>
#include <QPainter>

PaneSeparator::PaneSeparator(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::SplitVCursor);
    setFocusPolicy(Qt::NoFocus);
}

void PaneSeparator::mousePressEvent(QMouseEvent *event)
{
    m_grab = event->position().toPoint().y();
    event->accept();
}

void PaneSeparator::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    m_dragged = true;
    // This keeps the grab point under the cursor. For example, with the bar at y 100 grabbed 2 px
    // down, a cursor at 7 within the bar gives a top of 105.
    const int top = y() + event->position().toPoint().y() - m_grab;
    if (!accepts || accepts(top))
        move(x(), top);
    update();
}

void PaneSeparator::mouseReleaseEvent(QMouseEvent *)
{
    m_dragged = false;
    update();
    if (released)
        released();
}

void PaneSeparator::paintEvent(QPaintEvent *)
{
    if (!m_dragged)
        return;
    QPainter painter(this);
    painter.setPen(QColor(150, 150, 150));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
