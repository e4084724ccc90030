/*
 * Tests the shared pool in KeptCardPages, which holds at most one spare page array for reuse. take
 * hands out an array of the asked size, reusing the kept one when it is big enough and emptying
 * its pages. keep empties the caller's list and stores the array only when no other list shares
 * it, keeping the larger of two. release drops the kept array and refuses keeps until the next
 * take. init calls release, so pool state never carries from one test into the next; the last test
 * checks the same reuse across two CardDB loads of one file.
 */
#include "card/CardDB.h"
#include "card/KeptCardPages.h"

#include "TestHome.h"

#include <QtTest>

class TestKeptCardPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void keptArrayIsHandedOutAgainEmptied();
    void arrayInUseIsNotKept();
    void largestArrayStays();
    void nothingIsKeptAfterReleaseUntilTheNextTake();
    void documentOpenedAgainHasTheClosedOnesArray();
};

void TestKeptCardPages::init()
{
    KeptCardPages::release();
}

void TestKeptCardPages::keptArrayIsHandedOutAgainEmptied()
{
    QList<CardPage> pages = KeptCardPages::take(3000);
    QCOMPARE(pages.size(), 3000);
    const CardPage *array = pages.constData();
    pages[5].insert(CardPage::Heading, QStringLiteral("打ち合わせ"));
    // keep takes the list by reference and leaves it empty, so the caller can no longer reach the
    // array it handed over.
    KeptCardPages::keep(pages);
    QVERIFY(pages.isEmpty());
    QVERIFY(KeptCardPages::capacity() >= 3000);
    // A take smaller than the kept capacity still reuses the array: 2000 fits in the 3000 kept.
    // The pool is then empty, so capacity falls to 0, and the edited page comes back empty.
    const QList<CardPage> again = KeptCardPages::take(2000);
    QCOMPARE(again.constData(), array);
    QCOMPARE(again.size(), 2000);
    QVERIFY(again[5].isEmpty());
    QCOMPARE(KeptCardPages::capacity(), 0);
}

void TestKeptCardPages::arrayInUseIsNotKept()
{
    QList<CardPage> pages = KeptCardPages::take(100);
    pages[0].insert(CardPage::Heading, QStringLiteral("会議"));
    const QList<CardPage> reader = pages; // another document object still holds them
    // reader still shares the array, so keep refuses it: capacity stays 0, the shared pages keep
    // their contents, and the next take allocates a different array.
    KeptCardPages::keep(pages);
    QCOMPARE(KeptCardPages::capacity(), 0);
    QCOMPARE(reader.size(), 100);
    QCOMPARE(reader[0].text(CardPage::Heading), QStringLiteral("会議"));
    QVERIFY(KeptCardPages::take(100).constData() != reader.constData());
}

void TestKeptCardPages::largestArrayStays()
{
    QList<CardPage> large = KeptCardPages::take(2000);
    QList<CardPage> small = KeptCardPages::take(10);
    const CardPage *array = large.constData();
    // The 2000-page array is kept first and the 10-page one after it; the larger stays, so even a
    // 10-page take gets the large array back.
    KeptCardPages::keep(large);
    KeptCardPages::keep(small);
    QCOMPARE(KeptCardPages::take(10).constData(), array);
}

void TestKeptCardPages::nothingIsKeptAfterReleaseUntilTheNextTake()
{
    QList<CardPage> lastDocument = KeptCardPages::take(1000);
    KeptCardPages::release();
    // The last document's window goes after it was given up.
    KeptCardPages::keep(lastDocument);
    QCOMPARE(KeptCardPages::capacity(), 0);
    // This take lifts the block that release set, so the keep of other below is accepted again.
    QList<CardPage> next = KeptCardPages::take(10);
    QList<CardPage> other = KeptCardPages::take(1000);
    KeptCardPages::keep(other);
    QVERIFY(KeptCardPages::capacity() >= 1000);
    QCOMPARE(next.size(), 10);
}

void TestKeptCardPages::documentOpenedAgainHasTheClosedOnesArray()
{
    const TestHome home;
    const QString path = home.file(QStringLiteral("予定.qzc"));
    {
        CardDB card;
        card.InitPref();
        card.InitPref2();
        card.InitPage(2010, 4, 1);
        card.pPage = QList<CardPage>(500, card.pPage.first());
        QVERIFY(card.SaveContent(QStringLiteral("new"), path));
    }
    // Clears anything the save left in the pool, so the array compared below can only come from
    // the first loading CardDB being destroyed.
    KeptCardPages::release();
    const CardPage *array = nullptr;
    {
        CardDB card;
        QCOMPARE(card.LoadContent(path, true), 0);
        array = card.pPage.constData();
    }
    CardDB again;
    QCOMPARE(again.LoadContent(path, true), 0);
    QCOMPARE(again.pPage.size(), 500);
    // The second load of the same 500-page file gets exactly the array the destroyed CardDB held.
    QCOMPARE(again.pPage.constData(), array);
}

QTEST_MAIN(TestKeptCardPages)
#include "tst_keptcardpages.moc"
