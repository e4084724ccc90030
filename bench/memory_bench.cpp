// The fresh memory that saves, loads and a search touch, measured as a user
// meets them: each document's work in a process of its own, started with the
// C library's default settings and again with MALLOC_TRIM_THRESHOLD_=0 (the
// heap given back to the system after every other piece of work). Each
// operation prints its minor page faults as a share of the file's pages and
// its time as a ratio against its floor, measured in the same process: for
// a save, writing the same bytes to a new file, fsync and rename; for a load,
// a read of the file into memory already touched. Other work that uses and
// frees memory runs before each operation.
//
// Documents: the 25-year diary, boards of 20,000 and 64,000 diary records,
// a card document of 2,000 pages, and a folder of 1,000 card documents whose
// first search of a session is set against reading the same files once.
#include "CardDocuments.h"
#include "DiaryBoard.h"
#include "OperationCost.h"

#include "card/CardDB.h"
#include "search/DocumentSearch.h"
#include "search/FolderSearch.h"
#include "shared/FolderWalk.h"
#include "shared/Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {

constexpr qint64 kPageBytes = 4096;
constexpr double kTargetFaultShare = 0.05;
constexpr double kTargetFirstLoadShare = 1.0;
constexpr double kTargetTimeRatio = 3;
constexpr double kTargetSearchShare = 2;
constexpr int kCardPages = 2000;

// Memory some other work of the session uses and frees.
void otherWork()
{
    QByteArray other(64 * 1024 * 1024, 'o');
    if (other.count('o') != other.size())
        std::fprintf(stderr, "other work failed\n");
}

// Writes bytes to a new file beside path, syncs it and renames it over path.
void durableWrite(const QString &path, const QByteArray &bytes)
{
    const QByteArray temp = QFile::encodeName(path + QStringLiteral(".floor"));
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != ssize_t(bytes.size()) || ::fsync(fd) != 0)
        std::fprintf(stderr, "floor write failed\n");
    ::close(fd);
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0)
        std::fprintf(stderr, "floor rename failed\n");
}

// Reads the file at path into room, memory already touched.
void readInto(const QString &path, QByteArray &room)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file.read(room.data(), room.size()) != room.size())
        std::fprintf(stderr, "floor read failed\n");
}

void printCost(const char *what, const OperationCost &cost, const OperationCost &floor, qint64 pages,
               double faultTarget)
{
    const double share = cost.faults / double(pages);
    const double ratio = cost.ms / floor.ms;
    std::printf("    %-20s %8.1f ms  floor %7.1f ms  ratio %5.2f   faults %7.0f = %5.3f x the file's pages  %s\n",
                what, cost.ms, floor.ms, ratio, cost.faults, share,
                share <= faultTarget && ratio <= kTargetTimeRatio ? "met" : "NOT met");
}

// What a document kind needs of the child: a load into a fresh object and
// saves of the object loaded.
struct Document {
    std::function<void()> reset;
    std::function<bool()> load;
    std::function<bool(const QString &mode, const QString &file)> save;
};

void measureDocument(const QString &path, Document doc)
{
    const qint64 size = QFileInfo(path).size();
    const qint64 pages = size / kPageBytes;
    QByteArray bytes(size, '\0');
    readInto(path, bytes);
    const QString floorPath = path + QStringLiteral(".copy");
    auto loadFloor = [&] { return OperationCost::of([&] { readInto(path, bytes); }); };
    auto saveFloor = [&] { return OperationCost::of([&] { durableWrite(floorPath, bytes); }); };
    auto load = [&] {
        doc.reset();
        otherWork();
        return OperationCost::of([&] {
            if (!doc.load())
                std::fprintf(stderr, "load failed\n");
        });
    };
    printCost("first load", load(), loadFloor(), pages, kTargetFirstLoadShare);
    auto save = [&](const QString &mode, const QString &file) {
        otherWork();
        return OperationCost::of([&] {
            if (!doc.save(mode, file))
                std::fprintf(stderr, "%s save failed\n", qPrintable(mode));
        });
    };
    const QString copy = path + QStringLiteral(".saved-as");
    for (const auto &[what, mode, file] : {std::tuple{"save as (new file)", "new", copy},
                                           std::tuple{"save (in place)", "open", path},
                                           std::tuple{"save a small change", "openPref", path},
                                           std::tuple{"save as again", "new", copy}})
        printCost(what, save(QString::fromLatin1(mode), file), saveFloor(), pages, kTargetFaultShare);
    printCost("load again", load(), loadFloor(), pages, kTargetFaultShare);
    QFile::remove(copy);
    QFile::remove(floorPath);
}

void boardChild(const QString &path)
{
    std::optional<BoardDB> board;
    measureDocument(path, {[&] { board.emplace(emptyBoard()); },
                           [&] {
                               board->pIdxPath = path;
                               return board->LoadContent(true) == 0;
                           },
                           [&](const QString &mode, const QString &file) {
                               board->pDoc = file;
                               return board->SaveContent(mode);
                           }});
}

void cardChild(const QString &path)
{
    std::optional<CardDB> card;
    measureDocument(path, {[&] { card.emplace(); },
                           [&] { return card->LoadContent(path, true) == 0; },
                           [&](const QString &mode, const QString &file) {
                               // A card document keeps its window settings in its full save.
                               return card->SaveContent(mode == QLatin1String("openPref") ? QStringLiteral("open") : mode,
                                                        file);
                           }});
}

QStringList folderFiles()
{
    return FolderSearch::walk(false, false).files(
        [](const QString &path) { return FolderSearch::kindOf(path) != FolderSearch::Kind::None; });
}

