#pragma once

// What the board editing tests share: a test home with a documents folder,
// boards written with the program's own writer, board windows on screen,
// clicks on day cells and typing through an input method.

#include "board/BoardDB.h"
#include "board/DayMap.h"
#include "board/grid/CalendarGrid.h"
#include "board/window/BoardWin.h"
#include "board/window/CalendarCanvas.h"
#include "board/window/RecordEditWin.h"
#include "controls/TextAreaJP2Undo.h"
#include "platform/Clock.h"
#include "platform/Ticks.h"
#include "services/ColorTables.h"
#include "services/DataFiles.h"
#include "services/MessageTable.h"
#include "shared/Globals.h"
#include "shared/GlobalsBackup.h"
#include "shared/GlobalsStyle.h"

#include "Screenshot.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <QInputMethodEvent>
#include <QTextDocument>
#include <QtTest>

class BoardEditFixture
{
public:
    void setUp()
    {
        home = std::make_unique<TestHome>();
        ui = std::make_unique<ScriptedUi>();
        Globals::resetState();
        Globals::setBackupsDisabled(false);
        MessageTable::InitRscs();
        ColorTables::initColor(Globals::gClr);
        DataFiles::InitHoldayName();
        DataFiles::OpenDays();
        docs = home->makeFolder(QStringLiteral("書類"));
        home->makeFolder(QStringLiteral("書類/Backup"));
        Globals::gPrefS[19] = docs;
        Globals::gPrefS[12] = QStringLiteral("Backup/");
        Clock::set(QDateTime(QDate(2005, 3, 7), QTime(10, 0), Qt::UTC));
        Globals::gYY = 2005;
        Globals::gMM = 3;
        Globals::gDD = 7;
    }

    // Today from the machine's own clock, as users have it: years after the
    // calendar's last year.
    static void useRealClock()
    {
        Clock::reset();
        const QDate today = Clock::today();
        Globals::gYY = today.year();
        Globals::gMM = today.month();
        Globals::gDD = today.day();
    }

    void tearDown()
    {
        delete RecordEditWin::existing();
        for (const QPointer<BoardWin> &window : std::as_const(windows))
            delete window.data();
        windows.clear();
        Clock::reset();
        ui.reset();
        home.reset();
    }

    QString makeBoard(const QString &name, const std::function<void(BoardDB &)> &edit = {})
    {
        BoardDB board;
        board.InitAppB();
        if (edit)
            edit(board);
        board.pDoc = docs + name;
        return board.SaveBDBclass() ? board.pDoc : QString();
    }

    // A board window on screen, active, opened on March 2005.
    BoardWin *openWindow(const QString &path, const QString &winStat = QStringLiteral("Record"))
    {
        auto *window = new BoardWin;
        windows << window;
        window->pWinStat = winStat;
        window->pIdxPath0 = path;
        window->pNo = 3;
        window->a_InitApp(QString(), 0, 0);
        window->setWindowTitle(QFileInfo(path).completeBaseName());
        window->resize(640, 480);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the board window did not become active");
        return window;
    }

    // Day text in the board's record font and size, as the editors store it.
    static QByteArray recordStyle(const BoardDB &board, const QString &text)
    {
        QTextDocument doc;
        QFont font(board.pPrefS.value(1));
        font.setPixelSize(board.pPref.value(47));
        doc.setDefaultFont(font);
        doc.setPlainText(QString(text).replace(Globals::gCR, QStringLiteral("\n")));
        return Globals::gStyleGet(doc);
    }

    static void addText(BoardDB &board, qint32 y, qint32 m, qint32 d, const QString &text,
                        const QString &tag = QString())
    {
        QVERIFY(board.AddRDB2(y, m, d, recordStyle(board, text), {}, {}, tag));
    }

    // The first record of a day, or null.
    static const DayRecord *record(const BoardDB &board, qint32 y, qint32 m, qint32 d)
    {
        int row, slot;
        if (!DayMap::locate(y, m, d, &row, &slot))
            return nullptr;
        const qint32 first = board.pCflg.link(row, slot);
        return first > 0 && first < board.pRItem.size() ? &board.pRItem.at(first) : nullptr;
    }

    static QString text(const BoardDB &board, qint32 y, qint32 m, qint32 d)
    {
        const DayRecord *r = record(board, y, m, d);
        return r ? Globals::gStyleSet(r->text).text() : QString();
    }

    // A point inside a day's cell, in the window's content coordinates.
    static QPoint cellPoint(BoardWin *window, qint32 y, qint32 m, qint32 d, QPoint offset = QPoint(5, 5))
    {
        CalendarGrid *grid = window->grid();
        if (grid->canvasSize() != window->Canvas1->size())
            grid->setCanvasSize(window->Canvas1->size());
        const qint32 cell = grid->cc_ConvRowColR(y, m, d);
        return window->Canvas1->pos()
               + QPoint(grid->pPosX[size_t(cell % 7)], grid->pPosY[size_t(cell / 7)]) + offset;
    }

    // One press at a point; lastTick places the previous press in time.
    static void press(BoardWin *window, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(window->centralWidget(), button, {}, at);
    }

    static void click(BoardWin *window, qint32 y, qint32 m, qint32 d)
    {
        Globals::gTic = qint32(Ticks::now()) - 100000; // long ago: a single click
        press(window, cellPoint(window, y, m, d));
    }

    static void doubleClick(BoardWin *window, qint32 y, qint32 m, qint32 d)
    {
        click(window, y, m, d);
        Globals::gTic = qint32(Ticks::now()); // the second press follows at once
        press(window, cellPoint(window, y, m, d));
    }

    // The in-cell editor's field in use.
    static TextAreaJP2Undo *editor(BoardWin *window)
    {
        return window->EditField1[window->pBrd->pPref.value(48) == 1 ? 1 : 0];
    }

    // Text being composed by an input method, not yet confirmed.
    static void compose(QWidget *field, const QString &preedit)
    {
        QInputMethodEvent event(preedit, {});
        QCoreApplication::sendEvent(field, &event);
    }

    static void type(QWidget *field, const QString &committed)
    {
        QInputMethodEvent event;
        event.setCommitString(committed);
        QCoreApplication::sendEvent(field, &event);
    }

    std::unique_ptr<TestHome> home;
    std::unique_ptr<ScriptedUi> ui;
    QString docs;
    QList<QPointer<BoardWin>> windows;
};
