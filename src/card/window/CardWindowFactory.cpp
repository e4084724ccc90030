/*
 * Makes card windows for the shell and links each one to the board side. A new window gets its
 * document links and a boardForPosting callback, which finds a board window by path, opens it
 * first when asked, and returns its BoardDB. InitApp copies the setup values into the window
 * before the window's own InitApp runs, then either shows it or schedules its closing.
 */
#include "card/window/CardWindowFactory.h"

#include "card/CardDB.h"
#include "card/window/CardWin.h"
#include "seams/WindowShell.h"
#include "shared/Globals.h"
#include "windows/DocWinLinks.h"

#include <QTimer>

CardWindowFactory::CardWindowFactory(WindowShell &shell, DocWindowFactory &boards)
    : m_shell(shell)
    , m_boards(boards)
{
}

CardWin *CardWindowFactory::newCardWin()
{
    auto *window = new CardWin;
    DocWinLinks::attach(m_shell, window);
    window->boardForPosting = [this](const QString &board, bool open) -> BoardDB * {
        // With open set, a board that is not shown is opened through the shell. The lookup is then
        // repeated, and null means it still is not shown.
        if (open && m_shell.ChkWinBOpen(board) < 0)
            m_shell.GenWinBoard(board, QString(), 0, 0);
        const qint32 shown = m_shell.ChkWinBOpen(board);
        // The shell's window index is mapped through gIwin before the board factory is asked for
        // the BoardDB.
        return shown >= 0 ? m_boards.pBrd(Globals::gIwin.value(shown)) : nullptr;
    };
    return window;
}

void CardWindowFactory::InitApp(CardWin *window, const CardWinSetup &values, qint32 findPage, qint32 start,
                                qint32 length, bool inHeading)
{
    window->pYY = values.pYY;
    window->pMM = values.pMM;
    window->pDD = values.pDD;
    window->pNo = values.pNo;
    window->pPath0 = values.pPath0;
    window->pInitPage0 = values.pInitPage0;
    window->pPassAble0 = values.pPassAble0;
    window->pDateM0 = values.pDateM0;
    window->InitApp(findPage, start, length, inHeading);
    if (window->loaded()) {
        window->show();
        return;
    }
    // A document that could not be read leaves the Window menu again as soon
    // as the opener has listed it.
    QTimer::singleShot(0, window, [window] { window->close(); });
}

void CardWindowFactory::SelItemFromFind(CardWin *window, qint32 page, qint32 start, qint32 length,
                                        bool inHeading)
{
    window->SelItemFromFind(page, start, length, inHeading);
}

QString CardWindowFactory::documentPath(CardWin *window) const
{
    // A document saved under a new name is found under that name.
    return window->pCrd && !window->pCrd->pDoc.isEmpty() ? window->pCrd->pDoc : window->pPath0;
}

QWidget *CardWindowFactory::widget(CardWin *window) const
{
    return window;
}
