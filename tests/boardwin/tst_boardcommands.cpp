// The board window's HTML view of the day memo, the memo's context menu,
// pasting in a field's style, the calendar's context commands, printing the
// calendar as a picture and the almanac window that follows the board.
#include "board/BoardDB.h"
#include "board/DayMap.h"
#include "board/grid/CalendarGrid.h"
#include "board/window/BoardWin.h"
#include "board/window/CalendarCanvas.h"
#include "board/window/DrawerFolder.h"
#include "board/window/HTMLDrawer.h"
#include "board/window/HTMLURLDlg.h"
#include "controls/TextAreaJP2Undo.h"
#include "controls/TextFieldJP2.h"
#include "controls/ToolButton.h"
#include "dialogs/DaysWizard.h"
#include "print/CalendarPage.h"
#include "print/PageSetupText.h"
#include "print/PrintWin.h"
#include "services/DataFiles.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsDayFlag.h"
#include "shared/GlobalsStyle.h"
#include "windows/DaysWin.h"

#include "BoardFixture.h"
#include "PdfTarget.h"
#include "Screenshot.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

using namespace Globals;

namespace {

// Every board made by openWindow carries this memo on 7 March 2005; its \r line break is what the
// drawer page shows as <br>.
const QString kMemo = QStringLiteral("月曜日の会議で新しい企画を発表した。\r夜は友人と食事。");

// Answers the next modal dialog by running step on it once it is shown.
template <typename Dialog>
void whenShown(std::function<void(Dialog *)> step)
{
    // The zero-delay timer fires once the event loop runs, which for a modal dialog is inside its
    // exec. So whenShown must be called before the action that opens the dialog. QTRY_VERIFY waits
    // until the dialog is the active modal widget.
    QTimer::singleShot(0, [step] {
        QTRY_VERIFY(qobject_cast<Dialog *>(QApplication::activeModalWidget()));
        step(qobject_cast<Dialog *>(QApplication::activeModalWidget()));
    });
}

QStringList rowsOf(const QMenu *menu)
{
    // Separators come out as "-", so a whole menu compares as one string list.
    QStringList rows;
    for (const QAction *action : menu->actions())
        rows << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return rows;
}

} // namespace

// Checks the board window's drawer, its memo and calendar context menus, pasting in a field's
// style, calendar printing and the almanac window, each against a board made fresh for the test.
class TestBoardCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void drawerShowsMemoPage();
    void drawerOnlyInThreePane();
    void drawerLoadsPageFromFile();
    void closeRemovesDrawerFolder();
    void cancelledCloseGivesNewFolder();
    void memoMenuRows();
    void imageTags_data();
    void imageTags();
    void addressDialog_data();
    void addressDialog();
    void openInBrowserTakesUnsavedText();
    void pasteFitStyle_data();
    void pasteFitStyle();
    void calendarMenuCommands();
    void lineTable();
    void printCalendarImage_data();
    void printCalendarImage();
    void printedCalendarGeometry_data();
    void printedCalendarGeometry();
    void printedCellTexts();
    void almanacFollowsBoard();
    void anniversaries_data();
    void anniversaries();
    void screenshots();

private:
    // view goes into the board's pPref[1]. Drawer and memo tests use 4 and calendar tests use 0;
    // drawerOnlyInThreePane shows that 0 gets no drawer.
    BoardWin *openWindow(int view, const std::function<void(BoardDB &)> &edit = {});
    // Prints w's calendar on an A4 page with 10 mm margins into target.
    void printOnA4(BoardWin *w, PdfTarget &target, QPageLayout::Orientation orientation = QPageLayout::Portrait);

    std::unique_ptr<BoardFixture> m_fix;
    // QPointer, so a window already destroyed reads as null in cleanup().
    QList<QPointer<BoardWin>> m_windows;
};

void TestBoardCommands::init()
{
    // Every test runs with the clock at 10:00 UTC on 7 March 2005, the day kMemo is filed under.
    m_fix = std::make_unique<BoardFixture>(QDateTime(QDate(2005, 3, 7), QTime(10, 0), Qt::UTC));
    m_fix->prepareWindows();
}

void TestBoardCommands::cleanup()
{
    for (const QPointer<BoardWin> &window : std::as_const(m_windows))
        delete window.data();
    m_windows.clear();
    // Clearing the clipboard keeps pasteFitStyle's data from reaching the next test.
    QApplication::clipboard()->clear();
    m_fix.reset();
}

