// The drawer of the day memo: its settings sheet and what the settings make
// of the memo page.
#include "BoardEditFixture.h"
#include "ModalDriver.h"

#include "board/window/HTMLDrawer.h"
#include "board/window/HTMLDrawerDlg.h"
#include "board/window/FileTypes1.h"
#include "board/window/MemoPage.h"
#include "controls/ToolButton.h"
#include "dialogs/LaunchDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

using namespace Globals;

namespace {

using Edits = QStringList;    // "Control=value": a text, or "on" / "off" for a box
using Stored = QList<qint32>; // drawer setting, value, drawer setting, value ...

// Sets a control of the sheet by its name.
void edit(QDialog *dialog, const QString &change)
{
    // The name is taken before the first '=' and the value is everything after it, so
    // "EditField1=" sets an empty text.
    const QString name = change.section(u'=', 0, 0);
    const QString value = change.section(u'=', 1);
    auto *control = dialog->findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    // Radio buttons and check boxes are both QAbstractButton, so "on" and "off" work for both; any
    // value other than "on" unchecks.
    if (auto *box = qobject_cast<QComboBox *>(control))
        box->setCurrentText(value);
    else if (auto *field = qobject_cast<QLineEdit *>(control))
        field->setText(value);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setChecked(value == QLatin1String("on"));
}

// The style rules of the page from the font family on.
QString rules(BoardWin *w)
{
    // The length is the end index minus the start, so the result runs from "font-family:" up to,
    // but not including, "</style>".
    const QString head = w->memoPage().d_GetHTMLtagHead2();
    const qsizetype from = head.indexOf(QStringLiteral("font-family:"));
    return head.mid(from, head.indexOf(QStringLiteral("</style>")) - from);
}

// The rules the default settings produce: the font with its fallbacks, size 12, pictures at most
// 200 pixels wide and frames 90% wide. The rows of settingsToPage derive their expected rules by
// editing this string.
const QString kDefaultRules = QStringLiteral(
    "font-family:\"Hiragino Kaku Gothic Pro\",\"Noto Sans CJK JP\",sans-serif;font-size:12;}"
    "img {max-width:200px;}iframe {width:90%;}");

} // namespace

class TestHtmlView : public QObject
{
    Q_OBJECT

private slots:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void sheetShowsDefaults();
    void sheetShowsUnlistedValues();
    void settingsToPage_data();
    void settingsToPage();
    void wrongSizeRefused_data();
    void wrongSizeRefused();
    void cancelKeepsSettings();
    void headFileLocksSheet();
    void getIndex();
    void redrawAid_data();
    void redrawAid();
    void focusBackToMemo_data();
    void focusBackToMemo();
    void memoOfClampedToday();
    void droppedFiles_data();
    void droppedFiles();
    void pictureTypes();
    void screenshotsOfSheet();
    void screenshotDrawerBesideMemo();
    void drawerKeepsTheMemoAndItsTagButton();

private:
    // Opens a three-pane board holding one memo, for 2005-03-07, after letting change alter the
    // board, and then opens the drawer.
    BoardWin *openWithDrawer(const std::function<void(BoardDB &)> &change = {});
    // Opens the settings sheet with the drawer's button and runs step on it.
    void runSheet(BoardWin *w, const std::function<void(HTMLDrawerDlg *)> &step);
    // Opens the sheet, makes the edits, presses "保存", and cancels when the
    // sheet stays open; true when it closed with "保存".
    bool confirmSheet(BoardWin *w, const Edits &edits);

    BoardEditFixture f;
};

BoardWin *TestHtmlView::openWithDrawer(const std::function<void(BoardDB &)> &change)
{
    BoardWin *w = f.openWindow(f.makeBoard(QStringLiteral("日記.qzb"), [&](BoardDB &b) {
        b.pPref[1] = BoardLayout::kThreePane;
        BoardEditFixture::addText(b, 2005, 3, 7, QStringLiteral("今日は晴れ。"));
        if (change)
            change(b);
    }));
    // Each call toggles the drawer (drawerKeepsTheMemoAndItsTagButton calls it twice to close it),
    // so this single call leaves it open.
    w->d_ShowDrawer();
    return w;
}

