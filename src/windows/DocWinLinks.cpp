/*
 * Routes a document window's Window-menu calls and its open-elsewhere check to the shell; the
 * lambdas hold the shell by reference, so the shell must outlive the window.
 */
#include "windows/DocWinLinks.h"

#include "seams/WindowShell.h"
#include "windows/DocWin.h"

namespace DocWinLinks {

void attach(WindowShell &shell, DocWin *window)
{
    window->MenuCheckDoc = [&shell](qint32 n) { shell.MenuCheckDoc(n); };
    window->MenuDelDoc = [&shell](qint32 n) { shell.MenuDelDoc(n); };
    window->MenuRenameDoc = [&shell](qint32 n, const QString &caption) { shell.MenuRenameDoc(n, caption); };
    window->DocOpenElsewhere = [&shell, window](const QString &path) { return shell.openElsewhere(path, window); };
}

} // namespace DocWinLinks
