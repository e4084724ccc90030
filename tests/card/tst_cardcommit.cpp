/*
 * Checks how CardCommit compares the editor's values with a stored card page, writes them back or
 * fills a new page, and how CardListRow turns a page into list-row texts and sort keys. Most tests
 * build an event page with eventPage, take the editor's view of it with editorOn, alter that view
 * and check changed, write or fillNew against the page. Data-driven rows carry their alteration as
 * an Edit function, so that type is registered as a meta type. init resets the shared state before
 * every test function.
 */
#include "card/CardCommit.h"
#include "card/CardDB.h"
#include "card/CardListRow.h"
#include "shared/Globals.h"
#include "shared/GlobalsStyle.h"

#include <QTextDocument>
#include <QtTest>

#include <algorithm>

using namespace Globals;

namespace {

// Turns plain text into the styled byte form stored under CardPage::Body, by way of a
// QTextDocument; gStyleSet reads it back, as commitWrites checks.
QByteArray styleOf(const QString &text)
{
    QTextDocument doc;
    doc.setPlainText(text);
    return gStyleGet(doc);
}

// An event card as the editor would show it, and the editor on it.
CardPage eventPage()
{
    // InitPage fills page 0 of a fresh document with the defaults for 3 March 2005; the fields set
    // after it give the page a notice, a shift, a repeat and two keywords.
    CardDB db;
    db.InitPage(2005, 3, 4);
    CardPage page = db.pPage.at(0);
    page.insert(CardPage::Heading, QStringLiteral("会議"));
    page.insert(CardPage::Body, styleOf(QStringLiteral("議題：予算")));
    page.insert(CardPage::Notice, 5);
    page.insert(CardPage::Shift, 3);
    page.insert(CardPage::Repeat, 3);
    // Keywords are stored as a count followed by one entry per keyword after it, here KeywordCount
    // + 1 and KeywordCount + 2.
    page.insert(CardPage::KeywordCount, 2);
    page.insert(CardPage::KeywordCount + 1, QStringLiteral("仕事"));
    page.insert(CardPage::KeywordCount + 2, QStringLiteral("予算"));
    return page;
}

CardEditorValues editorOn(const CardPage &page)
{
    // shown gives the fields as the editor boxes display them; the styled body is copied from the
    // stored bytes so that an untouched editor compares as unchanged.
    CardEditorValues v = CardCommit::shown(page);
    v.styledBody = page.bytes(CardPage::Body);
    return v;
}

using Edit = std::function<void(CardEditorValues &)>;

} // namespace

// Lets Edit be a column type in QTest data tables.
Q_DECLARE_METATYPE(Edit)

class TestCardCommit : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test function, so no test sees state left by another.
    void init() { resetState(); }
    void changeTest_data();
    void changeTest();
    void linkPageComparesLinksOnly_data();
    void linkPageComparesLinksOnly();
    void commitWrites();
    void commitCorrectsUnsetCounts_data();
    void commitCorrectsUnsetCounts();
    void keywordsReplaced();
    void newPage();
    void rowTexts_data();
    void rowTexts();
    void sortIsStrictAndKeepsUserOrder();
};

