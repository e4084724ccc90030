#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// A canvas of the board window (the calendar grid, its weekday header and
// its month ruler). It holds no drawing of its own: on every paint it asks
// its owner to compose the picture and shows it. Mouse events pass through
// to the window, which hit-tests the canvases itself.
class CalendarCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarCanvas(QWidget *parent = nullptr);

    // Composes the picture for the canvas's present size; none shows the
    // window's background.
    std::function<QImage(QSize)> compose;

protected:
    void paintEvent(QPaintEvent *event) override;
};
