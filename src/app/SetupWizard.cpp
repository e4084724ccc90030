#include "app/SetupWizard.h"

#include "platform/AppPaths.h"
#include "platform/FileOps.h"
#include "platform/Ui.h"
#include "shared/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The longest name of one folder that the file systems of the desktop take.
constexpr qsizetype kMaxNameBytes = 255;

bool makeFolder(const QString &path)
{
    return QFileInfo::exists(path) || QDir().mkpath(path);
}

} // namespace

bool SetupWizard::fitsFileSystem(const QString &name)
{
    return QFile::encodeName(name).size() <= kMaxNameBytes;
}

bool SetupWizard::apply(const QString &documentsPath, const QString &backupName, const QString &unusedName)
{
    // Both names are single folder names inside the documents folder: "",
    // "." or ".." would put backups or unused cards beside the documents.
    if (documentsPath.isEmpty() || !FileOps::isValidName(backupName) || !FileOps::isValidName(unusedName)
        || !fitsFileSystem(backupName) || !fitsFileSystem(unusedName) || backupName == unusedName) {
        Ui::get().messageBox(QStringLiteral("フォルダの名前が正しくありません。"));
        return false;
    }
    const QString documents = AppPaths::asFolder(documentsPath);
    for (const QString &path : {documents, documents + backupName, documents + unusedName}) {
        if (!makeFolder(path)) {
            Ui::get().messageBox(QStringLiteral("フォルダ「%1」を作成できませんでした。").arg(path));
            return false;
        }
    }
    Globals::gPrefS[19] = documents;
    Globals::gPrefS[12] = backupName + QLatin1Char('/');
    Globals::gPrefS[16] = unusedName + QLatin1Char('/');
    Globals::gPref[3] = 1;
    return true;
}
