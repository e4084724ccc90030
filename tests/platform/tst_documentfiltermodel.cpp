/*
 * Checks that DocumentFilterModel, set over a QFileSystemModel of a folder with four empty files
 * and one subfolder, lists the folder plus only the files its test function accepts, and lists
 * every row while it is set inactive.
 */
#include "platform/DocumentFilterModel.h"

#include "TestHome.h"

#include <QFileSystemModel>
#include <QtTest>

class TestDocumentFilterModel : public QObject
{
    Q_OBJECT

private slots:
    void listsDocumentsByTheirTest();
};

void TestDocumentFilterModel::listsDocumentsByTheirTest()
{
    TestHome home;
    const QString folder = home.makeFolder(QStringLiteral("Documents"));
    for (const char *name : {"日記", "予定.qzc", "メモ.txt", "board"}) {
        QFile file(folder + QString::fromUtf8(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QDir().mkpath(folder + QStringLiteral("旅行"));

    QFileSystemModel files;
    QSignalSpy loaded(&files, &QFileSystemModel::directoryLoaded);
    const QModelIndex root = files.setRootPath(folder);
    // QFileSystemModel fills itself asynchronously, so the test waits for directoryLoaded and all
    // five rows before filtering; otherwise the filter would be checked against a folder still
    // empty.
    QTRY_VERIFY(loaded.count() > 0);
    QTRY_COMPARE(files.rowCount(root), 5);

    // The test stands for a look at each file's content.
    DocumentFilterModel filter([](const QString &path) {
        const QString name = QFileInfo(path).fileName();
        return name == QStringLiteral("日記") || name == QStringLiteral("予定.qzc");
    });
    filter.setSourceModel(&files);
    const auto listed = [&] {
        QStringList names;
        const QModelIndex parent = filter.mapFromSource(root);
        for (int row = 0; row < filter.rowCount(parent); ++row)
            names << filter.index(row, 0, parent).data().toString();
        names.sort();
        return names;
    };
    // The test function rejects 旅行 by name, yet it is listed, so folders pass without it; メモ.txt
    // and board drop out.
    QCOMPARE(listed(), (QStringList{"予定.qzc", "旅行", "日記"}));
    filter.setActive(false);
    QCOMPARE(listed().size(), 5);
    filter.setActive(true);
    QCOMPARE(listed().size(), 3);
}

QTEST_MAIN(TestDocumentFilterModel)
#include "tst_documentfiltermodel.moc"
