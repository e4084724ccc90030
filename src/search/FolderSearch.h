#pragma once

#include "search/DocumentSearch.h"

#include <QList>
#include <QString>

#include <functional>
#include <span>

class FolderWalk;

// The find window's search of the documents folder: every board and card
// document the walk lists that the scope takes is searched, on a few worker
// threads, and its hits are handed on in walk order on the walk's thread, a
// piece at a time: between two pieces the walk's cancel check is asked, so
// that a document of thousands of hits leaves the event loop its turn.
// The documents whose password was not given and those that could not be
// read are counted, for the summary of a search.
class FolderSearch
{
public:
    enum class Scope { All, Boards, Cards };
    enum class Kind { None, Board, Card };
    // A piece of a document's hits, in the document's order.
    using Hits = std::function<void(std::span<const SearchHit> hits)>;

    // The most hits handed on at once.
    static constexpr qsizetype kHitsAtOnce = 500;
    // The most hits a search hands on: more rows than anyone reads through,
    // and few enough that a search of documents whose every page holds the
    // text keeps its memory; the hits beyond them are only counted.
    static constexpr qsizetype kMostHits = 10000;

    FolderSearch(const DocumentSearch &search, Scope scope, qsizetype mostHits = kMostHits);

    // The documents folder (string preference 19) with the backup (12) and
    // unused (16) folders left out unless they are to be searched.
    static FolderWalk walk(bool withUnused, bool withBackup);
    // A board (extension "qzb", type "Brd3" or "Bord"), a card document
    // (extension "qzc", type "Crd3" or "Crd2") of this program, or neither.
    static Kind kindOf(const QString &path);

    // False when the walk was cancelled; the hits found so far stay given.
    bool run(FolderWalk &walk, const Hits &hits);

    // The hits handed on and those left out as more than the most handed
    // on; not those a cancel left out.
    qint64 found() const { return m_found; }
    qint32 locked() const { return m_locked; }
    qint32 unreadable() const { return m_unreadable; }
    // What the user should know of the documents left out; empty when none.
    QString summary() const;

private:
    bool takes(Kind kind) const;
    // Hands on the finding of a document, on the walk's thread.
    void searchDocument(FolderWalk &walk, const QString &path, const DocumentSearch::Finding &finding,
                        const Hits &hits);
    // Hands on found, the first of all hits of a document, in pieces until
    // the walk is cancelled or the most hits were handed on.
    void handOn(FolderWalk &walk, const QList<SearchHit> &found, qint64 all, const Hits &hits);

    DocumentSearch m_search;
    Scope m_scope;
    qsizetype m_mostHits;
    qsizetype m_handedOn = 0;
    qint64 m_found = 0;
    qint32 m_locked = 0;
    qint32 m_unreadable = 0;
};
