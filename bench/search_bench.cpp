// Times the find window's search over a documents folder of 500 boards (one
// year of diary each) and 500 card documents (50 pages each), for a common
// and a rare term, side by side with its floor, reading every file once, and
// with opening every document as the editor does; then the search of the
// 25-year diary alone. Prints the minor page faults of each and the resident
// memory seen between documents during the walk.
#include "CardDocuments.h"
#include "DiaryBoard.h"
#include "PairedCost.h"
#include "ResidentMemory.h"

#include "card/CardDB.h"
#include "platform/ContainerSnapshot.h"
#include "platform/DocContainer.h"
#include "search/DocumentSearch.h"
#include "search/FolderSearch.h"
#include "shared/FolderWalk.h"
#include "shared/Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Each kind spreads over ten subfolders of 50, as n / 50 gives 0 to 9 in the writers below. The
// targets are only printed: main returns 0 whatever the ratios come to.
constexpr int kBoards = 500;
constexpr int kCards = 500;
constexpr int kPages = 50;
constexpr int kRounds = 5;
constexpr double kTargetRatio = 3;
constexpr double kTargetDiaryMs = 20;
// The common term is part of 会議室 in the first body, which one page in four of every card carries;
// the rare term is in no body and no heading written here, so any hits for it come from the diary
// records.
const QString kCommon = QStringLiteral("会議");
const QString kRare = QStringLiteral("ペンギン");

// A card's page i takes body (n + i) % 4, so each card cycles through all four and its starting
// body shifts with n: card 3 begins with the last body, then the first.
const QStringList kBodies = {
    QStringLiteral("本社三階の会議室で定例の打ち合わせ。資料を持参すること。"),
    QStringLiteral("歯医者の予約。保険証を忘れずに。"),
    QStringLiteral("町内会の集まり。回覧板を次の家に回す。"),
    QStringLiteral("図書館に本を返す。延長はできない。"),
};

// Board n holds only the diary's records of year 1995 + n % 25, taken from record 1 up to pRIcnt -
// 1, so the 500 boards are 20 copies of each of the 25 years.
bool writeBoards(const QString &folder, const BoardDB &diary)
{
    for (int n = 0; n < kBoards; ++n) {
        // For example, n = 26 gives 1996, as does n = 51.
        const qint32 year = 1995 + n % 25;
        BoardDB board = emptyBoard();
        for (qint32 k = 1; k < diary.pRIcnt; ++k) {
            if (diary.pRItem.at(k).year == year)
                addRecord(board, diary.pRItem.at(k));
        }
        // Board 137 goes to 日記/2/日記137.qzb; its subfolder is made first, and a failed mkpath or
        // save stops the whole build.
        board.pDoc = folder + QStringLiteral("日記/%1/日記%2.qzb").arg(n / 50).arg(n);
        if (!QDir().mkpath(QFileInfo(board.pDoc).absolutePath()) || !board.SaveBDBclass())
            return false;
    }
    return true;
}

// Every page starts as a copy of the card's empty first page and gets a heading numbered across
// all cards, n * kPages + i: card 2, page 3 is 予定 103.
bool writeCards(const QString &folder)
{
    for (int n = 0; n < kCards; ++n) {
        CardDB card;
        const CardPage first = CardDocuments::startEmpty(card);
        for (int i = 0; i < kPages; ++i) {
            CardPage page = first;
            page.insert(CardPage::Heading, QStringLiteral("予定 %1").arg(n * kPages + i));
            QByteArray body;
            appendRun(body, false, 12, 0, "Osaka", kBodies[(n + i) % kBodies.size()]);
            page.insert(CardPage::Body, body);
            card.pPage << page;
        }
        card.pPref[2] = kPages;
        card.pInitPage = 0;
        // Card 170 is written to カード/3/予定170.qzc, beside the boards' tree under the same documents
        // folder.
        const QString path = folder + QStringLiteral("カード/%1/予定%2.qzc").arg(n / 50).arg(n);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !card.SaveContent(QStringLiteral("new"), path))
            return false;
    }
    return true;
}

// Result of one folder search: the hits added up over the pieces handed back, and the lowest and
// highest resident size seen, both starting at the size just before the walk.
struct Walked {
    qsizetype hits = 0;
    long lowKiB = 0;
    long highKiB = 0;
};

