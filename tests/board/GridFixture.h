/*
 * Builds a BoardDB with a CalendarGrid that draws onto a FakeCalendarView of a given canvas size,
 * so composition tests can place records and cards on dates and then compose a month. The
 * constructor resets the shared Globals state and colour tables and fixes today's date at
 * 2026-12-13 before the grid is made, so every fixture starts from the same state. show sets the
 * grid's target month and runs c_InitCal, then c_DrawCal. Records are added at the end of a day's
 * chain and cards at its front, both through the low 16 bits of the day word.
 */
#pragma once

#include "board/BoardDB.h"
#include "board/grid/CalendarGrid.h"
#include "FakeCalendarView.h"
#include "services/ColorTables.h"
#include "shared/Globals.h"

#include <QDate>
#include <QTextDocument>

#include <memory>

// A board and its grid on a canvas, with the shared tables a composition
// reads, for the composition tests.
struct GridFixture {
    BoardDB board;
    FakeCalendarView view;
    // Declared after board and view, so the grid is destroyed before the objects it was given.
    std::unique_ptr<CalendarGrid> grid;

    explicit GridFixture(const QString &kind = CalendarGrid::kRecord, QSize canvas = QSize(350, 240))
    {
        Globals::resetState();
        ColorTables::initColor(Globals::gClr);
        Globals::gYY = 2026;
        Globals::gMM = 12;
        Globals::gDD = 13;
        board.InitPref();
        // Entry 0 of each list stays unused, so the first added item gets index 1 and a day link
        // of 0 can stand for no item.
        board.pRItem.resize(1);
        board.pRIcnt = 1;
        board.pPItem.resize(1);
        grid = std::make_unique<CalendarGrid>(&board, kind, &view);
        grid->setCanvasSize(canvas);
    }

    // Lays out a month and composes it.
    void show(int year, int month)
    {
        // Day 1 is chosen because every month has it.
        grid->pYYt = year;
        grid->pMMt = month;
        grid->pDDt = 1;
        grid->c_InitCal();
        grid->c_DrawCal();
    }

    // Returns a reference into board.pCflg, so writing through it changes the stored word; the
    // result of DayMap::locate is not checked, so callers pass dates inside the day map.
    qint32 &dayWord(const QDate &date)
    {
        int row, slot;
        DayMap::locate(date.year(), date.month(), date.day(), &row, &slot);
        return board.pCflg[row][size_t(slot)];
    }

    // Appends a record to the end of the day's chain; returns its index.
    qint32 addRecord(const QDate &date, const QByteArray &text, qint32 back = 0xFFFFFF, qint32 fore = 0,
                     const QByteArray &styleData = {})
    {
        DayRecord record;
        record.year = date.year();
        record.month = date.month();
        record.day = date.day();
        record.text = text;
        record.backColor = back;
        record.textColor = fore;
        record.styleData = styleData;
        // The new index is the list size before the append, e.g. 1 for the first record after the
        // constructor's resize(1); pRIcnt is kept one past it.
        const qint32 index = qint32(board.pRItem.size());
        board.pRItem.append(record);
        board.pRIcnt = index + 1;
        qint32 &word = dayWord(date);
        // The day's link lives in the low 16 bits: an empty chain gets the new index there,
        // otherwise the last record's next points to it, so earlier records keep their order.
        const QList<qint32> chain = board.chain(Globals::gBitR(word, 0, 16));
        if (chain.isEmpty())
            word = Globals::gBitW(word, 0, 16, index);
        else
            board.pRItem[chain.last()].next = index;
        return index;
    }

    qint32 addCard(const QDate &date, const QString &heading, qint32 finished = 0, qint32 category = 0)
    {
        CardItem item;
        item.year = date.year();
        item.month = date.month();
        item.day = date.day();
        item.text = heading;
        item.finFlg = finished;
        item.catgy = category;
        const qint32 index = qint32(board.pPItem.size());
        // Cards go to the front of the day's chain: the new card's next takes the old link, then
        // the word names the new card.
        qint32 &word = dayWord(date);
        item.next = Globals::gBitR(word, 0, 16);
        word = Globals::gBitW(word, 0, 16, index);
        board.pPItem.append(item);
        return index;
    }

    // Returns the style bytes gStyleGet reads from a document built from the runs, the form a
    // record's text is stored in.
    static QByteArray styleString(const QList<StyledText::Run> &runs)
    {
        StyledText text;
        text.runs = runs;
        QTextDocument doc;
        text.toDocument(doc);
        return Globals::gStyleGet(doc);
    }

    static QByteArray plain(const QString &text)
    {
        StyledText::Run run;
        run.text = text;
        run.size = 12;
        return styleString({run});
    }
};