void TestHtmlView::runSheet(BoardWin *w, const std::function<void(HTMLDrawerDlg *)> &step)
{
    // The driver is made before the click so that step runs on the sheet the click opens; the
    // count then checks that exactly one sheet appeared.
    ModalDriver<HTMLDrawerDlg> driver(step);
    w->pHdraw->BevelButton1->click();
    QCOMPARE(driver.shown(), 1);
}

bool TestHtmlView::confirmSheet(BoardWin *w, const Edits &edits)
{
    bool saved = false;
    runSheet(w, [&](HTMLDrawerDlg *dialog) {
        for (const QString &change : edits)
            edit(dialog, change);
        dialog->PushButton2->click();
        // A sheet that refuses the values stays showing after PushButton2, so visibility tells the
        // two cases apart, and a refused sheet is cancelled with PushButton1 to end its modal run.
        saved = !dialog->isVisible();
        if (!saved)
            dialog->PushButton1->click();
    });
    return saved;
}

void TestHtmlView::sheetShowsDefaults()
{
    BoardWin *w = openWithDrawer();
    runSheet(w, [&](HTMLDrawerDlg *d) {
        // A sheet over the drawer's window.
        QCOMPARE(d->windowModality(), Qt::WindowModal);
        // pHdraw is compared through its raw pointer.
        QCOMPARE(d->parentWidget(), w->pHdraw.data());
        QCOMPARE(d->ComboBox1->currentText(), QStringLiteral("Hiragino Kaku Gothic Pro"));
        // The list holds three fonts by default; sheetShowsUnlistedValues checks that an unlisted
        // font adds a fourth.
        QCOMPARE(d->ComboBox1->count(), 3);
        QCOMPARE(d->ComboBox2->currentText(), QStringLiteral("12"));
        QVERIFY(d->RadioButton2->isChecked());
        QVERIFY(d->CheckBox3->isChecked());
        QCOMPARE(d->EditField1->text(), QStringLiteral("200"));
        QVERIFY(!d->CheckBox4->isChecked());
        QCOMPARE(d->EditField4->text(), QString());
        QVERIFY(d->CheckBox1->isChecked());
        QCOMPARE(d->EditField2->text(), QStringLiteral("90"));
        QCOMPARE(d->PopupMenu1->currentText(), QStringLiteral("%"));
        QVERIFY(!d->CheckBox2->isChecked());
        QCOMPARE(d->PopupMenu2->currentText(), QStringLiteral("pixel"));
        QVERIFY(!d->CheckBox5->isChecked());
        QVERIFY(d->CheckBox6->isChecked());
        // StaticText3 is the red notice that headFileLocksSheet expects when a head file exists;
        // without one it stays hidden and the settings group is usable.
        QVERIFY(d->StaticText3->isHidden());
        QVERIFY(d->GroupBox1->isEnabled());
        d->PushButton1->click();
    });
}

void TestHtmlView::sheetShowsUnlistedValues()
{
    BoardWin *w = openWithDrawer([](BoardDB &b) {
        // The board is given an unlisted font and size, no image limit, and a frame height in
        // pixels, and the sheet must show each of these.
        b.pPrefS3[1] = QStringLiteral("IPAexMincho");
        b.pPref3[10] = 13;
        b.pPref3[1] = 0;
        b.pPref3[8] = 1;
        b.pPref3[9] = 240;
        b.pPref3[12] = 333;
    });
    runSheet(w, [](HTMLDrawerDlg *d) {
        // The unlisted font is added after the three listed ones and becomes the current item.
        QCOMPARE(d->ComboBox1->count(), 4);
        QCOMPARE(d->ComboBox1->currentIndex(), 3);
        QCOMPARE(d->ComboBox1->currentText(), QStringLiteral("IPAexMincho"));
        QCOMPARE(d->ComboBox2->count(), 6);
        QCOMPARE(d->ComboBox2->currentText(), QStringLiteral("13"));
        QVERIFY(d->RadioButton1->isChecked());
        // Switched-off limits show no numbers.
        QVERIFY(!d->CheckBox3->isChecked());
        // With no limit chosen the width box is unticked and its field is blank.
        QCOMPARE(d->EditField1->text(), QString());
        QVERIFY(d->CheckBox2->isChecked());
        // Setting 8 at 1 shows as a ticked frame-height box in pixels; settingsToPage stores 2
        // there for percent.
        QCOMPARE(d->EditField3->text(), QStringLiteral("240"));
        QCOMPARE(d->PopupMenu2->currentText(), QStringLiteral("pixel"));
        QVERIFY(d->CheckBox5->isChecked());
        d->PushButton1->click();
    });
}

