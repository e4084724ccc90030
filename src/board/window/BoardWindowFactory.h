#pragma once

#include "seams/DocWindowFactory.h"

class WindowShell;

// The board half of the document windows: makes and sets up board windows
// and the card-base window for the application shell. Its card half answers
// nothing: the card windows' factory serves that half and hands boards here.
class BoardWindowFactory final : public DocWindowFactory
{
public:
    explicit BoardWindowFactory(WindowShell &shell);

    BoardWin *newBoardWin() override;
    void a_InitApp(BoardWin *window, const BoardWinSetup &values, const QString &findText, qint32 start,
                   qint32 length) override;
    void a_SelItemFromFind(BoardWin *window, const QString &findText, qint32 start, qint32 length) override;
    void a_ShowMessage(BoardWin *window) override;
    QString documentPath(BoardWin *window) const override;
    BoardDB *pBrd(BoardWin *window) const override;
    void a_InitWinC(BoardWin *window) override;
    QWidget *widget(BoardWin *window) const override;

    CardWin *newCardWin() override { return nullptr; }
    void InitApp(CardWin *, const CardWinSetup &, qint32, qint32, qint32, bool) override {}
    void SelItemFromFind(CardWin *, qint32, qint32, qint32, bool) override {}
    QString documentPath(CardWin *) const override { return {}; }
    QWidget *widget(CardWin *) const override { return nullptr; }

private:
    WindowShell &m_shell;
};
