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

// Runs child in a forked copy of the test process; true when that copy
// ended killed by SIGKILL.
bool killedChild(const std::function<void()> &child)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        child();
        ::_exit(0);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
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
