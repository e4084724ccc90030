#include "CardTransferJournal.h"

#include "card/CardDisposal.h"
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

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Five texts per card and the count: more is damage.
constexpr qint32 kMaxTexts = 5 * 100000 + 1;
// A move is recorded just before it is made and forgotten once it is: the
// program records a few at a time, and more is damage.
constexpr qint32 kMaxMoves = 64;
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

// The saves that made their document and are not yet known to have reached
// it: an entry of one whose document is not there comes from a first save
// that never reached the disk, and is left out without a word.
QSet<QString> firstSaves;

// The journal on the disk could not be read at the start: it may hold
// cards, so this session neither writes nor removes it.
bool held = false;

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// What work gives for key, worked out at its first ask only: a list of many
// entries asks the same of each document or folder many times.
template <typename T, typename Work>
const T &once(QHash<QString, T> &known, const QString &key, const Work &work)
{
    auto found = known.constFind(key);
    if (found == known.cend())
        found = known.insert(key, work());
    return *found;
}

// One posting per entry of gCtoB: entries that came without one (a list set
// up by other means, a journal without sound postings) or with an empty id
// get a new id and no save. True when any entry got a new id.
bool matchPostings()
{
    QList<CardTransferJournal::Posting> &postings = CardTransferJournal::gPostings;
    const qint32 cards = qMax(0, cardCount());
    postings.resize(qMin<qsizetype>(cards, postings.size()));
    bool made = false;
    for (CardTransferJournal::Posting &posting : postings) {
        if (posting.id.isEmpty()) {
            posting.id = newId();
            made = true;
        }
    }
    while (postings.size() < cards) {
        postings.append({newId(), QString()});
        made = true;
    }
    return made;
}

QString documentOf(qint32 k)
{
    return Globals::gCtoB.value(5 * k + 5);
}

