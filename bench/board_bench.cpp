// Loads and saves a board of 20,000 day records and prints the times as a
// ratio against a plain copy of the same file, measured in the same run.
#include "board/BoardDB.h"
#include "shared/Globals.h"

#include "BestOf.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRecords = 20000;
constexpr int kRounds = 5;

BoardDB makeBoard()
{
    BoardDB board;
    board.pRIcnt = 1;
    board.InitPref();
    board.InitPref2();
    board.InitPref3();
    board.pRItem.resize(kRecords + 1);
    for (int i = 1; i <= kRecords; ++i) {
        DayRecord &r = board.pRItem[i];
        r.year = 1995 + i % 25;
        r.month = 1 + i % 12;
        r.day = 1 + i % 28;
        r.text = QStringLiteral("今日の記録 %1。晴れのち曇り。").arg(i).toUtf8();
        r.styleData = QByteArray(22, char(i));
        int row, slot;
        DayMap::locate(r.year, r.month, r.day, &row, &slot);
        board.pCflg.setLink(row, slot, i);
    }
    board.pRIcnt = kRecords + 1;
    return board;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Globals::gTagFlg = true;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.qzb"));
    const QString copy = dir.filePath(QStringLiteral("copy.qzb"));

    BoardDB board = makeBoard();
    board.pDoc = path;
    const double save = bestOf(kRounds, [&] { board.SaveContent(QStringLiteral("new")); });
    const double load = bestOf(kRounds, [&] {
        BoardDB read;
        read.pIdxPath = path;
        if (read.LoadContent(true) != 0 || read.pRIcnt != kRecords + 1)
            std::fprintf(stderr, "load failed\n");
    });
    const double plain = bestOf(kRounds, [&] {
        QFile::remove(copy);
        QFile::copy(path, copy);
    });
    std::printf("board of %d records, %lld bytes\n", kRecords, QFile(path).size());
    std::printf("save %.1f ms, load %.1f ms, plain copy %.1f ms\n", save, load, plain);
    std::printf("save/copy ratio %.1f, load/copy ratio %.1f\n", save / plain, load / plain);
    return 0;
}
