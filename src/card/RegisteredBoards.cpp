/*
 * Reads and edits the registered boards kept in the preference arrays: gPref at kBoardCount holds
 * their count, gPrefS3 holds name and relative-path pairs, and absolutePath resolves a path
 * against the gPrefS folder at kDocuments. count() bounds the stored number by the pairs present,
 * so every reader indexes gPrefS3 only below 2 * count().
 */
#include "card/RegisteredBoards.h"

#include "shared/Globals.h"
#include "shared/GlobalsPath.h"

#include <QDir>

using namespace Globals;

namespace {

constexpr int kBoardCount = 29;
constexpr int kDocuments = 19;

} // namespace

qint32 RegisteredBoards::count()
{
    // A stored count above the pairs present, e.g. 5 with 7 entries, gives 3; a negative one gives
    // 0.
    return qBound<qint32>(0, gPref.value(kBoardCount), qint32(gPrefS3.size() / 2));
}

QStringList RegisteredBoards::names()
{
    QStringList list;
    for (qint32 i = 0; i < count(); ++i)
        list << gPrefS3.at(2 * i);
    return list;
}

QString RegisteredBoards::relativePath(qint32 index)
{
    return index >= 0 && index < count() ? gPrefS3.at(2 * index + 1) : QString();
}

QString RegisteredBoards::absolutePath(qint32 index)
{
    const QString relative = relativePath(index);
    if (relative.isEmpty() || gPrefS.value(kDocuments).isEmpty())
        return {};
    return QDir::cleanPath(QDir(gPrefS.value(kDocuments)).filePath(relative));
}

bool RegisteredBoards::fitsPreferenceFile(const QString &text)
{
    // A round trip through UTF-8 replaces unpaired surrogates, so any change shows the text would
    // not survive the preference file.
    return !text.isEmpty() && QString::fromUtf8(text.toUtf8()) == text;
}

bool RegisteredBoards::add(const QString &absolute)
{
    const QString path = gExtractPath(gPrefS.value(kDocuments), absolute, false);
    const QString name = path.section(gSp, -1);
    if (!fitsPreferenceFile(name) || !fitsPreferenceFile(path))
        return false;
    const qint32 n = count();
    // Entries past the counted pairs are dropped, so the new pair always lands at index n.
    gPrefS3 = gPrefS3.mid(0, 2 * n) << name << path;
    gPref[kBoardCount] = n + 1;
    return true;
}

void RegisteredBoards::replace(const QStringList &pairs)
{
    // E.g. 5 entries keep the first 4, two boards.
    gPrefS3 = pairs.mid(0, pairs.size() - pairs.size() % 2);
    gPref[kBoardCount] = qint32(gPrefS3.size() / 2);
}
