#include "search/DocumentSearch.h"

#include "board/BoardDB.h"
#include "card/CardDB.h"
#include "platform/FileMeta.h"

#include <QFileInfo>

#include <cstdio>

namespace {

QString cardDate(const CardPage &page)
{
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
    const int size = std::snprintf(text, sizeof text, "%d-%02d-%02d", int(year), int(month), int(day));
    return QString::fromLatin1(text, size);
}

DocumentSearch::Outcome DocumentSearch::readBoard(const QString &path, BoardDB &board) const
{
    if (FileMeta::macType(path) == "Bord") {
        // The older format is one stream: its loader reads it whole.
        board.pIdxPath = path;
        if (!board.InitAppBclass(false))
            return Outcome::Unreadable;
        return m_mayRead(path, board.pPass) ? Outcome::Read : Outcome::Locked;
    }
    return DocumentReader::board(path, board, passwordCheck(path));
}

DocumentSearch::Outcome DocumentSearch::readCard(const QString &path, CardDB &card) const
{
    if (CardDB::isOldType(FileMeta::macType(path))) {
        card.pPath = path;
        if (!card.InitAppClass(true, false))
            return Outcome::Unreadable;
        return m_mayRead(path, card.pPass) ? Outcome::Read : Outcome::Locked;
    }
    return DocumentReader::card(path, card, passwordCheck(path));
}

DocumentReader::MayRead DocumentSearch::passwordCheck(const QString &path) const
{
    return [this, path](const QString &password) { return m_mayRead(path, password); };
}

DocumentSearch::Finding DocumentSearch::findInFile(const QString &path, bool board) const
{
    Finding finding;
    const auto password = [&finding](const QString &stored) {
        finding.password = stored;
        return true;
    };
    const auto collect = [&finding](const SearchHit &hit) { finding.hits.append(hit); };
    const QString name = QFileInfo(path).fileName();
    if (board) {
        BoardDB read;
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
    matchCard(card, document, path, false, hit);
}

void DocumentSearch::matchBoard(const BoardDB &board, const QString &document, const QString &path, bool plain,
                                const Hit &hit) const
{
    const qint32 end = qMin<qint32>(board.pRIcnt, qint32(board.pRItem.size()));
    for (qint32 i = 1; i < end; ++i) {
        const DayRecord &record = board.pRItem.at(i);
        // A deleted record is no longer part of the board.
        if (!record.isLive())
            continue;
        HitText text;
        if (plain) {
            const QString decoded = QString::fromUtf8(record.text);
            if (!m_matcher.contains(decoded))
                continue;
            text = decoded;
        } else if (m_matcher.holdsInStyle(record.text)) {
            text = HitText::ofStyle(record.text);
        } else {
            continue;
        }
        hit({document, path, dateText(record.year, record.month, record.day), i, SearchHit::Field::Record,
             std::move(text)});
    }
}

void DocumentSearch::matchCard(const CardDB &card, const QString &document, const QString &path, bool plain,
                               const Hit &hit) const
{
    const qint32 end = qMin<qint32>(card.pPref.value(2), qint32(card.pPage.size()));
    for (qint32 i = 0; i < end; ++i) {
        const CardPage &page = card.pPage.at(i);
        const SearchHit base{document, path, cardDate(page), i, SearchHit::Field::Heading, {}};
        matchField(page.text(CardPage::Heading), base, hit);
        SearchHit body = base;
        body.field = SearchHit::Field::Body;
        const QByteArray stored = page.bytes(CardPage::Body);
        if (plain) {
            matchField(QString::fromUtf8(stored), body, hit);
        } else if (m_matcher.holdsInStyle(stored)) {
            body.text = HitText::ofStyle(stored);
            hit(body);
        }
    }
}

void DocumentSearch::matchField(const QString &text, SearchHit hit, const Hit &found) const
{
    if (!m_matcher.contains(text))
        return;
    hit.text = text;
    found(hit);
}