void TestHtmlView::settingsToPage_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("css"); // the style rules from the font family on
    QTest::addColumn<Stored>("stored");
    // Each Stored row is read in pairs of setting and value. Settings 6 and 8 hold 0 for off, 1
    // for pixel and 2 for percent, which is why the default 6 = 2 shows as 90 "%". Settings 2 and
    // 4 hold whether the width and height boxes are ticked, 3 and 5 hold their numbers, 1 holds
    // whether a limit is chosen, and 10 holds the size.
    QTest::newRow("defaults unchanged") << Edits{} << kDefaultRules
                                        << Stored{1, 1, 2, 1, 3, 200, 4, 0, 6, 2, 7, 90, 8, 0, 10, 12, 12, 0, 13, 1};
    QTest::newRow("listed font")
        << Edits{"ComboBox1=Hiragino Mincho Pro"}
        << QString(kDefaultRules).replace("\"Hiragino Kaku Gothic Pro\",\"Noto Sans CJK JP\",sans-serif",
                                          "\"Hiragino Mincho Pro\",\"Noto Serif CJK JP\",serif")
        << Stored{};
    QTest::newRow("typed font")
        << Edits{"ComboBox1=ヒラギノ丸ゴ Pro W4"}
        << QString(kDefaultRules).replace("Hiragino Kaku Gothic Pro", "ヒラギノ丸ゴ Pro W4") << Stored{};
    QTest::newRow("listed size") << Edits{"ComboBox2=18"} << QString(kDefaultRules).replace("size:12", "size:18")
                                 << Stored{10, 18};
    // "15pt" keeps its leading number, 15, and drops the unit; "大" has no number and gives 0 in
    // both the rules and the stored setting.
    QTest::newRow("typed size with a unit") << Edits{"ComboBox2=15pt"}
                                            << QString(kDefaultRules).replace("size:12", "size:15") << Stored{10, 15};
    QTest::newRow("size not a number") << Edits{"ComboBox2=大"} << QString(kDefaultRules).replace("size:12", "size:0")
                                       << Stored{10, 0};
    // Choosing no limit drops the img rule entirely, and the typed 300 is not stored: setting 3
    // keeps 200.
    QTest::newRow("no image limit")
        << Edits{"RadioButton1=on", "EditField1=300"}
        << QString(kDefaultRules).remove("img {max-width:200px;}") << Stored{1, 0, 2, 1, 3, 200};
    QTest::newRow("image width") << Edits{"EditField1=320"}
                                 << QString(kDefaultRules).replace("200px", "320px") << Stored{2, 1, 3, 320};
    // Unticking the width box leaves an empty "img {}" rule, unlike the no-limit choice, and 200
    // stays stored.
    QTest::newRow("image width off")
        << Edits{"CheckBox3=off"} << QString(kDefaultRules).replace("img {max-width:200px;}", "img {}")
        << Stored{2, 0, 3, 200};
    // 150.7 is stored and written as 150: the fraction is cut off.
    QTest::newRow("image height with a fraction")
        << Edits{"CheckBox4=on", "EditField4=150.7"}
        << QString(kDefaultRules).replace("200px;}", "200px;max-height:150px;}") << Stored{4, 1, 5, 150};
    QTest::newRow("image height with a unit")
        << Edits{"CheckBox4=on", "EditField4=12px"}
        << QString(kDefaultRules).replace("200px;}", "200px;max-height:12px;}") << Stored{4, 1, 5, 12};
    QTest::newRow("frame width in pixels")
        << Edits{"EditField2=300", "PopupMenu1=pixel"} << QString(kDefaultRules).replace("90%", "300px")
        << Stored{6, 1, 7, 300};
    QTest::newRow("frame width off keeps its number")
        << Edits{"CheckBox1=off"} << QString(kDefaultRules).remove("iframe {width:90%;}") << Stored{6, 0, 7, 90};
    QTest::newRow("frame height in percent")
        << Edits{"CheckBox2=on", "EditField3=50", "PopupMenu2=%"}
        << QString(kDefaultRules).replace("90%;}", "90%;height:50%;}") << Stored{8, 2, 9, 50};
    // An empty width field is accepted here because its box is off, and it stores 0;
    // wrongSizeRefused's row with two empty fields has both boxes on.
    QTest::newRow("frame height only")
        << Edits{"CheckBox1=off", "EditField2=", "CheckBox2=on", "EditField3=120"}
        << QString(kDefaultRules).replace("width:90%;", "height:120px;") << Stored{6, 0, 7, 0, 8, 1, 9, 120};
    // The redraw aid changes only setting 13, never the style rules.
    QTest::newRow("redraw aid off") << Edits{"CheckBox6=off"} << kDefaultRules << Stored{13, 0};
}

