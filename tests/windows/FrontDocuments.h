#pragma once

// Board and card windows made the document window activated last, the way
// the tool windows (style palette, phrase list) find them through the
// Window-menu document list.

#include "../boardwin/BoardEditFixture.h"

#include "card/CardDB.h"
#include "card/window/CardWin.h"

class FrontDocuments : public BoardEditFixture
{
public:
    // The day whose record the boards hold, and its text.
    static constexpr qint32 kYear = 2005, kMonth = 3, kDay = 7;
    static QString dayText() { return QStringLiteral("朝から雨。午後は図書館で資料を読む。"); }

    void tearDown()
    {
        for (const QPointer<CardWin> &window : std::as_const(cards))
            delete window.data();
        cards.clear();
        BoardEditFixture::tearDown();
    }

    // A board window of that view (0 calendar, 1 list, 4 three panes) with
    // the day's record; in the calendar view the day's in-cell editor is
    // open, and the record edit window too when recordWindow.
    BoardWin *board(qint32 view, bool styled, bool recordWindow = false,
                    const QString &winStat = QStringLiteral("Record"))
    {
        const QString name = QStringLiteral("日記%1.qzb").arg(windows.size());
        BoardWin *w = openWindow(makeBoard(name,
                                           [&](BoardDB &b) {
                                               b.pPref[1] = view;
                                               b.pPref[48] = styled ? 1 : 0;
                                               addText(b, kYear, kMonth, kDay, dayText());
                                           }),
                                 winStat);
        if (view == 0 && winStat == QLatin1String("Record")) {
            if (recordWindow) {
                click(w, kYear, kMonth, kDay);
                w->a_GenEditWin();
            }
            doubleClick(w, kYear, kMonth, kDay);
        }
        makeFront(1, w);
        return w;
    }

    // A card window on one page whose body holds the day's text.
    CardWin *card(bool styled)
    {
        CardDB db;
        db.InitPref();
        db.InitPref2();
        db.pPref[4] = styled ? 1 : 0;
        db.InitPage(kYear, kMonth, kDay);
        CardPage page = db.pPage.at(0);
        page.insert(CardPage::Heading, QStringLiteral("読書メモ"));
        page.insert(CardPage::Body, recordStyleOf(dayText()));
        db.pPage = {page};
        db.pDoc = docs + QStringLiteral("メモ%1.qzc").arg(cards.size());
        if (!db.SaveFileClass())
            qWarning("the card document was not written");
        auto *w = new CardWin;
        cards << w;
        w->pPath0 = db.pDoc;
        w->pInitPage0 = 0;
        w->pNo = 2;
        w->InitApp(-1, 0, 0);
        w->resize(640, 480);
        w->show();
        makeFront(2, w);
        return w;
    }

    // Makes window the entry of the Window-menu list activated last:
    // kind 1 board, 2 card.
    static void makeFront(qint32 kind, QWidget *window)
    {
        qint32 index = 0;
        if (kind == 1) {
            Globals::gIwin << static_cast<BoardWin *>(window);
            index = qint32(Globals::gIwin.size()) - 1;
        } else {
            Globals::gCw << static_cast<CardWin *>(window);
            index = qint32(Globals::gCw.size()) - 1;
        }
        // The window's own list number, as its activation sets it.
        const qint32 number = static_cast<DocWin *>(window)->pNo;
        Globals::gMenuStat[size_t(number)] = {index, kind};
        Globals::gWinNo = number;
    }

    // Makes list entry 1, activated last, one of another kind (0 closed, 5 find window,
    // 6 keyword window, 8 card-base window).
    static void makeFrontKind(qint32 kind)
    {
        Globals::gMenuStat[1] = {0, kind};
        Globals::gWinNo = 1;
    }

    QList<QPointer<CardWin>> cards;

private:
    static QByteArray recordStyleOf(const QString &text)
    {
        QTextDocument doc;
        doc.setPlainText(text);
        return Globals::gStyleGet(doc);
    }
};