Walked searchFolder(const QString &term)
{
    Walked walked;
    walked.lowKiB = walked.highKiB = ResidentMemory::kib();
    // The second callable says yes to every pair of strings, so it turns nothing away.
    const DocumentSearch search(TextMatcher(term), [](const QString &, const QString &) { return true; });
    FolderSearch folder(search, FolderSearch::Scope::All);
    FolderWalk walk = FolderSearch::walk(false, false);
    // The cancel check serves only to sample resident memory; it always answers false, so the walk
    // runs to its end, and samples come as often as FolderWalk makes the check.
    walk.setCancelled([&walked] {
        const long now = ResidentMemory::kib();
        walked.lowKiB = qMin(walked.lowKiB, now);
        walked.highKiB = qMax(walked.highKiB, now);
        return false;
    });
    // Hits arrive in pieces; only the pieces' sizes are added up, and the hits themselves are
    // dropped.
    folder.run(walk, [&walked](std::span<const SearchHit> piece) { walked.hits += qsizetype(piece.size()); });
    return walked;
}

// Any path not ending in .qzb is opened as a card document, so the list given must hold only
// boards and card documents.
void openEach(const QStringList &files)
{
    for (const QString &path : files) {
        if (path.endsWith(QLatin1String(".qzb"))) {
            BoardDB board;
            board.pIdxPath = path;
            board.InitAppBclass(true);
        } else {
            CardDB card;
            card.pPath = path;
            card.InitAppClass(false, false);
        }
    }
}

// wholeCheck chooses open over openToSearch; a failure is only reported, and the timing goes on.
void openContainers(const QStringList &files, bool wholeCheck)
{
    for (const QString &path : files) {
        DocContainer doc;
        if (!(wholeCheck ? doc.open(path) : doc.openToSearch(path)))
            std::fprintf(stderr, "open failed: %s\n", qPrintable(path));
    }
}

// Each document must open, be read directly and, with withMembers, yield both its header and items
// members; anything else is reported and timed all the same.
void readSnapshots(const QStringList &files, bool withMembers)
{
    for (const QString &path : files) {
        ContainerSnapshot doc;
        if (!doc.open(path) || !doc.isDirect()
            || (withMembers && !(doc.member(QStringLiteral("header")) && doc.member(QStringLiteral("items")))))
            std::fprintf(stderr, "read failed: %s\n", qPrintable(path));
    }
}

// Where one read goes: the walk, the container read for the search (the
// file read whole under SQLite's lock, its schema and member table taken
// from the bytes), the same with the search's two members copied out, and
// the container opened through SQLite, with and without the check of every
// page, as a file the direct read does not take is.
void walkOnly()
{
    FolderWalk walk = FolderSearch::walk(false, false);
    const QStringList files =
        walk.files([](const QString &path) { return FolderSearch::kindOf(path) != FolderSearch::Kind::None; });
    // The visitor does nothing, so what is timed is the listing and the visiting alone.
    walk.visit(files, [](const QString &) {});
}

// Every document searched on the calling thread alone, as on a machine
// whose cores are all taken.
void searchOneByOne(const QStringList &files, const QString &term)
{
    // Each file's hits are capped at FolderSearch::kMostHits and then dropped; only the time
    // counts.
    const DocumentSearch search(TextMatcher(term), [](const QString &, const QString &) { return true; });
    for (const QString &path : files)
        search.findInFile(path, path.endsWith(QLatin1String(".qzb")), FolderSearch::kMostHits);
}

void openSteps(const QStringList &files)
{
    // Seven steps, each measured in its own PairedCost run against a fresh floor of reading every
    // file once.
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"one thread alone: search 会議", [&files] { searchOneByOne(files, kCommon); }},
        {"one thread alone: search ペンギン", [&files] { searchOneByOne(files, kRare); }},
        {"the walk alone: listing, visiting", [] { walkOnly(); }},
        {"container read for the search", [&files] { readSnapshots(files, false); }},
        {"read for the search, members copied", [&files] { readSnapshots(files, true); }},
        {"opened through SQLite", [&files] { openContainers(files, false); }},
        {"opened through SQLite, pages checked", [&files] { openContainers(files, true); }},
    };
    for (const auto &[name, work] : steps) {
        // The floor is measured again for each step, so no ratio borrows another step's floor.
        const PairedCost cost = PairedCost::measure(kRounds, work, [&files] { CardDocuments::readEach(files); }, [] {});
        std::printf("  %-38s %7.1f ms  faults %7.0f  ratio %.2f\n", name, cost.ms, cost.faults,
                    cost.ms / cost.floorMs);
    }
}

