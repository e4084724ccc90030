// Times the start of the real program with preferences that open a 25-year
// diary (one styled Japanese record of 200 to 600 characters on each of its
// 9,131 days) as the default board: from starting the process until the
// board window's calendar has painted and the event loop is idle, and the
// resident memory at that moment. Runs with the opening window's prescribed
// pause and without it, and prints each time as a ratio against a floor
// measured in the same rounds: starting a process that does nothing and a
// plain read of the board file.
#include "DiaryBoard.h"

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

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr int kRounds = 5;
constexpr int kPauseTicks = 180; // the opening window's prescribed pause
constexpr double kTargetMs = 330;
constexpr double kTargetMiB = 64;

struct Start
{
    double ms = 0;
    double residentMiB = 0;
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double residentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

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

QProcessEnvironment environment(const QString &home, int pauseTicks)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral(".config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral(".local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("run"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Run from the build tree, the program takes its data files from the build.
    if (!env.contains(QStringLiteral("QUORVANE_DATA_DIR")))
        env.insert(QStringLiteral("QUORVANE_DATA_DIR"), QCoreApplication::applicationDirPath() + QStringLiteral("/../data"));
    env.insert(QStringLiteral("QUORVANE_STARTUP_PROBE"), QStringLiteral("1"));
    env.insert(QStringLiteral("QUORVANE_OPENING_PAUSE"), QString::number(pauseTicks));
    return env;
}

// One start of the program until it reports its board window painted.
std::optional<Start> startOnce(const QString &program, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    std::optional<Start> result;
    while (process.waitForReadyRead(30000)) {
        if (process.readAllStandardOutput().contains("ready\n")) {
            result = Start{timer.nsecsElapsed() / 1e6, residentMiB(process.processId())};
            break;
        }
    }
    process.terminate();
    if (!process.waitForFinished(30000))
        process.kill();
    if (!result)
        std::fprintf(stderr, "%s\n", process.readAllStandardError().right(2000).constData());
    return result;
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
        const std::optional<Start> start = startOnce(program, environment(home, pauseTicks));
        if (!start) {
            std::fprintf(stderr, "%s: the program did not report its board window\n", what);
            return false;
        }
        times.append(start->ms);
        memory.append(start->residentMiB);
    }
    const double t = median(times);
    const double f = median(floors);
    std::printf("  %-18s %8.1f ms   floor %6.1f ms   ratio %6.2f   resident %6.1f MiB\n", what, t, f, t / f,
                median(memory));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString program =
        qEnvironmentVariable("QUORVANE_EXECUTABLE", QCoreApplication::applicationDirPath() + QStringLiteral("/../src/quorvane"));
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
