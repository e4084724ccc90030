/*
 * Exercises both directions of AliasPath with a fresh TestHome and ScriptedUi made before each
 * test. gAlsPath_dc turns an existing path into a byte record. gAbsPath_dc turns a record back
 * into a path, and when the item is gone it shows a message and asks for a new one through the
 * scripted dialogs. Tests queue the answers those dialogs should receive and compare the recorded
 * questions. cleanup fails the test if the ScriptedUi still reports anything unanswered.
 */
#include "util/AliasPath.h"

#include "platform/AppPaths.h"
#include "util/Enigma.h"

#include "ScriptedUi.h"
#include "TestHome.h"

#include <QtTest>

namespace {

QString makeFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
    return path;
}

QString lostMessage(const QString &name)
{
    // Builds the text ScriptedUi records for the lost-item message box: a "message: " prefix and
    // the item's name set inside the fixed sentence.
    return QStringLiteral("message: 「") + name + QStringLiteral("」が見つかりません。再指定して下さい。");
}

} // namespace

class TestAliasPath : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void emptyStaysEmpty();
    void plainPathComesBackUnchanged();
    void noAliasForMissingItem();
    void resolvesFileAndFolder_data();
    void resolvesFileAndFolder();
    void recordKeepsFullPathEntry();
    void followsMovedDocumentsFolder();
    void lostItemIsChosenAgain_data();
    void lostItemIsChosenAgain();
    void silentReaderNeverAsks();
    void foreignRecordShowsItsPath();
    void longPathStaysWithinPairCode();

private:
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedUi> m_ui;
    QString m_docs;
};

void TestAliasPath::init()
{
    // The home is created before documentsFolder is read, so m_docs is taken while this test's
    // home exists.
    m_home = std::make_unique<TestHome>();
    m_ui = std::make_unique<ScriptedUi>();
    m_docs = AppPaths::documentsFolder();
}

void TestAliasPath::cleanup()
{
    QVERIFY2(m_ui->unanswered().isEmpty(), qPrintable(m_ui->unanswered().join(u'\n')));
    // The UI is released before the home, the reverse of the order init created them.
    m_ui.reset();
    m_home.reset();
}

void TestAliasPath::emptyStaysEmpty()
{
    QCOMPARE(AliasPath::gAlsPath_dc(QString()), QByteArray());
    // An empty record gives an empty path without any question.
    QCOMPARE(AliasPath::gAbsPath_dc(QByteArray(), true), QString());
    QVERIFY(m_ui->asked().isEmpty());
}

void TestAliasPath::plainPathComesBackUnchanged()
{
    const QByteArray path("/nowhere/日記/old.qzc");
    // Bytes that are not a record come back as the same path, read as UTF-8.
    QCOMPARE(AliasPath::gAbsPath_dc(path, true), QString::fromUtf8(path));
    QVERIFY(m_ui->asked().isEmpty());
}

void TestAliasPath::noAliasForMissingItem()
{
    QCOMPARE(AliasPath::gAlsPath_dc(m_docs + QStringLiteral("missing.txt")), QByteArray());
}

void TestAliasPath::resolvesFileAndFolder_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("folder");
    QTest::newRow("file") << QStringLiteral("メモ/予定.txt") << false;
    QTest::newRow("folder") << QStringLiteral("バックアップ/") << true;
    // An empty relative path makes the documents folder itself the item.
    QTest::newRow("the documents folder itself") << QString() << true;
}

void TestAliasPath::resolvesFileAndFolder()
{
    QFETCH(QString, relative);
    QFETCH(bool, folder);
    const QString path = m_docs + relative;
    if (folder)
        QDir().mkpath(path);
    else
        makeFile(path);
    const QByteArray alias = AliasPath::gAlsPath_dc(path);
    QVERIFY(!alias.isEmpty());
    // A record must not begin with '/', unlike the plain paths that gAbsPath_dc returns unchanged.
    QVERIFY(!alias.startsWith('/'));
    // The second argument selects the file dialog (true) or the folder dialog (false) should the
    // item be lost, as lostItemIsChosenAgain shows.
    QCOMPARE(AliasPath::gAbsPath_dc(alias, !folder), path);
    QVERIFY(m_ui->asked().isEmpty());
}

// The absolute path is the record's first entry: 00 02, its length, its bytes.
void TestAliasPath::recordKeepsFullPathEntry()
{
    const QString path = makeFile(m_docs + QStringLiteral("a.txt"));
    const QByteArray utf8 = path.toUtf8();
    const QByteArray alias = AliasPath::gAlsPath_dc(path);
    // Six header bytes (QvAl, a zero, a one), then 00 02, a zero and one length byte: a path of 20
    // UTF-8 bytes gives 00 02 00 14, and its bytes start at offset 10.
    QCOMPARE(alias.left(6), QByteArray("QvAl\0\1", 6));
    QCOMPARE(alias.mid(6, 4), QByteArray("\0\2\0", 3) + char(utf8.size()));
    QCOMPARE(alias.mid(10, utf8.size()), utf8);
}

