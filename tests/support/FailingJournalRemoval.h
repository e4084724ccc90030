#pragma once

// While it lives, SQLite cannot remove the rollback journal of any database
// (the removal fails with an I/O error), as when the disk fails at the end
// of a commit: the database file holds the new pages, and the journal left
// beside it makes the next open roll them back.
class FailingJournalRemoval
{
public:
    FailingJournalRemoval();
    ~FailingJournalRemoval();
    FailingJournalRemoval(const FailingJournalRemoval &) = delete;
    FailingJournalRemoval &operator=(const FailingJournalRemoval &) = delete;
};