void TestHtmlView::settingsToPage()
{
    QFETCH(Edits, edits);
    QFETCH(QString, css);
    QFETCH(Stored, stored);
    BoardWin *w = openWithDrawer();
    const QPointer<HTMLDrawer> before = w->pHdraw;
    QVERIFY(confirmSheet(w, edits));
    // Pairs are read two at a time; an empty Stored checks nothing, and value() gives 0 for an
    // index past the end.
    for (qsizetype i = 0; i + 1 < stored.size(); i += 2)
        QCOMPARE(w->pBrd->pPref3.value(stored.at(i)), stored.at(i + 1));
    QCOMPARE(rules(w), css);
    // The sheet stores what was typed or chosen, unchanged.
    const QString font = edits.filter(QStringLiteral("ComboBox1=")).value(0).section(u'=', 1);
    QCOMPARE(w->pBrd->pPrefS3.value(1), font.isEmpty() ? QStringLiteral("Hiragino Kaku Gothic Pro") : font);
    // A fresh drawer shows the page made with the new settings.
    QTRY_VERIFY(!before);
    QVERIFY(w->pHdrawFlg && w->pHdraw);
    QVERIFY(w->pHdraw->HTMLViewer1->toPlainText().contains(QStringLiteral("今日は晴れ。")));
    // Saving the drawer's settings leaves the board unmarked as changed.
    QVERIFY(!w->pBrd->pChanged);
}

void TestHtmlView::wrongSizeRefused_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::newRow("letters only") << Edits{"CheckBox4=on", "EditField4=abc"};
    // 0.5 is refused, while 150.7 in settingsToPage is accepted as 150.
    QTest::newRow("fraction below one") << Edits{"CheckBox4=on", "EditField4=0.5"};
    QTest::newRow("zero") << Edits{"EditField1=0"};
    QTest::newRow("negative") << Edits{"EditField2=-20"};
    // An empty width is refused even though the no-limit choice leaves it unused.
    QTest::newRow("empty while no limit is chosen") << Edits{"RadioButton1=on", "EditField1="};
    // Two bad fields still give a single message; the message list below must hold exactly one
    // entry.
    QTest::newRow("two empty fields, one caution") << Edits{"EditField1=", "EditField2="};
    // A field holding only a space counts as bad too.
    QTest::newRow("frame height") << Edits{"CheckBox2=on", "EditField3= "};
}

void TestHtmlView::wrongSizeRefused()
{
    QFETCH(Edits, edits);
    BoardWin *w = openWithDrawer();
    const QList<qint32> settings = w->pBrd->pPref3;
    const QPointer<HTMLDrawer> before = w->pHdraw;
    QVERIFY(!confirmSheet(w, edits));
    QCOMPARE(f.ui->messages(), QStringList{QStringLiteral("値が不正です。再設定して下さい。")});
    QCOMPARE(w->pBrd->pPref3, settings);
    // Letting pending events run first means a drawer scheduled for deletion would already be
    // gone, so an equal pointer shows the drawer was really kept.
    QCoreApplication::processEvents();
    QCOMPARE(w->pHdraw, before);
}

