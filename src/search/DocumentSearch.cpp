/*
 * Searches one board or card document, read from a file or already open in memory, and passes each
 * record or page that holds the search text to a Hit callback. A file of the current format goes
 * through DocumentReader. A file of the older format, told apart by its Mac type, is loaded whole
 * by its own class, and mayRead is asked about its password afterwards. findInFile accepts
 * whatever password is stored and records it, while searchBoardFile and searchCardFile settle the
 * password on the spot. matchBoard and matchCard walk the records or pages and test each text
 * through matchStored.
 */
#include "search/DocumentSearch.h"

#include "board/BoardDB.h"
#include "card/CardDB.h"
#include "platform/FileMeta.h"

#include <QFileInfo>

#include <charconv>

namespace {

QString cardDate(const CardPage &page)
{
    // A page whose Kind is not zero gets "---" instead of a date.
    if (page.num(CardPage::Kind) != 0)
        return QStringLiteral("---");
    return DocumentSearch::dateText(page.num(CardPage::Year), page.num(CardPage::Month), page.num(CardPage::Day));
}

} // namespace

DocumentSearch::DocumentSearch(const TextMatcher &matcher, MayRead mayRead)
    : m_matcher(matcher)
    , m_mayRead(std::move(mayRead))
{
}

QString DocumentSearch::dateText(qint32 year, qint32 month, qint32 day)
{
    // Put together in one buffer: a search of a long diary makes thousands.
    char text[40];
    // Each number gets 12 characters, enough for any qint32 with its sign, so 12 + 1 + 12 + 1 + 12
    // = 38 fits the 40-character buffer. For example, 2005, 3, 7 gives "2005-03-07".
    char *end = std::to_chars(text, text + 12, year).ptr;
    for (const qint32 part : {month, day}) {
        *end++ = '-';
        // Only 0 to 9 get a leading zero, so 12 stays "12" and a negative part is written as it
        // is.
        if (part >= 0 && part < 10)
            *end++ = '0';
        end = std::to_chars(end, end + 12, part).ptr;
    }
    // The length comes from end, so the buffer needs no terminator.
    return QString::fromLatin1(text, end - text);
}

DocumentSearch::Outcome DocumentSearch::readBoard(const QString &path, BoardDB &board) const
{
    if (FileMeta::macType(path) == "Bord") {
        // The older format is one stream: its loader reads it whole.
        board.pIdxPath = path;
        if (!board.InitAppBclass(false))
            return Outcome::Unreadable;
        // The document is fully loaded by now, so a refused password still reports Locked and
        // nothing is searched.
        return m_mayRead(path, board.pPass) ? Outcome::Read : Outcome::Locked;
    }
    // The password check is bound to path, so DocumentReader decides whether the document may be
    // read.
    return DocumentReader::board(path, board, passwordCheck(path));
}

DocumentSearch::Outcome DocumentSearch::readCard(const QString &path, CardDB &card) const
{
    if (CardDB::isOldType(FileMeta::macType(path))) {
        card.pPath = path;
        if (!card.InitAppClass(true, false))
            return Outcome::Unreadable;
        // As with the older board format, the password is checked only after the loader has read
        // the document.
        return m_mayRead(path, card.pPass) ? Outcome::Read : Outcome::Locked;
    }
    return DocumentReader::card(path, card, passwordCheck(path));
}

DocumentSearch::Hit DocumentSearch::keeping(QList<SearchHit> &kept, qint64 &found, qsizetype most)
{
    // kept and found are captured by reference, so both must outlive the returned Hit. With most 2
    // and five hits, kept holds the first two and found is 5.
    return [&kept, &found, most](const SearchHit &hit) {
        if (kept.size() < most)
            kept.append(hit);
        ++found;
    };
}

DocumentReader::MayRead DocumentSearch::passwordCheck(const QString &path) const
{
    // Captures this, so this DocumentSearch must outlive the returned check.
    return [this, path](const QString &password) { return m_mayRead(path, password); };
}