BoardWin *TestBoardCommands::openWindow(int view, const std::function<void(BoardDB &)> &edit)
{
    const QString path = m_fix->makeBoard(QStringLiteral("日記.qzb"), [&](BoardDB &b) {
        b.pPref[1] = view;
        BoardFixture::addText(b, 2005, 3, 7, kMemo);
        if (edit)
            edit(b);
    });
    auto *window = new BoardWin;
    m_windows << window;
    window->pWinStat = QStringLiteral("Record");
    window->pIdxPath0 = path;
    window->a_InitApp(QString(), 0, 0);
    window->setWindowTitle(QStringLiteral("日記.qzb"));
    window->resize(800, 500);
    window->show();
    // QVERIFY returns from the function it is in, and that function must return void, so it is
    // wrapped in a lambda inside this pointer-returning method.
    [&] { QVERIFY(QTest::qWaitForWindowExposed(window)); }();
    return window;
}

// ---------------------------------------------------------------- drawer

void TestBoardCommands::drawerShowsMemoPage()
{
    BoardWin *w = openWindow(4);
    w->d_ShowDrawer();
    QVERIFY(w->pHdrawFlg);
    QVERIFY(w->pHdraw && w->pHdraw->isVisible());
    QVERIFY(w->pHdraw->HTMLViewer1->toPlainText().contains(QStringLiteral("夜は友人と食事。")));
    // The folder is the user's own.
    QVERIFY(w->pTempHTML && w->pTempHTML->exists());
    const QFileInfo folder(w->pTempHTML->path());
    // The drawer's temporary folder has no read bits for group or others and no write bit for
    // others.
    QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    QVERIFY(QFileInfo::exists(w->pTempHTML->path() + QStringLiteral("dummy.html")));
    // Typing in the memo shows at once in the drawer.
    w->TextArea5->append(QStringLiteral("追記した行"));
    QVERIFY(w->pHdraw->HTMLViewer1->toPlainText().contains(QStringLiteral("追記した行")));
    // Hiding keeps the drawer and stores its width.
    const int width = w->pHdraw->width();
    // A toolbar button named Drawer, passed to the toolbar handler as a click would be, hides the
    // drawer.
    ToolButton drawer;
    drawer.Name = QStringLiteral("Drawer");
    w->ToolbarBoard1_Action(drawer);
    QVERIFY(!w->pHdrawFlg);
    QVERIFY(w->pHdraw && !w->pHdraw->isVisible());
    // The drawer's width is stored in pPref3[12], and the board is not marked changed.
    QCOMPARE(w->pBrd->pPref3[12], width);
    QVERIFY(!w->pBrd->pChanged);
}

void TestBoardCommands::drawerOnlyInThreePane()
{
    BoardWin *w = openWindow(0);
    w->d_ShowDrawer();
    QVERIFY(!w->pHdrawFlg);
    // With view 0, no drawer window and no temporary folder are made.
    QVERIFY(!w->pHdraw);
    QVERIFY(!w->pTempHTML);
}

