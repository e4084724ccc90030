/*
 * Tests path and document helpers in Globals. They cover document kinds by container stamp or by
 * extension, splitting names into body and extension, the digit check, relative paths, and paths
 * taken from alias data. They also cover adding extensions on disk and how the save chooser reacts
 * when a name is refused. makeDocument writes a DocContainer with the given kind and creator
 * codes, while makePlainFile writes unstamped bytes, so the tests can tell a stamp match from an
 * extension-only match. ScriptedUi supplies the chooser's and caution dialogs' answers in order.
 */
#include "ScriptedUi.h"
#include "TestHome.h"
#include "platform/DocContainer.h"
#include "shared/Globals.h"

#include <QFile>
#include <QtTest>

using namespace Globals;

namespace {

QString makeDocument(const TestHome &home, const QString &name, const QByteArray &kind, const QByteArray &creator)
{
    const QString path = home.file(name);
    // A single entry named m holding x gives the container some content.
    DocContainer::writeNew(path, kind, creator, QDateTime::currentDateTime(), {{QStringLiteral("m"), "x"}});
    return path;
}

QString makePlainFile(const TestHome &home, const QString &name)
{
    const QString path = home.file(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("plain");
    return path;
}

} // namespace

class TstPaths : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetState(); }

    void documentKinds()
    {
        TestHome home;
        const QString stamped = makeDocument(home, QStringLiteral("diary"), "Brd3", "Wv7q");
        const QString named = makePlainFile(home, QStringLiteral("diary.qzb"));
        const QString card = makePlainFile(home, QStringLiteral("diary.qzc"));
        const QString older = makeDocument(home, QStringLiteral("old.qzb"), "Bord", "Wv7q");
        const QString foreign = makeDocument(home, QStringLiteral("other"), "Brd3", "Xxxx");
        const QString folder = home.makeFolder(QStringLiteral("folder.qzc"));

        // A stamped file matches by its kind and creator.
        QVERIFY(gFileMatch(stamped, "Wv7q", "Brd3"));
        // A plain file named .qzb matches Brd3 by extension alone, and .qzc matches Crd3 but not
        // Brd3.
        QVERIFY(gFileMatch(named, "Wv7q", "Brd3"));
        QVERIFY(!gFileMatch(card, "Wv7q", "Brd3"));
        QVERIFY(gFileMatch(card, "Wv7q", "Crd3"));
        // The older kind Bord is accepted both when Bord and when Brd3 is asked for.
        QVERIFY(gFileMatch(older, "Wv7q", "Bord"));
        QVERIFY(gFileMatch(older, "Wv7q", "Brd3"));
        // An extension alone yields only Brd3, never Bord.
        QVERIFY(!gFileMatch(named, "Wv7q", "Bord"));
        // A stamp with another creator is refused.
        QVERIFY(!gFileMatch(foreign, "Wv7q", "Brd3"));
        // A folder whose name ends in .qzc counts as Crd3.
        QVERIFY(gFileMatch(folder, "Wv7q", "Crd3"));
        // The kind "any" accepts a folder, and also a file stamped with another creator.
        QVERIFY(gFileMatch(home.path(), "Wv7q", "any"));
        QVERIFY(gFileMatch(foreign, "Wv7q", "any"));
    }

    void bodyAndExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("extension");
        QTest::newRow("plain") << "diary" << "diary" << "";
        QTest::newRow("board") << "diary.qzb" << "diary" << "qzb";
        // An extension is split off after the last dot only if it is not all digits and not empty.
        // So 2009 stays in the body, 2a is split off, a trailing dot stays, and .qzb leaves an
        // empty body.
        QTest::newRow("number") << "report.2009" << "report.2009" << "";
        QTest::newRow("trailing dot") << "notes." << "notes." << "";
        QTest::newRow("inner dots") << "archive.tar.qzb" << "archive.tar" << "qzb";
        QTest::newRow("only extension") << ".qzb" << "" << "qzb";
        QTest::newRow("mixed digits") << "v.2a" << "v" << "2a";
    }

    void bodyAndExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, body);
        QFETCH(QString, extension);
        // Both outputs start as old, to show they are overwritten even when the result is empty.
        QString gotBody = QStringLiteral("old"), gotExtension = QStringLiteral("old");
        gExtractBodyAndExtn(name, gotBody, gotExtension);
        QCOMPARE(gotBody, body);
        QCOMPARE(gotExtension, extension);
    }

    void numbers()
    {
        QVERIFY(gChkNumber(QString()));
        QVERIFY(gChkNumber(QStringLiteral("0123456789")));
        QVERIFY(!gChkNumber(QStringLiteral("12a")));
        // Only ASCII 0 to 9 pass, so full-width digits fail; the empty string passes.
        QVERIFY(!gChkNumber(QStringLiteral("１２")));
    }

    void relativePaths_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<bool>("folderOnly");
        QTest::addColumn<QString>("result");
        // The base is /home/u/Docs/. With folderOnly the file name is dropped and the trailing
        // slash kept. A file directly in the base then gives the empty string, and so does a path
        // shorter than the base.
        QTest::newRow("item") << "/home/u/Docs/Sub/x.qzb" << false << "Sub/x.qzb";
        QTest::newRow("folder") << "/home/u/Docs/Sub/x.qzb" << true << "Sub/";
        QTest::newRow("deeper folder") << "/home/u/Docs/a/b/x.qzb" << true << "a/b/";
        QTest::newRow("direct item") << "/home/u/Docs/x.qzb" << false << "x.qzb";
        QTest::newRow("direct item folder") << "/home/u/Docs/x.qzb" << true << "";
        QTest::newRow("shorter path") << "/home/u" << false << "";
    }

    void relativePaths()
    {
        QFETCH(QString, full);
        QFETCH(bool, folderOnly);
        QFETCH(QString, result);
        QCOMPARE(gExtractPath(QStringLiteral("/home/u/Docs/"), full, folderOnly), result);
    }

    void aliasPath_data()
    {
        QTest::addColumn<QByteArray>("alias");
        QTest::addColumn<QByteArray>("path");
        // The rows expect the first non-empty entry to be returned, an entry cut short to give the
        // bytes that remain, and data with no usable entry to come back unchanged.
        QTest::newRow("none") << QByteArray("no path here") << QByteArray("no path here");
        QTest::newRow("entry") << QByteArray::fromHex("1122000200") + char(7) + "HD:a:bc" + "tail"
                               << QByteArray("HD:a:bc");
        QTest::newRow("first wins") << QByteArray::fromHex("00020003") + "abc" + QByteArray::fromHex("00020003") + "xyz"
                                    << QByteArray("abc");
        QTest::newRow("zero length skipped") << QByteArray::fromHex("00020000020002") + "ok"
                                             << QByteArray("ok");
        QTest::newRow("cut short") << QByteArray::fromHex("00020009") + "ab" << QByteArray("ab");
        QTest::newRow("too short") << QByteArray::fromHex("000200") << QByteArray::fromHex("000200");
    }

    void aliasPath()
    {
        QFETCH(QByteArray, alias);
        QFETCH(QByteArray, path);
        QCOMPARE(gAbsPath_ex(alias), path);
    }

    void addExtension_data()
    {
        QTest::addColumn<int>("pref");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("result");
        // gPref[67] turns adding on. diary.txt keeps its own extension, while report.2009 counts
        // as having none, so .qzb is appended.
        QTest::newRow("added") << 1 << "diary" << "diary.qzb";
        QTest::newRow("has one") << 1 << "diary.txt" << "diary.txt";
        QTest::newRow("number") << 1 << "report.2009" << "report.2009.qzb";
        QTest::newRow("off") << 0 << "diary" << "diary";
    }

    void addExtension()
    {
        QFETCH(int, pref);
        QFETCH(QString, name);
        QFETCH(QString, result);
        gPref[67] = pref;
        QCOMPARE(gFileAddExt(name, QStringLiteral("qzb")), result);

        TestHome home;
        QString path = makePlainFile(home, name);
        // The file on disk is renamed and path is updated to the new name.
        gFileAddExtF(path, QStringLiteral("qzb"));
        QCOMPARE(path, home.file(result));
        QVERIFY(QFile::exists(home.file(result)));
    }

    void addExtensionNeverOverwrites()
    {
        TestHome home;
        gPref[67] = 1;
        QString path = makePlainFile(home, QStringLiteral("diary"));
        makeDocument(home, QStringLiteral("diary.qzb"), "Brd3", "Wv7q");
        // diary.qzb already exists, so path and both files stay as they were, and the existing
        // document keeps its Brd3 kind.
        gFileAddExtF(path, QStringLiteral("qzb"));
        QCOMPARE(path, home.file(QStringLiteral("diary")));
        QCOMPARE(DocContainer::kindOf(home.file(QStringLiteral("diary.qzb"))), QByteArray("Brd3"));
    }

    void refusedNameBringsTheChooserBack_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("openElsewhere");
        QTest::addColumn<QString>("message");
        // The message column holds fragments that the shown message must contain.
        QTest::newRow("hidden name") << ".議事録" << false << "「.」で始まる名前";
        QTest::newRow("open in another window") << "議事録" << true << "書類がオープン中です";
        QTest::newRow("replacing declined") << "議事録" << false << "置き換えますか";
    }

    // The save goes on in the chooser, which comes back in the typed folder
    // with the typed name.
    void refusedNameBringsTheChooserBack()
    {
        QFETCH(QString, typed);
        QFETCH(bool, openElsewhere);
        QFETCH(QString, message);
        TestHome home;
        ScriptedUi ui;
        gPref[67] = 1;
        gPrefS[19] = home.makeFolder(QStringLiteral("書類"));
        const QString folder = home.makeFolder(QStringLiteral("書類/会議"));
        makeDocument(home, QStringLiteral("書類/会議/議事録.qzb"), "Brd3", "Wv7q");
        // The answers are consumed in order: the typed path, then the caution answer, then the
        // second path.
        ui.answerPath(folder + typed);
        // The refusals are told with one button; replacing is declined.
        ui.answerCaution(!openElsewhere && !typed.startsWith(u'.') ? Ui::Cancel : Ui::Main);
        ui.answerPath(folder + QStringLiteral("議事録2"));
        // The existing document's path, which the lambda reports as open in another window when
        // openElsewhere is set.
        const QString shown = folder + QStringLiteral("議事録.qzb");
        const QString chosen = gSaveDocDlg(QStringLiteral("保存"), QStringLiteral("日記"), QStringLiteral("ボード (*.qzb)"),
                                           QStringLiteral("qzb"),
                                           [&](const QString &path) { return openElsewhere && path == shown; });
        // The second answer has no extension, so .qzb is added because gPref[67] is on.
        QCOMPARE(chosen, folder + QStringLiteral("議事録2.qzb"));
        QCOMPARE(ui.messages().size(), 1);
        QVERIFY2(ui.messages().first().contains(message), qPrintable(ui.messages().first()));
        // The chooser first suggests the default name with its extension, then comes back offering
        // the name as typed.
        QCOMPARE(ui.suggestedNames(), QStringList({QStringLiteral("日記.qzb"), typed}));
        // The first chooser opens in gPrefS[19]; the second opens in the typed folder, cleaned of
        // its trailing slash.
        QCOMPARE(ui.saveFolders(), QStringList({gPrefS.value(19), QDir::cleanPath(folder)}));
        QVERIFY(ui.unanswered().isEmpty());
        // The existing document is never replaced and keeps its Brd3 kind.
        QCOMPARE(DocContainer::kindOf(shown), QByteArray("Brd3"));
    }
};

QTEST_GUILESS_MAIN(TstPaths)
#include "tst_paths.moc"
