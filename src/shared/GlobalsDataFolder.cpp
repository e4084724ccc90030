/*
 * Finds a data item in up to three places in turn: the support folder's data folder named by
 * gPrefS(13), then the resource folder, then that name taken as it stands.
 */
#include "shared/GlobalsDataFolder.h"

#include "platform/AppPaths.h"
#include "shared/Globals.h"

#include <QFileInfo>

namespace Globals {

namespace {

QString itemIn(const QString &folder, const QString &name)
{
    return name.isEmpty() ? folder : AppPaths::asFolder(folder) + name;
}

} // namespace

QString gGetDataFolder(const QString &name)
{
    const QString dataName = gPrefS.value(13);
    if (!dataName.isEmpty()) {
        const QString support = AppPaths::supportFolder() + dataName;
        const QString inSupport = itemIn(support, name);
        // The support copy wins only when the data folder is a directory and the item inside it
        // exists.
        if (QFileInfo(support).isDir() && QFileInfo::exists(inSupport))
            return inSupport;
    }
    const QString resources = AppPaths::resourceFolder();
    if (!resources.isEmpty() && QFileInfo(resources).isDir())
        return itemIn(resources, name);
    // With no resource folder, the name is joined onto gPrefS(13) unchanged, so the result can be
    // a relative path.
    return itemIn(dataName, name);
}

} // namespace Globals
