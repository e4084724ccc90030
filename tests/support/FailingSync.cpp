#include "FailingSync.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool g_failing = false;

// Whether a sync of fd fails now; otherwise the kernel's call number does it.
bool syncFails(int fd)
{
    struct stat info {};
    if (!g_failing || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    errno = EIO;
    return true;
}

} // namespace

FailingSync::FailingSync()
{
    g_failing = true;
}

FailingSync::~FailingSync()
{
    g_failing = false;
}

extern "C" int fsync(int fd)
{
    return syncFails(fd) ? -1 : int(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd)
{
    return syncFails(fd) ? -1 : int(::syscall(SYS_fdatasync, fd));
}
