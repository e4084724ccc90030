#include "CardTransferJournal.h"

#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"
#include "platform/DiskSync.h"
#include "platform/DocContainer.h"
#include "platform/FileOps.h"
#include "shared/Globals.h"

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
        postings.append({id, QString::fromUtf8(in.readBlock())});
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
        if (Globals::gCtoB.value(5 * k + 5) == path && !saves.contains(gPostings[k].save))
            saves.append(gPostings[k].save);
    }
    saves.removeAll(QString());
    return saves.join(QLatin1Char('\n')).toUtf8();
}

bool documentHolds(const QString &path, const QString &save)
{
    return savesIn(path).value_or(QSet<QString>()).contains(save);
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
    // Each document is read once, however many entries it has.
    QHash<QString, std::optional<QSet<QString>>> held;
    for (qint32 k = cardCount() - 1; k >= 0; --k) {
        const QString save = gPostings[k].save;
        const QString document = Globals::gCtoB.value(5 * k + 5);
        if (save.isEmpty())
            continue;
        // An entry an earlier version wrote is left out, as that version did,
        // only when its document is still as it was before the save.
        if (isEarlierStamp(save)) {
            if (earlierStamp(document) == save)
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

void documentRenamed(const QString &from, const QString &to)
{
    bool listed = false;
    for (qint32 k = 0; k < cardCount(); ++k) {
        QString &document = Globals::gCtoB[5 * k + 5];
        listed = listed || document == from;
        if (document == from)
            document = to;
    }
    if (listed)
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