void TestHtmlView::cancelKeepsSettings()
{
    BoardWin *w = openWithDrawer();
    const QList<qint32> settings = w->pBrd->pPref3;
    const QPointer<HTMLDrawer> before = w->pHdraw;
    runSheet(w, [](HTMLDrawerDlg *d) {
        edit(d, QStringLiteral("ComboBox2=36"));
        edit(d, QStringLiteral("CheckBox6=off"));
        d->PushButton1->click();
    });
    QCOMPARE(w->pBrd->pPref3, settings);
    QCoreApplication::processEvents();
    QCOMPARE(w->pHdraw, before);
}

void TestHtmlView::headFileLocksSheet()
{
    // Writing a head file before the board opens is what locks the sheet; its folder is made
    // first.
    QVERIFY(QDir().mkpath(QFileInfo(MemoPage::headFilePath()).path()));
    QFile head(MemoPage::headFilePath());
    QVERIFY(head.open(QIODevice::WriteOnly));
    head.write("<head><title>日記</title></head>");
    head.close();
    // Size 14 is stored so that ComboBox2 showing "12" proves the locked sheet was not filled from
    // the settings.
    BoardWin *w = openWithDrawer([](BoardDB &b) { b.pPref3[10] = 14; });
    const QList<qint32> settings = w->pBrd->pPref3;
    int drawerWidth = 0;
    runSheet(w, [&](HTMLDrawerDlg *d) {
        // The drawer's width is read while the sheet is open; after saving, setting 12 must hold
        // it.
        drawerWidth = w->pHdraw->width();
        QVERIFY(d->StaticText3->isVisibleTo(d));
        QCOMPARE(d->StaticText3->palette().color(QPalette::WindowText), QColor(Qt::red));
        for (QWidget *locked : std::initializer_list<QWidget *>{d->ComboBox1, d->ComboBox2, d->RadioButton2,
                                                                d->EditField1, d->CheckBox1, d->PopupMenu2})
            QVERIFY2(!locked->isEnabled(), qPrintable(locked->objectName()));
        // Not filled: the sheet's own first rows, no box ticked.
        QCOMPARE(d->ComboBox2->currentText(), QStringLiteral("12"));
        QVERIFY(!d->RadioButton1->isChecked() && !d->RadioButton2->isChecked());
        QVERIFY(!d->CheckBox1->isChecked());
        // CheckBox5 and CheckBox6 stay usable under the lock, so their edits below are saved.
        QVERIFY(d->CheckBox5->isEnabled() && d->CheckBox6->isChecked());
        edit(d, QStringLiteral("CheckBox5=on"));
        edit(d, QStringLiteral("CheckBox6=off"));
        d->PushButton2->click();
    });
    // Only two settings change: ticking CheckBox5 stores the drawer's width as setting 12, and
    // unticking CheckBox6 sets 13 to 0; the font stays the default.
    QList<qint32> expected = settings;
    expected[12] = drawerWidth;
    expected[13] = 0;
    QCOMPARE(w->pBrd->pPref3, expected);
    QCOMPARE(w->pBrd->pPrefS3.value(1), QStringLiteral("Hiragino Kaku Gothic Pro"));
}

void TestHtmlView::getIndex()
{
    QComboBox box;
    box.addItems({QStringLiteral("Hiragino Kaku Gothic Pro"), QStringLiteral("12")});
    // Matching ignores case and returns the item's index; text not found is appended, and its new
    // index, 2, is returned.
    QCOMPARE(HTMLDrawer::GetIndex(&box, QStringLiteral("hiragino kaku gothic pro")), 0);
    QCOMPARE(HTMLDrawer::GetIndex(&box, QStringLiteral("12")), 1);
    QCOMPARE(HTMLDrawer::GetIndex(&box, QStringLiteral("游ゴシック")), 2);
    QCOMPARE(box.itemText(2), QStringLiteral("游ゴシック"));
}

void TestHtmlView::redrawAid_data()
{
    QTest::addColumn<qint32>("setting");
    QTest::addColumn<bool>("shown");
    // Only 1 turns the aid on; 2 counts as off.
    QTest::newRow("on") << 1 << true;
    QTest::newRow("off") << 0 << false;
    QTest::newRow("other value") << 2 << false;
}

