/*
 * Tells GIF, JPEG and PNG pictures apart by their name extension. One shared list serves both the
 * picture test and the chooser filter.
 */
#include "board/window/FileTypes1.h"

#include <QFileInfo>
#include <QStringList>

namespace {

const QStringList &extensions()
{
    static const QStringList known{QStringLiteral("gif"), QStringLiteral("jfif"), QStringLiteral("jpe"),
                                   QStringLiteral("jpeg"), QStringLiteral("jpg"), QStringLiteral("png")};
    return known;
}

} // namespace

namespace FileTypes1 {

QString All()
{
    return QStringLiteral("image/gif;image/jpeg;image/png;");
}

bool isPicture(const QString &path)
{
    // QFileInfo::suffix is the text after the last dot, so "a.b.PNG" matches and a name with no
    // dot never does.
    return extensions().contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

QString chooserFilter()
{
    return QStringLiteral("画像 (*.") + extensions().join(QStringLiteral(" *.")) + QLatin1Char(')');
}

} // namespace FileTypes1
