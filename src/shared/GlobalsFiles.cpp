/*
 * Finds the data folder, a connected iPod and the serial number on it, and copies or moves items
 * through FileOps. The data folder is looked for in the support folder, then in the shipped
 * resource folder, then under gPrefS(13) taken relative to the executable's folder. An iPod is the
 * first mounted volume whose SysInfo file gives a serial number.
 */
#include "shared/Globals.h"

#include "platform/AppPaths.h"
#include "platform/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace Globals {

namespace {

constexpr qint64 kMaxSysInfoBytes = 1 << 20;

QString child(const QString &folder, const QString &name)
{
    return name.isEmpty() ? folder : AppPaths::asFolder(folder) + name;
}

bool exists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

// The shipped data folder: the program's resource folder is that folder.
QString shippedDataFolder()
{
    const QString resources = AppPaths::resourceFolder();
    return resources.isEmpty() ? QString() : QDir::cleanPath(resources);
}

} // namespace

QString gGetDataFolder(const QString &name)
{
    QString support = AppPaths::supportFolder() + gPrefS.value(13);
    // The name is appended only when the support data folder exists. The item itself must then
    // exist to be returned; an empty name returns the folder.
    if (!name.isEmpty() && exists(support))
        support = child(support, name);
    if (exists(support))
        return support;
    const QString shipped = shippedDataFolder();
    if (exists(shipped))
        return child(shipped, name);
    const QString named = gPrefS.value(13);
    // A relative gPrefS(13) is resolved against the executable's folder.
    return child(QFileInfo(named).isAbsolute() ? named : AppPaths::folder(AppPaths::Folder::Executable) + named, name);
}

QString gGetIpodSN(const QString &volume)
{
    QFile file(AppPaths::asFolder(volume) + QStringLiteral("iPod_Control/Device/SysInfo"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // At most kMaxSysInfoBytes (1 MiB) are read, so a large file is never loaded whole.
    QTextStream in(file.read(kMaxSysInfoBytes));
    QString serial;
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList fields = line.split(QLatin1Char(':'));
        // A line such as "pszSerialNumber: X" splits at each ':'. Only the text between the first
        // and second colon is taken, trimmed. A later matching line overrides an earlier one.
        if (fields.size() >= 2 && fields.at(0) == QLatin1String("pszSerialNumber"))
            serial = fields.at(1).trimmed();
    }
    return serial;
}

QString gGetIpod()
{
    // Volumes are tried in the order mountedVolumes gives, and the first with a non-empty serial
    // wins.
    for (const QString &volume : AppPaths::mountedVolumes()) {
        if (!gGetIpodSN(volume).isEmpty())
            return volume;
    }
    return {};
}

bool gAECopyItem(const QString &item, const QString &folder, bool replace)
{
    // The FileOps result is reduced to success or failure; an empty QString is passed as the third
    // argument.
    return bool(FileOps::copy(item, folder, QString(), replace));
}

bool gAEMoveFile(const QString &item, const QString &folder)
{
    return bool(FileOps::move(item, folder, false));
}

} // namespace Globals
