#pragma once

// While it lives, syncing a regular file fails (EIO), as when the disk could
// not keep the bytes written; folders still sync. The test executable that
// uses it takes the place of the C library's fsync and fdatasync for the
// whole process, Qt's own calls included.
class FailingSync
{
public:
    FailingSync();
    ~FailingSync();
    FailingSync(const FailingSync &) = delete;
    FailingSync &operator=(const FailingSync &) = delete;
};
