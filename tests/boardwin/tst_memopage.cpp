/*
 * Checks how MemoPage turns a memo's text, the board's drawer settings and its texts into one HTML
 * page. The page is made of a fixed start tag, a content security policy, and then either a
 * generated head with style rules or the user's own head file. In the body, each line ends in
 * <br>, and lines that start with http: or file: become iframe or img tags. Each test builds
 * settings from defaultSettings() and texts from defaultTexts(), changes a few entries, and
 * compares either the whole page or only the part after a marker.
 */
#include "board/window/MemoPage.h"

#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// The drawer settings of a new board.
QList<qint32> defaultSettings()
{
    // The list has 51 entries, and all of them are zero past the first 14. The rows below change
    // entries by index; index 10 holds the 12 that reaches the page as font-size:12.
    QList<qint32> settings(51, 0);
    // Index 3 (200) and index 7 (90) show up as max-width:200px and width:90% in the expected
    // head. Index 6 is 2, which makes that width a percentage, as the unit rows of headRules_data
    // show.
    const qint32 defaults[] = {50, 1, 1, 200, 0, 0, 2, 90, 0, 0, 12, 0, 0, 1};
    for (int i = 0; i < 14; ++i)
        settings[i] = defaults[i];
    return settings;
}

QStringList defaultTexts()
{
    // Index 1 holds the font name that is written first in font-family, and
    // fontNameKeptToItsCharacters replaces it.
    QStringList texts(21);
    texts[0] = QStringLiteral("20");
    texts[1] = QStringLiteral("Hiragino Kaku Gothic Pro");
    return texts;
}

// Both strings come before the head, whichever head is used, so headFile can rebuild its expected
// page from them.
const QString kStart = QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">");
const QString kPolicy = QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'; "
                                       "object-src 'none'; frame-src http: https: file:; base-uri 'none'; "
                                       "form-action 'none'\" />");

} // namespace

class TestMemoPage : public QObject
{
    Q_OBJECT

private slots:
    // init and cleanup run around every data row, so each row starts with a new TestHome and no
    // head file left by an earlier row. imageLimits relies on this, because its first check
    // expects the generated limits.
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup() { m_home.reset(); }
    void defaultPage();
    void headRules_data();
    void headRules();
    void body_data();
    void body();
    void headFile_data();
    void headFile();
    void tags();
    void imageLimits_data();
    void imageLimits();
    void hostileAddressesRefused_data();
    void hostileAddressesRefused();
    void fontNameKeptToItsCharacters_data();
    void fontNameKeptToItsCharacters();

private:
    std::unique_ptr<TestHome> m_home;
};