DocumentSearch::Finding DocumentSearch::findInFile(const QString &path, bool board, qsizetype mostKept) const
{
    Finding finding;
    finding.board = board;
    // Accepts every password and only stores it, so the document is read and searched whatever its
    // protection.
    const auto password = [&finding](const QString &stored) {
        finding.password = stored;
        return true;
    };
    const Hit collect = keeping(finding.hits, finding.found, mostKept);
    const QString name = QFileInfo(path).fileName();
    if (board) {
        BoardDB read;
        // Only the current format is read here, so matching always uses style data (plain is
        // false).
        finding.outcome = DocumentReader::board(path, read, password);
        if (finding.outcome == Outcome::Read)
            matchBoard(read, name, path, false, collect);
    } else {
        CardDB read;
        finding.outcome = DocumentReader::card(path, read, password);
        if (finding.outcome == Outcome::Read)
            matchCard(read, name, path, false, collect);
    }
    // A file that is no container of ours may be a document of an older
    // format, told apart only now: most files are of the current one.
    if (finding.outcome == Outcome::Unreadable) {
        const QByteArray type = FileMeta::macType(path);
        // older is set only for a file that DocumentReader could not read.
        finding.older = board ? type == "Bord" : CardDB::isOldType(type);
    }
    return finding;
}

DocumentSearch::Outcome DocumentSearch::searchBoardFile(const QString &path, const Hit &hit) const
{
    BoardDB board;
    const Outcome outcome = readBoard(path, board);
    if (outcome == Outcome::Read)
        matchBoard(board, QFileInfo(path).fileName(), path, board.pOld, hit);
    return outcome;
}

DocumentSearch::Outcome DocumentSearch::searchCardFile(const QString &path, const Hit &hit) const
{
    CardDB card;
    const Outcome outcome = readCard(path, card);
    if (outcome == Outcome::Read)
        matchCard(card, QFileInfo(path).fileName(), path, card.pOld, hit);
    return outcome;
}

void DocumentSearch::searchBoard(const BoardDB &board, const QString &document, const QString &path,
                                 const Hit &hit) const
{
    // A window holds styled texts also for a board of the older format.
    matchBoard(board, document, path, false, hit);
}

void DocumentSearch::searchCard(const CardDB &card, const QString &document, const QString &path,
                                const Hit &hit) const
{
    // As in searchBoard, texts in memory are matched as style data.
    matchCard(card, document, path, false, hit);
}

void DocumentSearch::matchBoard(const BoardDB &board, const QString &document, const QString &path, bool plain,
                                const Hit &hit) const
{
    // The loop stops at the smaller of pRIcnt and the list size, so a count larger than the list
    // never indexes past it. Record 0 is never visited.
    const qint32 end = qMin<qint32>(board.pRIcnt, qint32(board.pRItem.size()));
    // Hits of one day share its date text.
    qint32 lastDay = -1;
    QString lastDate;
    for (qint32 i = 1; i < end; ++i) {
        const DayRecord &record = board.pRItem.at(i);
        // A deleted record is no longer part of the board.
        if (!record.isLive())
            continue;
        std::optional<HitText> text = matchStored(record.text, plain);
        if (!text)
            continue;
        // Packs the date into one key: 2005, 3, 7 gives 20050307. The date text is rebuilt only
        // when the key changes.
        const qint32 day = (record.year * 100 + record.month) * 100 + record.day;
        if (day != lastDay) {
            lastDay = day;
            lastDate = dateText(record.year, record.month, record.day);
        }
        hit({document, path, lastDate, i, SearchHit::Field::Record, std::move(*text)});
    }
}

void DocumentSearch::matchCard(const CardDB &card, const QString &document, const QString &path, bool plain,
                               const Hit &hit) const
{
    // The page count is preference 2, capped by the number of pages.
    const qint32 end = qMin<qint32>(card.pPref.value(2), qint32(card.pPage.size()));
    for (qint32 i = 0; i < end; ++i) {
        const CardPage &page = card.pPage.at(i);
        const QString heading = page.text(CardPage::Heading);
        // The heading is always matched as plain text, whatever plain says.
        const bool inHeading = m_matcher.contains(heading);
        std::optional<HitText> body = matchStored(page.bytes(CardPage::Body), plain);
        if (!inHeading && !body)
            continue;
        // Made only for a page that holds the search text: most do not.
        const QString date = cardDate(page);
        // A page can give two hits, heading first and then body, both with the same date.
        if (inHeading)
            hit({document, path, date, i, SearchHit::Field::Heading, heading});
        if (body)
            hit({document, path, date, i, SearchHit::Field::Body, std::move(*body)});
    }
}

std::optional<HitText> DocumentSearch::matchStored(const QByteArray &stored, bool plain) const
{
    if (plain) {
        // The decoded text becomes the hit text.
        const QString decoded = QString::fromUtf8(stored);
        return m_matcher.contains(decoded) ? std::optional<HitText>(decoded) : std::nullopt;
    }
    // The style data is tested as it is and stored undecoded; its plain text is made only when
    // asked for.
    return m_matcher.holdsInStyle(stored) ? std::optional(HitText::ofStyle(stored)) : std::nullopt;
}
