#include "StaleTemporaries.h"

#include "AppPaths.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// Far longer than any save takes between its temporary file's last write
// and the rename.
constexpr qint64 kStaleSeconds = 10 * 60;
// What a save file puts after the name of the file it replaces: "." and six
// ASCII letters.
constexpr int kSaveFileTagLength = 7;

bool isStale(const QFileInfo &file)
{
    // The real time, not the program's clock, which may be set to a
    // date of the calendar.
    return file.lastModified().secsTo(QDateTime::currentDateTime()) > kStaleSeconds;
}

bool hasSaveFileTag(const QString &name)
{
    if (name.size() <= kSaveFileTagLength || name.at(name.size() - kSaveFileTagLength) != QLatin1Char('.'))
        return false;
    const QStringView tag = QStringView(name).right(kSaveFileTagLength - 1);
    return std::all_of(tag.begin(), tag.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    });
}

bool isOwnFolder(const QString &folder)
{
    const QString path = AppPaths::asFolder(QDir::cleanPath(folder));
    for (const QString &own : {AppPaths::preferenceFolder(), AppPaths::supportFolder()}) {
        if (!own.isEmpty() && path.startsWith(AppPaths::asFolder(QDir::cleanPath(own))))
            return true;
    }
    return false;
}

// True the first time a folder is asked about in this run.
bool firstTimeFor(const QString &folder)
{
    static QSet<QString> swept;
    const qsizetype before = swept.size();
    swept.insert(QDir::cleanPath(folder));
    return swept.size() != before;
}

} // namespace

void StaleTemporaries::remove(const QString &folder, const std::function<bool(const QString &name)> &isTemporary)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo file = it.fileInfo();
        if (!file.isSymLink() && isTemporary(file.fileName()) && isStale(file))
            QFile::remove(it.filePath());
    }
}

void StaleTemporaries::removeSaveFileTemporaries(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!isOwnFolder(folder) || !firstTimeFor(folder))
        return;
    const QDir dir(folder);
    remove(folder, [&dir](const QString &name) {
        return hasSaveFileTag(name) && QFileInfo(dir.filePath(name.chopped(kSaveFileTagLength))).isFile();
    });
}
