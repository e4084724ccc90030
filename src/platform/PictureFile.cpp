/*
 * Reads PNG pictures, from a path or the program's resources, without trying other formats.
 */
#include "PictureFile.h"

#include <QImageReader>

QImage PictureFile::read(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage PictureFile::named(const QString &name)
{
    return read(QStringLiteral(":/pictures/") + name);
}