void TestCardCommit::changeTest_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("styled");
    QTest::addColumn<bool>("changed");

    // The baseline row: the editor exactly as shown must not count as a change.
    QTest::newRow("as shown") << Edit([](CardEditorValues &) {}) << false << false;
    QTest::newRow("kind") << Edit([](CardEditorValues &v) { v.kind = 1; }) << false << true;
    QTest::newRow("category") << Edit([](CardEditorValues &v) { v.category = 2; }) << false << true;
    QTest::newRow("year") << Edit([](CardEditorValues &v) { v.year = 2019; }) << false << true;
    QTest::newRow("day code") << Edit([](CardEditorValues &v) { v.day = 35; }) << false << true;
    QTest::newRow("weekday") << Edit([](CardEditorValues &v) { v.weekday = 2; }) << false << true;
    QTest::newRow("done") << Edit([](CardEditorValues &v) { v.done = true; }) << false << true;
    QTest::newRow("pause") << Edit([](CardEditorValues &v) { v.pause = true; }) << false << true;
    QTest::newRow("reminder") << Edit([](CardEditorValues &v) { v.reminder = true; }) << false << true;
    // The shift box is compared as a number, so "03" against the stored 3 is no change.
    QTest::newRow("shift 05 equals 5 as a number")
        << Edit([](CardEditorValues &v) { v.shiftText = QStringLiteral("03"); }) << false << false;
    // Only the leading whole number counts, so "3.9" reads as 3, the stored value.
    QTest::newRow("shift 2.9 counts 2") << Edit([](CardEditorValues &v) { v.shiftText = QStringLiteral("3.9"); })
                                        << false << false;
    // Unticking the shift makes it count as 0, which differs from the stored 3.
    QTest::newRow("shift unticked counts 0") << Edit([](CardEditorValues &v) { v.shiftChecked = false; }) << false
                                             << true;
    // The notice box is compared as text, so "05" differs from the stored 5 although the numbers
    // agree.
    QTest::newRow("notice 05 differs from 5 as text")
        << Edit([](CardEditorValues &v) { v.noticeText = QStringLiteral("05"); }) << false << true;
    QTest::newRow("notice unticked") << Edit([](CardEditorValues &v) {
        v.noticeChecked = false;
        v.noticeText.clear();
    }) << false << true;
    QTest::newRow("heading case") << Edit([](CardEditorValues &v) { v.heading = QStringLiteral("會議"); }) << false
                                  << true;
    QTest::newRow("body text") << Edit([](CardEditorValues &v) { v.bodyText = QStringLiteral("議題：人事"); })
                               << false << true;
    // A style change alone counts only when styled bodies are compared, as the next row shows.
    QTest::newRow("style alone, plain bodies")
        << Edit([](CardEditorValues &v) { v.bodyStyle = QByteArrayLiteral("other"); }) << false << false;
    QTest::newRow("style alone, styled bodies")
        << Edit([](CardEditorValues &v) { v.bodyStyle = QByteArrayLiteral("other"); }) << true << true;
    // With bodyStyle equal to bodyStyleShown the page stays unchanged even with styled bodies, so
    // the style is judged against what the editor showed rather than against the stored bytes.
    QTest::newRow("body in the codec's own form, styled bodies") << Edit([](CardEditorValues &v) {
        v.bodyStyle = v.bodyStyleShown = QByteArrayLiteral("normalised");
    }) << true << false;
    QTest::newRow("keyword replaced") << Edit([](CardEditorValues &v) { v.keywords[1] = QStringLiteral("経理"); })
                                      << false << true;
    QTest::newRow("keywords removed") << Edit([](CardEditorValues &v) { v.keywords.clear(); }) << false << true;
    // An event page (kind 0) leaves the link out of the comparison, so setting one is no change.
    QTest::newRow("link of an event page not compared")
        << Edit([](CardEditorValues &v) { v.link = QStringLiteral("/tmp/x"); }) << false << false;
}

void TestCardCommit::changeTest()
{
    QFETCH(Edit, edit);
    QFETCH(bool, styled);
    QFETCH(bool, changed);
    const CardPage page = eventPage();
    CardEditorValues v = editorOn(page);
    // Before the edit the page must compare unchanged, so a true result in the row comes from the
    // edit alone.
    QVERIFY(!CardCommit::changed(v, page, styled));
    edit(v);
    QCOMPARE(CardCommit::changed(v, page, styled), changed);
}

void TestCardCommit::linkPageComparesLinksOnly_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("changed");
    QTest::newRow("body edited only") << QStringLiteral("/書類/資料.pdf") << QStringLiteral("何か") << false;
    // Link paths are compared without regard to case: changing only the case of the extension is
    // no change.
    QTest::newRow("link differs in case only") << QStringLiteral("/書類/資料.PDF") << QString() << false;
    QTest::newRow("other link") << QStringLiteral("/書類/別.pdf") << QString() << true;
}

void TestCardCommit::linkPageComparesLinksOnly()
{
    QFETCH(QString, link);
    QFETCH(QString, body);
    CardPage page = eventPage();
    // Kind 2 makes this a link page, whose comparison looks at the link alone, so a body edit is
    // ignored.
    page.insert(CardPage::Kind, 2);
    page.insert(CardPage::Link, QStringLiteral("/書類/資料.pdf"));
    CardEditorValues v = editorOn(page);
    v.link = link;
    // An empty body column leaves the shown body as it is.
    if (!body.isEmpty())
        v.bodyText = body;
    QFETCH(bool, changed);
    QCOMPARE(CardCommit::changed(v, page, false), changed);
}

