#include "StaleTemporaries.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <climits>

namespace {

// Far longer than any save takes between its temporary file's last write
// and the rename.
constexpr qint64 kStaleSeconds = 10 * 60;
// Put between the name of the file a save replaces and the random part of
// its temporary's name: no name a user gives a file.
const QString kMarker = QStringLiteral(".~Quorvane保存中~");
// The random part QTemporaryFile puts in place of "XXXXXX".
constexpr qsizetype kRandomLength = 6;

// A temporary's name: "." + the replaced file's name + the marker + random,
// the name shortened where the whole would pass the file system's limit.
QString markedName(const QString &name, const QString &random)
{
    const QString tail = kMarker + random;
    const qsizetype room = NAME_MAX - QFile::encodeName(QLatin1Char('.') + tail).size();
    QString kept = name;
    while (QFile::encodeName(kept).size() > room)
        kept.chop(kept.size() > 1 && kept.at(kept.size() - 1).isLowSurrogate() ? 2 : 1);
    return QLatin1Char('.') + kept + tail;
}

bool isStale(const QFileInfo &file)
{
    // The real time, not the program's clock, which may be set to a
    // date of the calendar.
    return file.lastModified().secsTo(QDateTime::currentDateTime()) > kStaleSeconds;
}

} // namespace

QString StaleTemporaries::templateFor(const QString &path)
{
    const QFileInfo target(path);
    return target.absolutePath() + QLatin1Char('/') + markedName(target.fileName(), QStringLiteral("XXXXXX"));
}

QString StaleTemporaries::freshPathFor(const QString &path)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString random;
    for (qsizetype i = 0; i < kRandomLength; ++i)
        random += letters.at(QRandomGenerator::global()->bounded(int(letters.size())));
    const QFileInfo target(path);
    return target.absolutePath() + QLatin1Char('/') + markedName(target.fileName(), random);
}

bool StaleTemporaries::isMarked(const QString &name)
{
    // "." and at least one character of the replaced file's name come first.
    const qsizetype markerStart = name.size() - kRandomLength - kMarker.size();
    if (markerStart < 2 || !name.startsWith(QLatin1Char('.')) || QStringView(name).mid(markerStart, kMarker.size()) != kMarker)
        return false;
    const QStringView random = QStringView(name).right(kRandomLength);
    return std::all_of(random.begin(), random.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; });
}

void StaleTemporaries::removeBeside(const QString &path)
{
    QDirIterator it(QFileInfo(path).absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo file = it.fileInfo();
        if (!file.isSymLink() && isMarked(file.fileName()) && isStale(file))
            QFile::remove(it.filePath());
    }
}
