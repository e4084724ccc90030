#pragma once

#include <QImage>
#include <QString>

// A toolbar picture with its mask, both loaded by name from the program's
// pictures: the top-left side × side pixels of the picture, whose alpha is
// the mask's (its opaque pixels show the picture). Null when the picture is
// missing.
class ToolbarIcon
{
public:
    static QImage masked(const QString &picture, const QString &mask, int side);
};
