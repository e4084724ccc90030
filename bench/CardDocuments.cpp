/*
 * Writes the card documents folder and reads it back as a floor. write numbers the documents 0 to
 * kDocuments-1 and hands each to writeDocument, which copies the blank page from startEmpty kPages
 * times. Every field of a page comes from its index k over the whole folder, so each run writes
 * the same folder, and extra may add fields to each page.
 */
#include "CardDocuments.h"

#include "DiaryBoard.h"

#include "card/CardDB.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace CardDocuments {

namespace {

bool writeDocument(const QString &path, int n, const PageExtra &extra)
{
    CardDB card;
    const CardPage first = startEmpty(card);
    for (int i = 0; i < kPages; ++i) {
        CardPage page = first;
        // Gives each page its own index across all documents: for n = 2 and i = 3, k = 103, which
        // sets Kind 0, Year 2013, Month 8, Day 20 and Done 1.
        const int k = n * kPages + i;
        // One page in 25 gets kind 1; one page in 10 is left not done.
        page.insert(CardPage::Kind, k % 25 == 0 ? 1 : 0);
        page.insert(CardPage::Year, 2010 + k % 10);
        page.insert(CardPage::Month, 1 + k % 12);
        page.insert(CardPage::Day, 1 + k % 28);
        page.insert(CardPage::Done, k % 10 == 0 ? 0 : 1);
        page.insert(CardPage::Reminder, 1);
        page.insert(CardPage::Notice, 7);
        page.insert(CardPage::Heading, QStringLiteral("打ち合わせ %1").arg(k));
        QByteArray body;
        appendRun(body, false, 12, 0, "Osaka",
                  QStringLiteral("本社三階の会議室で定例の打ち合わせ。資料を持参すること。議題は来期の予算と人員配置。"));
        page.insert(CardPage::Body, body);
        // An empty extra adds nothing.
        if (extra)
            extra(page, k);
        card.pPage << page;
    }
    card.pInitPage = 0;
    return card.SaveContent(QStringLiteral("new"), path);
}

} // namespace

CardPage startEmpty(CardDB &card)
{
    card.InitPref();
    card.InitPref2();
    card.InitPage(2010, 1, 1);
    // Copies out the page InitPage made, then empties the list so that the caller's pages are the
    // only ones.
    const CardPage first = card.pPage.first();
    card.pPage.clear();
    return first;
}

bool write(const QString &documents, const PageExtra &extra)
{
    for (int n = 0; n < kDocuments; ++n) {
        // Groups the documents by n / 100: for example, document 250 goes in folder number 2.
        const QString folder = documents + QStringLiteral("予定%1/").arg(n / 100);
        // Stops at the first folder or document that fails and returns false, keeping the
        // documents already written.
        if (!QDir().mkpath(folder) || !writeDocument(folder + QStringLiteral("カード%1.qzc").arg(n), n, extra))
            return false;
    }
    return true;
}

void readEach(const QStringList &files)
{
    for (const QString &path : files) {
        QFile file(path);
        // A file that cannot be opened, or that reads as empty, is reported on stderr, and the
        // loop goes on to the next.
        if (!file.open(QIODevice::ReadOnly) || file.readAll().isEmpty())
            std::fprintf(stderr, "floor read failed: %s\n", qPrintable(path));
    }
}

} // namespace CardDocuments
