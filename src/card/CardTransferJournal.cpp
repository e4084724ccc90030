#include "CardTransferJournal.h"

#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"
#include "platform/DiskSync.h"
#include "platform/FileOps.h"
#include "shared/Globals.h"

#include <QFile>
#include <QUuid>

#include <sys/stat.h>

namespace {

// Five texts per card and the count: more is damage.
constexpr qint32 kMaxTexts = 5 * 100000 + 1;
// Where an SQLite database keeps the counter its every commit raises.
constexpr qint64 kChangeCounterOffset = 24;

qint32 cardCount()
{
    return Globals::gCtoB.value(0).toInt();
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// One posting per entry of gCtoB: entries that came without one (a list set
// up by other means) get a new id and no stamp.
void matchPostings()
{
    const qint32 cards = qMax(0, cardCount());
    CardTransferJournal::gPostings.resize(qMin<qsizetype>(cards, CardTransferJournal::gPostings.size()));
    while (CardTransferJournal::gPostings.size() < cards)
        CardTransferJournal::gPostings.append({newId(), QByteArray()});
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
        out.writeBlock(posting.before);
    }
    return out.saveToFile(CardTransferJournal::path());
}

// The list and its postings as the journal holds them; nothing when there is
// no journal or it is damaged. A journal written before entries had postings
// gives none.
bool read(QStringList &list, QList<CardTransferJournal::Posting> &postings)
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
        postings.append({id, in.readBlock()});
    }
    // Damaged postings cost no card: the entries are kept without them.
    if (!in.ok() || postings.size() != cards)
        postings.clear();
    return true;
}

void removeEntry(qint32 k)
{
    Globals::gCtoB.remove(1 + 5 * k, 5);
    Globals::gCtoB[0] = QString::number(cardCount() - 1);
    CardTransferJournal::gPostings.removeAt(k);
}

} // namespace

namespace CardTransferJournal {

QList<Posting> gPostings;

QString path()
{
    return AppPaths::asFolder(AppPaths::preferenceFolder()) + QStringLiteral("完了カード転記リスト");
}

QByteArray documentStamp(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QByteArrayLiteral("-");
    QFile file(path);
    QByteArray counter;
    if (file.open(QIODevice::ReadOnly) && file.seek(kChangeCounterOffset))
        counter = file.read(4).toHex();
    return QByteArray::number(quint64(info.st_dev)) + ':' + QByteArray::number(quint64(info.st_ino)) + ':'
           + counter;
}

void restore()
{
    QStringList list;
    QList<Posting> postings;
    if (!read(list, postings)) {
        list = QStringList{QStringLiteral("0")};
        postings.clear();
    }
    Globals::gCtoB = list;
    gPostings = postings;
    matchPostings();
    for (qint32 k = cardCount() - 1; k >= 0; --k) {
        const QByteArray before = gPostings[k].before;
        if (!before.isEmpty() && documentStamp(Globals::gCtoB.value(5 * k + 5)) == before)
            removeEntry(k);
    }
}

bool append(const QStringList &entries, const QByteArray &before)
{
    const QStringList list = Globals::gCtoB;
    matchPostings();
    const QList<Posting> postings = gPostings;
    const qint32 cards = qint32(entries.size() / 5);
    Globals::gCtoB.append(entries);
    Globals::gCtoB[0] = QString::number(cardCount() + cards);
    for (qint32 k = 0; k < cards; ++k)
        gPostings.append({newId(), before});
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

} // namespace CardTransferJournal
