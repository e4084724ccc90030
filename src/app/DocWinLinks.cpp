/*
 * Connects a document window's callbacks to the App, so the window reaches the application only
 * through them.
 */
#include "app/DocWinLinks.h"

#include "app/App.h"
#include "windows/DocWin.h"

namespace DocWinLinks {

void attach(App &app, DocWin *window)
{
    // Each lambda holds app by reference, so the App must outlive the window.
    window->MenuCheckDoc = [&app](qint32 n) { app.MenuCheckDoc(n); };
    window->MenuDelDoc = [&app](qint32 n) { app.MenuDelDoc(n); };
    window->MenuRenameDoc = [&app](qint32 n, const QString &caption) { app.MenuRenameDoc(n, caption); };
    window->DocOpenElsewhere = [&app, window](const QString &path) { return app.openElsewhere(path, window); };
}

} // namespace DocWinLinks