void TestBoardCommands::drawerLoadsPageFromFile()
{
    // Setting pPref3[11] to 1 makes the drawer write index.html into its folder and show that
    // page.
    BoardWin *w = openWindow(4, [](BoardDB &b) { b.pPref3[11] = 1; });
    w->d_ShowDrawer();
    QFile page(w->pTempHTML->path() + QStringLiteral("index.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(page.readAll()).contains(QStringLiteral("新しい企画を発表した。<br>夜は友人と食事。<br>")));
    QVERIFY(w->pHdraw->HTMLViewer1->toPlainText().contains(QStringLiteral("夜は友人と食事。")));
}

void TestBoardCommands::closeRemovesDrawerFolder()
{
    BoardWin *w = openWindow(4);
    w->d_ShowDrawer();
    const QString folder = w->pTempHTML->path();
    QVERIFY(QFileInfo::exists(folder));
    // Closing the window takes the drawer's folder with it.
    QVERIFY(w->close());
    QVERIFY(!QFileInfo::exists(folder));
}

void TestBoardCommands::cancelledCloseGivesNewFolder()
{
    BoardWin *w = openWindow(4);
    w->d_ShowDrawer();
    const QString first = w->pTempHTML->path();
    w->TextArea5->append(QStringLiteral("未保存の行"));
    // The unsaved line makes close ask first, and answering Cancel keeps the window open.
    m_fix->ui().answerCaution(Ui::Cancel);
    QVERIFY(!w->close());
    QVERIFY(!w->pHdrawFlg);
    // Even a refused close hides the drawer and removes its folder.
    QVERIFY(!QFileInfo::exists(first));
    // The drawer works again with a folder of its own.
    w->d_ShowDrawer();
    QVERIFY(w->pHdrawFlg);
    QVERIFY(w->pTempHTML->path() != first);
    QVERIFY(w->pHdraw->HTMLViewer1->toPlainText().contains(QStringLiteral("未保存の行")));
}

// ---------------------------------------------------------------- memo menu

void TestBoardCommands::memoMenuRows()
{
    BoardWin *w = openWindow(4);
    w->d_ContextMenu();
    QCOMPARE(rowsOf(w->ContextualMenu1),
             (QStringList{"画像を挿入…", "画像をフレームに挿入…", "アドレスを挿入…", "-", "ブラウザで開く"}));
    w->ContextualMenu1->hide();
    BoardWin *calendar = openWindow(0);
    // Cleared first, so only the rows that d_ContextMenu adds in the calendar view are counted.
    calendar->ContextualMenu1->clear();
    calendar->d_ContextMenu();
    QVERIFY(calendar->ContextualMenu1->actions().isEmpty());
}

void TestBoardCommands::imageTags_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("memo");
    QTest::newRow("image") << "画像を挿入…" << "/写真/庭.jpg" << "前<img src=\"file:///写真/庭.jpg\">後";
    QTest::newRow("framed image")
        << "画像をフレームに挿入…" << "/写真/庭.png" << "前<iframe src=\"file:///写真/庭.png\"></iframe>後";
    QTest::newRow("ampersand in the name")
        << "画像を挿入…" << "/写真/庭&池.jpg" << "前<img src=\"file:///写真/庭&amp;池.jpg\">後";
    QTest::newRow("cancelled pick keeps the selection") << "画像を挿入…" << "" << "前選択後";
}

void TestBoardCommands::imageTags()
{
    QFETCH(QString, row);
    QFETCH(QString, picked);
    QFETCH(QString, memo);
    BoardWin *w = openWindow(4);
    w->TextArea5->setPlainText(QStringLiteral("前選択後"));
    QTextCursor cursor = w->TextArea5->textCursor();
    // Select positions 1 to 3, the text 選択, which an inserted tag replaces.
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    w->TextArea5->setTextCursor(cursor);
    m_fix->ui().answerPath(picked);
    w->ContextualMenu1_Action(row);
    QCOMPARE(w->TextArea5->toPlainText(), memo);
    if (picked.isEmpty())
        QCOMPARE(w->TextArea5->textCursor().selectedText(), QStringLiteral("選択"));
}

void TestBoardCommands::addressDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // Only http and file addresses are accepted, in any letter case. https, a leading space, an
    // empty field and other schemes are refused.
    QTest::newRow("web") << "http://example.com/日記" << true;
    QTest::newRow("scheme alone") << "http://" << true;
    QTest::newRow("capitals") << "FILE://写真" << true;
    QTest::newRow("secure scheme") << "https://example.com" << false;
    QTest::newRow("leading space") << " http://example.com" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("script address") << "javascript:alert(1)" << false;
    QTest::newRow("data address") << "data:text/html,<script>alert(1)</script>" << false;
    // Quotes are escaped along with the rest of the address, so the address stays within the src
    // attribute.
    QTest::newRow("quotes stay inside the address") << "http://example.com/\" onload=\"alert(1)" << true;
}

void TestBoardCommands::addressDialog()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    BoardWin *w = openWindow(4);
    w->TextArea5->setPlainText(QStringLiteral("メモ"));
    w->TextArea5->moveCursor(QTextCursor::End);
    bool stayedOpen = false;
    // Set up the dialog's handler before the menu command opens it.
    whenShown<HTMLURLDlg>([&](HTMLURLDlg *dialog) {
        // A sheet over the board window.
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->parentWidget(), w);
        dialog->EditField1->setText(typed);
        // The second button tries the address. A refused address leaves the dialog open, and the
        // first button then dismisses it so the test can go on.
        dialog->PushButton2->click();
        stayedOpen = dialog->isVisible();
        if (stayedOpen)
            dialog->PushButton1->click();
    });
    w->ContextualMenu1_Action(QStringLiteral("アドレスを挿入…"));
    QCOMPARE(stayedOpen, !accepted);
    if (accepted) {
        QCOMPARE(w->TextArea5->toPlainText(),
                 QStringLiteral("メモ<iframe src=\"") + typed.toHtmlEscaped() + QStringLiteral("\"></iframe>"));
        QVERIFY(m_fix->ui().messages().isEmpty());
    } else {
        QCOMPARE(w->TextArea5->toPlainText(), QStringLiteral("メモ"));
        // A refused address leaves the memo as it was and shows this message once.
        QCOMPARE(m_fix->ui().messages(), QStringList{"アドレス形式ではありません。再入力して下さい。"});
    }
}

