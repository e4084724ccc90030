/*
 * Checks the drawer's viewer in four areas. DrawerViewer::framesAsLinks rewrites iframe tags as
 * plain links, and a page given as text or read from a file shows its frame as that link.
 * loadResource gives pictures only from local files and the search paths, and nothing for web or
 * ftp addresses. setImageLimits scales a picture down to fit. Each test builds its own viewer, and
 * the tests that write files put them in a TestHome folder.
 */
#include "board/window/DrawerViewer.h"

#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

class TestDrawerViewer : public QObject
{
    Q_OBJECT

private slots:
    void framesAsLinks_data();
    void framesAsLinks();
    void pageShowsFrameAsLink();
    void pageFromFileShowsFrameAsLink();
    void nothingFromTheNetwork_data();
    void nothingFromTheNetwork();
    void picturesWithinLimits_data();
    void picturesWithinLimits();
};

// Together the rows fix the rewriting rules: tag case and quote style don't matter, other
// attributes and the frame's content are dropped, each frame becomes its own link, and an iframe
// with no closing tag is left untouched.
void TestDrawerViewer::framesAsLinks_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("expected");
    QTest::newRow("generated tag")
        << QStringLiteral("<p>地図</p><iframe src=\"http://example.jp/地図\"></iframe><p>終わり</p>")
        << QStringLiteral("<p>地図</p><a href=\"http://example.jp/地図\">http://example.jp/地図</a><p>終わり</p>");
    QTest::newRow("upper case, single quotes, more attributes")
        << QStringLiteral("<IFRAME width=300 SRC='file:///tmp/a.html' frameborder=0>中身</IFRAME>")
        << QStringLiteral("<a href=\"file:///tmp/a.html\">file:///tmp/a.html</a>");
    QTest::newRow("two frames")
        << QStringLiteral("<iframe src=\"a\"></iframe>と<iframe src=\"b\"></iframe>")
        << QStringLiteral("<a href=\"a\">a</a>と<a href=\"b\">b</a>");
    // The href keeps the address's characters as they are, while the link text escapes them, so
    // "<b>" is shown as text instead of making the rest bold.
    QTest::newRow("markup in the address is shown, not run")
        << QStringLiteral("<iframe src=\"x<b>y\"></iframe>")
        << QStringLiteral("<a href=\"x<b>y\">x&lt;b&gt;y</a>");
    // An address that is already escaped keeps its entities in both the href and the link text:
    // they are not escaped a second time, so "&amp;" does not become "&amp;amp;".
    QTest::newRow("escaped address shown as it reads")
        << QStringLiteral("<iframe src=\"http://example.jp/?a=1&amp;b=&quot;2&quot;\"></iframe>")
        << QStringLiteral("<a href=\"http://example.jp/?a=1&amp;b=&quot;2&quot;\">http://example.jp/?a=1&amp;b=&quot;2&quot;</a>");
    QTest::newRow("no frame") << QStringLiteral("<p>今日は晴れ。</p>") << QStringLiteral("<p>今日は晴れ。</p>");
    QTest::newRow("unclosed frame stays")
        << QStringLiteral("<iframe src=\"a\">") << QStringLiteral("<iframe src=\"a\">");
}

void TestDrawerViewer::framesAsLinks()
{
    QFETCH(QString, page);
    QFETCH(QString, expected);
    QCOMPARE(DrawerViewer::framesAsLinks(page), expected);
}

namespace {

// The address of the first link in the viewer's document, or empty.
QString firstLink(const QTextDocument *document)
{
    // Walks each block and each fragment in document order; the first fragment whose format is an
    // anchor gives the href, so on a page with two links only the earlier one counts.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                return it.fragment().charFormat().anchorHref();
    return {};
}

// One page serves both the text test and the file test, so both must turn its iframe into a link
// to the same address.
const QString kPage = QStringLiteral(
    "<html><body><p>旅の写真</p><iframe src=\"http://example.jp/album\"></iframe></body></html>");

} // namespace

