/*
 * Tests data-file lookup, iPod serial reading, finding the first iPod volume, and copying and
 * moving documents. Each test builds a TestHome and writes fixture files with writeFile. It then
 * points AppPaths or the QUORVANE_VOLUMES environment variable at those folders before calling the
 * Globals functions. init runs resetState, so gPrefS values set by one test do not reach the next.
 */
#include "TestHome.h"
#include "platform/AppPaths.h"
#include "shared/Globals.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace Globals;

namespace {

// Parent folders are created first so nested fixtures such as iPod_Control/Device/SysInfo can be
// written. In a void helper, a failing QVERIFY returns from writeFile only, not from the calling
// test.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TstDataFolder : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetState(); }

    void dataFilesBySupportThenShipped()
    {
        TestHome home;
        const QString shipped = home.makeFolder(QStringLiteral("share/Quorvane Data"));
        // The Resources folder now points at the shipped fixture, and gPrefS[13] names the data
        // folder that is looked up inside the support folder.
        AppPaths::setOverride(AppPaths::Folder::Resources, shipped);
        gPrefS[13] = QStringLiteral("Quorvane Data");
        writeFile(shipped + QStringLiteral("days"), "shipped");
        writeFile(shipped + QStringLiteral("word"), "shipped");

        // No support data folder: everything from the shipped folder.
        QCOMPARE(QDir::cleanPath(gGetDataFolder(QString())), QDir::cleanPath(shipped));
        QCOMPARE(gGetDataFolder(QStringLiteral("days")), shipped + QStringLiteral("days"));
        // A name that exists nowhere still resolves to a path in the shipped folder.
        QCOMPARE(gGetDataFolder(QStringLiteral("none")), shipped + QStringLiteral("none"));

        // A support folder holding only some files.
        const QString support = AppPaths::supportFolder() + QStringLiteral("Quorvane Data/");
        // The choice is made file by file: a file present in the support folder wins and a missing
        // one falls back to shipped. Once the support folder exists, the empty name yields that
        // folder itself.
        writeFile(support + QStringLiteral("days"), "support");
        QCOMPARE(gGetDataFolder(QStringLiteral("days")), support + QStringLiteral("days"));
        QCOMPARE(gGetDataFolder(QStringLiteral("word")), shipped + QStringLiteral("word"));
        QCOMPARE(QDir::cleanPath(gGetDataFolder(QString())), QDir::cleanPath(support));

        // Another name selects another support folder; the shipped one stays.
        gPrefS[13] = QStringLiteral("Mine");
        // Changing gPrefS[13] switches to a different support subfolder, but the fallback stays
        // the shipped folder.
        writeFile(AppPaths::supportFolder() + QStringLiteral("Mine/days"), "mine");
        QCOMPARE(gGetDataFolder(QStringLiteral("days")), AppPaths::supportFolder() + QStringLiteral("Mine/days"));
        QCOMPARE(gGetDataFolder(QStringLiteral("word")), shipped + QStringLiteral("word"));
    }

    void serialNumbers_data()
    {
        QTest::addColumn<QByteArray>("sysInfo");
        QTest::addColumn<QString>("serial");
        // Surrounding blanks are trimmed, a repeated key yields its last value, and a missing key
        // or a blank value yields the empty string.
        QTest::newRow("blanks") << QByteArray("boardHwName: iPod\npszSerialNumber:  ABC123 \nx: y\n") << "ABC123";
        QTest::newRow("later wins") << QByteArray("pszSerialNumber: A\npszSerialNumber: B\n") << "B";
        QTest::newRow("no key") << QByteArray("boardHwName: iPod\n") << "";
        QTest::newRow("empty value") << QByteArray("pszSerialNumber:   \n") << "";
    }

    void serialNumbers()
    {
        QFETCH(QByteArray, sysInfo);
        QFETCH(QString, serial);
        TestHome home;
        const QString volume = home.makeFolder(QStringLiteral("vol"));
        writeFile(volume + QStringLiteral("iPod_Control/Device/SysInfo"), sysInfo);
        QCOMPARE(gGetIpodSN(volume), serial);
        // A volume without a SysInfo file gives a null string.
        QCOMPARE(gGetIpodSN(home.makeFolder(QStringLiteral("plain"))), QString());
    }

    void firstIpodWins()
    {
        TestHome home;
        const QString plain = home.makeFolder(QStringLiteral("plain"));
        const QString first = home.makeFolder(QStringLiteral("first"));
        const QString second = home.makeFolder(QStringLiteral("second"));
        writeFile(first + QStringLiteral("iPod_Control/Device/SysInfo"), "pszSerialNumber: 1\n");
        writeFile(second + QStringLiteral("iPod_Control/Device/SysInfo"), "pszSerialNumber: 2\n");
        // Volumes are listed colon-separated. plain has no SysInfo, so first is returned even
        // though second would also qualify.
        qputenv("QUORVANE_VOLUMES", (plain + QLatin1Char(':') + first + QLatin1Char(':') + second).toUtf8());
        QCOMPARE(gGetIpod(), first);
        // With only a non-iPod volume listed, no iPod is found.
        qputenv("QUORVANE_VOLUMES", plain.toUtf8());
        QCOMPARE(gGetIpod(), QString());
        // The variable is unset so later tests do not see the fixture volumes.
        qunsetenv("QUORVANE_VOLUMES");
    }

    void copyAndMove()
    {
        TestHome home;
        const QString docs = AppPaths::documentsFolder();
        const QString into = home.makeFolder(QStringLiteral("Documents/into"));
        writeFile(docs + QStringLiteral("a.qzb"), "new");
        writeFile(into + QStringLiteral("a.qzb"), "old");
        // Without the overwrite flag the copy fails onto an existing file and leaves the old
        // content; with the flag it replaces that content.
        QVERIFY(!gAECopyItem(docs + QStringLiteral("a.qzb"), into, false));
        QFile kept(into + QStringLiteral("a.qzb"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old"));
        kept.close();
        QVERIFY(gAECopyItem(docs + QStringLiteral("a.qzb"), into, true));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("new"));
        writeFile(docs + QStringLiteral("b.qzc"), "b");
        // The move must leave the file only in the target folder.
        QVERIFY(gAEMoveFile(docs + QStringLiteral("b.qzc"), into));
        QVERIFY(QFile::exists(into + QStringLiteral("b.qzc")));
        QVERIFY(!QFile::exists(docs + QStringLiteral("b.qzc")));
    }
};

QTEST_GUILESS_MAIN(TstDataFolder)
#include "tst_datafolder.moc"
