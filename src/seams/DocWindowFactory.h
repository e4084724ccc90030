#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class BoardDB;
class BoardWin;
class CardWin;
class QWidget;

// The values a board window receives before its own set-up, in the order in
// which its opener sets them.
struct BoardWinSetup {
    qint32 pNo = 0;        // list number in the Window-menu document list
    QString pIdxPath0;     // the document's absolute path; empty for a new board
    QString pWinStat;      // "Record" for a board window, "CardBase" for the card-base window
    bool pPassAble0 = false;
    QDateTime pDateM0;     // the file's modification date; invalid for a new board
};

// The same for a card window.
struct CardWinSetup {
    qint32 pYY = 0, pMM = 0, pDD = 0; // the date the window starts from
    qint32 pNo = 0;
    QString pPath0;
    qint32 pInitPage0 = -1;
    bool pPassAble0 = false;
    QDateTime pDateM0;
};

// How the application shell makes and reaches the document windows, which
// live in their own subsystems. The board and card window subsystems install
// one implementation with App::setDocWindowFactory.
class DocWindowFactory
{
public:
    virtual ~DocWindowFactory() = default;

    // A new board window, built but not yet set up.
    virtual BoardWin *newBoardWin() = 0;
    // Hands the values to the window and runs its own set-up (a_InitApp).
    virtual void a_InitApp(BoardWin *window, const BoardWinSetup &values, const QString &findText,
                           qint32 start, qint32 length) = 0;
    virtual void a_SelItemFromFind(BoardWin *window, const QString &findText, qint32 start, qint32 length) = 0;
    virtual void a_ShowMessage(BoardWin *window) = 0;
    // The path of the window's document (its BoardDB's pIdxPath).
    virtual QString documentPath(BoardWin *window) const = 0;
    // The window's board document.
    virtual BoardDB *pBrd(BoardWin *window) const = 0;
    // The card-base window gathers the dated cards again and redraws itself.
    virtual void a_InitWinC(BoardWin *window) = 0;
    virtual QWidget *widget(BoardWin *window) const = 0;

    // A new card window, built but not yet set up.
    virtual CardWin *newCardWin() = 0;
    // Hands the values to the window and runs its own set-up (InitApp).
    // inHeading: the range start, length on the find page lies in the page's
    // heading, not in its body.
    virtual void InitApp(CardWin *window, const CardWinSetup &values, qint32 findPage, qint32 start,
                         qint32 length, bool inHeading) = 0;
    virtual void SelItemFromFind(CardWin *window, qint32 page, qint32 start, qint32 length, bool inHeading) = 0;
    // The path the card window was opened with (its pPath0).
    virtual QString documentPath(CardWin *window) const = 0;
    virtual QWidget *widget(CardWin *window) const = 0;
};