void TestDrawerViewer::pageShowsFrameAsLink()
{
    DrawerViewer viewer;
    viewer.setPage(kPage);
    QCOMPARE(firstLink(viewer.document()), QStringLiteral("http://example.jp/album"));
    QVERIFY(viewer.toPlainText().contains(QStringLiteral("旅の写真")));
}

void TestDrawerViewer::pageFromFileShowsFrameAsLink()
{
    TestHome home;
    const QString file = QDir(home.path()).filePath(QStringLiteral("index.html"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(kPage.toUtf8());
    out.close();
    DrawerViewer viewer;
    // Loading through setSource must go through the same frame rewriting as setPage, so the same
    // link check applies.
    viewer.setSource(QUrl::fromLocalFile(file));
    QCOMPARE(firstLink(viewer.document()), QStringLiteral("http://example.jp/album"));
}

void TestDrawerViewer::nothingFromTheNetwork_data()
{
    // address.arg fills in the folder; rows without "%1" are used as they are.
    QTest::addColumn<QString>("address"); // %1 is the test's own folder
    QTest::addColumn<bool>("loaded");
    QTest::newRow("own file") << "file://%1/写真 1.png" << true;
    // A relative name is found through the search path set below, which is the folder holding the
    // picture; the space in the name stays as it is.
    QTest::newRow("relative to the page") << "写真 1.png" << true;
    // A web address is refused even when it points at the local machine, so the returned QVariant
    // is invalid.
    QTest::newRow("web") << "http://127.0.0.1:9/写真.png" << false;
    QTest::newRow("secure web") << "https://example.jp/写真.png" << false;
    QTest::newRow("file on a server") << "ftp://example.jp/写真.png" << false;
}

void TestDrawerViewer::nothingFromTheNetwork()
{
    QFETCH(QString, address);
    QFETCH(bool, loaded);
    TestHome home;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(QDir(home.path()).filePath(QStringLiteral("写真 1.png"))));
    DrawerViewer viewer;
    viewer.setSearchPaths({home.path()});
    const QUrl url(address.arg(home.path()));
    // Only the validity of the returned variant is checked: valid means the picture was loaded.
    QCOMPARE(viewer.loadResource(QTextDocument::ImageResource, url).isValid(), loaded);
}

void TestDrawerViewer::picturesWithinLimits_data()
{
    QTest::addColumn<QSize>("limits");
    QTest::addColumn<QSize>("shown");
    // The picture is 400x100 and a zero limit means no limit on that side. Width 200 scales by 0.5
    // to 200x50; height 40 scales by 0.4 to 160x40; with both limits, 300 gives 0.75 and 50 gives
    // 0.5, and the smaller wins, giving 200x50.
    QTest::newRow("no limit") << QSize(0, 0) << QSize(400, 100);
    QTest::newRow("width") << QSize(200, 0) << QSize(200, 50);
    QTest::newRow("height") << QSize(0, 40) << QSize(160, 40);
    QTest::newRow("both, the tighter wins") << QSize(300, 50) << QSize(200, 50);
    // A picture already inside the limits keeps its size; it is never enlarged.
    QTest::newRow("picture within the limits") << QSize(500, 200) << QSize(400, 100);
}

void TestDrawerViewer::picturesWithinLimits()
{
    QFETCH(QSize, limits);
    QFETCH(QSize, shown);
    TestHome home;
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = QDir(home.path()).filePath(QStringLiteral("横長.png"));
    QVERIFY(picture.save(path));
    DrawerViewer viewer;
    viewer.setImageLimits(limits);
    const QVariant resource = viewer.loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(path));
    // The resource may come back as a QImage or as encoded bytes, so both forms are turned into an
    // image and only its size is compared.
    const QImage image = resource.typeId() == QMetaType::QImage ? resource.value<QImage>()
                                                                : QImage::fromData(resource.toByteArray());
    QCOMPARE(image.size(), shown);
}

QTEST_MAIN(TestDrawerViewer)
#include "tst_drawerviewer.moc"
