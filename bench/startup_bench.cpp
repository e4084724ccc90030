// Times the start of the real program with preferences that open a 25-year
// diary (one styled Japanese record of 200 to 600 characters on each of its
// 9,131 days) as the default board: from starting the process until the
// board window's calendar has painted and the event loop is idle, and the
// resident memory at that moment. Runs with the opening window's prescribed
// pause and without it, and prints each time as a ratio against a floor
// measured in the same rounds: starting a process that does nothing and a
// plain read of the board file.
#include "DiaryBoard.h"
#include "OperationCost.h"
#include "ProgramStart.h"

#include "app/PrefFile.h"
#include "app/PrefStore.h"
#include "platform/AppPaths.h"
#include "shared/Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace {

constexpr int kRounds = 5;
constexpr int kPauseTicks = 180; // the opening window's prescribed pause
constexpr double kTargetMs = 330;
constexpr double kTargetMiB = 64;

// A home of the program's own: preferences that open the board at start,
// with the first-run set-up done, and the board in its documents folder.
bool prepareHome(const QString &home)
{
    for (const char *folder : {".config", ".local/share", "run", "Documents/Backup"})
        QDir().mkpath(home + QLatin1String(folder));
    AppPaths::setOverride(AppPaths::Folder::Preferences, home + QStringLiteral(".config/Quorvane初期設定/"));
    AppPaths::setOverride(AppPaths::Folder::Support, home + QStringLiteral(".local/share/Quorvane II/"));
    const QString documents = home + QStringLiteral("Documents/");
    BoardDB board = diaryBoard();
    board.pDoc = documents + QStringLiteral("日記.qzb");
    // A diary written with styles is kept as a styled board, shown styled in
    // the calendar.
    board.pPref[48] = 1;
    board.pPref[49] = 1;
    if (!board.SaveBDBclass())
        return false;
    PrefStore::InitPref();
    Globals::gPref[3] = 1;
    Globals::gPref[26] = 1;
    Globals::gPrefS[19] = documents;
    Globals::gPrefS[12] = QStringLiteral("Backup/");
    Globals::gPrefS[14] = QStringLiteral("日記.qzb");
    return QDir().mkpath(AppPaths::preferenceFolder()) && PrefFile::SavePrefContent();
}

double floorMs(const QString &boardPath)
{
    QElapsedTimer timer;
    timer.start();
    QProcess nothing;
    nothing.start(QStringLiteral("true"), {});
    nothing.waitForFinished();
    QFile file(boardPath);
    if (!file.open(QIODevice::ReadOnly) || file.readAll().isEmpty())
        std::fprintf(stderr, "floor read failed\n");
    return timer.nsecsElapsed() / 1e6;
}

bool measure(const char *what, const QString &program, const QString &home, int pauseTicks)
{
    QList<double> times, floors, memory;
    const QString board = home + QStringLiteral("Documents/日記.qzb");
    for (int i = 0; i < kRounds; ++i) {
        floors.append(floorMs(board));
        const std::optional<Start> start = startOnce(program, startEnvironment(home, pauseTicks));
        if (!start) {
            std::fprintf(stderr, "%s: the program did not report its board window\n", what);
            return false;
        }
        times.append(start->ms);
        memory.append(start->residentMiB);
    }
    const double t = OperationCost::median(times);
    const double f = OperationCost::median(floors);
    std::printf("  %-18s %8.1f ms   floor %6.1f ms   ratio %6.2f   resident %6.1f MiB\n", what, t, f, t / f,
                OperationCost::median(memory));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString program = programPath();
    // "--prepare FOLDER" only prepares a home there, for starting the program
    // under a profiler with the environment this benchmark gives it.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--prepare")) {
        const QString home = AppPaths::asFolder(QDir(args.at(2)).absolutePath());
        qputenv("HOME", home.toUtf8());
        return prepareHome(home) ? 0 : 1;
    }
    QTemporaryDir dir;
    const QString home = AppPaths::asFolder(dir.path());
    qputenv("HOME", home.toUtf8());
    if (!QFileInfo(program).isExecutable() || !prepareHome(home)) {
        std::fprintf(stderr, "cannot start %s with a prepared home\n", qPrintable(program));
        return 1;
    }
    std::printf("start-up with a 25-year diary as the default board (%d rounds, medians)\n", kRounds);
    const bool ok = measure("without the pause", program, home, 0)
                    && measure("with the pause", program, home, kPauseTicks);
    std::printf("  the opening window's pause: %d ticks = %.0f ms\n", kPauseTicks, kPauseTicks * 1000.0 / 60);
    std::printf("  targets without the pause: under %.0f ms and under %.0f MiB resident\n", kTargetMs, kTargetMiB);
    return ok ? 0 : 1;
}
