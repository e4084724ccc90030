#include "platform/DocContainer.h"
#include "platform/FileMeta.h"

#include "TestHome.h"

#include <QtTest>

class TestFileMeta : public QObject
{
    Q_OBJECT

private slots:
    void containerTypeAndCreator();
    void plainFileHasNoTypeOrCreator();
    void dates();
};

void TestFileMeta::containerTypeAndCreator()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("card.qzc"));
    const QDateTime created(QDate(1999, 12, 31), QTime(23, 59, 58));
    QVERIFY(DocContainer::writeNew(path, "Crd3", "Wv7q", created, {}));
    QCOMPARE(FileMeta::macType(path), QByteArray("Crd3"));
    QCOMPARE(FileMeta::macCreator(path), QByteArray("Wv7q"));
    // Linux cannot set a birth time: the container keeps its own.
    QCOMPARE(FileMeta::created(path), created);
}

void TestFileMeta::plainFileHasNoTypeOrCreator()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("notes.qzb"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();
    QVERIFY(FileMeta::macType(path).isEmpty());
    QVERIFY(FileMeta::macCreator(path).isEmpty());
    QVERIFY(FileMeta::macType(home.file(QStringLiteral("absent"))).isEmpty());
}

void TestFileMeta::dates()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("x"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QDateTime when(QDate(2005, 6, 7), QTime(8, 9, 10));
    QVERIFY(FileMeta::setModified(path, when));
    QCOMPARE(FileMeta::modified(path), when);
    QVERIFY(!FileMeta::setModified(home.file(QStringLiteral("absent")), when));
    QVERIFY(!QFileInfo::exists(home.file(QStringLiteral("absent"))));
}

QTEST_GUILESS_MAIN(TestFileMeta)
#include "tst_filemeta.moc"
