#include "FailingJournalRemoval.h"

#include <sqlite3.h>

#include <cstring>

namespace {

sqlite3_vfs *g_system = nullptr;
sqlite3_vfs g_failing;

int deleteFile(sqlite3_vfs *, const char *name, int syncFolder)
{
    static const char suffix[] = "-journal";
    const size_t length = std::strlen(name);
    if (length >= sizeof suffix - 1 && std::strcmp(name + length - (sizeof suffix - 1), suffix) == 0)
        return SQLITE_IOERR_DELETE;
    return g_system->xDelete(g_system, name, syncFolder);
}

} // namespace

FailingJournalRemoval::FailingJournalRemoval()
{
    // The system's file layer does everything else; it becomes the default
    // again when this one is unregistered.
    g_system = sqlite3_vfs_find(nullptr);
    g_failing = *g_system;
    g_failing.zName = "failing-journal-removal";
    g_failing.pNext = nullptr;
    g_failing.xDelete = deleteFile;
    sqlite3_vfs_register(&g_failing, 1);
}

FailingJournalRemoval::~FailingJournalRemoval()
{
    sqlite3_vfs_unregister(&g_failing);
}