// The first search of the session, or (floor) reading each file once.
void searchChild(const QString &documents, bool floor)
{
    Globals::gPrefS[19] = documents;
    Globals::gPrefS[12] = QStringLiteral("Backup/");
    const QStringList files = folderFiles();
    qint64 bytes = 0;
    for (const QString &file : files)
        bytes += QFileInfo(file).size();
    const OperationCost cost = OperationCost::of([&] {
        if (floor) {
            CardDocuments::readEach(files);
            return;
        }
        const DocumentSearch search(TextMatcher(QStringLiteral("会議")),
                                    [](const QString &, const QString &) { return true; });
        FolderSearch folder(search, FolderSearch::Scope::All);
        FolderWalk walk = FolderSearch::walk(false, false);
        qsizetype hits = 0;
        folder.run(walk, [&hits](std::span<const SearchHit> piece) { hits += qsizetype(piece.size()); });
        if (hits == 0)
            std::fprintf(stderr, "the search found nothing\n");
    });
    std::printf("%.1f %.0f %lld %lld\n", cost.ms, cost.faults, qlonglong(files.size()), bytes / kPageBytes);
}

// Runs this program with args in a fresh process and returns its output.
QByteArray child(const QStringList &args, bool trimAtOnce)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("MALLOC_TRIM_THRESHOLD_"));
    if (trimAtOnce)
        env.insert(QStringLiteral("MALLOC_TRIM_THRESHOLD_"), QStringLiteral("0"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), args);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        std::fprintf(stderr, "the measuring process failed\n");
    return process.readAllStandardOutput();
}

// The floor of the search's faults is what reading the same files once
// into fresh memory touches: their pages. The plain read measured beside it
// reads each file into memory the C library reuses from file to file.
void reportSearch(const QString &documents, bool trimAtOnce)
{
    const QList<QByteArray> search = child({QStringLiteral("search"), documents}, trimAtOnce).trimmed().split(' ');
    const QList<QByteArray> floor = child({QStringLiteral("read"), documents}, trimAtOnce).trimmed().split(' ');
    if (search.size() != 4 || floor.size() != 4)
        return;
    const double share = search[1].toDouble() / search[3].toDouble();
    std::printf("  first search of a session over %s documents (%s pages), in a fresh process: %.1f ms, faults %.0f "
                "= %.3f x the files' pages (target within %.0fx) %s; plain read of each %.1f ms, faults %.0f, "
                "time ratio %.2f\n",
                search[2].constData(), search[3].constData(), search[0].toDouble(), search[1].toDouble(), share,
                kTargetSearchShare, share <= kTargetSearchShare ? "met" : "NOT met", floor[0].toDouble(),
                floor[1].toDouble(), search[0].toDouble() / floor[0].toDouble());
}

BoardDB recordsBoard(const BoardDB &diary, int count)
{
    BoardDB board = emptyBoard();
    for (int i = 0; i < count; ++i)
        addRecord(board, diary.pRItem.at(1 + i % (diary.pRIcnt - 1)));
    return board;
}

bool writeCardDocument(const QString &path, const BoardDB &diary)
{
    CardDB card;
    const CardPage blank = CardDocuments::startEmpty(card);
    for (int i = 0; i < kCardPages; ++i) {
        CardPage page = blank;
        page.insert(CardPage::Heading, QStringLiteral("記録 %1").arg(i));
        page.insert(CardPage::Body, diary.pRItem.at(1 + i).text);
        card.pPage << page;
    }
    card.pPref[2] = kCardPages;
    card.pInitPage = 0;
    return card.SaveContent(QStringLiteral("new"), path);
}

int parent()
{
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/memory_bench-XXXXXX"));
    const QString documents = dir.path() + QStringLiteral("/Documents/");
    const BoardDB diary = diaryBoard();
    QList<std::pair<QString, QString>> boards;
    for (const auto &[name, board] : {std::pair{"25-year diary", diary}, std::pair{"20,000 records", recordsBoard(diary, 20000)},
                                      std::pair{"64,000 records", recordsBoard(diary, 64000)}}) {
        BoardDB b = board;
        b.pDoc = dir.filePath(QString::fromUtf8(name) + QStringLiteral(".qzb"));
        if (!b.SaveContent(QStringLiteral("new")))
            return 1;
        boards.append({QString::fromUtf8(name), b.pDoc});
    }
    const QString cards = dir.filePath(QStringLiteral("cards.qzc"));
    if (!writeCardDocument(cards, diary) || !CardDocuments::write(documents))
        return 1;
    for (const bool trimAtOnce : {false, true}) {
        std::printf("%s\n", trimAtOnce ? "MALLOC_TRIM_THRESHOLD_=0" : "the C library's defaults");
        for (const auto &[name, path] : boards) {
            std::printf("  board, %s (%lld bytes), in a fresh process\n", qPrintable(name), QFileInfo(path).size());
            std::fputs(child({QStringLiteral("board"), path}, trimAtOnce).constData(), stdout);
        }
        std::printf("  card document of %d pages (%lld bytes), in a fresh process\n", kCardPages,
                    QFileInfo(cards).size());
        std::fputs(child({QStringLiteral("card"), cards}, trimAtOnce).constData(), stdout);
        reportSearch(documents, trimAtOnce);
        std::fflush(stdout);
    }
    std::printf("targets: faults within %.2f x the file's pages (first load %.0f x), times within %.0f x the floor\n",
                kTargetFaultShare, kTargetFirstLoadShare, kTargetTimeRatio);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Globals::gTagFlg = true;
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return parent();
    const QString &what = args.at(1);
    if (what == QLatin1String("board"))
        boardChild(args.at(2));
    else if (what == QLatin1String("card"))
        cardChild(args.at(2));
    else
        searchChild(args.at(2), what == QLatin1String("read"));
    return 0;
}
