/*
 * Reads board and card containers without writing them, in a fixed order. The header member is
 * checked for the expected kind and loaded first, which gives the password and whether the texts
 * are scrambled. mayRead then decides before any text member is loaded. A missing member or a
 * failed load gives Unreadable, and a refused password gives Locked with only the header loaded.
 */
#include "search/DocumentReader.h"

#include "board/BoardDB.h"
#include "board/DocumentHeader.h"
#include "platform/ContainerSnapshot.h"

namespace {

// Member names inside the container.
const QString kHeader = QStringLiteral("header");
const QString kPref = QStringLiteral("pref");
const QString kItems = QStringLiteral("items");
const QString kItems2 = QStringLiteral("items2");

// A document of another kind is told apart here, where no caution is shown:
// the reader also runs on worker threads.
bool isKind(const std::optional<QByteArray> &header, const QByteArray &kind)
{
    // A missing header member counts as the wrong kind; the header must both parse and report the
    // asked kind.
    const std::optional<DocumentHeader::Header> read = header ? DocumentHeader::read(*header, kind) : std::nullopt;
    return read && read->isKind(kind);
}

} // namespace

// The path is set before opening, so the board carries it even when the outcome is Unreadable.
DocumentReader::Outcome DocumentReader::board(const QString &path, BoardDB &board, const MayRead &mayRead)
{
    board.pIdxPath = path;
    ContainerSnapshot doc;
    if (!doc.open(path))
        return Outcome::Unreadable;
    bool scrambled = false;
    const std::optional<QByteArray> header = doc.member(kHeader);
    if (!isKind(header, "board") || !board.LoadContentHead(*header, &scrambled))
        return Outcome::Unreadable;
    // Locked is returned after the header load, so pPass and the other header fields are already
    // filled in.
    if (!mayRead(board.pPass))
        return Outcome::Locked;
    const std::optional<QByteArray> items = doc.member(kItems);
    // The scramble flag from the header tells the item load how to read the texts.
    return items && board.LoadContentItem(*items, scrambled) ? Outcome::Read : Outcome::Unreadable;
}

// Opens its own snapshot, which lives only for this call, and sets pPath first, as board() does.
DocumentReader::Outcome DocumentReader::card(const QString &path, CardDB &card, const MayRead &mayRead,
                                             CardDB::Reading reading)
{
    card.pPath = path;
    ContainerSnapshot doc;
    return doc.open(path) ? DocumentReader::card(doc, card, mayRead, reading) : Outcome::Unreadable;
}

// This overload leaves pPath alone; the caller sets it.
DocumentReader::Outcome DocumentReader::card(const ContainerSnapshot &doc, CardDB &card, const MayRead &mayRead,
                                             CardDB::Reading reading)
{
    // A whole read would resolve the links, off the main thread.
    Q_ASSERT(reading != CardDB::Reading::Whole);
    bool scrambled = false;
    const std::optional<QByteArray> header = doc.member(kHeader);
    if (!isKind(header, "card") || !card.LoadContentHead(*header, &scrambled))
        return Outcome::Unreadable;
    if (!mayRead(card.pPass))
        return Outcome::Locked;
    const std::optional<QByteArray> pref = doc.member(kPref);
    if (!pref || !card.LoadContentPref(*pref))
        return Outcome::Unreadable;
    // The page count loaded from the pref member, taken from pPref at 2, bounds both item loads.
    const qint32 count = card.pPref.value(2);
    const std::optional<QByteArray> items = doc.member(kItems);
    if (!items || !card.LoadContentItem(*items, count, scrambled, reading))
        return Outcome::Unreadable;
    // The items2 member is passed even when absent; LoadContentItem2 decides whether its absence
    // is accepted.
    return card.LoadContentItem2(doc.member(kItems2), count) ? Outcome::Read : Outcome::Unreadable;
}
