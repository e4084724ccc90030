#pragma once

#include "search/DocumentSearch.h"

#include <QString>

class FolderWalk;

// The find window's search of the documents folder: every board and card
// document the walk lists that the scope takes is searched, on a few worker
// threads, and its hits are handed on in walk order on the walk's thread.
// The documents whose password was not given and those that could not be
// read are counted, for the summary of a search.
class FolderSearch
{
public:
    enum class Scope { All, Boards, Cards };
    enum class Kind { None, Board, Card };

    FolderSearch(const DocumentSearch &search, Scope scope);

    // The documents folder (string preference 19) with the backup (12) and
    // unused (16) folders left out unless they are to be searched.
    static FolderWalk walk(bool withUnused, bool withBackup);
    // A board (extension "qzb", type "Brd3" or "Bord"), a card document
    // (extension "qzc", type "Crd3" or "Crd2") of this program, or neither.
    static Kind kindOf(const QString &path);

    // False when the walk was cancelled; the hits found so far stay given.
    bool run(FolderWalk &walk, const DocumentSearch::Hit &hit);

    qint32 locked() const { return m_locked; }
    qint32 unreadable() const { return m_unreadable; }
    // What the user should know of the documents left out; empty when none.
    QString summary() const;

private:
    bool takes(Kind kind) const;
    // Hands on the finding of a document, on the walk's thread.
    void searchDocument(const QString &path, const DocumentSearch::Finding &finding, const DocumentSearch::Hit &hit);

    DocumentSearch m_search;
    Scope m_scope;
    qint32 m_locked = 0;
    qint32 m_unreadable = 0;
};
