/*
 * Searches the documents folder. Each listed file is classed as a board, a card document or
 * neither, by its extension or else by its Mac type and creator. Files the scope takes go to
 * DocumentSearch::findInFile on worker threads. Back on the walk's thread, searchDocument settles
 * each finding: it searches older-format files again, drops hits whose password is refused, and
 * hands the remaining hits on in capped pieces. m_handedOn, m_found, m_locked and m_unreadable are
 * never reset, so they add up across calls to run, and summary reports from them.
 */
#include "search/FolderSearch.h"

#include "platform/FileMeta.h"
#include "shared/FolderWalk.h"
#include "shared/Globals.h"
#include "shared/GlobalsPath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

const QByteArray kCreator = "Wv7q";

} // namespace

FolderSearch::FolderSearch(const DocumentSearch &search, Scope scope, qsizetype mostHits)
    : m_search(search)
    , m_scope(scope)
    , m_mostHits(mostHits)
{
}

FolderWalk FolderSearch::walk(bool withUnused, bool withBackup)
{
    // With no documents folder set, the walk has an empty root and nothing to skip.
    const QString documents = Globals::gPrefS.value(19);
    if (documents.isEmpty())
        return FolderWalk(QString(), {});
    QStringList skipped;
    // Each pair gives a string-preference index and whether that folder is searched.
    const std::pair<int, bool> folders[] = {{16, withUnused}, {12, withBackup}};
    for (const auto &[setting, searched] : folders) {
        // An empty setting names the documents folder itself, which is walked.
        if (!searched && !Globals::gPrefS.value(setting).isEmpty())
            skipped << QDir(documents).filePath(Globals::gPrefS.value(setting));
    }
    return FolderWalk(documents, skipped);
}

FolderSearch::Kind FolderSearch::kindOf(const QString &path)
{
    QString body;
    QString extension;
    // The extension is compared case-sensitively, so only "qzb" and "qzc" match exactly.
    Globals::gExtractBodyAndExtn(QFileInfo(path).fileName(), body, extension);
    if (extension == QLatin1String("qzb"))
        return Kind::Board;
    if (extension == QLatin1String("qzc"))
        return Kind::Card;
    const QByteArray type = FileMeta::macType(path);
    const bool board = type == "Brd3" || type == "Bord";
    const bool card = type == "Crd3" || type == "Crd2";
    // The creator is read only of a document type: it opens the container.
    if (!(board || card) || FileMeta::macCreator(path) != kCreator)
        return Kind::None;
    return board ? Kind::Board : Kind::Card;
}

bool FolderSearch::takes(Kind kind) const
{
    switch (m_scope) {
    case Scope::All:
        return kind != Kind::None;
    case Scope::Boards:
        return kind == Kind::Board;
    case Scope::Cards:
        return kind == Kind::Card;
    }
    // Reached only for a scope value outside the enum.
    return false;
}

bool FolderSearch::run(FolderWalk &walk, const Hits &hits)
{
    // A file's kind is decided once, when it is listed: for a name without
    // a document's extension that takes reading the file.
    QList<bool> boards;
    // boards gets one entry per accepted path, and the workers pair it with files by index.
    const QStringList files = walk.files([this, &boards](const QString &path) {
        const Kind kind = kindOf(path);
        if (!takes(kind))
            return false;
        boards << (kind == Kind::Board);
        return true;
    });
    // Read and searched on worker threads; the read never changes a file's
    // date (ContainerSnapshot).
    const bool finished = walk.visitRead<DocumentSearch::Finding>(
        files,
        [search = m_search, files, boards, most = m_mostHits](qsizetype i) {
            // search, files, boards and most are copied into the lambda, so the workers never
            // touch this object.
            return search.findInFile(files.at(i), boards.at(i), most);
        },
        [this, &walk, &hits](const QString &path, const DocumentSearch::Finding &finding) {
            searchDocument(walk, path, finding, hits);
        });
    // Adds the files and folders the walk itself could not open.
    m_unreadable += walk.unreadable();
    return finished;
}

void FolderSearch::searchDocument(FolderWalk &walk, const QString &path, const DocumentSearch::Finding &finding,
                                  const Hits &hits)
{
    DocumentSearch::Outcome outcome = finding.outcome;
    // The older formats' loaders may ask the user, so they run here on the walk's thread, and
    // their outcome replaces the worker's.
    if (finding.older) {
        QList<SearchHit> found;
        qint64 all = 0;
        const DocumentSearch::Hit collect = DocumentSearch::keeping(found, all, m_mostHits);
        outcome = finding.board ? m_search.searchBoardFile(path, collect) : m_search.searchCardFile(path, collect);
        handOn(walk, found, all, hits);
    } else if (outcome == DocumentSearch::Outcome::Read && !m_search.mayRead(path, finding.password)) {
        outcome = DocumentSearch::Outcome::Locked;
    } else {
        // An unreadable finding has no hits, so nothing is handed on for it.
        handOn(walk, finding.hits, finding.found, hits);
    }
    if (outcome == DocumentSearch::Outcome::Locked)
        ++m_locked;
    else if (outcome == DocumentSearch::Outcome::Unreadable)
        ++m_unreadable;
}

void FolderSearch::handOn(FolderWalk &walk, const QList<SearchHit> &found, qint64 all, const Hits &hits)
{
    // Counts how many hits may still be handed on. With mostHits 10000, 9800 already given and 500
    // found, room is 200; once the cap is reached, room is 0.
    const qsizetype room = std::clamp<qsizetype>(m_mostHits - m_handedOn, 0, found.size());
    const std::span<const SearchHit> given(found.constData(), size_t(room));
    // With a room of 1200, the pieces are 500, 500 and 200.
    for (size_t at = 0; at < given.size(); at += kHitsAtOnce) {
        // The walk asked before the document; a cancel now keeps the pieces given.
        if (at > 0 && walk.cancelled())
            return;
        const std::span<const SearchHit> piece = given.subspan(at, std::min(given.size() - at, size_t(kHitsAtOnce)));
        hits(piece);
        m_handedOn += qsizetype(piece.size());
        m_found += qint64(piece.size());
    }
    // The hits beyond room are counted, not given: with 12000 in all and a room of 200, m_found
    // grows by 12000. A cancel returns before this line, so the hits it left out are not counted.
    m_found += all - room;
}

QString FolderSearch::summary() const
{
    QStringList lines;
    if (m_locked > 0)
        lines << QStringLiteral("パスワードで保護された書類が%1個あったため、検索していません。"
                                "書類を開いてパスワードを入力すると検索できます。")
                     .arg(m_locked);
    if (m_unreadable > 0)
        lines << QStringLiteral("読み込めない書類やフォルダが%1個あったため、検索していません。").arg(m_unreadable);
    // Both counts zero gives an empty string.
    return lines.join(QLatin1Char('\n'));
}
