/*
 * Tests the rebuilding of the keyword index. Each test starts a fresh AppFixture in init and stops
 * it in cleanup. It writes a keyword card document into the documents folder, then calls CloseApp
 * or GenCardIndex and reads the index file back. The tests check which preference values make a
 * quit rebuild the index. They check that a rebuild finding no keyword shows one caution and
 * leaves the earlier index file byte for byte. They also check that a rebuild keeps the window
 * count and front window number unchanged.
 */
#include "AppFixture.h"
#include "DocumentsFolder.h"
#include "KeywordCards.h"

#include "platform/BinaryStream.h"
#include "platform/WalkProgress.h"
#include "search/KeywordIndexFile.h"

#include <QtTest>

// The keyword index that the program rebuilds by itself at quit (or start),
// as numeric preference 24 asks.
class TestCardIndex : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_fx.stop(); }
    void quitRebuildsWhenAsked_data();
    void quitRebuildsWhenAsked();
    void noKeywordKeepsTheEarlierIndex();
    void windowListStaysAsItWas();

private:
    AppFixture m_fx;
    QString m_docs;
};

void TestCardIndex::init()
{
    m_fx.start();
    m_docs = useDocumentsFolder(*m_fx.home);
    QDir().mkpath(AppPaths::preferenceFolder());
}

void TestCardIndex::quitRebuildsWhenAsked_data()
{
    QTest::addColumn<int>("preference");
    QTest::addColumn<bool>("rebuilt");
    QTest::newRow("never") << 0 << false;
    QTest::newRow("at start-up") << 1 << false;
    // Only value 2 rebuilds at quit; value 1 belongs to start-up, so a quit writes nothing.
    QTest::newRow("at quit") << 2 << true;
}

void TestCardIndex::quitRebuildsWhenAsked()
{
    QFETCH(int, preference);
    QFETCH(bool, rebuilt);
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("旅.qzc"), {{"京都", "温泉"}}));
    Globals::gPref[24] = preference;
    m_fx.app->CloseApp();
    // An empty optional from read stands for no index written by the quit.
    QCOMPARE(KeywordIndexFile::read(KeywordIndexFile::path()),
             rebuilt ? std::optional<QStringList>(QStringList{"京都", "温泉"}) : std::optional<QStringList>());
    // The quit asked the user nothing.
    QVERIFY(m_fx.ui->asked().isEmpty());
}

void TestCardIndex::noKeywordKeepsTheEarlierIndex()
{
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("旅.qzc"), {{"京都"}}));
    m_fx.app->GenCardIndex();
    // The earlier index bytes are kept to compare against after the failed rebuild.
    const QByteArray earlier = BinaryStream::fromFile(KeywordIndexFile::path()).data();
    QVERIFY(!earlier.isEmpty());
    // The same document now holds one card without keywords.
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("旅.qzc"), {{}}));
    // With the progress shown from the first step, the caution is given once.
    const qint64 showAfter = WalkProgress::showAfter();
    WalkProgress::setShowAfter(0);
    m_fx.app->GenCardIndex();
    // Restored so later steps keep the usual delay before the progress shows.
    WalkProgress::setShowAfter(showAfter);
    // The single message is dialog text 37, and nothing else was shown.
    QCOMPARE(m_fx.ui->messages(), QStringList{Globals::gDialog.value(37)});
    QCOMPARE(BinaryStream::fromFile(KeywordIndexFile::path()).data(), earlier);
}

void TestCardIndex::windowListStaysAsItWas()
{
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("旅.qzc"), {{"京都"}}));
    const qint32 count = m_fx.app->pWcnt;
    const qint32 front = Globals::gWinNo;
    m_fx.app->GenCardIndex();
    QCOMPARE(m_fx.app->pWcnt, count);
    QCOMPARE(Globals::gWinNo, front);
    QVERIFY(QFileInfo::exists(KeywordIndexFile::path()));
}

QTEST_MAIN(TestCardIndex)
#include "tst_cardindex.moc"
