#pragma once

#include <QImage>
#include <QString>

// Reads the program's pictures. They are all PNG, so they are read by the
// built-in PNG reader alone: a reader left to guess the format first loads
// every image-format plugin on the system (with their libraries, about
// 1.5 MiB resident for the whole run) to ask each whether it knows the file.
class PictureFile
{
public:
    // A PNG file; null when it is missing or not a PNG.
    static QImage read(const QString &path);
    // A picture of the program's own by its name, e.g. "titlePict".
    static QImage named(const QString &name);
};
