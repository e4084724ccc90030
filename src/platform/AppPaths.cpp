/*
 * Resolves the program's special folders: a path set through setOverride wins, otherwise each
 * folder comes from QStandardPaths, the application's own directory, or for Resources the
 * environment or a path fixed at build time. Every result passes through asFolder, so it ends in
 * "/" unless it is empty. mountedVolumes joins the ready volumes' roots with the folders named in
 * an environment variable.
 */
#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QStandardPaths>
#include <QStorageInfo>

#ifndef QUORVANE_INSTALLED_DATA_DIR
// Without a build-time path and without the environment variable, Resources resolves to an empty
// string.
#define QUORVANE_INSTALLED_DATA_DIR ""
#endif

namespace {

QHash<AppPaths::Folder, QString> &overrides()
{
    // Made on first use and shared by every call.
    static QHash<AppPaths::Folder, QString> map;
    return map;
}

QString resourcesDefault()
{
    // Run from the build tree, the build's data folder is named in the
    // environment; installed, the shared data folder holds the files.
    const QString fromEnv = qEnvironmentVariable("QUORVANE_DATA_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStringLiteral(QUORVANE_INSTALLED_DATA_DIR);
}

} // namespace

QString AppPaths::asFolder(const QString &path)
{
    // An empty path stays empty rather than becoming "/", so an unknown folder never turns into
    // the root.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString AppPaths::folder(Folder which)
{
    const auto it = overrides().constFind(which);
    if (it != overrides().constEnd())
        return asFolder(*it);
    switch (which) {
    case Folder::Preferences:
        return asFolder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
               + QStringLiteral("Quorvane初期設定/");
    case Folder::Support:
        return asFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
               + QStringLiteral("Quorvane II/");
    case Folder::Documents:
        return asFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    case Folder::Resources:
        return asFolder(resourcesDefault());
    case Folder::Executable:
        return asFolder(QCoreApplication::applicationDirPath());
    }
    // Reached only for a value outside the listed folders.
    return {};
}

void AppPaths::setOverride(Folder which, const QString &path)
{
    overrides().insert(which, path);
}

void AppPaths::clearOverrides()
{
    overrides().clear();
}

QStringList AppPaths::mountedVolumes()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // Volumes that are not valid or not ready are left out.
        if (volume.isValid() && volume.isReady())
            roots << asFolder(volume.rootPath());
    }
    // Empty parts are dropped: "a::b" gives the two folders a and b.
    const QStringList extra = qEnvironmentVariable("QUORVANE_VOLUMES").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &folder : extra)
        roots << asFolder(folder);
    return roots;
}
