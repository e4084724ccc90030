/*
 * Forks a child that opens the container, does its update in an open transaction and sends a byte
 * on the ready pipe. The parent waits for that byte, then lets the child commit through the go
 * pipe or reaps it.
 */
#include "ChildSave.h"

#include <QFile>

#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

ChildSave::ChildSave(const QString &path, bool commit)
{
    if (::pipe(m_ready) != 0 || ::pipe(m_go) != 0)
        return;
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN IMMEDIATE;"
                         "UPDATE member SET data = zeroblob(262144) WHERE name = 'a';",
                     nullptr, nullptr, nullptr);
        char byte = 1;
        if (::write(m_ready[1], &byte, 1) == 1 && commit && ::read(m_go[0], &byte, 1) == 1)
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        ::_exit(0);
    }
    char byte = 0;
    // m_child stays -1 if the fork failed or no ready byte came, so started() is false and
    // finish() returns false.
    m_child = child > 0 && ::read(m_ready[0], &byte, 1) == 1 ? child : -1;
}

bool ChildSave::dieHalfWay(const QString &path)
{
    ChildSave save(path, false);
    // Without commit, the child exits right after signalling and leaves the journal beside the
    // file.
    return save.started() && save.finish() && QFile::exists(path + QStringLiteral("-journal"));
}

ChildSave::~ChildSave()
{
    // SIGKILL before reaping, so a child still waiting on the go pipe cannot hang the destructor.
    if (m_child > 0)
        ::kill(m_child, SIGKILL);
    finish();
    for (const int fd : {m_ready[0], m_ready[1], m_go[0], m_go[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool ChildSave::commit()
{
    const char byte = 1;
    return m_child > 0 && ::write(m_go[1], &byte, 1) == 1 && finish();
}

bool ChildSave::finish()
{
    if (m_child <= 0)
        return false;
    int status = 0;
    const bool ended = ::waitpid(m_child, &status, 0) == m_child;
    m_child = -1;
    return ended;
}
