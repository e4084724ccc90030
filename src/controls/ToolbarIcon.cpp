#include "ToolbarIcon.h"

QImage ToolbarIcon::masked(const QString &picture, const QString &mask, int side)
{
    const QImage art(QStringLiteral(":/pictures/") + picture);
    const QImage alpha(QStringLiteral(":/pictures/") + mask);
    if (art.isNull())
        return {};
    QImage icon = art.copy(0, 0, side, side).convertToFormat(QImage::Format_ARGB32);
    if (!alpha.isNull())
        icon.setAlphaChannel(alpha.copy(0, 0, side, side).convertToFormat(QImage::Format_Alpha8));
    return icon;
}