void TestMemoPage::defaultPage()
{
    const MemoPage page(defaultSettings(), defaultTexts());
    // With default settings, a one-line memo gives the title Untitled, the font name followed by a
    // sans-serif fallback list, and the single line closed by <br>.
    QCOMPARE(page.d_MakeHTML(QStringLiteral("今日は晴れ")),
             kStart
                 + QStringLiteral("<head><title>Untitled</title>"
                                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />")
                 + kPolicy
                 + QStringLiteral("<style type=\"text/css\">body,td {background-color:#ffffff;"
                                  "font-family:\"Hiragino Kaku Gothic Pro\",\"Noto Sans CJK JP\",sans-serif;font-size:12;}"
                                  "img {max-width:200px;}iframe {width:90%;}</style></head>"
                                  "<body>今日は晴れ<br></body></html>"));
}

void TestMemoPage::headRules_data()
{
    QTest::addColumn<QList<int>>("changes"); // index, value, index, value ...
    QTest::addColumn<QString>("rules");
    using C = QList<int>;
    // From these rows: index 1 at 0 drops the img rule, and index 2 and 4 at 0 leave it empty.
    // Index 4 at 1 adds max-height taken from index 5. Index 6 picks the iframe width unit (1
    // gives px, 2 gives %, 3 gives nothing) with the value at index 7, and index 8 and 9 do the
    // same for height.
    QTest::newRow("font size") << C{10, 14} << "font-size:14;}img {max-width:200px;}iframe {width:90%;}";
    QTest::newRow("empty img rule") << C{2, 0, 4, 0} << "font-size:12;}img {}iframe {width:90%;}";
    QTest::newRow("img height") << C{4, 1, 5, 150} << "font-size:12;}img {max-width:200px;max-height:150px;}iframe {width:90%;}";
    QTest::newRow("no img rule") << C{1, 0} << "font-size:12;}iframe {width:90%;}";
    QTest::newRow("no iframe rule") << C{6, 0, 8, 0} << "font-size:12;}img {max-width:200px;}";
    QTest::newRow("iframe pixels and percent")
        << C{6, 1, 7, 300, 8, 2, 9, 50} << "font-size:12;}img {max-width:200px;}iframe {width:300px;height:50%;}";
    QTest::newRow("iframe unknown unit") << C{6, 3} << "font-size:12;}img {max-width:200px;}iframe {}";
}

void TestMemoPage::headRules()
{
    QFETCH(QList<int>, changes);
    QFETCH(QString, rules);
    QList<qint32> settings = defaultSettings();
    // The test i + 1 < size takes whole pairs only, so an odd last entry would be ignored.
    for (qsizetype i = 0; i + 1 < changes.size(); i += 2)
        settings[changes.at(i)] = changes.at(i + 1);
    const QString head = MemoPage(settings, defaultTexts()).d_GetHTMLtagHead2();
    // Comparing from font-size: onward leaves out the font family, which depends on the font name,
    // and checks just the rules that the settings change.
    const qsizetype from = head.indexOf(QStringLiteral("font-size:"));
    QCOMPARE(head.mid(from), rules + QStringLiteral("</style></head>"));
}

void TestMemoPage::body_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("body");
    // CR LF, LF and a lone CR each end a line, and every line gets its own <br>, the last one too.
    // A memo that ends in a break therefore gives two.
    QTest::newRow("CR LF") << "a\r\nb" << "a<br>b<br>";
    QTest::newRow("LF") << "a\nb" << "a<br>b<br>";
    QTest::newRow("CR") << "a\rb" << "a<br>b<br>";
    QTest::newRow("ends in a break") << "a\r" << "a<br><br>";
    // Only a line that begins exactly with http:, in any case, becomes an iframe, and the whole
    // rest of the line is taken as its address. Lines starting with https:, with a leading space,
    // or with javascript: or data: stay text.
    QTest::newRow("web address")
        << "http://example.com/a.png 説明" << "<iframe src=\"http://example.com/a.png 説明\"></iframe><br>";
    QTest::newRow("capitals") << "HTTP://example.com" << "<iframe src=\"HTTP://example.com\"></iframe><br>";
    QTest::newRow("secure scheme stays") << "https://example.com" << "https://example.com<br>";
    QTest::newRow("leading space stays") << " http://example.com" << " http://example.com<br>";
    // A line starting with file: becomes an img tag. Plain lines keep their markup and & as typed.
    // Inside an address, & becomes &amp;, and a quote becomes &quot; for an iframe or %22 for a
    // file address, so the address cannot end the src attribute.
    QTest::newRow("file address") << "file:///tmp/写真.jpg" << "<img src=\"file:///tmp/写真.jpg\"><br>";
    QTest::newRow("markup and ampersand") << "<b>太字</b> & 記号" << "<b>太字</b> & 記号<br>";
    QTest::newRow("typed break ends a line") << "a<br>http://x" << "a<br><iframe src=\"http://x\"></iframe><br>";
    QTest::newRow("plain text") << "今日は晴れ" << "今日は晴れ<br>";
    QTest::newRow("query string")
        << "http://example.com/?a=1&b=2" << "<iframe src=\"http://example.com/?a=1&amp;b=2\"></iframe><br>";
    QTest::newRow("quote ends no attribute")
        << "http://x\" onload=\"alert(1)" << "<iframe src=\"http://x&quot; onload=&quot;alert(1)\"></iframe><br>";
    QTest::newRow("markup in a web address")
        << "http://x\"><script>alert(1)</script>"
        << "<iframe src=\"http://x&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\"></iframe><br>";
    QTest::newRow("quote in a file address")
        << "file:///tmp/a\" onerror=\"x.jpg" << "<img src=\"file:///tmp/a%22 onerror=%22x.jpg\"><br>";
    QTest::newRow("ampersand in a file address") << "file:///tmp/庭&池.jpg" << "<img src=\"file:///tmp/庭&amp;池.jpg\"><br>";
    QTest::newRow("script address stays the memo's text") << "javascript:alert(1)" << "javascript:alert(1)<br>";
    QTest::newRow("data address stays the memo's text") << "data:text/html,<b>x</b>" << "data:text/html,<b>x</b><br>";
}

