// Times every way a board is saved, and its load, on two boards: a realistic
// 25-year diary (one styled Japanese record of 200 to 600 characters on each
// day from 1995 to 2019) and a board of 20,000 short records in day chains.
// Each time is printed as a ratio against the floor measured in the same
// rounds: for a save, writing the same bytes to a new file, fsync and rename;
// for a load, a plain read of the file. Next to each time are the minor page
// faults of the operation and of its floor: where a first touch of fresh
// memory is dear, they decide what the user waits. Each save and load runs
// after other work (a load of the other board) has used and freed memory,
// as it always has for a user, and that board stays open meanwhile: back to
// back, a save would find the memory its predecessor touched. Next to the load, the container by itself: the
// part of the load that is not parsing, and the check that the container is
// whole, which a save in place makes first. Last, loads of boards of 20,000
// and 40,000 records show how the load time grows with the records.
#include "CheckCost.h"
#include "DiaryBoard.h"
#include "OperationCost.h"
#include "PairedCost.h"

#include "board/BoardDB.h"
#include "platform/DocContainer.h"
#include "shared/Globals.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {

constexpr int kRounds = 7;

BoardDB shortRecordBoard(int count)
{
    BoardDB board = emptyBoard();
    const QDate first(1995, 1, 1);
    const int days = int(first.daysTo(QDate(2019, 12, 31))) + 1;
    for (int i = 1; i <= count; ++i) {
        const QDate d = first.addDays(i % days);
        DayRecord r;
        r.year = d.year();
        r.month = d.month();
        r.day = d.day();
        appendRun(r.text, false, 12, 0, "Osaka", QStringLiteral("今日の記録 %1。晴れのち曇り。").arg(i));
        r.styleData = styleData({0});
        addRecord(board, r);
    }
    return board;
}

double elapsedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Writes bytes to a new file beside path, syncs it and renames it over path.
void durableWrite(const QString &path, const QByteArray &bytes)
{
    const QByteArray temp = QFile::encodeName(path + QStringLiteral(".floor"));
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != ssize_t(bytes.size())
        || ::fsync(fd) != 0)
        std::fprintf(stderr, "floor write failed\n");
    ::close(fd);
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0)
        std::fprintf(stderr, "floor rename failed\n");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Times work and its floor in alternate rounds and prints the medians of
// time and minor faults and the ratio of the times. setup runs untimed
// before each round of work.
void report(const char *what, const std::function<void()> &work, const std::function<void()> &floor,
            const std::function<void()> &setup)
{
    const PairedCost c = PairedCost::measure(kRounds, work, floor, setup);
    std::printf("  %-22s %8.1f ms   floor %7.1f ms   ratio %5.2f   minor faults %6.0f   floor %6.0f\n", what, c.ms,
                c.floorMs, c.ms / c.floorMs, c.faults, c.floorFaults);
}

// The work a user does between saves: loads the board at path into other,
// in place of the board it held, which is dropped. The board loaded stays
// open while the next operation runs, as a user's other documents do: the
// memory the operation finds free is what that work left over, not the
// pages the previous round freed.
void otherWork(std::optional<BoardDB> &other, const QString &path)
{
    other.reset();
    other.emplace(emptyBoard());
    other->pIdxPath = path;
    if (other->LoadContent(true) != 0)
        std::fprintf(stderr, "load of the other board failed: %s\n", qPrintable(other->errorString()));
}

// Writes board as a new document at path.
void saveNew(BoardDB board, const QString &path)
{
    board.pDoc = path;
    if (!board.SaveContent(QStringLiteral("new")))
        std::fprintf(stderr, "save failed: %s\n", qPrintable(board.errorString()));
}