void TestBoardCommands::openInBrowserTakesUnsavedText()
{
    BoardWin *w = openWindow(4);
    w->TextArea5->append(QStringLiteral("まだ保存していない行"));
    // The browser command writes the memo as it stands, saved or not, to index.html in the drawer
    // folder. It then hands that file's URL to the user interface.
    w->ContextualMenu1_Action(QStringLiteral("ブラウザで開く"));
    QCOMPARE(m_fix->ui().opened().size(), 1);
    const QString file = QUrl(m_fix->ui().opened().first()).toLocalFile();
    QCOMPARE(file, w->pTempHTML->path() + QStringLiteral("index.html"));
    QFile page(file);
    QVERIFY(page.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(page.readAll()).contains(QStringLiteral("夜は友人と食事。<br>まだ保存していない行<br>")));
}

// ---------------------------------------------------------------- paste

void TestBoardCommands::pasteFitStyle_data()
{
    QTest::addColumn<bool>("clipboardText");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<bool>("possible");
    // Pasting in the field's style needs both text on the clipboard and focus in the memo, which
    // is recorded in pEF5Focus.
    QTest::newRow("text and focus") << true << true << true;
    QTest::newRow("no focus") << true << false << false;
    QTest::newRow("empty clipboard") << false << true << false;
}

void TestBoardCommands::pasteFitStyle()
{
    QFETCH(bool, clipboardText);
    QFETCH(bool, focus);
    QFETCH(bool, possible);
    BoardWin *w = openWindow(4);
    w->TextArea5->clear();
    QTextCharFormat memoStyle;
    memoStyle.setFontPointSize(18);
    memoStyle.setForeground(QColor(0, 0, 255));
    QTextCursor cursor = w->TextArea5->textCursor();
    cursor.insertText(QStringLiteral("青い字"), memoStyle);
    w->TextArea5->setTextCursor(cursor);
    if (clipboardText) {
        auto *data = new QMimeData;
        data->setHtml(QStringLiteral("<b style=\"color:red\">赤い太字</b>"));
        data->setText(QStringLiteral("赤い太字"));
        QApplication::clipboard()->setMimeData(data);
    }
    w->pEF5Focus = focus;
    // Called with false, it only reports whether the paste could run. The text holds a single copy
    // after both calls, so only true pastes.
    QCOMPARE(w->a_EditPasteFitStyle(false), possible);
    QCOMPARE(w->a_EditPasteFitStyle(true), possible);
    if (!possible) {
        QCOMPARE(w->TextArea5->toPlainText(), QStringLiteral("青い字"));
        return;
    }
    // The red bold HTML is pasted as plain text, in the blue 18-point style of the text before the
    // cursor.
    QCOMPARE(w->TextArea5->toPlainText(), QStringLiteral("青い字赤い太字"));
    QTextCursor pasted(w->TextArea5->document());
    // A cursor at the end reports the format of the last character, which is pasted text.
    pasted.setPosition(w->TextArea5->toPlainText().size());
    QCOMPARE(pasted.charFormat().foreground().color(), QColor(0, 0, 255));
    QCOMPARE(pasted.charFormat().fontPointSize(), 18.0);
    QVERIFY(pasted.charFormat().fontWeight() != QFont::Bold);
}

// ---------------------------------------------------------------- calendar menu

void TestBoardCommands::calendarMenuCommands()
{
    BoardWin *w = openWindow(0);
    int cards = 0;
    // GenWinCard is replaced by a counter, so the new-card command opens no real card window.
    w->GenWinCard = [&] { ++cards; };
    w->ContextualMenu1_Action(QStringLiteral("新規カード"));
    QCOMPARE(cards, 1);
    // An empty command does nothing.
    w->ContextualMenu1_Action(QString());
    QCOMPARE(cards, 1);
    bool wizardShown = false;
    // The wizard is modal; cancelling it returns control to the menu command.
    whenShown<DaysWizard>([&](DaysWizard *wizard) {
        wizardShown = true;
        wizard->CancelBtn->click();
    });
    w->ContextualMenu1_Action(QStringLiteral("記録ウィザード..."));
    QVERIFY(wizardShown);
}

// ---------------------------------------------------------------- calendar image

