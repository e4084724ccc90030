/*
 * Prepares timed starts of the program and runs them. makeStartHome lays out a private home and
 * sets the preference and support folders, saveStartPrefs writes the preference file, and
 * startEnvironment points the child's HOME and XDG variables at that home. startOnce then launches
 * programPath() with that environment and waits for its ready line.
 */
#include "ProgramStart.h"

#include "platform/AppPaths.h"
#include "ResidentMemory.h"
#include "services/PrefFile.h"
#include "services/PrefStore.h"
#include "shared/Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cstdio>

void makeStartHome(const QString &home)
{
    // Paths are built by plain concatenation, so home must end in a slash.
    for (const char *folder : {".config", ".local/share", "run", "Documents/Backup"})
        QDir().mkpath(home + QLatin1String(folder));
    // Sets owner read, write and execute only, with nothing for group or others.
    QFile::setPermissions(home + QStringLiteral("run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    AppPaths::setOverride(AppPaths::Folder::Preferences, home + QStringLiteral(".config/Quorvane初期設定/"));
    AppPaths::setOverride(AppPaths::Folder::Support, home + QStringLiteral(".local/share/Quorvane II/"));
}

QProcessEnvironment startEnvironment(const QString &home, int pauseTicks)
{
    // Starts from this process's environment, so every other variable passes through to the child.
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
    // The loop ends with no result when 30 seconds pass without output or when the process exits.
    // Output before the ready line is discarded.
    while (process.waitForReadyRead(30000)) {
        if (process.readAllStandardOutput().contains("ready\n")) {
            // Counts the time from start() to the read that holds the ready line. Memory and
            // faults are read while the program still runs, and KiB / 1024 gives MiB.
            result = Start{timer.nsecsElapsed() / 1e6, ResidentMemory::kib(process.processId()) / 1024.0,
                           ResidentMemory::minorFaults(process.processId())};
            break;
        }
    }
    // Asks the program to end, and kills it if it has not finished within 30 seconds.
    process.terminate();
    if (!process.waitForFinished(30000))
        process.kill();
    // On failure, prints the last 2,000 bytes of the program's stderr.
    if (!result)
        std::fprintf(stderr, "%s\n", process.readAllStandardError().right(2000).constData());
    return result;
}

QString programPath()
{
    return qEnvironmentVariable("QUORVANE_EXECUTABLE",
                                QCoreApplication::applicationDirPath() + QStringLiteral("/../src/quorvane"));
}

bool saveStartPrefs(const QString &documents, bool reminders)
{
    // Resets every preference to its default first, so only the entries set below differ from a
    // fresh set.
    PrefStore::InitPref();
    Globals::gPref[3] = 1;
    Globals::gPref[26] = 1;
    Globals::gPref[8] = 1;
    Globals::gPref[9] = 0;
    Globals::gPref[12] = 0;
    // The only entry taken from the arguments: 1 when reminders are wanted, 0 otherwise.
    Globals::gPref[13] = reminders ? 1 : 0;
    Globals::gPrefS[19] = documents;
    Globals::gPrefS[12] = QStringLiteral("Backup/");
    Globals::gPrefS[14] = QStringLiteral("日記.qzb");
    // Makes the folder first; if that fails, the preferences are not saved and false is returned.
    return QDir().mkpath(AppPaths::preferenceFolder()) && PrefFile::SavePrefContent();
}