void TestHtmlView::redrawAid()
{
    QFETCH(qint32, setting);
    QFETCH(bool, shown);
    BoardWin *w = openWithDrawer([&](BoardDB &b) { b.pPref3[13] = setting; });
    QCOMPARE(w->pHdraw->Timer1->isActive(), shown);
    if (shown) {
        // With the aid on, a wait notice opens over the board window itself and then closes
        // without any click.
        ModalDriver<LaunchDlg> notice([w](LaunchDlg *dialog) {
            QCOMPARE(dialog->StaticText1->text(), QStringLiteral("暫くお待ちください…"));
            QCOMPARE(dialog->parentWidget(), w);
        });
        QTRY_COMPARE(notice.shown(), 1);
        // The notice closes itself.
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    // Hiding and showing the same drawer does not bring it back ...
    ToolButton drawer;
    drawer.Name = QStringLiteral("Drawer");
    // Hiding and showing the same drawer through the toolbar's "Drawer" action keeps pHdrawFlg set
    // and does not restart the timer.
    w->ToolbarBoard1_Action(drawer);
    w->ToolbarBoard1_Action(drawer);
    QVERIFY(w->pHdrawFlg);
    QVERIFY(!w->pHdraw->Timer1->isActive());
    // ... a fresh drawer does.
    const QPointer<HTMLDrawer> before = w->pHdraw;
    // BevelButton2 builds a fresh drawer, marked by pInit, and that drawer starts the timer again
    // when the aid is on.
    w->pHdraw->BevelButton2->click();
    QTRY_VERIFY(!before);
    QVERIFY(w->pHdraw && w->pHdraw->pInit);
    QCOMPARE(w->pHdraw->Timer1->isActive(), shown);
}

void TestHtmlView::focusBackToMemo_data()
{
    QTest::addColumn<qint32>("fromFile"); // drawer setting 11
    QTest::newRow("page as text") << 0;
    QTest::newRow("page from its file") << 1;
}

void TestHtmlView::focusBackToMemo()
{
    QFETCH(qint32, fromFile);
    // The redraw aid is off so that its notice cannot take the focus during the test.
    BoardWin *w = openWithDrawer([&](BoardDB &b) {
        b.pPref3[11] = fromFile;
        b.pPref3[13] = 0;
    });
    w->pHdraw->HTMLViewer1->setFocus();
    QTRY_VERIFY(w->pHdraw->HTMLViewer1->hasFocus());
    // Typing starts Timer2; once the page is refreshed with the new text, the focus goes back from
    // the viewer to the memo.
    BoardEditFixture::type(w->TextArea5, QStringLiteral("追記"));
    QVERIFY(w->Timer2->isActive());
    QTRY_VERIFY(w->TextArea5->hasFocus());
    QVERIFY(w->pHdraw->HTMLViewer1->toPlainText().contains(QStringLiteral("今日は晴れ。追記")));
    // A page the viewer loads again by itself gives the focus back too.
    w->pHdraw->HTMLViewer1->setFocus();
    QTRY_VERIFY(w->pHdraw->HTMLViewer1->hasFocus());
    // A file page is loaded again with reload and a text page with setPage; either way the focus
    // must return to the memo.
    if (fromFile)
        w->pHdraw->HTMLViewer1->reload();
    else
        w->pHdraw->HTMLViewer1->setPage(QStringLiteral("<p>再描画</p>"));
    QTRY_VERIFY(w->TextArea5->hasFocus());
}

void TestHtmlView::memoOfClampedToday()
{
    // With the real clock the memo opens on 2019-12-31, the last day the calendar shows, and that
    // day's memo must display, take edits and save with no message.
    BoardEditFixture::useRealClock();
    BoardWin *w = openWithDrawer([](BoardDB &b) {
        b.pPref3[13] = 0;
        BoardEditFixture::addText(b, 2019, 12, 31, QStringLiteral("大晦日。<b>紅白</b>を見る。"));
    });
    QCOMPARE(QList<qint32>({w->pMemoYY, w->pMemoMM, w->pMemoDD}), QList<qint32>({2019, 12, 31}));
    // The viewer renders the bold tag, so the plain text has no markup.
    QVERIFY(w->pHdraw->HTMLViewer1->toPlainText().contains(QStringLiteral("大晦日。紅白を見る。")));
    BoardEditFixture::type(w->TextArea5, QStringLiteral("年越し"));
    QVERIFY(w->pHdraw->HTMLViewer1->toPlainText().contains(QStringLiteral("年越し")));
    w->a_FileSave();
    QVERIFY(BoardEditFixture::text(*w->pBrd, 2019, 12, 31).contains(QStringLiteral("年越し")));
    QVERIFY(f.ui->messages().isEmpty());
}

void TestHtmlView::droppedFiles_data()
{
    QTest::addColumn<QStringList>("names"); // dropped files in the test's folder, in drag order
    QTest::addColumn<QStringList>("tagged"); // the files whose image tags land in the memo
    QTest::newRow("PNG") << QStringList{"庭.png"} << QStringList{"庭.png"};
    QTest::newRow("three in drag order")
        << QStringList{"c.png", "a.png", "b.png"} << QStringList{"c.png", "a.png", "b.png"};
    QTest::newRow("GIF and JPEG kinds")
        << QStringList{"a.gif", "b.jpg", "c.JPEG", "d.jpe", "e.jfif"}
        << QStringList{"a.gif", "b.jpg", "c.JPEG", "d.jpe", "e.jfif"};
    QTest::newRow("spaces and Japanese") << QStringList{"春の 旅行 写真.jpg"} << QStringList{"春の 旅行 写真.jpg"};
    QTest::newRow("a text file among pictures")
        << QStringList{"一.png", "メモ.txt", "二.gif"} << QStringList{"一.png", "二.gif"};
    QTest::newRow("a text file alone") << QStringList{"メモ.txt"} << QStringList{};
    QTest::newRow("picture name without its kind") << QStringList{"png"} << QStringList{};
}

void TestHtmlView::droppedFiles()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, tagged);
    BoardWin *w = openWithDrawer([](BoardDB &b) { b.pPref3[13] = 0; });
    w->TextArea5->setPlainText(QStringLiteral("前後"));
    QTextCursor cursor = w->TextArea5->textCursor();
    // The cursor sits between the two characters, so the dropped tags must land between them.
    cursor.setPosition(1);
    w->TextArea5->setTextCursor(cursor);
    const QString folder = f.home->makeFolder(QStringLiteral("写真"));
    QList<QUrl> urls;
    for (const QString &name : std::as_const(names))
        urls << QUrl::fromLocalFile(folder + name);
    QMimeData data;
    data.setUrls(urls);
    // The names are also set as text, yet only image tags may reach the memo.
    data.setText(names.join(u'\n'));
    QWidget *target = w->TextArea5->viewport();
    const QPoint at(20, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    // The drag is accepted only when at least one file is a picture; a text file alone, or a name
    // that is just "png", is refused.
    QCOMPARE(enter.isAccepted(), !tagged.isEmpty());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
    QString tags;
    for (const QString &name : std::as_const(tagged))
        tags += QStringLiteral("<img src=\"file://") + folder + name + QStringLiteral("\">");
    QCOMPARE(w->TextArea5->toPlainText(), QStringLiteral("前") + tags + QStringLiteral("後"));
    // The page shows them as pictures.
    const QString page = w->memoPage().d_MakeHTML(w->TextArea5->toPlainText());
    // Making the page keeps one image tag for each dropped picture.
    QCOMPARE(page.count(QStringLiteral("<img src=\"file://")), tagged.size());
}

