#include "card/CardDisposal.h"

#include "card/CardDB.h"
#include "platform/AppPaths.h"
#include "platform/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Whether the home trash is there, made when missing. Without it the Qt of
// this platform moves a file into the working folder instead of failing.
bool homeTrashReady()
{
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
    if (QFileInfo(trash).isDir())
        return true;
    return QDir().mkpath(trash) && QFile::setPermissions(trash, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                    QFileDevice::ExeOwner);
}

} // namespace

namespace CardDisposal {

bool allPagesPosted(const QString &path)
{
    CardDB card;
    card.pPath = path;
    if (!card.InitAppClass(false, false) || card.pPage.isEmpty())
        return false;
    return std::all_of(card.pPage.cbegin(), card.pPage.cend(),
                       [](const CardPage &page) { return page.num(CardPage::Forward) != 0; });
}

QString freeName(const QString &folder, const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString body = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    QString candidate = name;
    for (qint32 n = 2; QFileInfo::exists(AppPaths::asFolder(folder) + candidate) ||
                       QFileInfo(AppPaths::asFolder(folder) + candidate).isSymLink();
         ++n)
        candidate = QStringLiteral("%1 %2%3").arg(body).arg(n).arg(extension);
    return candidate;
}

bool moveInto(const QString &path, const QString &folder)
{
    return FileOps::move(path, folder, false, freeName(folder, QFileInfo(path).fileName()));
}

bool discard(const QString &path, const QString &folder)
{
    return (homeTrashReady() && QFile::moveToTrash(path)) || (!folder.isEmpty() && moveInto(path, folder));
}

} // namespace CardDisposal
