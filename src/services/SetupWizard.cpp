#include "services/SetupWizard.h"

#include "board/BoardDB.h"
#include "card/CardDB.h"
#include "platform/AppPaths.h"
#include "platform/FileOps.h"
#include "platform/Ui.h"
#include "shared/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// The longest name of one folder that the file systems of the desktop take.
constexpr qsizetype kMaxNameBytes = 255;

bool makeFolder(const QString &path)
{
    return QFileInfo::exists(path) || QDir().mkpath(path);
}

QString previousDocument(const QString &name)
{
    return AppPaths::asFolder(AppPaths::preferenceFolder()) + name;
}

// Where a previous document goes; empty, the user told, when the
// documents folder already holds an item of that name.
QString takeOverTarget(const QString &name)
{
    const QString target = AppPaths::asFolder(Globals::gPrefS.value(19)) + name;
    if (!QFileInfo::exists(target))
        return target;
    Ui::get().messageBox(
        QStringLiteral("書類フォルダに「%1」が既にあるため、以前の書類は引き継ぎませんでした。").arg(name));
    return {};
}

// Converts the previous document name: read loads it, write saves it at
// the target in the documents folder. The previous document stays as it is.
void takeOver(const QString &name, const std::function<bool()> &read,
              const std::function<bool(const QString &)> &write)
{
    if (!QFileInfo::exists(previousDocument(name)))
        return;
    const QString target = takeOverTarget(name);
    if (target.isEmpty())
        return;
    if (!read())
        Ui::get().messageBox(QStringLiteral("以前の書類「%1」を読み込めなかったため、引き継ぎませんでした。").arg(name));
    else if (!write(target))
        Ui::get().messageBox(QStringLiteral("書類フォルダに「%1」を保存できませんでした。").arg(name));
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
    if (documentsPath.isEmpty() || !FileOps::isValidNewName(backupName) || !FileOps::isValidNewName(unusedName)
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

bool SetupWizard::GenSetupWizd2()
{
    return QFileInfo::exists(previousDocument(QStringLiteral("board")))
           || QFileInfo::exists(previousDocument(QStringLiteral("card")));
}

void SetupWizard::GenSetupWizd3()
{
    if (!QFileInfo(AppPaths::preferenceFolder()).isDir())
        return;
    BoardDB board;
    board.pIdxPath = previousDocument(QStringLiteral("board"));
    takeOver(
        QStringLiteral("board"), [&] { return board.InitAppBclass(true); },
        [&](const QString &target) {
            board.pDoc = target;
            return board.SaveBDBclass();
        });
    CardDB card;
    card.pPath = previousDocument(QStringLiteral("card"));
    takeOver(
        QStringLiteral("card"), [&] { return card.InitAppClass(true, true); },
        [&](const QString &target) {
            card.pDoc = target;
            return card.SaveFileClass();
        });
}
