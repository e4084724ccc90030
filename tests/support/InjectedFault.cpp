#include "InjectedFault.h"

#include "platform/FaultPoint.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

FaultPoint::Handler matching(const QString &point, const QString &pathPart, const std::function<void()> &then)
{
    return [=](const QString &reached, const QString &path) {
        if (reached != point || !path.contains(pathPart))
            return false;
        if (then)
            then();
        return true;
    };
}

// Waits for the child; true when it ended by signal.
bool endedBy(pid_t child, int signal)
{
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

// Runs child in a forked copy of the test process; true when that copy
// ended killed by SIGKILL.
bool killedChild(const std::function<void()> &child)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        child();
        ::_exit(0);
    }
    return endedBy(pid, SIGKILL);
}

} // namespace

InjectedFault::InjectedFault(const QString &point, const QString &pathPart)
{
    FaultPoint::install(matching(point, pathPart, {}));
}

InjectedFault::~InjectedFault()
{
    FaultPoint::remove();
}

bool InjectedFault::killedAt(const QString &point, const QString &pathPart, const std::function<void()> &work)
{
    return killedChild([&] {
        FaultPoint::install(matching(point, pathPart, [] { ::raise(SIGKILL); }));
        work();
    });
}

bool InjectedFault::killedAfter(const std::function<void()> &work)
{
    return killedChild([&] {
        work();
        ::raise(SIGKILL);
    });
}

bool InjectedFault::killedAtStep(int step, const std::function<void()> &work)
{
    int done[2] = {-1, -1};
    if (::pipe(done) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        int reached = 0;
        FaultPoint::install([&reached, step](const QString &, const QString &) {
            if (++reached == step)
                ::raise(SIGKILL);
            return false;
        });
        work();
        // The run ends without its quit all the same, saying first that it
        // reached no such step.
        const char byte = 1;
        if (::write(done[1], &byte, 1) == 1)
            ::raise(SIGKILL);
        ::_exit(1);
    }
    ::close(done[1]);
    const bool killed = endedBy(child, SIGKILL);
    char byte = 0;
    const bool workDone = ::read(done[0], &byte, 1) == 1;
    ::close(done[0]);
    return killed && !workDone;
}
