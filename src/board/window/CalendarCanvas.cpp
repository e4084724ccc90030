/*
 * Paints a calendar canvas by asking its compose callback for an image at the canvas's current
 * size and drawing it at the origin. The widget takes no focus and lets mouse events through to
 * its parent.
 */
#include "board/window/CalendarCanvas.h"

#include <QPainter>

CalendarCanvas::CalendarCanvas(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void CalendarCanvas::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    // With no callback, or when it returns a null image, nothing is painted and the background
    // shows.
    if (!compose)
        return;
    const QImage picture = compose(size());
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
}