void TestAliasPath::followsMovedDocumentsFolder()
{
    const QString file = makeFile(m_docs + QStringLiteral("リンク/写真.png"));
    const QByteArray fileAlias = AliasPath::gAlsPath_dc(file);
    const QByteArray folderAlias = AliasPath::gAlsPath_dc(m_docs + QStringLiteral("リンク/"));
    const QString moved = m_home->file(QStringLiteral("新しい書類/"));
    // The whole documents folder is moved and AppPaths pointed at the new place; both records must
    // still resolve under it without asking.
    QVERIFY(QDir().rename(m_docs, moved));
    AppPaths::setOverride(AppPaths::Folder::Documents, moved);
    QCOMPARE(AliasPath::gAbsPath_dc(fileAlias, true), moved + QStringLiteral("リンク/写真.png"));
    QCOMPARE(AliasPath::gAbsPath_dc(folderAlias, false), moved + QStringLiteral("リンク/"));
    QVERIFY(m_ui->asked().isEmpty());
}

void TestAliasPath::lostItemIsChosenAgain_data()
{
    QTest::addColumn<bool>("chooseFile");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("question");
    const QString other = QStringLiteral("/tmp/other");
    QTest::newRow("file chosen") << true << other << other << "open: ファイルを再指定";
    QTest::newRow("file cancelled") << true << QString() << QString() << "open: ファイルを再指定";
    // A chosen folder comes back with a trailing '/'; a cancelled choice gives an empty path.
    QTest::newRow("folder chosen") << false << other << other + u'/' << "folder: フォルダを再指定";
    QTest::newRow("folder cancelled") << false << QString() << QString() << "folder: フォルダを再指定";
}

void TestAliasPath::lostItemIsChosenAgain()
{
    QFETCH(bool, chooseFile);
    QFETCH(QString, answer);
    QFETCH(QString, result);
    QFETCH(QString, question);
    const QString path = makeFile(m_docs + QStringLiteral("消える.txt"));
    const QByteArray alias = AliasPath::gAlsPath_dc(path);
    QVERIFY(QFile::remove(path));
    m_ui->answerPath(answer);
    QCOMPARE(AliasPath::gAbsPath_dc(alias, chooseFile), result);
    // First comes the message naming the full old path, then the file or folder question.
    QCOMPARE(m_ui->asked(), QStringList({lostMessage(path), question}));
}

void TestAliasPath::silentReaderNeverAsks()
{
    const QString path = makeFile(m_docs + QStringLiteral("消える.txt"));
    const QByteArray alias = AliasPath::gAlsPath_dc(path);
    QVERIFY(QFile::remove(path));
    // Silent mode returns the recorded path even though the file is gone, and an unreadable record
    // gives an empty path, both without asking.
    QCOMPARE(AliasPath::gAbsPath_dc(alias, true, AliasPath::Asking::Silent), path);
    QCOMPARE(AliasPath::gAbsPath_dc("not a record", true, AliasPath::Asking::Silent), QString());
    QVERIFY(m_ui->asked().isEmpty());
}

void TestAliasPath::foreignRecordShowsItsPath()
{
    // A record of another kind, its full path in Shift-JIS: "HD:書類:a".
    const QByteArray sjisPath = QByteArray("HD:") + QByteArray::fromHex("8f9197de") + ":a";
    // Six header bytes of another kind, the same 00 02 entry with a one-byte length, the Shift-JIS
    // path, then two zero bytes.
    const QByteArray foreign = QByteArray("\0\0\0\0\0\x92", 6) + QByteArray("\0\2\0", 3) + char(sjisPath.size())
                               + sjisPath + QByteArray("\0\0", 2);
    m_ui->answerPath(QString());
    // The empty answer cancels, and the message shows the path converted from Shift-JIS.
    QCOMPARE(AliasPath::gAbsPath_dc(foreign, true), QString());
    QCOMPARE(m_ui->asked().value(0), lostMessage(QStringLiteral("HD:書類:a")));

    // A damaged record of our own kind is foreign too.
    const QByteArray damaged = AliasPath::gAlsPath_dc(makeFile(m_docs + QStringLiteral("b.txt"))).chopped(3);
    m_ui->answerPath(QString());
    QCOMPARE(AliasPath::gAbsPath_dc(damaged, true), QString());
    // Two entries per lost item: a message and a question from the foreign record, two more from
    // the damaged one.
    QCOMPARE(m_ui->asked().size(), 4);
}

void TestAliasPath::longPathStaysWithinPairCode()
{
    QString relative;
    // Nine segments of 231 characters (230 letters and '/') plus "f" add 2080 characters to
    // m_docs.
    for (int i = 0; i < 9; ++i)
        relative += QString(230, QChar(u'a' + i)) + u'/';
    const QString path = makeFile(m_docs + relative + QStringLiteral("f"));
    const QByteArray alias = AliasPath::gAlsPath_dc(path);
    QVERIFY(!alias.isEmpty());
    // Even this long path must give a record no longer than Enigma::kPairPositionLimit and still
    // resolve back to the same path.
    QVERIFY(alias.size() <= Enigma::kPairPositionLimit);
    QCOMPARE(AliasPath::gAbsPath_dc(alias, true), path);
}

QTEST_GUILESS_MAIN(TestAliasPath)
#include "tst_aliaspath.moc"
