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
    const pid_t child = ::fork();
    if (child == 0) {
        FaultPoint::install(matching(point, pathPart, [] { ::raise(SIGKILL); }));
        work();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
