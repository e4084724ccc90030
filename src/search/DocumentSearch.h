#pragma once

#include "search/DocumentReader.h"
#include "search/SearchHit.h"
#include "search/TextMatcher.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class BoardDB;
class CardDB;

// The search of one board or card document for the find window. A document
// in a file is read for the search alone (DocumentReader), and one whose
// password the user has not given is not searched. Each hit goes to
// the callback in the document's order: records by number, and of each card
// page its heading before its body.
class DocumentSearch
{
public:
    using Outcome = DocumentReader::Outcome;
    using Hit = std::function<void(const SearchHit &)>;
    // Whether the document at path, protected by password ("no" for none,
    // else its verifier), may be read now.
    using MayRead = std::function<bool(const QString &path, const QString &password)>;

    DocumentSearch(const TextMatcher &matcher, MayRead mayRead);

    // A Hit that keeps the first most hits in kept and counts every hit in
    // found: a document whose every page holds the text is counted, not
    // held.
    static Hit keeping(QList<SearchHit> &kept, qint64 &found, qsizetype most);

    // What the search of a file found, on any thread: the hits of a
    // document of the current format, whatever its password, and that
    // password, for the caller to apply mayRead on its own thread. A file of
    // an older format, whose loaders may ask the user, is marked older and
    // left to searchBoardFile or searchCardFile, as board says.
    struct Finding {
        Outcome outcome = Outcome::Unreadable;
        bool board = false;
        bool older = false;
        QString password;
        // The first hits, at most mostKept of them, and the count of all.
        QList<SearchHit> hits;
        qint64 found = 0;
    };
    Finding findInFile(const QString &path, bool board, qsizetype mostKept) const;
    bool mayRead(const QString &path, const QString &password) const { return m_mayRead(path, password); }

    Outcome searchBoardFile(const QString &path, const Hit &hit) const;
    Outcome searchCardFile(const QString &path, const Hit &hit) const;

    // The records or pages of a document in memory (an open window's, with
    // its changes not yet saved); each hit names document and path.
    void searchBoard(const BoardDB &board, const QString &document, const QString &path, const Hit &hit) const;
    void searchCard(const CardDB &card, const QString &document, const QString &path, const Hit &hit) const;

    // "2005-03-07": the year as it stands, month and day with two digits.
    static QString dateText(qint32 year, qint32 month, qint32 day);

private:
    Outcome readBoard(const QString &path, BoardDB &board) const;
    Outcome readCard(const QString &path, CardDB &card) const;
    DocumentReader::MayRead passwordCheck(const QString &path) const;
    // plain: the texts are stored without styles (a file of the older format).
    void matchBoard(const BoardDB &board, const QString &document, const QString &path, bool plain,
                    const Hit &hit) const;
    void matchCard(const CardDB &card, const QString &document, const QString &path, bool plain,
                   const Hit &hit) const;
    // The text that holds the search text, stored as style data (plain: as
    // UTF-8 alone); nothing when it does not hold it.
    std::optional<HitText> matchStored(const QByteArray &stored, bool plain) const;

    TextMatcher m_matcher;
    MayRead m_mayRead;
};