void TestBoardCommands::lineTable()
{
    CalendarGrid grid(nullptr, CalendarGrid::kRecord);
    CalendarPage page(grid, QSize(), 0, 0);
    // SetLinePos cuts the width into 7 columns and the height into 6 rows in whole steps. It puts
    // the last column line at the full width and the last row line one past the height. So 350 by
    // 240 gives steps of 50 and 40, pPosX[7] of 350 and pPosY[6] of 241.
    page.SetLinePos(350, 240);
    QCOMPARE(page.pPosX, (std::array<int, 8>{0, 50, 100, 150, 200, 250, 300, 350}));
    QCOMPARE(page.pPosY, (std::array<int, 7>{0, 40, 80, 120, 160, 200, 241}));
    // 498 by 722 gives steps of 71 and 120, so the last column line moves from 497 out to 498 and
    // the last row line is 723.
    page.SetLinePos(498, 722);
    QCOMPARE(page.pPosX, (std::array<int, 8>{0, 71, 142, 213, 284, 355, 426, 498}));
    QCOMPARE(page.pPosY[6], 723);
}

void TestBoardCommands::printOnA4(BoardWin *w, PdfTarget &target, QPageLayout::Orientation orientation)
{
    // Preferences 54 to 57 set to 10 give the 10 mm margins that printedCalendarGeometry measures
    // from.
    for (int i = 54; i <= 57; ++i)
        gPref[i] = 10;
    // A stored A4 page set-up, so the user is not asked for one.
    gPgSet = PageSetupText::fromLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF()));
    target.path = m_fix->home().file(QStringLiteral("calendar.pdf"));
    // Output goes to the PDF target only while it is installed, so it is removed again after
    // printing.
    PrintTarget::install(&target);
    QVERIFY(w->handleMenuAction(QStringLiteral("FilePrintImg")));
    PrintTarget::install(nullptr);
    QVERIFY(QFileInfo::exists(target.path));
}

void TestBoardCommands::printCalendarImage_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("setupAnswered");
    QTest::addColumn<int>("header");
    QTest::addColumn<bool>("printed");
    // stored decides whether gPgSet holds a page set-up. Without one the user is asked, and
    // setupAnswered says whether A4 was chosen or the set-up was cancelled, in which case nothing
    // is printed. header goes into gPref[53].
    QTest::newRow("page set up, title and date") << true << false << 1 << true;
    QTest::newRow("set-up asked, title alone") << false << true << 3 << true;
    QTest::newRow("set-up cancelled") << false << false << 1 << false;
}

void TestBoardCommands::printCalendarImage()
{
    QFETCH(bool, stored);
    QFETCH(bool, setupAnswered);
    QFETCH(int, header);
    QFETCH(bool, printed);
    BoardWin *w = openWindow(0);
    gPref[51] = 1;
    gPref[53] = header;
    for (int i = 54; i <= 57; ++i)
        gPref[i] = 10;
    const QString a4 =
        PageSetupText::fromLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    gPgSet = stored ? a4 : QString();
    if (!stored)
        m_fix->ui().answerPageSetup(setupAnswered ? std::optional<QString>(a4) : std::nullopt);
    PdfTarget target;
    target.path = m_fix->home().file(QStringLiteral("calendar.pdf"));
    PrintTarget::install(&target);
    QVERIFY(w->handleMenuAction(QStringLiteral("FilePrintImg")));
    PrintTarget::install(nullptr);
    QCOMPARE(QFileInfo::exists(target.path), printed);
    // A set-up chosen for this print is not kept for the next.
    QCOMPARE(gPgSet, stored ? a4 : QString());
    if (!printed)
        return;
    const QString text = target.text();
    QVERIFY2(text.contains(QStringLiteral("日記.qzb")), qPrintable(text));
    // The page title's date starts with 2005/, and only header 1 prints it.
    QCOMPARE(text.contains(QStringLiteral("2005/")), header == 1);
}

void TestBoardCommands::printedCalendarGeometry_data()
{
    QTest::addColumn<int>("size");        // preference 51
    QTest::addColumn<int>("backgrounds"); // preference 52
    QTest::newRow("screen size, colours") << 0 << 0;
    QTest::newRow("screen size, borders only") << 0 << 1;
    QTest::newRow("fitted, colours") << 1 << 0;
    QTest::newRow("fitted, borders only") << 1 << 2;
}