void TestHtmlView::pictureTypes()
{
    // The picture kinds as a MIME list, and the same kinds as the filter of a file chooser.
    QCOMPARE(FileTypes1::All(), QStringLiteral("image/gif;image/jpeg;image/png;"));
    QCOMPARE(FileTypes1::chooserFilter(), QStringLiteral("画像 (*.gif *.jfif *.jpe *.jpeg *.jpg *.png)"));
}

void TestHtmlView::screenshotsOfSheet()
{
    BoardWin *w = openWithDrawer();
    runSheet(w, [](HTMLDrawerDlg *d) {
        QVERIFY(saveScreenshot(*d, QStringLiteral("htmldrawerdlg.png")));
        d->PushButton1->click();
    });
    QVERIFY(QDir().mkpath(QFileInfo(MemoPage::headFilePath()).path()));
    QFile head(MemoPage::headFilePath());
    QVERIFY(head.open(QIODevice::WriteOnly));
    // An empty head file is enough to lock the sheet for the second picture.
    head.close();
    runSheet(w, [](HTMLDrawerDlg *d) {
        QVERIFY(saveScreenshot(*d, QStringLiteral("htmldrawerdlg_locked.png")));
        d->PushButton1->click();
    });
}

void TestHtmlView::screenshotDrawerBesideMemo()
{
    // A picture of a sunset over the sea.
    QImage picture(240, 150, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 100);
    sky.setColorAt(0, QColor(0x3a, 0x5b, 0xa0));
    sky.setColorAt(1, QColor(0xf4, 0xa2, 0x61));
    painter.fillRect(0, 0, 240, 100, sky);
    painter.fillRect(0, 100, 240, 50, QColor(0x1d, 0x4e, 0x89));
    painter.setBrush(QColor(0xff, 0xd1, 0x66));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(120, 100), 28, 28);
    painter.end();
    const QString path = f.home->makeFolder(QStringLiteral("写真")) + QStringLiteral("海の夕日.png");
    QVERIFY(picture.save(path));
    BoardWin *w = openWithDrawer([](BoardDB &b) { b.pPref3[13] = 0; });
    w->resize(980, 560);
    w->TextArea5->setPlainText(QStringLiteral("今日は晴れ。海まで散歩した。\n"
                                              "<b>夕日</b>がとてもきれいだった。\n"));
    w->TextArea5->moveCursor(QTextCursor::End);
    // Dropping the path at the end of the memo adds its picture tag there, followed by a line
    // holding a bare address.
    w->TextArea5_DropObject({path});
    w->TextArea5->insertPlainText(QStringLiteral("\n潮の時刻はこちら：\nhttp://example.jp/潮見表/"));
    // The drawer refreshes after the edits; the wait ends once its page shows the last line.
    QTRY_VERIFY(w->pHdraw->HTMLViewer1->toPlainText().contains(QStringLiteral("潮見表")));
    QVERIFY(saveScreenshot(*w, QStringLiteral("boardwin_drawer_picture.png")));
}

