#include "CardTransferJournal.h"

#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"
#include "platform/DiskSync.h"
#include "platform/DocContainer.h"
#include "platform/FileOps.h"
#include "shared/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUuid>

#include <optional>

#include <sys/stat.h>

namespace {

// Five texts per card and the count: more is damage.
constexpr qint32 kMaxTexts = 5 * 100000 + 1;
const QString kSavesMember = QStringLiteral("transferSaves");

qint32 cardCount()
{
    return Globals::gCtoB.value(0).toInt();
}

// A move of documents, recorded before it is made.
struct Move {
    QString from;
    QString to;
};

// The moves recorded and not yet followed.
QList<Move> pendingMoves;

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// One posting per entry of gCtoB: entries that came without one (a list set
// up by other means) get a new id and no save.
void matchPostings()
{
    const qint32 cards = qMax(0, cardCount());
    CardTransferJournal::gPostings.resize(qMin<qsizetype>(cards, CardTransferJournal::gPostings.size()));
    while (CardTransferJournal::gPostings.size() < cards)
        CardTransferJournal::gPostings.append({newId(), QString()});
}

bool write()
{
    matchPostings();
    BinaryStream out;
    out.writeInt32(qint32(Globals::gCtoB.size()));
    for (const QString &text : std::as_const(Globals::gCtoB))
        out.writeBlock(text.toUtf8());
    for (const CardTransferJournal::Posting &posting : std::as_const(CardTransferJournal::gPostings)) {
        out.writeBlock(posting.id.toUtf8());
        out.writeBlock(posting.save.toUtf8());
    }
    out.writeInt32(qint32(pendingMoves.size()));
    for (const Move &move : std::as_const(pendingMoves)) {
        out.writeBlock(move.from.toUtf8());
        out.writeBlock(move.to.toUtf8());
    }
    return out.saveToFile(CardTransferJournal::path());
}

// The moves recorded after the postings; none in a journal written before
// moves were recorded, or when they are damaged.
QList<Move> readMoves(BinaryStream &in)
{
    QList<Move> moves;
    if (in.atEnd())
        return moves;
    const qint32 count = in.readInt32();
    if (!in.ok() || count < 0 || count > in.bytesLeft() / 8)
        return moves;
    for (qint32 i = 0; i < count && in.ok(); ++i) {
        const QString from = QString::fromUtf8(in.readBlock());
        moves.append({from, QString::fromUtf8(in.readBlock())});
    }
    return in.ok() ? moves : QList<Move>();
}

// The list, its postings and the moves recorded as the journal holds them;
// nothing when there is no journal or it is damaged. A journal written before
// entries had postings gives none.
bool read(QStringList &list, QList<CardTransferJournal::Posting> &postings, QList<Move> &moves)
{
    if (!QFile::exists(CardTransferJournal::path()))
        return false;
    BinaryStream in = BinaryStream::fromFile(CardTransferJournal::path());
    const qint32 count = in.readInt32();
    if (!in.ok() || count < 1 || count > kMaxTexts || count > in.bytesLeft() / 4)
        return false;
    for (qint32 i = 0; i < count && in.ok(); ++i)
        list.append(QString::fromUtf8(in.readBlock()));
    const qint32 cards = list.value(0).toInt();
    if (!in.ok() || cards < 0 || list.size() != 1 + 5 * cards)
        return false;
    for (qint32 k = 0; k < cards && !in.atEnd(); ++k) {
        const QString id = QString::fromUtf8(in.readBlock());
        postings.append({id, QString::fromUtf8(in.readBlock())});
    }
    // Damaged postings cost no card: the entries are kept without them.
    if (!in.ok() || postings.size() != cards)
        postings.clear();
    else
        moves = readMoves(in);
    return true;
}

QString documentOf(qint32 k)
{
    return Globals::gCtoB.value(5 * k + 5);
}

// The entry's document by name, its card by date and heading.
QString described(qint32 k)
{
    const QStringList &list = Globals::gCtoB;
    return QStringLiteral("「%1」の%2年%3月%4日「%5」")
        .arg(QFileInfo(documentOf(k)).fileName(), list.value(5 * k + 1), list.value(5 * k + 2),
             list.value(5 * k + 3), list.value(5 * k + 4));
}

QString toldOf(const QString &what, const QStringList &cards)
{
    if (cards.isEmpty())
        return {};
    return what + QStringLiteral("これらのカードはボードに記録せず、転記リストから外しました。ボードにまだないものは書き写してください。\n")
           + cards.join(QLatin1Char('\n'));
}

void removeEntry(qint32 k)
{
    Globals::gCtoB.remove(1 + 5 * k, 5);
    Globals::gCtoB[0] = QString::number(cardCount() - 1);
    CardTransferJournal::gPostings.removeAt(k);
}

bool isAtOrBelow(const QString &path, const QString &folder)
{
    const QString item = QDir::cleanPath(path);
    const QString outer = QDir::cleanPath(folder);
    return item == outer || item.startsWith(outer + QLatin1Char('/'));
}

bool listsAtOrBelow(const QString &folder)
{
    for (qint32 k = 0; k < cardCount(); ++k) {
        if (isAtOrBelow(documentOf(k), folder))
            return true;
    }
    return false;
}

// Where the item at path, at or below from, is once from is moved to to.
QString movedPath(const QString &path, const QString &from, const QString &to)
{
    return QDir::cleanPath(to) + QDir::cleanPath(path).mid(QDir::cleanPath(from).size());
}

// Whether the item that was at from is now at to: something is at to, and
// at from nothing or the same file (a name that differs in case only).
bool arrived(const QString &from, const QString &to)
{
    struct stat there {};
    struct stat here {};
    if (::stat(QFile::encodeName(to).constData(), &there) != 0)
        return false;
    return ::stat(QFile::encodeName(from).constData(), &here) != 0
           || (here.st_dev == there.st_dev && here.st_ino == there.st_ino);
}

// Each entry of a document at or below the move's from names the place the
// move took it to, when it is there. True when any entry changed.
bool follow(const Move &move)
{
    bool changed = false;
    for (qint32 k = 0; k < cardCount(); ++k) {
        QString &document = Globals::gCtoB[5 * k + 5];
        if (!isAtOrBelow(document, move.from))
            continue;
        const QString moved = movedPath(document, move.from, move.to);
        if (arrived(document, moved)) {
            document = moved;
            changed = true;
        }
    }
    return changed;
}

// Where an SQLite database keeps the counter its every commit raises.
constexpr qint64 kChangeCounterOffset = 24;

// Journals of earlier versions named the save of an entry by its document's
// device, inode and change counter before that save ("12:345:0000002a").
bool isEarlierStamp(const QString &save)
{
    return save.count(QLatin1Char(':')) == 2;
}

// The stamp an earlier version gave the document at path now.
QString earlierStamp(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("-");
    QFile file(path);
    QByteArray counter;
    if (file.open(QIODevice::ReadOnly) && file.seek(kChangeCounterOffset))
        counter = file.read(4).toHex();
    return QStringLiteral("%1:%2:%3").arg(quint64(info.st_dev)).arg(quint64(info.st_ino)).arg(QString::fromLatin1(counter));
}

// The saves that the document at path holds: none when there is no such
// file, nothing known when a file is there but cannot be read.
std::optional<QSet<QString>> savesIn(const QString &path)
{
    DocContainer doc;
    if (!doc.open(path))
        return QFileInfo::exists(path) ? std::nullopt : std::optional<QSet<QString>>(QSet<QString>());
    QSet<QString> held;
    for (const QByteArray &save : doc.member(kSavesMember).value_or(QByteArray()).split('\n'))
        held.insert(QString::fromUtf8(save));
    held.remove(QString());
    return held;
}

} // namespace

