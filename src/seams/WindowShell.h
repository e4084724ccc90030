#pragma once

#include <QString>
#include <QtGlobal>

class DocWindowFactory;
class QWidget;

// What the windows of the other subsystems ask of the application shell: the
// Window-menu document list, which listed window shows a document, opening a
// document in its window and whether its password was given. The shell
// implements it and hands itself to the window factories and to the tool
// windows' shells, which thus never reach the shell itself.
class WindowShell
{
public:
    virtual ~WindowShell() = default;

    // Window-menu document list: tick an entry, remove it, give it a caption.
    virtual void MenuCheckDoc(qint32 n) = 0;
    virtual void MenuDelDoc(qint32 n) = 0;
    virtual void MenuRenameDoc(qint32 n, const QString &caption) = 0;
    // The list number of the board or card window showing the document at
    // path; -1 when none does.
    virtual qint32 ChkWinBOpen(const QString &path) const = 0;
    virtual qint32 ChkWinCOpen(const QString &path) const = 0;
    // True when a listed board or card window other than window shows the
    // document at path.
    virtual bool openElsewhere(const QString &path, const QWidget *window) const = 0;

    // Opens (or brings forward) the window of a board or card document.
    virtual void GenWinBoard(const QString &path, const QString &findText, qint32 start, qint32 length) = 0;
    // inHeading: the found range lies in the find page's heading, not its body.
    virtual void GenWinCard(const QString &path, bool useToday, qint32 initialPage, qint32 findPage, qint32 start,
                            qint32 length, bool inHeading = false) = 0;

    // Whether the document at path, protected by password ("no" for none,
    // else its verifier), may be read without asking.
    virtual bool passwordGiven(const QString &path, const QString &password) const = 0;

    // The factory that makes and reaches the document windows; null before
    // one is installed.
    virtual DocWindowFactory *docWindowFactory() const = 0;
};
