#pragma once

#include <QString>

#include <sys/types.h>

// A save of member "a" of a container, made by a child process: it replaces
// the member with 256 KiB of zeros, and its pages reach the file itself
// before the commit (a tiny page cache forces them out), as in a save of a
// large document. The child says when the pages are in the file; then it
// either dies without committing, as a crash or a power cut leaves the file
// (a journal beside it), or holds the file until it is let commit.
class ChildSave
{
public:
    ChildSave(const QString &path, bool commit);
    ~ChildSave();
    ChildSave(const ChildSave &) = delete;
    ChildSave &operator=(const ChildSave &) = delete;

    // Leaves the container at path as a save that died half-way leaves it:
    // its pages in part written, its journal beside it. True when it did.
    static bool dieHalfWay(const QString &path);

    // Whether the child runs and its pages are in the file.
    bool started() const { return m_child > 0; }
    // Lets a child that holds the file commit, and waits for it to end.
    bool commit();
    // Waits for the child to end; true when it did.
    bool finish();

private:
    pid_t m_child = -1;
    int m_ready[2] = {-1, -1};
    int m_go[2] = {-1, -1};
};