bool isPresent(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// A first save's mark goes once its document is there, or once no entry
// has it.
void forgetReachedFirstSaves()
{
    if (firstSaves.isEmpty())
        return;
    QSet<QString> waiting;
    QHash<QString, bool> present;
    for (qint32 k = 0; k < CardTransferJournal::gPostings.size(); ++k) {
        const QString &save = CardTransferJournal::gPostings[k].save;
        const QString document = documentOf(k);
        if (firstSaves.contains(save) && !once(present, document, [&] { return isPresent(document); }))
            waiting.insert(save);
    }
    firstSaves = waiting;
}

bool write()
{
    if (held)
        return false;
    matchPostings();
    forgetReachedFirstSaves();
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
    // Written after the moves, where an earlier version stops reading.
    out.writeInt32(qint32(firstSaves.size()));
    for (const QString &save : std::as_const(firstSaves))
        out.writeBlock(save.toUtf8());
    return out.saveToFile(CardTransferJournal::path());
}

// What a journal holds, as read from its bytes.
struct Contents {
    QStringList list;
    QList<CardTransferJournal::Posting> postings; // none: not written, or damaged
    QList<Move> moves;
    QSet<QString> firstSaves;
};

// What the journal's bytes hold; false when they do not add up. A journal
// written before entries had postings gives none, and so do postings that
// are damaged: they cost no card, the entries get new ones. What follows
// the postings (the moves, the first saves) was written by the program
// whole, or not at all by an earlier version.
bool parse(const QByteArray &bytes, Contents &found)
{
    BinaryStream in(bytes);
    const qint32 count = in.readInt32();
    if (!in.ok() || count < 1 || count > kMaxTexts || count > in.bytesLeft() / 4)
        return false;
    found.list.reserve(count);
    for (qint32 i = 0; i < count && in.ok(); ++i)
        found.list.append(QString::fromUtf8(in.readBlock()));
    bool number = false;
    const qint64 cards = found.list.value(0).toLongLong(&number);
    if (!in.ok() || !number || cards < 0 || qint64(found.list.size()) != 1 + 5 * cards)
        return false;
    for (qint64 k = 0; k < cards && !in.atEnd(); ++k) {
        const QString id = QString::fromUtf8(in.readBlock());
        found.postings.append({id, QString::fromUtf8(in.readBlock())});
    }
    if (!in.ok() || found.postings.size() != cards) {
        found.postings.clear();
        return true;
    }
    if (in.atEnd())
        return true;
    const qint32 moves = in.readInt32();
    if (!in.ok() || moves < 0 || moves > kMaxMoves)
        return false;
    for (qint32 i = 0; i < moves && in.ok(); ++i) {
        const QString from = QString::fromUtf8(in.readBlock());
        found.moves.append({from, QString::fromUtf8(in.readBlock())});
    }
    if (!in.ok())
        return false;
    if (in.atEnd())
        return true;
    const qint32 firsts = in.readInt32();
    if (!in.ok() || firsts < 0 || firsts > cards || firsts > in.bytesLeft() / 4)
        return false;
    for (qint32 i = 0; i < firsts && in.ok(); ++i)
        found.firstSaves.insert(QString::fromUtf8(in.readBlock()));
    return in.ok();
}

// The entries whose ids are among ids, in the list's order.
QList<qint32> entriesOf(const QStringList &ids)
{
    matchPostings();
    const QSet<QString> wanted(ids.cbegin(), ids.cend());
    QList<qint32> found;
    for (qint32 k = 0; k < cardCount(); ++k) {
        if (wanted.contains(CardTransferJournal::gPostings[k].id))
            found.append(k);
    }
    return found;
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

// Keeps only the entries that keep says to keep, in one pass.
void keepEntries(const QList<bool> &keep)
{
    QStringList list{QString()};
    QList<CardTransferJournal::Posting> postings;
    list.reserve(Globals::gCtoB.size());
    for (qint32 k = 0; k < keep.size(); ++k) {
        if (!keep[k])
            continue;
        list.append(Globals::gCtoB.mid(1 + 5 * k, 5));
        postings.append(CardTransferJournal::gPostings.value(k));
    }
    list[0] = QString::number(postings.size());
    Globals::gCtoB = list;
    CardTransferJournal::gPostings = postings;
}

bool isAtOrBelow(const QString &path, const QString &folder)
{
    const QString item = QDir::cleanPath(path);
    const QString outer = QDir::cleanPath(folder);
    return item == outer || item.startsWith(outer + QLatin1Char('/'));
}

// Where the item at path really is (FileOps::resolvedPlace), looked up once
// for each path: a list of many entries asks the same of each document.
class RealPaths
{
public:
    QString of(const QString &path)
    {
        return once(m_places, path, [&] { return FileOps::resolvedPlace(path); });
    }

private:
    QHash<QString, QString> m_places;
};

// The entries of the documents at or below folder, however either is
// spelled. Each of those that spells it otherwise is spelled from folder,
// so that a move of folder recorded or followed by its text takes it along.
QList<qint32> entriesWithin(const QString &folder, bool respell)
{
    QList<qint32> found;
    RealPaths real;
    const QString outer = QDir::cleanPath(folder);
    const QString realOuter = real.of(folder);
    for (qint32 k = 0; k < cardCount(); ++k) {
        const QString document = documentOf(k);
        if (isAtOrBelow(document, outer)) {
            found.append(k);
            continue;
        }
        const QString realDocument = real.of(document);
        if (!isAtOrBelow(realDocument, realOuter))
            continue;
        found.append(k);
        if (respell)
            Globals::gCtoB[5 * k + 5] = outer + realDocument.mid(realOuter.size());
    }
    return found;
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

// The document after each of the moves, in order, that took it along.
QString followed(QString document, const QList<Move> &moves)
{
    for (const Move &move : moves) {
        if (!isAtOrBelow(document, move.from))
            continue;
        const QString moved = movedPath(document, move.from, move.to);
        if (arrived(document, moved))
            document = moved;
    }
    return document;
}

// Each entry of a document at or below the move's from names the place the
// move took it to, when it is there. True when any entry changed.
bool follow(const Move &move)
{
    bool changed = false;
    for (qint32 k = 0; k < cardCount(); ++k) {
        QString &document = Globals::gCtoB[5 * k + 5];
        const QString moved = followed(document, {move});
        if (moved != document) {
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

// The stamp an earlier version gave the document at path now; "-" for what
// is not a regular file, which is never opened.
QString earlierStamp(const QString &path)
{
    struct stat info {};
    const BinaryStream head = BinaryStream::fromFile(path, kChangeCounterOffset + 4);
    if (!head.ok() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("-");
    const QByteArray counter = head.data().mid(kChangeCounterOffset).toHex();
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

// Whether a document is there, gone, or cannot be looked for: its folder is
// away (a drive not mounted) or cannot be read.
enum class Presence { There, Gone, Away };

class Presences
{
public:
    Presence of(const QString &document)
    {
        return once(m_documents, document, [&] { return look(document); });
    }

private:
    Presence look(const QString &document)
    {
        struct stat info {};
        if (::stat(QFile::encodeName(document).constData(), &info) == 0)
            return Presence::There;
        if (errno != ENOENT)
            return Presence::Away;
        const QString folder = QFileInfo(document).absolutePath();
        return once(m_folders, folder, [&] { return isReadableFolder(folder); }) ? Presence::Gone : Presence::Away;
    }

    static bool isReadableFolder(const QString &folder)
    {
        const QByteArray name = QFile::encodeName(folder);
        struct stat info {};
        return ::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode)
               && ::access(name.constData(), R_OK | X_OK) == 0;
    }

    QHash<QString, Presence> m_documents;
    QHash<QString, bool> m_folders;
};

const QString kUnreadable = QStringLiteral(
    "完了したカードの転記リスト「%1」を読み込めませんでした。"
    "そこに記録されているカードを失わないよう、今回はこのファイルを書き換えも削除もしません。"
    "次に起動したときに読み込めれば、それらのカードをボードに記録します。"
    "それまでは、完了にしたカードのあるカード書類は保存できません。");
const QString kUnwritable = QStringLiteral(
    "完了したカードの転記リスト「%1」を書き込めませんでした。"
    "そこに記録されているカードを二度ボードに記録しないよう、今回はそれらのカードをボードに記録せず、"
    "このファイルを書き換えも削除もしません。"
    "次に起動したときに書き込めれば、それらのカードをボードに記録します。"
    "それまでは、完了にしたカードのあるカード書類は保存できません。");
const QString kDamaged = QStringLiteral(
    "完了したカードの転記リスト「%1」が壊れていたため、そこに記録されていたカードはボードに記録しません。"
    "このファイルは「%2」という名前で同じフォルダ「%3」に残しました。");
const QString kDamagedKept = QStringLiteral(
    "完了したカードの転記リスト「%1」が壊れていて読み込めず、別の名前にすることもできませんでした。"
    "今回はこのファイルを書き換えも削除もしません。"
    "このため今回は、完了にしたカードのあるカード書類は保存できません。");

// The journal on the disk: read into found, or nothing (no journal; one
// that cannot be read, which is held; one that is damaged, which is set
// aside). told says what the user is to be told of the latter two.
bool readJournal(Contents &found, QString *told)
{
    const QString file = CardTransferJournal::path();
    const QString name = QFileInfo(file).fileName();
    const BinaryStream bytes = BinaryStream::fromFile(file);
    if (!bytes.ok()) {
        if (bytes.fileError() == ENOENT)
            return false;
        held = true;
        *told = kUnreadable.arg(name);
        return false;
    }
    if (parse(bytes.data(), found))
        return true;
    found = Contents();
    const QString folder = AppPaths::preferenceFolder();
    const QString aside = CardDisposal::freeName(folder, name + QStringLiteral("（破損）"));
    if (FileOps::rename(file, aside)) {
        *told = kDamaged.arg(name, aside, QDir::toNativeSeparators(QDir::cleanPath(folder)));
    } else {
        held = true;
        *told = kDamagedKept.arg(name);
    }
    return false;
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
    RealPaths real;
    const QString document = real.of(path);
    for (qint32 k = 0; k < gPostings.size(); ++k) {
        const bool same = documentOf(k) == path || real.of(documentOf(k)) == document;
        if (same && !saves.contains(gPostings[k].save))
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
    held = false;
    pendingMoves.clear();
    Contents found;
    QString told;
    if (!readJournal(found, &told))
        found.list = QStringList{QStringLiteral("0")};
    Globals::gCtoB = found.list;
    gPostings = found.postings;
    firstSaves = found.firstSaves;
    // Entries without sound ids get new ones, written at once: a quit that
    // ends after the board's save and before the journal's rewrite leaves
    // ids the board knows.
    const bool newIds = matchPostings();
    // Each document is looked at and read once, however many entries it
    // has; each folder looked at once, however many documents it has.
    QHash<QString, QString> followedTo;
    QHash<QString, QString> stamps;
    QHash<QString, std::optional<QSet<QString>>> readSaves;
    Presences presences;
    QStringList gone;
    QList<bool> keep(cardCount(), true);
    for (qint32 k = 0; k < cardCount(); ++k) {
        // A move that a crash cut short took its documents, or did not yet.
        QString &document = Globals::gCtoB[5 * k + 5];
        if (!found.moves.isEmpty())
            document = QString(once(followedTo, document, [&] { return followed(document, found.moves); }));
        const QString save = gPostings[k].save;
        if (save.isEmpty())
            continue;
        // An entry an earlier version wrote is left out, as that version did,
        // only when its document is still as it was before the save.
        if (isEarlierStamp(save)) {
            keep[k] = once(stamps, document, [&] { return earlierStamp(document); }) != save;
            continue;
        }
        switch (presences.of(document)) {
        case Presence::Away:
            // Its folder may come back with the document holding the
            // entry's cards as forwarded: the entry waits for it.
            continue;
        case Presence::Gone:
            // A first save that never reached the disk made no document
            // and forwarded nothing. Otherwise the document may hold the
            // entry's cards as done: they cannot be posted from here, and
            // are not lost without a word.
            if (!firstSaves.contains(save))
                gone.append(described(k));
            keep[k] = false;
            continue;
        case Presence::There:
            break;
        }
        // A document that is there but cannot be read may hold the entry's
        // cards as forwarded: the entry stays rather than lose them.
        const std::optional<QSet<QString>> &saves = once(readSaves, document, [&] { return savesIn(document); });
        if (saves && !saves->contains(save))
            keep[k] = false;
    }
    if (keep.contains(false))
        keepEntries(keep);
    const QSet<QString> marked = firstSaves;
    forgetReachedFirstSaves();
    const bool rewrite = newIds || firstSaves != marked;
    if (rewrite && cardCount() > 0 && !write() && newIds) {
        // Ids that are not on the disk would come back as others after a
        // crash, and a board that took the cards under these would take
        // them again: the journal is held as one that cannot be read.
        held = true;
        Globals::gCtoB = QStringList{QStringLiteral("0")};
        gPostings.clear();
        firstSaves.clear();
        return kUnwritable.arg(QFileInfo(path()).fileName());
    }
    const QString lost = toldOf(QStringLiteral("次の完了したカードのカード書類が見つかりません。"), gone);
    return told.isEmpty() || lost.isEmpty() ? told + lost : told + QLatin1Char('\n') + lost;
}

bool append(const QStringList &entries, const QString &save)
{
    const QStringList list = Globals::gCtoB;
    matchPostings();
    const QList<Posting> postings = gPostings;
    const QSet<QString> marked = firstSaves;
    const qint32 cards = qint32(entries.size() / 5);
    Globals::gCtoB.append(entries);
    Globals::gCtoB[0] = QString::number(cardCount() + cards);
    for (qint32 k = 0; k < cards; ++k)
        gPostings.append({newId(), save});
    // A save that makes its document may never reach the disk: its entries
    // are then left out without a word, not told as cards of a lost document.
    if (cards > 0 && !save.isEmpty() && !isPresent(entries.value(4)))
        firstSaves.insert(save);
    if (write())
        return true;
    Globals::gCtoB = list;
    gPostings = postings;
    firstSaves = marked;
    return false;
}

void takeBack(qint32 count)
{
    matchPostings();
    QList<bool> keep(cardCount(), true);
    for (qint32 k = qMax(0, cardCount() - count); k < cardCount(); ++k)
        keep[k] = false;
    keepEntries(keep);
    write();
}

bool movingDocuments(const QString &from, const QString &to)
{
    if (entriesWithin(from, true).isEmpty())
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

QStringList entriesAtOrBelow(const QString &path)
{
    matchPostings();
    QStringList ids;
    for (const qint32 k : entriesWithin(path, false))
        ids.append(gPostings[k].id);
    return ids;
}

QString deletionWarning(const QStringList &ids)
{
    QStringList cards;
    for (const qint32 k : entriesOf(ids))
        cards.append(described(k));
    if (cards.isEmpty())
        return {};
    return QStringLiteral("次の完了したカードはまだボードに記録していません。削除すると、これらのカードはボードに記録されません。\n")
           + cards.join(QLatin1Char('\n'));
}

QString documentsDeleted(const QStringList &ids)
{
    QStringList deleted;
    QList<bool> keep(cardCount(), true);
    QHash<QString, bool> present;
    for (const qint32 k : entriesOf(ids)) {
        const QString document = documentOf(k);
        if (!once(present, document, [&] { return isPresent(document); })) {
            deleted.append(described(k));
            keep[k] = false;
        }
    }
    if (deleted.isEmpty())
        return {};
    keepEntries(keep);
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
    firstSaves.clear();
    // A journal held since the start holds none of this session's cards.
    if (held || !QFile::exists(path()))
        return true;
    return FileOps::removeWithin(path(), AppPaths::preferenceFolder()) && DiskSync::syncFolderOf(path());
}

bool keepOnly(const QList<qint32> &entries)
{
    if (entries.isEmpty())
        return clear();
    matchPostings();
    QList<bool> keep(cardCount(), false);
    for (const qint32 k : entries) {
        if (k >= 0 && k < keep.size())
            keep[k] = true;
    }
    keepEntries(keep);
    return write();
}

} // namespace CardTransferJournal