// The drawer opens beside the day memo: the memo and its tag button keep
// their places, and the window its width once the drawer is closed again.
void TestHtmlView::drawerKeepsTheMemoAndItsTagButton()
{
    BoardWin *w = f.openWindow(f.makeBoard(QStringLiteral("日記.qzb"), [](BoardDB &b) {
        b.pPref[1] = BoardLayout::kThreePane;
        BoardEditFixture::addText(b, 2005, 3, 7, QStringLiteral("今日は晴れ。"));
    }));
    w->move(0, 0);
    w->resize(450, 410);
    QTRY_COMPARE(w->contentSize().width(), 450);
    const QRect memo = w->TextArea5->geometry();
    const QRect tag = w->BevelTag->geometry();
    // The tag button lies across the memo's top edge, inside the memo's horizontal span.
    QVERIFY(memo.contains(QPoint(tag.center().x(), memo.top())));
    w->d_ShowDrawer();
    QVERIFY(w->pHdraw->isVisible());
    // The window grows by the drawer's width, so the content width stays at 450 and the memo and
    // tag button do not move.
    QTRY_COMPARE(w->contentSize().width(), 450);
    QCOMPARE(w->TextArea5->geometry(), memo);
    QCOMPARE(w->BevelTag->geometry(), tag);
    QVERIFY(!w->BevelTag->geometry().intersects(w->Month->geometry()));
    // The drawer lies entirely to the right of the memo.
    QVERIFY(w->pHdraw->geometry().left() >= w->TextArea5->geometry().right());
    QVERIFY(saveScreenshot(*w, QStringLiteral("boardwin_drawer_tag.png")));
    w->d_ShowDrawer();
    QVERIFY(!w->pHdraw->isVisible());
    // Closing the drawer gives the window back its width of 450 and leaves the tag button where it
    // was.
    QTRY_COMPARE(w->width(), 450);
    QCOMPARE(w->BevelTag->geometry(), tag);
}

QTEST_MAIN(TestHtmlView)
#include "tst_htmlview.moc"
