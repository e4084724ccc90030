#include "SavedFile.h"

#include "DiskSync.h"
#include "FaultPoint.h"
#include "StaleTemporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>

#include <cstdio>

namespace {

// Links followed at most: a longer chain goes round in a loop.
constexpr int kMostLinks = 40;

// The file a save of path writes: through a link, or a chain of them, the
// file they lead to, whether it exists yet or not, so that the links stay.
QString finalTarget(const QString &path)
{
    QFileInfo file(path);
    for (int i = 0; i < kMostLinks && file.isSymLink(); ++i)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? path : file.filePath();
}

} // namespace

bool SavedFile::write(const QString &given, const QByteArray &bytes, QString *error)
{
    const QString path = finalTarget(given);
    auto report = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    const QFileInfo target(path);
    QTemporaryFile temp(StaleTemporaries::templateFor(path));
    if (!temp.open())
        return report(target.absoluteDir().exists() ? QStringLiteral("保存先のフォルダに一時ファイルを作れません")
                                                    : QStringLiteral("保存先のフォルダが見つかりません"));
    // A write that fails (a full disk, a file size limit) must be seen here:
    // the old file stays and the temporary file goes.
    if (temp.write(bytes) != bytes.size() || !temp.flush() || ::fchmod(temp.handle(), DiskSync::modeFor(path)) != 0
        || !DiskSync::syncFile(temp.handle()))
        return report(QStringLiteral("書類を書き込めません。ディスクがいっぱいか、書き込みが拒まれました"));
    // The complete new file replaces the old one in a single rename.
    if (FaultPoint::fails(QStringLiteral("rename"), path)
        || std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return report(QStringLiteral("新しい書類を元の名前に置けません"));
    temp.setAutoRemove(false);
    if (!DiskSync::syncFolderOf(path))
        return report(QStringLiteral("新しい書類をディスクに確定できません"));
    StaleTemporaries::removeBeside(path);
    return true;
}