void TestBoardCommands::printedCalendarGeometry()
{
    QFETCH(int, size);
    QFETCH(int, backgrounds);
    BoardWin *w = openWindow(0);
    gPref[51] = size;
    gPref[52] = backgrounds;
    gPref[53] = 0;
    // A selected cell and today's cell are framed on screen, never on paper.
    w->grid()->c_DrawDDtRect(2, 2);
    QCOMPARE(w->grid()->pCol, 2);
    // Landscape, so that the grid fits at its size on screen too.
    PdfTarget target;
    printOnA4(w, target, QPageLayout::Landscape);
    const QImage page = target.render(m_fix->home().file(QStringLiteral("page.png")));
    // Landscape A4 renders at 842 by 595.
    QCOMPARE(page.size(), QSize(842, 595));

    // 10 mm margins are 28 points.
    const int left = 28, top = 28;
    const int headerHeight = w->Canvas2->height(), rulerWidth = w->Canvas3->width();
    // A fitted grid takes the page width less two 28-point margins and the ruler, so a 30-pixel
    // ruler gives 842 − 56 − 30 = 756. At screen size the grid keeps the canvas size.
    const int a = size ? 842 - 56 - rulerWidth : w->Canvas1->width();
    const int b = size ? 595 - 56 - headerHeight : w->Canvas1->height();
    // The grid must lie wholly on the page for the pixel probes below to hold.
    QVERIFY(left + rulerWidth + a < 842 && top + headerHeight + b < 595);
    CalendarGrid grid(nullptr, CalendarGrid::kRecord);
    CalendarPage lines(grid, QSize(), 0, 0);
    lines.SetLinePos(a, b);
    const int gridLeft = left + rulerWidth, gridTop = top + headerHeight;
    // The alpha is dropped, so colours compare as plain RGB.
    const auto at = [&page](int x, int y) { return page.pixel(x, y) & 0xFFFFFF; };
    const QRgb grey = 0x9A9A9A, white = 0xFFFFFF;
    const bool fills = backgrounds == 0;

    // The grid lines, the outer frame and the right edge.
    QCOMPARE(at(gridLeft + lines.pPosX[3], gridTop + lines.pPosY[2] + 5), grey);
    QCOMPARE(at(gridLeft + lines.pPosX[2] + 5, gridTop + lines.pPosY[3]), grey);
    // The right edge lies on a itself and the bottom edge on b + 1, matching pPosY[6] being one
    // past the height; the pixel beyond each edge is white.
    QCOMPARE(at(gridLeft + a, gridTop + 5), grey);
    QCOMPARE(at(gridLeft + a + 1, gridTop + 5), white);
    QCOMPARE(at(left, gridTop + 5), grey);
    QCOMPARE(at(gridLeft + 5, top), grey);
    QCOMPARE(at(gridLeft + 5, gridTop + b + 1), grey);
    QCOMPARE(at(gridLeft + 5, gridTop + b + 2), white);
    // The weekday header: its band, or the column lines through it.
    QCOMPARE(at(gridLeft + 2, top + 2), fills ? 0x99CCFF : white);
    QCOMPARE(at(gridLeft + lines.pPosX[1], top + 2), fills ? 0x99CCFF : grey);
    // The ruler: March (an odd month) fills the rows of 6 and 13 March and
    // hides the row line between them; borders only leaves it white.
    QCOMPARE(at(left + 3, gridTop + lines.pPosY[1] + 5), fills ? 0xFFFFC6 : white);
    QCOMPARE(at(left + 3, gridTop + lines.pPosY[2]), fills ? 0xFFFFC6 : white);
    // The first row runs from February into March: split in two halves, or
    // with the boundary line down its middle.
    QCOMPARE(at(left + 3, gridTop + 5), fills ? 0xC6FFFF : white);
    QCOMPARE(at(left + rulerWidth / 2, gridTop + 5), fills ? 0xFFFFC6 : grey);

    // No frame of the selection (blue) or of today (red) on any cell edge.
    for (int cell : {2 * 7 + 2, 1 * 7 + 1}) {
        const int x0 = gridLeft + lines.pPosX[size_t(cell % 7)], x1 = gridLeft + lines.pPosX[size_t(cell % 7 + 1)];
        const int y0 = gridTop + lines.pPosY[size_t(cell / 7)], y1 = gridTop + lines.pPosY[size_t(cell / 7 + 1)];
        for (int x = x0; x <= x1; ++x)
            for (int y : {y0, y0 + 1, y1 - 1, y1}) {
                const QColor c(page.pixel(x, y));
                QVERIFY2(!(c.blue() > 200 && c.red() < 100) && !(c.red() > 200 && c.green() < 100),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        for (int y = y0; y <= y1; ++y)
            for (int x : {x0, x0 + 1, x1 - 1, x1}) {
                const QColor c(page.pixel(x, y));
                QVERIFY2(!(c.blue() > 200 && c.red() < 100) && !(c.red() > 200 && c.green() < 100),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    }
}

void TestBoardCommands::printedCellTexts()
{
    // 20 March is the spring equinox day (national holiday 4).
    QVERIFY(gSetDayWord(2005, 3, 20, gBitW(gDayWord(2005, 3, 20), 16, 5, 4)));
    QCOMPARE(gHolName.value(4), QStringLiteral("春分の日"));
    BoardWin *w = openWindow(0, [](BoardDB &b) {
        BoardFixture::addText(b, 2005, 3, 1, QStringLiteral("ひな祭りの準備。"));
        BoardFixture::addText(b, 2005, 3, 14, QStringLiteral("ホワイトデー。"));
        // Seven records on one day, chained in order.
        int row, slot;
        QVERIFY(DayMap::locate(2005, 3, 16, &row, &slot));
        qint32 previous = 0;
        // Each record goes at index pRIcnt. The first is linked from the day's slot, and each
        // later one from the previous record's next.
        for (const char *text : {"一番目", "二番目", "三番目", "四番目", "五番目", "六番目", "七番目"}) {
            QTextDocument doc;
            doc.setPlainText(QString::fromUtf8(text));
            DayRecord record;
            record.year = 2005;
            record.month = 3;
            record.day = 16;
            record.text = gStyleGet(doc);
            const qint32 k = b.pRIcnt;
            // pRItem grows only when index k is past its end.
            b.pRItem.resize(qMax(b.pRItem.size(), qsizetype(k) + 1));
            b.pRItem[k] = record;
            b.pRIcnt = k + 1;
            if (previous == 0)
                b.pCflg.setLink(row, slot, k);
            else
                b.pRItem[previous].next = k;
            previous = k;
        }
        // National holidays shown, Sundays weekly holidays and a day of the
        // board's own list.
        b.pPref[18] = 1;
        b.pPref[19] = 1;
        b.pHday[0] = {QStringLiteral("創立記念日"), QStringLiteral("会社の創立記念日"), QString()};
        b.pHmax = 1;
        QVERIFY(DayMap::locate(2005, 3, 10, &row, &slot));
        // Bit 18 goes on 10 March, the day from the board's own holiday list.
        b.pCflg[row][slot] |= 1 << 18;
        // Every Sunday from 27 February is marked with bit 16, stepping a week at a time until the
        // date reaches May.
        for (QDate day(2005, 2, 27); day.month() <= 4; day = day.addDays(7)) {
            QVERIFY(DayMap::locate(day.year(), day.month(), day.day(), &row, &slot));
            b.pCflg[row][slot] |= 1 << 16;
        }
    });
    // Row 10, slot (3 − 1) × 31 + 15 holds 16 March's link, and the chain built from it has all
    // seven records.
    QCOMPARE(w->pBrd->chain(w->pBrd->pCflg.link(10, (3 - 1) * 31 + 15)).size(), 7);
    gPref[51] = 1;
    gPref[52] = 0;
    gPref[53] = 2;
    PdfTarget target;
    printOnA4(w, target);
    const QString text = target.text();
    for (const char *shown : {"ひな祭りの準備。", "ホワイトデー。", "夜は友人と食事。", "春分の日", "創立記念日", "一番目",
                              "五番目", "日記.qzb"})
        QVERIFY2(text.contains(QString::fromUtf8(shown).normalized(QString::NormalizationForm_KC)),
                 qPrintable(QString::fromUtf8(shown) + QLatin1Char('\n') + text));
    // At most five lines a day; the chain is still counted to its end.
    QVERIFY(!text.contains(QStringLiteral("六番目")));
    QVERIFY(!text.contains(QStringLiteral("七番目")));
    const qint32 cell = w->grid()->cc_ConvRowColR(2005, 3, 16);
    // The cell's count still reports all seven records.
    QCOMPARE(w->grid()->pIcnt[size_t(cell)], 7);
    // The month labels and the weekday names.
    QVERIFY(text.contains(QStringLiteral("2005")));
    QVERIFY(text.contains(QStringLiteral("水")));
    // A rendered picture of the page goes to the screenshot folder.
    QVERIFY(target.render(screenshotFolder() + QStringLiteral("boardwin_printed_calendar.png"), 110).width() > 0);
}

// ---------------------------------------------------------------- almanac

void TestBoardCommands::almanacFollowsBoard()
{
    BoardWin *w = openWindow(0);
    QVERIFY(!DaysWin::current());
    // Without an almanac window, refreshAlmanac creates none.
    w->refreshAlmanac(); // no almanac window: nothing happens
    QPointer<DaysWin> almanac = DaysWin::shared();
    // A second call to shared() returns the window made by the first.
    QCOMPARE(DaysWin::shared(), almanac.data());
    gYYt = 2005;
    gMMt = 3;
    gDDt = 10;
    w->refreshAlmanac();
    // A day other than today puts the date in the title; 7 March, today, gets the 今日 form.
    QCOMPARE(almanac->windowTitle(), QStringLiteral("3月10日はどんな日？"));
    gDDt = 7;
    w->refreshAlmanac();
    QCOMPARE(almanac->windowTitle(), QStringLiteral("今日(3月7日)はどんな日？"));
    // Closing the almanac destroys it and clears both gDstat and DaysWin::current().
    gDstat = true;
    almanac->move(120, 80);
    almanac->close();
    QTRY_VERIFY(almanac.isNull());
    QVERIFY(!gDstat);
    QVERIFY(!DaysWin::current());
}

void TestBoardCommands::anniversaries_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("second Sunday of May") << QDate(2005, 5, 8) << "5月8日の記念日母の日";
    QTest::newRow("third Sunday of May") << QDate(2005, 5, 15) << "";
    // On the 31st the monthly text is followed by a newline, even though the day itself has no
    // text.
    QTest::newRow("31st adds the monthly text") << QDate(2005, 5, 31) << "月末の記念日\n";
    QTest::newRow("leap day") << QDate(2004, 2, 29) << "閏日";
}

void TestBoardCommands::anniversaries()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    gNDBflg = true;
    // 398 anniversary rows indexed by gDayTotal. Row 60 is read on 29 February, and row 366 + 31
    // on the 31st.
    gNDB = QStringList(398);
    gNDB[gDayTotal(5, 8)] = QStringLiteral("5月8日の記念日");
    gNDB[60] = QStringLiteral("閏日");
    gNDB[366 + 31] = QStringLiteral("月末の記念日");
    // gNDB2 rows pair a rule with a tab-separated text. The 母の日 rule gives its text on 8 May but
    // not on 15 May, and the second rule gives nothing on any date tested.
    gNDB2 = QStringList{QString(), QStringLiteral("0520\t母の日"), QStringLiteral("0500\t当たらない")};
    gYYt = date.year();
    gMMt = date.month();
    gDDt = date.day();
    DaysWin *almanac = DaysWin::shared();
    almanac->SetInfo();
    QCOMPARE(almanac->Anniversary->text(), text);
    almanac->close();
}

// ---------------------------------------------------------------- screenshots

void TestBoardCommands::screenshots()
{
    BoardWin *w = openWindow(4);
    w->TextArea5->moveCursor(QTextCursor::End);
    // Markup typed into the memo, so the drawer screenshot shows it rendered.
    w->TextArea5->insertPlainText(QStringLiteral("\n<b>大事</b>なことは太字で書く。"));
    w->d_ShowDrawer();
    QVERIFY(saveScreenshot(*w, QStringLiteral("boardwin_drawer.png")));
    // The URL dialog is modal, so its screenshot is taken from inside it, and then the first
    // button dismisses it.
    whenShown<HTMLURLDlg>([](HTMLURLDlg *dialog) {
        dialog->EditField1->setText(QStringLiteral("http://example.com/日記/"));
        QVERIFY(saveScreenshot(*dialog, QStringLiteral("htmlurldlg.png")));
        dialog->PushButton1->click();
    });
    w->d_ShowURLDlg();

    // Load the almanac's data files before it is shown.
    DataFiles::OpenADB();
    DataFiles::OpenNDB();
    DataFiles::OpenHDB();
    DataFiles::OpenFDB();
    gYYt = 2005;
    gMMt = 5;
    gDDt = 5;
    DaysWin *almanac = DaysWin::shared();
    almanac->show();
    QVERIFY(QTest::qWaitForWindowExposed(almanac));
    // One picture per tab of the almanac.
    for (int tab : {0, 1, 2}) {
        almanac->TabPanel1->setCurrentIndex(tab);
        QVERIFY(saveScreenshot(*almanac, QStringLiteral("dayswin_%1.png").arg(tab)));
    }
    almanac->close();
}

QTEST_MAIN(TestBoardCommands)
#include "tst_boardcommands.moc"