// Saves and loads board at path; the other board at otherPath is loaded
// between the rounds.
void benchBoard(const char *name, BoardDB board, const QString &path, const QString &otherPath)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString copy = folder + QStringLiteral("/class.qzb");
    const QString floorPath = folder + QStringLiteral("/floor.qzb");
    const qint32 records = board.pRIcnt - 1;
    const QByteArray bytes = readAll(path);
    std::printf("%s: %d records, %lld bytes\n", name, records, qint64(bytes.size()));
    auto saveFloor = [&] { durableWrite(floorPath, bytes); };

    auto save = [&](const QString &mode, const QString &file) {
        board.pDoc = file;
        if (!board.SaveContent(mode))
            std::fprintf(stderr, "%s save failed: %s\n", qPrintable(mode), qPrintable(board.errorString()));
    };
    std::optional<BoardDB> otherBoard;
    auto other = [&] { otherWork(otherBoard, otherPath); };
    report("save \"new\" (Save As)", [&] { save(QStringLiteral("new"), copy); }, saveFloor,
           [&] { QFile::remove(copy); other(); });
    report("class save (replace)", [&] { save(QStringLiteral("new"), copy); }, saveFloor, other);
    report("save \"open\" (Save)", [&] { save(QStringLiteral("open"), path); }, saveFloor, other);
    report("save \"openPref\"", [&] { save(QStringLiteral("openPref"), path); }, saveFloor, other);

    // The board loaded into is made before and dropped after the timing.
    std::optional<BoardDB> read;
    auto fresh = [&] {
        read.reset();
        other();
        read.emplace(emptyBoard());
        read->pIdxPath = path;
    };
    auto load = [&] {
        if (read->LoadContent(true) != 0 || read->pRIcnt != records + 1)
            std::fprintf(stderr, "load failed: %s\n", qPrintable(read->errorString()));
    };
    auto loadFloor = [&] {
        if (readAll(path).size() != bytes.size())
            std::fprintf(stderr, "floor read failed\n");
    };
    report("load", load, loadFloor, fresh);
    // What the container costs by itself: opened and checked, every member
    // the load reads read out, closed; nothing parsed.
    auto container = [&] {
        DocContainer doc;
        qint64 size = 0;
        if (doc.open(path))
            for (const char *name : {"header", "pref", "pref2", "hday", "items", "pref3"})
                size += doc.member(QString::fromLatin1(name)).value_or(QByteArray()).size();
        if (size == 0 || !doc.creationDate().isValid())
            std::fprintf(stderr, "container read failed: %s\n", qPrintable(doc.errorString()));
    };
    report("container alone", container, loadFloor, other);
    reportCheckCost(path, kRounds);
}

// The time of a load of the board at path, which holds records records.
double loadTime(const QString &path, qint32 records)
{
    BoardDB board = emptyBoard();
    board.pIdxPath = path;
    return elapsedMs([&] {
        if (board.LoadContent(true) != 0 || board.pRIcnt != records + 1)
            std::fprintf(stderr, "load failed: %s\n", qPrintable(board.errorString()));
    });
}

// Loads of a board of n short records and one of 2n, in alternate rounds:
// a load that grows linearly with the records takes about twice as long.
void benchGrowth(int n, const QString &folder)
{
    QStringList paths;
    for (int count : {n, 2 * n}) {
        BoardDB board = shortRecordBoard(count);
        board.pDoc = folder + QStringLiteral("/growth-%1.qzb").arg(count);
        if (!board.SaveContent(QStringLiteral("new")))
            std::fprintf(stderr, "save failed: %s\n", qPrintable(board.errorString()));
        paths.append(board.pDoc);
    }
    QList<double> single, twice;
    for (int i = 0; i < kRounds; ++i) {
        single.append(loadTime(paths[0], n));
        twice.append(loadTime(paths[1], 2 * n));
    }
    const double one = OperationCost::median(single);
    const double two = OperationCost::median(twice);
    std::printf("load growth: %d records %.1f ms (%.2f us each), %d records %.1f ms (%.2f us each), "
                "ratio %.2f (2.00 is linear)\n",
                n, one, one * 1000 / n, 2 * n, two, two * 1000 / (2 * n), two / one);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Globals::gTagFlg = true;
    // Beside the build, so that the timings are those of the disk the
    // documents live on (a temporary folder may be held in memory).
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/board_bench-XXXXXX"));
    const QString diaryPath = dir.filePath(QStringLiteral("diary.qzb"));
    const QString recordsPath = dir.filePath(QStringLiteral("records.qzb"));
    const BoardDB diary = diaryBoard();
    const BoardDB records = shortRecordBoard(20000);
    saveNew(diary, diaryPath);
    saveNew(records, recordsPath);
    benchBoard("25-year diary", diary, diaryPath, recordsPath);
    benchBoard("20,000 records", records, recordsPath, diaryPath);
    benchGrowth(20000, dir.path());
    return 0;
}
