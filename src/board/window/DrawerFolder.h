#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The drawer folder of a board window: a temporary folder of the user's own
// (readable by nobody else, with a name nobody can guess) that holds the memo
// page "index.html" and an empty "dummy.html". It is made when the first page
// is written and removed with everything in it by remove() or when it goes.
class DrawerFolder
{
public:
    DrawerFolder();
    ~DrawerFolder();

    // Makes the folder when there is none; false when it cannot be made.
    bool ensure();
    // Writes page as "index.html", making the folder first when there is
    // none; the page's path, or empty when it could not be written.
    QString writePage(const QString &page);
    // Removes the folder; the next page makes a new one.
    void remove();
    bool exists() const { return m_dir != nullptr; }
    // The folder, ending in "/"; empty while there is none.
    QString path() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
