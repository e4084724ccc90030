/*
 * A factory that serves both kinds of document window: it builds card windows itself and passes
 * every board-window call unchanged to a second factory given at construction. Both references
 * must outlive the factory.
 */
#pragma once

#include "seams/DocWindowFactory.h"

class WindowShell;

// The card half of the document windows: makes and sets up card windows for
// the application shell, and hands the board half to the board windows'
// factory.
class CardWindowFactory final : public DocWindowFactory
{
public:
    CardWindowFactory(WindowShell &shell, DocWindowFactory &boards);

    // Each board member below only forwards to m_boards.
    BoardWin *newBoardWin() override { return m_boards.newBoardWin(); }
    void a_InitApp(BoardWin *window, const BoardWinSetup &values, const QString &findText, qint32 start,
                   qint32 length) override
    {
        m_boards.a_InitApp(window, values, findText, start, length);
    }
    void a_SelItemFromFind(BoardWin *window, const QString &findText, qint32 start, qint32 length) override
    {
        m_boards.a_SelItemFromFind(window, findText, start, length);
    }
    void a_ShowMessage(BoardWin *window) override { m_boards.a_ShowMessage(window); }
    QString documentPath(BoardWin *window) const override { return m_boards.documentPath(window); }
    BoardDB *pBrd(BoardWin *window) const override { return m_boards.pBrd(window); }
    void a_InitWinC(BoardWin *window) override { m_boards.a_InitWinC(window); }
    QWidget *widget(BoardWin *window) const override { return m_boards.widget(window); }

    CardWin *newCardWin() override;
    void InitApp(CardWin *window, const CardWinSetup &values, qint32 findPage, qint32 start, qint32 length,
                 bool inHeading) override;
    void SelItemFromFind(CardWin *window, qint32 page, qint32 start, qint32 length, bool inHeading) override;
    QString documentPath(CardWin *window) const override;
    QWidget *widget(CardWin *window) const override;

private:
    WindowShell &m_shell;
    // The board windows' factory, which receives every BoardWin call.
    DocWindowFactory &m_boards;
};
