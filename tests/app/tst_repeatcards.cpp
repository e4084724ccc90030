#include "AppFixture.h"

#include "card/CardDB.h"
#include "card/CardTransferJournal.h"
#include "platform/FileMeta.h"

#include <QtTest>

namespace {

// A card document holding one weekly card dated 6 May 2010.
void writeWeeklyCard(const QString &path)
{
    CardDB card;
    card.InitPref();
    card.InitPref2();
    card.InitPage(2010, 5, 6);
    card.pPage[0].insert(CardPage::Repeat, 1);
    card.pPage[0].insert(CardPage::Heading, QStringLiteral("朝会"));
    card.pInitPage = 0;
    QVERIFY(card.SaveContent(QStringLiteral("new"), path));
}

qint32 pages(const QString &path)
{
    CardDB card;
    return card.LoadContent(path, true) == 0 ? qint32(card.pPage.size()) : -1;
}

} // namespace

class TestRepeatCards : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fx.start(); }
    void cleanup() { m_fx.stop(); }
    void startUpWalksTheDocumentsFolder();
    void withoutDocumentsFolderNothingHappens();
    void finishedCardsSurviveAnUnfinishedRun();

private:
    AppFixture m_fx;
};

void TestRepeatCards::startUpWalksTheDocumentsFolder()
{
    const QString documents = m_fx.home->makeFolder(QStringLiteral("書類"));
    m_fx.home->makeFolder(QStringLiteral("書類/仕事"));
    m_fx.home->makeFolder(QStringLiteral("書類/backup"));
    m_fx.home->makeFolder(QStringLiteral("書類/未使用"));
    Globals::gPrefS[19] = documents;
    Globals::gPrefS[12] = QStringLiteral("backup/");
    Globals::gPrefS[16] = QStringLiteral("未使用/");
    Globals::gYY = 2010;
    Globals::gMM = 5;
    Globals::gDD = 20;
    const QString inFolder = documents + QStringLiteral("仕事/予定.qzc");
    const QString backup = documents + QStringLiteral("backup/予定.qzc");
    const QString unused = documents + QStringLiteral("未使用/予定.qzc");
    for (const QString &path : {inFolder, backup, unused})
        writeWeeklyCard(path);
    const QDateTime stamped(QDate(2010, 5, 7), QTime(18, 0));
    QVERIFY(FileMeta::setModified(inFolder, stamped));
    m_fx.app->GenRepeatCard();
    QCOMPARE(pages(inFolder), 3);
    QCOMPARE(FileMeta::modified(inFolder), stamped);
    QCOMPARE(pages(backup), 1);
    QCOMPARE(pages(unused), 1);
}

void TestRepeatCards::withoutDocumentsFolderNothingHappens()
{
    Globals::gPrefS[19].clear();
    m_fx.app->GenRepeatCard();
    QVERIFY(m_fx.ui->asked().isEmpty());
}

void TestRepeatCards::finishedCardsSurviveAnUnfinishedRun()
{
    const QStringList list = {"1", "2010", "5", "3", "会議", "/書類/予定.qzc"};
    QVERIFY(CardTransferJournal::append(list.mid(1), QByteArray()));
    m_fx.newApp();
    m_fx.app->InitVal();
    QCOMPARE(Globals::gCtoB, list);
    m_fx.app->CloseApp();
    QVERIFY(!QFile::exists(CardTransferJournal::path()));
}

QTEST_MAIN(TestRepeatCards)
#include "tst_repeatcards.moc"