void TestCardCommit::commitWrites()
{
    CardPage page = eventPage();
    // A non-default note value and a forwarding state, to show which of the two the write resets.
    page.insert(CardPage::NoteLeft, 99);
    page.insert(CardPage::Forward, 2);
    CardEditorValues v = editorOn(page);
    v.done = true;
    v.day = 35;
    v.weekday = 2;
    v.styledBody = styleOf(QStringLiteral("新しい本文"));
    // write returns which counts it had to correct; both boxes here hold valid numbers, so neither
    // is flagged.
    const CardCommit::Corrections c = CardCommit::write(v, page, QStringLiteral("2005.3.7 / 10:0:0"));
    QVERIFY(!c.shiftUnset && !c.noticeUnset);
    QCOMPARE(page.num(CardPage::Done), 1);
    QCOMPARE(page.num(CardPage::Day), 35);
    QCOMPARE(page.num(CardPage::Weekday), 2);
    QCOMPARE(page.text(CardPage::Modified), QStringLiteral("2005.3.7 / 10:0:0"));
    QCOMPARE(gStyleSet(page.bytes(CardPage::Body)).text(), QStringLiteral("新しい本文"));
    QCOMPARE(page.num(CardPage::NoteLeft), 10); // the note values go back to their defaults
    QCOMPARE(page.num(CardPage::NoteColor2), 0xFFFF99);
    QCOMPARE(page.num(CardPage::Forward), 2); // the forwarding state is left alone
    QCOMPARE(page.num(CardPage::Shift), 3);
    QCOMPARE(page.num(CardPage::Notice), 5);
    // After the write, an editor reopened on the page must see no change, even when styled bodies
    // are compared.
    QVERIFY(!CardCommit::changed(editorOn(page), page, true));
}

void TestCardCommit::commitCorrectsUnsetCounts_data()
{
    QTest::addColumn<QString>("shift");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("shiftUnset");
    QTest::addColumn<bool>("noticeUnset");
    QTest::addColumn<int>("storedShift");
    // A field with no leading number, a negative value or an empty field is flagged unset and
    // stored as 0; a notice of "0" is flagged too, while a shift of "2.9" stores 2 without a flag.
    QTest::newRow("empty fields") << QString() << QString() << true << true << 0;
    QTest::newRow("no leading number") << QStringLiteral("x2") << QStringLiteral("2") << true << false << 0;
    QTest::newRow("negative") << QStringLiteral("-4") << QStringLiteral("0") << true << true << 0;
    QTest::newRow("fraction") << QStringLiteral("2.9") << QStringLiteral("1") << false << false << 2;
}

void TestCardCommit::commitCorrectsUnsetCounts()
{
    QFETCH(QString, shift);
    QFETCH(QString, notice);
    CardPage page = eventPage();
    CardEditorValues v = editorOn(page);
    v.shiftText = shift;
    v.noticeText = notice;
    // An empty modification stamp is enough here; only the corrections and the stored shift are
    // checked.
    const CardCommit::Corrections c = CardCommit::write(v, page, QString());
    QTEST(c.shiftUnset, "shiftUnset");
    QTEST(c.noticeUnset, "noticeUnset");
    QTEST(int(page.num(CardPage::Shift)), "storedShift");
}

void TestCardCommit::keywordsReplaced()
{
    CardPage page = eventPage();
    CardEditorValues v = editorOn(page);
    // One keyword replaces both stored ones.
    v.keywords = {QStringLiteral("旅行")};
    CardCommit::write(v, page, QString());
    QCOMPARE(page.num(CardPage::KeywordCount), 1);
    QCOMPARE(page.text(CardPage::KeywordCount + 1), QStringLiteral("旅行"));
    // The old second keyword entry must be removed, not merely left beyond the new count.
    QVERIFY(!page.contains(CardPage::KeywordCount + 2));
}

