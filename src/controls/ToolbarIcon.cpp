/*
 * Crops picture and mask alike to the top-left side × side square and moves the mask into the
 * picture's alpha channel.
 */
#include "ToolbarIcon.h"

#include "platform/PictureFile.h"

QImage ToolbarIcon::masked(const QString &picture, const QString &mask, int side)
{
    const QImage art = PictureFile::named(picture);
    const QImage alpha = PictureFile::named(mask);
    if (art.isNull())
        return {};
    QImage icon = art.copy(0, 0, side, side).convertToFormat(QImage::Format_ARGB32);
    // Without a mask the picture keeps its own alpha.
    if (!alpha.isNull())
        icon.setAlphaChannel(alpha.copy(0, 0, side, side).convertToFormat(QImage::Format_Alpha8));
    return icon;
}
