#pragma once

#include <QColor>
#include <QImage>

// What a board window hands the print window for printing its calendar as
// a picture: the pictures of its weekday header, its month ruler and its
// six-week grid as the window shows them, and the header's background.
struct CalendarImage
{
    QImage header;
    QImage ruler;
    QImage grid;
    QColor headerBack;
};