void TestMemoPage::body()
{
    QFETCH(QString, memo);
    QFETCH(QString, body);
    const QString page = MemoPage(defaultSettings(), defaultTexts()).d_MakeHTML(memo);
    // Only the part from <body> onward is compared, so head changes don't affect these rows.
    QCOMPARE(page.mid(page.indexOf(QStringLiteral("<body>"))), QStringLiteral("<body>") + body + QStringLiteral("</body></html>"));
}

void TestMemoPage::headFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("replaces");
    QTest::newRow("own head") << QByteArray("<head><title>日記</title></head>") << true;
    QTest::newRow("empty file") << QByteArray() << false;
}

void TestMemoPage::headFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, replaces);
    // The head file's folder may not exist yet in the new home, so it is made first.
    QVERIFY(QDir().mkpath(QFileInfo(MemoPage::headFilePath()).path()));
    QFile file(MemoPage::headFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const QString page = MemoPage(defaultSettings(), defaultTexts()).d_MakeHTML(QStringLiteral("x"));
    // A non-empty head file is used as written in place of the generated head, still after kStart
    // and kPolicy. An empty head file is ignored, and the generated head with the title Untitled
    // comes back.
    if (replaces)
        QCOMPARE(page, kStart + kPolicy + QString::fromUtf8(content) + QStringLiteral("<body>x<br></body></html>"));
    else
        QVERIFY(page.contains(QStringLiteral("<title>Untitled</title>")));
}

void TestMemoPage::tags()
{
    QCOMPARE(MemoPage::d_LoadImage2(QStringLiteral("/tmp/a b.jpg"), 1), QStringLiteral("<img src=\"file:///tmp/a b.jpg\">"));
    QCOMPARE(MemoPage::d_LoadImage2(QStringLiteral("/tmp/a.jpg"), 2),
             QStringLiteral("<iframe src=\"file:///tmp/a.jpg\"></iframe>"));
    QCOMPARE(MemoPage::d_LoadImage2(QStringLiteral("/tmp/a.jpg"), 3), QString());
}

void TestMemoPage::imageLimits_data()
{
    QTest::addColumn<QList<int>>("changes"); // index, value, index, value ...
    QTest::addColumn<QSize>("limits");
    using C = QList<int>;
    // From these rows: the width limit is 200 while index 1 and 2 are set, the height limit comes
    // from index 5 once index 4 is 1, and index 1 at 0 removes both limits. A limit of 0 means no
    // limit.
    QTest::newRow("defaults") << C{} << QSize(200, 0);
    QTest::newRow("width and height") << C{4, 1, 5, 150} << QSize(200, 150);
    QTest::newRow("height only") << C{2, 0, 4, 1, 5, 150} << QSize(0, 150);
    QTest::newRow("no limit") << C{1, 0} << QSize(0, 0);
}