void folderRounds()
{
    // Found with the same filter as walkOnly, so the floor reads exactly the boards and card
    // documents that the searches take.
    const QStringList files = FolderSearch::walk(false, false).files(
        [](const QString &path) { return FolderSearch::kindOf(path) != FolderSearch::Kind::None; });
    std::printf("search of %lld documents (%d boards of one year, %d card documents of %d pages; %d rounds, "
                "medians)\n",
                qlonglong(files.size()), kBoards, kCards, kPages, kRounds);
    // Measured first; its floor is the one printed on the floor line below, while each search's
    // ratio uses that search's own floor.
    const PairedCost opened = PairedCost::measure(kRounds, [&files] { openEach(files); },
                                                  [&files] { CardDocuments::readEach(files); }, [] {});
    for (const QString &term : {kCommon, kRare}) {
        // Overwritten in each round, so the hits and the memory range printed are those of the
        // last round.
        Walked walked;
        const PairedCost cost = PairedCost::measure(kRounds, [&] { walked = searchFolder(term); },
                                                    [&files] { CardDocuments::readEach(files); }, [] {});
        std::printf("  search %-10s %8.1f ms  faults %8.0f  hits %7lld  ratio %.2f (target within %.0fx)\n",
                    qPrintable(term), cost.ms, cost.faults, qlonglong(walked.hits), cost.ms / cost.floorMs,
                    kTargetRatio);
        std::printf("      resident memory during the walk: %ld to %ld KiB\n", walked.lowKiB, walked.highKiB);
    }
    std::printf("  floor: read each once %7.1f ms  faults %8.0f\n", opened.floorMs, opened.floorFaults);
    std::printf("  open each as the editor %5.1f ms  faults %8.0f  ratio %.2f\n", opened.ms, opened.faults,
                opened.ms / opened.floorMs);
    openSteps(files);
}

// The 25-year diary is searched alone for both terms, then opened as the editor does, each against
// a floor of reading that one file.
void diaryRounds(const QString &path)
{
    for (const QString &term : {kCommon, kRare}) {
        qsizetype hits = 0;
        const PairedCost cost = PairedCost::measure(
            kRounds,
            [&] {
                // Reset inside the timed work, which runs once per round; without the reset the
                // count would add up over all rounds.
                hits = 0;
                const DocumentSearch search(TextMatcher(term), [](const QString &, const QString &) { return true; });
                search.searchBoardFile(path, [&hits](const SearchHit &) { ++hits; });
            },
            [&path] { CardDocuments::readEach({path}); }, [] {});
        std::printf("25-year diary alone, %-10s %6.1f ms  faults %7.0f  hits %5lld  floor %.1f ms  ratio %.2f "
                    "(target under %.0f ms)\n",
                    qPrintable(term), cost.ms, cost.faults, qlonglong(hits), cost.floorMs, cost.ms / cost.floorMs,
                    kTargetDiaryMs);
    }
    const PairedCost opened =
        PairedCost::measure(kRounds, [&path] { openEach({path}); }, [&path] { CardDocuments::readEach({path}); }, [] {});
    std::printf("25-year diary opened as the editor does: %.1f ms  faults %.0f  ratio %.2f\n", opened.ms, opened.faults,
                opened.ms / opened.floorMs);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString documents = dir.path() + QStringLiteral("/Documents/");
    const QString alone = dir.path() + QStringLiteral("/alone/");
    const BoardDB diary = diaryBoard();
    // A copy of the whole diary is saved under alone/, outside the documents folder, so the folder
    // search never sees it.
    BoardDB whole = diary;
    whole.pDoc = alone + QStringLiteral("日記25年.qzb");
    if (!QDir().mkpath(alone) || !whole.SaveBDBclass() || !writeBoards(documents, diary) || !writeCards(documents)) {
        std::fprintf(stderr, "cannot build the documents folder\n");
        return 1;
    }
    // Set only after every file is written and before any walk or search runs; ShowNaviWin in the
    // program reads index 19 as the documents folder.
    Globals::gPrefS[19] = documents;
    Globals::gPrefS[12] = QStringLiteral("Backup/");
    folderRounds();
    diaryRounds(whole.pDoc);
    // Returns 0 once the folders are built, whatever the timings show.
    return 0;
}
