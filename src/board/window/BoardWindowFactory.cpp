/*
 * Builds board windows for the application shell and links them back to it. Each new window gets
 * the shell's document links and a GenWinCard callback that asks the shell for a blank card
 * window, while one static openCard hook sends every board's page opens to the shell. Setup copies
 * the shell's values onto the window, then runs its own a_InitApp, and shows the window only once
 * its board has loaded. The other methods pass straight through to the window.
 */
#include "board/window/BoardWindowFactory.h"

#include "board/BoardDB.h"
#include "board/window/BoardWin.h"
#include "seams/WindowShell.h"
#include "windows/DocWinLinks.h"

BoardWindowFactory::BoardWindowFactory(WindowShell &shell)
    : m_shell(shell)
{
    // openCard is static on BoardWin, so the factory built last serves every board window. The
    // lambda captures this, so the factory must outlive any call to it.
    BoardWin::openCard = [this](const QString &path, qint32 page) { m_shell.GenWinCard(path, true, page, -1, 0, 0); };
}

BoardWin *BoardWindowFactory::newBoardWin()
{
    auto *window = new BoardWin;
    DocWinLinks::attach(m_shell, window);
    // Each window's callback opens an empty card window: no path, not from a board, at page 0.
    window->GenWinCard = [this] { m_shell.GenWinCard(QString(), false, 0, -1, 0, 0); };
    return window;
}

void BoardWindowFactory::a_InitApp(BoardWin *window, const BoardWinSetup &values, const QString &findText,
                                   qint32 start, qint32 length)
{
    // The setup values are stored on the window before its a_InitApp runs.
    window->pNo = values.pNo;
    window->pIdxPath0 = values.pIdxPath0;
    window->pWinStat = values.pWinStat;
    window->pPassAble0 = values.pPassAble0;
    window->pDateM0 = values.pDateM0;
    window->a_InitApp(findText, start, length);
    if (window->loaded())
        window->show();
}

void BoardWindowFactory::a_SelItemFromFind(BoardWin *window, const QString &findText, qint32 start, qint32 length)
{
    window->a_SelItemFromFind(findText, start, length);
}

void BoardWindowFactory::a_ShowMessage(BoardWin *window)
{
    // A board that could not be read leaves the list again at once.
    if (!window->loaded()) {
        window->close();
        return;
    }
    window->a_ShowMessage();
}

QString BoardWindowFactory::documentPath(BoardWin *window) const
{
    // With no board held the path is empty rather than a null dereference.
    return window->pBrd ? window->pBrd->pIdxPath : QString();
}

BoardDB *BoardWindowFactory::pBrd(BoardWin *window) const
{
    return window->pBrd.get();
}

void BoardWindowFactory::a_InitWinC(BoardWin *window)
{
    window->a_InitWinC();
}

QWidget *BoardWindowFactory::widget(BoardWin *window) const
{
    return window;
}