void TestCardCommit::newPage()
{
    // A default-built value set; only the date, the creation stamp and the shift text are filled
    // in.
    CardEditorValues v;
    v.year = 2005;
    v.month = 3;
    v.day = 7;
    v.created = QStringLiteral("2005.3.7 / 10:0:0");
    v.shiftText = QStringLiteral("4"); // the box is not consulted for a new page
    CardPage page;
    // fillNew starts the page with no keywords, a forwarding state of 0 and the default note
    // width, and takes the shift from the text.
    CardCommit::fillNew(v, page);
    QCOMPARE(page.num(CardPage::KeywordCount), 0);
    QVERIFY(page.contains(CardPage::Forward));
    QCOMPARE(page.num(CardPage::Forward), 0);
    QCOMPARE(page.num(CardPage::Shift), 4);
    QCOMPARE(page.text(CardPage::Created), v.created);
    QCOMPARE(page.num(CardPage::NoteWidth), 220);
    QVERIFY(!page.contains(CardPage::KeywordCount + 1));
}

void TestCardCommit::rowTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QString>("date");
    // Day codes up to 31 are plain days; 34 with weekday 2 gives the second Tuesday and 40 with
    // weekday 2 the Tuesday of the second week row, as the expected texts show. Memo (kind 1) and
    // link (kind 2) pages show no date.
    QTest::newRow("plain day") << 0 << 4 << 0 << QStringLiteral("2005-03-04");
    QTest::newRow("second Tuesday") << 0 << 34 << 2 << QStringLiteral("2005-03-第二火曜");
    QTest::newRow("Tuesday of the second row") << 0 << 40 << 2 << QStringLiteral("2005-03-第二週火曜");
    QTest::newRow("memo") << 1 << 4 << 0 << QStringLiteral("---");
    QTest::newRow("link") << 2 << 4 << 0 << QStringLiteral("---");
}

void TestCardCommit::rowTexts()
{
    QFETCH(int, kind);
    QFETCH(int, day);
    QFETCH(int, weekday);
    CardPage page = eventPage();
    page.insert(CardPage::Kind, kind);
    page.insert(CardPage::Day, day);
    page.insert(CardPage::Weekday, weekday);
    // Two lines in the body, so firstLine must stop at the line break.
    page.insert(CardPage::Body, styleOf(QStringLiteral("一行目\n二行目")));
    QTEST(CardListRow::dateText(page), "date");
    QCOMPARE(CardListRow::firstLine(page), QStringLiteral("一行目"));
    // kindName indexes the three kind names in order: event, memo, link.
    QCOMPARE(CardListRow::kindName(kind), QStringList({"出来事", "メモ", "リンク"}).at(kind));
}

void TestCardCommit::sortIsStrictAndKeepsUserOrder()
{
    // Equal values (three headings without a number, two equal years) must
    // neither compare both ways nor lose the user's order.
    struct Row {
        QString cell;
        int order;
    };
    QList<Row> rows{{QStringLiteral("会議"), 0},         {QStringLiteral("2005-03-04"), 1},
                    {QStringLiteral("買い物"), 2},       {QStringLiteral("2005-01-01"), 3},
                    {QStringLiteral("---"), 4},          {QStringLiteral("12月の予定"), 5}};
    // The cells' sort values are compared first and the rows' original positions break ties, which
    // keeps the order strict.
    const auto less = [](const Row &a, const Row &b) {
        return CardListRow::lessThan(CardListRow::sortValue(a.cell), a.order, CardListRow::sortValue(b.cell), b.order);
    };
    for (const Row &a : rows) {
        // Irreflexive, and asymmetric on every pair, as std::sort needs.
        QVERIFY(!less(a, a));
        for (const Row &b : rows)
            QVERIFY(!(less(a, b) && less(b, a)));
    }
    std::sort(rows.begin(), rows.end(), less);
    QList<int> order;
    for (const Row &r : rows)
        order << r.order;
    // Worked order: the three cells without a number (rows 0, 2 and 4) come first in user order;
    // row 5 sorts as 12, below 2005; both dates sort as 2005, so rows 1 and 3 keep user order
    // although 2005-01-01 is the earlier date.
    QCOMPARE(order, QList<int>({0, 2, 4, 5, 1, 3}));
}

QTEST_MAIN(TestCardCommit)
#include "tst_cardcommit.moc"