namespace CardTransferJournal {

QList<Posting> gPostings;

QString path()
{
    return AppPaths::asFolder(AppPaths::preferenceFolder()) + QStringLiteral("完了カード転記リスト");
}

QString newSave()
{
    return newId();
}

QString savesMember()
{
    return kSavesMember;
}

QByteArray savesFor(const QString &path, const QString &save)
{
    matchPostings();
    QStringList saves{save};
    for (qint32 k = 0; k < gPostings.size(); ++k) {
        if (documentOf(k) == path && !saves.contains(gPostings[k].save))
            saves.append(gPostings[k].save);
    }
    saves.removeAll(QString());
    return saves.join(QLatin1Char('\n')).toUtf8();
}

bool documentLacks(const QString &path, const QString &save)
{
    const std::optional<QSet<QString>> saves = savesIn(path);
    return saves && !saves->contains(save);
}

QString restore()
{
    QStringList list;
    QList<Posting> postings;
    QList<Move> moves;
    if (!read(list, postings, moves)) {
        list = QStringList{QStringLiteral("0")};
        postings.clear();
        moves.clear();
    }
    Globals::gCtoB = list;
    gPostings = postings;
    matchPostings();
    // A move that a crash cut short took its documents, or did not yet.
    pendingMoves.clear();
    for (const Move &move : std::as_const(moves))
        follow(move);
    // Each document is read once, however many entries it has.
    QHash<QString, std::optional<QSet<QString>>> held;
    QStringList gone;
    for (qint32 k = cardCount() - 1; k >= 0; --k) {
        const QString save = gPostings[k].save;
        const QString document = documentOf(k);
        if (save.isEmpty())
            continue;
        // An entry an earlier version wrote is left out, as that version did,
        // only when its document is still as it was before the save.
        if (isEarlierStamp(save)) {
            if (earlierStamp(document) == save)
                removeEntry(k);
            continue;
        }
        // The document may hold the entry's cards as done: they cannot be
        // posted from here, and are not lost without a word.
        if (!QFileInfo::exists(document)) {
            gone.prepend(described(k));
            removeEntry(k);
            continue;
        }
        if (!held.contains(document))
            held.insert(document, savesIn(document));
        // A document that is there but cannot be read may hold the entry's
        // cards as forwarded: the entry stays rather than lose them.
        const std::optional<QSet<QString>> &saves = held[document];
        if (saves && !saves->contains(save))
            removeEntry(k);
    }
    return toldOf(QStringLiteral("次の完了したカードのカード書類が見つかりません。"), gone);
}

bool append(const QStringList &entries, const QString &save)
{
    const QStringList list = Globals::gCtoB;
    matchPostings();
    const QList<Posting> postings = gPostings;
    const qint32 cards = qint32(entries.size() / 5);
    Globals::gCtoB.append(entries);
    Globals::gCtoB[0] = QString::number(cardCount() + cards);
    for (qint32 k = 0; k < cards; ++k)
        gPostings.append({newId(), save});
    if (write())
        return true;
    Globals::gCtoB = list;
    gPostings = postings;
    return false;
}

void takeBack(qint32 count)
{
    for (qint32 k = 0; k < count && cardCount() > 0; ++k)
        removeEntry(cardCount() - 1);
    write();
}

bool movingDocuments(const QString &from, const QString &to)
{
    if (!listsAtOrBelow(from))
        return true;
    pendingMoves.append({from, to});
    if (write())
        return true;
    pendingMoves.removeLast();
    return false;
}

void documentsMoved(const QString &from, const QString &to)
{
    const qsizetype recorded = pendingMoves.removeIf([&](const Move &move) { return move.from == from && move.to == to; });
    // Should this write fail, the journal on the disk still holds the move,
    // which the next start follows.
    if (follow({from, to}) || recorded > 0)
        write();
}

QString documentsDeleted(const QString &path)
{
    QStringList deleted;
    for (qint32 k = cardCount() - 1; k >= 0; --k) {
        if (isAtOrBelow(documentOf(k), path) && !QFileInfo::exists(documentOf(k))) {
            deleted.prepend(described(k));
            removeEntry(k);
        }
    }
    if (deleted.isEmpty())
        return {};
    write();
    return toldOf(QStringLiteral("次の完了したカードのカード書類を削除しました。"), deleted);
}

QStringList postingIds()
{
    matchPostings();
    QStringList ids;
    for (const Posting &posting : std::as_const(gPostings))
        ids.append(posting.id);
    return ids;
}

bool clear()
{
    Globals::gCtoB = QStringList{QStringLiteral("0")};
    gPostings.clear();
    if (!QFile::exists(path()))
        return true;
    return FileOps::removeWithin(path(), AppPaths::preferenceFolder()) && DiskSync::syncFolderOf(path());
}

bool keepOnly(const QList<qint32> &entries)
{
    if (entries.isEmpty())
        return clear();
    matchPostings();
    QStringList list{QString::number(entries.size())};
    QList<Posting> postings;
    for (const qint32 k : entries) {
        list.append(Globals::gCtoB.mid(1 + 5 * k, 5));
        postings.append(gPostings.value(k));
    }
    Globals::gCtoB = list;
    gPostings = postings;
    return write();
}

} // namespace CardTransferJournal