void TestMemoPage::imageLimits()
{
    QFETCH(QList<int>, changes);
    QFETCH(QSize, limits);
    QList<qint32> settings = defaultSettings();
    for (qsizetype i = 0; i + 1 < changes.size(); i += 2)
        settings[changes.at(i)] = changes.at(i + 1);
    QCOMPARE(MemoPage(settings, defaultTexts()).imageLimits(), limits);
    // A head file of the user's own sets the look instead.
    QVERIFY(QDir().mkpath(QFileInfo(MemoPage::headFilePath()).path()));
    QFile file(MemoPage::headFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Even an empty head element counts as the user's own head, and then both limits are 0.
    file.write("<head></head>");
    file.close();
    QCOMPARE(MemoPage(settings, defaultTexts()).imageLimits(), QSize(0, 0));
}

void TestMemoPage::hostileAddressesRefused_data()
{
    QTest::addColumn<QString>("address");
    // Capitals, a leading space and a tab inside the scheme still get these addresses refused.
    // Both tag builders then return an empty string instead of a tag.
    QTest::newRow("script") << "javascript:alert(1)";
    QTest::newRow("capitals and a space") << " JavaScript:alert(1)";
    QTest::newRow("tab in the scheme") << "java\tscript:alert(1)";
    QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=";
    QTest::newRow("data page") << "DATA:text/html,<script>alert(1)</script>";
    QTest::newRow("vbscript") << "vbscript:msgbox(1)";
}

void TestMemoPage::hostileAddressesRefused()
{
    QFETCH(QString, address);
    QCOMPARE(MemoPage::d_GetHTMLtagImage(address), QString());
    QCOMPARE(MemoPage::d_GetHTMLtagFrame(address), QString());
}

void TestMemoPage::fontNameKeptToItsCharacters_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("written");
    // The font name picks the fallback list: Mincho gives the serif list, 等幅 the monospace one,
    // and any other name the sans-serif one.
    QTest::newRow("Mac serif name")
        << "Hiragino Mincho Pro" << "\"Hiragino Mincho Pro\",\"Noto Serif CJK JP\",serif;";
    QTest::newRow("Japanese name") << "ヒラギノ角ゴ Pro W3" << "\"ヒラギノ角ゴ Pro W3\",\"Noto Sans CJK JP\",sans-serif;";
    QTest::newRow("full-width dash") << "Osaka－等幅" << "\"Osaka－等幅\",\"Noto Sans Mono CJK JP\",monospace;";
    QTest::newRow("unknown name") << "IPAexMincho" << "\"IPAexMincho\",\"Noto Sans CJK JP\",sans-serif;";
    // Quotes, semicolons, braces, colons, angle brackets, slashes, parentheses and backslashes are
    // dropped from the name. Letters, digits, spaces and the full-width dash stay.
    QTest::newRow("quote and rule") << "x\";}body{display:none" << "\"xbodydisplaynone\",";
    QTest::newRow("end of the style sheet") << "a</style><script>alert(1)</script>" << "\"astylescriptalert1script\",";
    QTest::newRow("backslash escape") << "a\\22 b" << "\"a22 b\",";
    // When every character is dropped, no empty quoted name is written, and the fallback list
    // follows font-family: directly.
    QTest::newRow("nothing left") << "\"\";" << "\"Noto Sans CJK JP\",sans-serif;";
}

void TestMemoPage::fontNameKeptToItsCharacters()
{
    QFETCH(QString, font);
    QFETCH(QString, written);
    QStringList texts = defaultTexts();
    texts[1] = font;
    const QString head = MemoPage(defaultSettings(), texts).d_GetHTMLtagHead2();
    // QVERIFY2 prints the whole head when the expected text is missing.
    QVERIFY2(head.contains(QStringLiteral("font-family:") + written), qPrintable(head));
}

QTEST_GUILESS_MAIN(TestMemoPage)
#include "tst_memopage.moc"
