/*
 * Tests the style palette StyleWin: its layout, its opening and closing through App's menu, and
 * what each of its actions does to the selected text of the front window. FrontDocuments builds
 * the boards and cards in init and removes them in cleanup; showFront makes one front, in
 * calendar, calendar with record window, day memo or card form, and selects the text
 * ToolTarget::front() will hand the palette. Each action is then judged by the formats it leaves,
 * the undo index of the target's undo area, the document's changed flag and the messages and
 * questions the test Ui recorded. Further tests pin swatch and hover hit testing pixel by pixel,
 * the colour editor, the help timer and keeping the board active while the palette is pressed.
 */
#include "app/App.h"
#include "seams/Menu.h"
#include "style/StyleWin.h"
#include "style/TextSwatch.h"
#include "windows/ToolTarget.h"

#include "../windows/FrontDocuments.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QFrame>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

using namespace Globals;

namespace {

// The caution each action gives on a document without styled text; tests compare the test Ui's
// messages against it.
const QString kPlainMessage = QStringLiteral("スタイルテキストが有効になっていないので、設定できません。");

// Where each target of a palette action lies on the test's windows.
enum Front { OnCalendar = 0, OnCalendarAndRecordWindow = 1, OnCard = 2, OnDayMemo = 4 };

// A palette action by name.
void press(StyleWin &palette, const QString &action)
{
    // The font action takes the last family in the menu and the size action the sixth row, which
    // the layout test shows is 24; an unknown name presses nothing.
    if (action == QLatin1String("bold"))
        palette.FontBold->click();
    else if (action == QLatin1String("italic"))
        palette.FontItalic->click();
    else if (action == QLatin1String("underline"))
        palette.FontUnderLine->click();
    else if (action == QLatin1String("plain"))
        palette.FontNormal->click();
    else if (action == QLatin1String("font"))
        palette.FontName->menu()->actions().constLast()->trigger();
    else if (action == QLatin1String("size"))
        palette.FontSize->menu()->actions().at(5)->trigger(); // "24"
}

// What the action left on a selection's format.
bool took(const QString &action, const QTextCharFormat &format, const QString &lastFamily)
{
    // A name that is none of the others is taken as the size action, judged by a pixel size of 24.
    if (action == QLatin1String("bold"))
        return format.fontWeight() == QFont::Bold;
    if (action == QLatin1String("italic"))
        return format.fontItalic();
    if (action == QLatin1String("underline"))
        return format.fontUnderline();
    if (action == QLatin1String("plain"))
        return format.fontWeight() != QFont::Bold && !format.fontItalic() && !format.fontUnderline();
    if (action == QLatin1String("font"))
        return format.fontFamilies().toStringList() == QStringList{lastFamily};
    return format.intProperty(QTextFormat::FontPixelSize) == 24;
}

// The format inside the area's selection.
QTextCharFormat selectedFormat(QTextEdit *area)
{
    QTextCursor cursor = area->textCursor();
    // charFormat gives the format of the character before the cursor, so moving one past the
    // selection's start reads the first selected character; this moves a copy, so the area keeps
    // its selection.
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat();
}

// Makes the whole text bold, italic and underlined, so the plain action has something to remove.
void dress(QTextEdit *area)
{
    QTextCharFormat all;
    all.setFontWeight(QFont::Bold);
    all.setFontItalic(true);
    all.setFontUnderline(true);
    area->selectAll();
    area->mergeCurrentCharFormat(all);
}

} // namespace

class TestStyleWin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layout();
    void toggledThroughShell();
    void actionsOnSelection_data();
    void actionsOnSelection();
    void plainDocumentCautions_data();
    void plainDocumentCautions();
    void noTargetDoesNothing_data();
    void noTargetDoesNothing();
    void alignmentOnDayMemoOnly_data();
    void alignmentOnDayMemoOnly();
    void swatchHits_data();
    void swatchHits();
    void swatchMissKeepsCurrentSwatch();
    void swatchOnPlainCalendarColoursRecord_data();
    void swatchOnPlainCalendarColoursRecord();
    void swatchOnStyledCalendar_data();
    void swatchOnStyledCalendar();
    void swatchOnDayMemoAndCard_data();
    void swatchOnDayMemoAndCard();
    void colorEdit();
    void hoverHelp_data();
    void hoverHelp();
    void hoverTimerPassesIndex();
    void balloonsOffPassNothing();
    void pressKeepsBoardActive();
    void todayAfterCalendarRange_data();
    void todayAfterCalendarRange();
    void screenshot();

private:
    // The shared palette, shown before use.
    StyleWin &palette();
    // Selects the text of the areas the palette acts on.
    static void selectTargets(BoardWin *board, CardWin *card, int front);
    // The front window for front, styled or plain: a board (in the day-memo
    // view for OnDayMemo, with the record window when asked) or a card, the
    // text of the areas the palette acts on selected.
    struct Shown {
        BoardWin *board = nullptr;
        CardWin *card = nullptr;
        // showFront sets exactly one of the two, so the card is read only when there is no board.
        bool changed() const { return board ? board->pBrd->pChanged : card->pCrd->pChanged; }
    };
    Shown showFront(int front, bool styled, bool recordWindow = false);

    // Builds and removes the test's documents and windows, and holds the test Ui that records
    // messages, questions and colour answers.
    FrontDocuments f;
};

void TestStyleWin::init()
{
    // The swatch colours are reset for each test, since the colour editor test changes them.
    f.setUp();
    ColorTables::initColorTxt(gClrTxt);
}

void TestStyleWin::cleanup()
{
    // The palette is deleted before the fixture's tear-down.
    delete StyleWin::current();
    f.tearDown();
}

StyleWin &TestStyleWin::palette()
{
    StyleWin *window = StyleWin::shared();
    window->show();
    return *window;
}

void TestStyleWin::selectTargets(BoardWin *board, CardWin *card, int front)
{
    // A card has only its body selected, and a day memo only its memo area; the calendar selects
    // its editor, and also the record window's field in use when that front is asked for.
    if (card) {
        card->bodyArea()->selectAll();
        return;
    }
    if (front == OnDayMemo) {
        board->TextArea5->selectAll();
        return;
    }
    if (front == OnCalendarAndRecordWindow)
        RecordEditWin::instance().fieldInUse()->selectAll();
    BoardEditFixture::editor(board)->selectAll();
}

TestStyleWin::Shown TestStyleWin::showFront(int front, bool styled, bool recordWindow)
{
    Shown shown;
    // The board is made in view 4 for the day memo and in view 0 for both calendar fronts.
    if (front == OnCard)
        shown.card = f.card(styled);
    else
        shown.board = f.board(front == OnDayMemo ? 4 : 0, styled, recordWindow);
    selectTargets(shown.board, shown.card, front);
    return shown;
}

// ---------------------------------------------------------------- window

void TestStyleWin::layout()
{
    // gPref 49 and 50 hold the palette's position; the shell test shows them written back when the
    // palette closes.
    gPref[49] = 300;
    gPref[50] = 200;
    StyleWin &p = palette();
    QCOMPARE(p.windowTitle(), QStringLiteral("スタイル"));
    QCOMPARE(p.geometry(), QRect(300, 200, 160, 105));
    QVERIFY(p.windowFlags() & Qt::Tool);
    // On X11 a click activates a window that accepts the focus.
    QVERIFY(p.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    // No control takes the focus either, so a press leaves the focus in the text being styled.
    QVERIFY(p.testAttribute(Qt::WA_ShowWithoutActivating));
    for (const QWidget *control : p.findChildren<QWidget *>())
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    for (const QPushButton *hidden : {p.FontOutline, p.FontShadow, p.AlignLeft, p.AlignCenter, p.AlignRight})
        QVERIFY(hidden->isHidden());
    QStringList sizes;
    for (const QAction *row : p.FontSize->menu()->actions())
        sizes << row->text();
    QCOMPARE(sizes, QStringList({"9", "10", "12", "14", "18", "24", "36"}));
    // One row per font family the font database knows.
    QCOMPARE(p.FontName->menu()->actions().size(), QFontDatabase::families().size());
    QCOMPARE(p.FontName->text(), QStringLiteral("フォント名"));
    QCOMPARE(p.pIndex, 0);
    // Swatch 6 starts at x 107 but swatch 15 at x 106, which is why the hit test below answers at
    // x 107 only in the lower row.
    QCOMPARE(p.Canvas2->geometry(), QRect(3, 70, 17, 17));
    QCOMPARE(p.Canvas1[6]->geometry(), QRect(107, 71, 15, 15));
    QCOMPARE(p.Canvas1[15]->geometry(), QRect(106, 88, 15, 15));
    // Each swatch holds its table colour as the integer gClrCtoI makes of it.
    for (int i = 0; i < 16; ++i)
        QCOMPARE(p.Canvas1[size_t(i)]->Clr, gClrCtoI(gClrTxt.at(i)));
}

void TestStyleWin::toggledThroughShell()
{
    // The application waits for no opening pause, and its Style tool window is the shared palette.
    App app;
    app.setOpeningPause(0);
    app.setToolWindow(App::ToolWin::Style, [] { return StyleWin::shared(); });
    QAction *item = Menu::instance().item(QStringLiteral("WinStyle"));
    // The first call shows the palette, sets gCstat and checks the menu item; the second closes
    // it, and the third opens it again where it was left.
    app.ShowStyleWin();
    StyleWin *window = StyleWin::current();
    QVERIFY(window && window->isVisible());
    QVERIFY(gCstat);
    QVERIFY(item->isChecked());
    window->setGeometry(QRect(QPoint(420, 310), window->size()));
    // The window system may place the window later, so the position is waited for.
    QTRY_COMPARE(window->geometry().topLeft(), QPoint(420, 310));

    QPointer<StyleWin> closed(window);
    app.ShowStyleWin();
    QVERIFY(!gCstat);
    QVERIFY(!item->isChecked());
    // The closed palette is deleted later, so the guarded pointer is waited for until it clears.
    QTRY_VERIFY(!closed);
    // Closing stored the moved position in gPref 49 and 50.
    QCOMPARE(gPref.mid(49, 2), (QList<qint32>{420, 310}));
    app.ShowStyleWin();
    QCOMPARE(StyleWin::current()->geometry().topLeft(), QPoint(420, 310));
    // Closing the window directly also clears gCstat and unchecks the menu item.
    StyleWin::current()->close();
    QVERIFY(!gCstat);
    QVERIFY(!item->isChecked());
}

// ---------------------------------------------------------------- font and style

void TestStyleWin::actionsOnSelection_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("front");
    // Six actions on four fronts give twenty-four rows.
    for (const char *action : {"bold", "italic", "underline", "plain", "font", "size"}) {
        QTest::addRow("%s, calendar", action) << QString::fromLatin1(action) << int(OnCalendar);
        QTest::addRow("%s, calendar and record window", action) << QString::fromLatin1(action) << int(OnCalendarAndRecordWindow);
        QTest::addRow("%s, day memo", action) << QString::fromLatin1(action) << int(OnDayMemo);
        QTest::addRow("%s, card", action) << QString::fromLatin1(action) << int(OnCard);
    }
}

void TestStyleWin::actionsOnSelection()
{
    QFETCH(QString, action);
    QFETCH(int, front);
    // The record window is shown only for the front that includes it.
    const Shown shown = showFront(front, true, front == OnCalendarAndRecordWindow);
    const ToolTarget target = ToolTarget::front();
    // Dressed whole: each area keeps its text selected.
    if (action == QLatin1String("plain")) {
        for (TextAreaJP2Undo *area : target.areas)
            dress(area);
    }
    // One press must add exactly one undo step on the undo area, even where two areas change.
    const qint32 before = target.undoArea->history().pUndoIndex();
    StyleWin &p = palette();
    press(p, action);

    // Read after the press, which triggered this same last row.
    const QString lastFamily = p.FontName->menu()->actions().constLast()->text();
    for (TextAreaJP2Undo *area : target.areas)
        QVERIFY2(took(action, selectedFormat(area), lastFamily), qPrintable(area->objectName()));
    QCOMPARE(target.undoArea->history().pUndoIndex(), before + 1);
    QVERIFY(shown.changed());
    QVERIFY(f.ui->messages().isEmpty());
    // The font and size buttons keep their labels after a choice.
    QCOMPARE(p.FontName->text(), QStringLiteral("フォント名"));
    QCOMPARE(p.FontSize->text(), QStringLiteral("サイズ"));
}

void TestStyleWin::plainDocumentCautions_data()
{
    QTest::addColumn<int>("front");
    QTest::newRow("calendar") << int(OnCalendarAndRecordWindow);
    QTest::newRow("day memo") << int(OnDayMemo);
    QTest::newRow("card") << int(OnCard);
}

void TestStyleWin::plainDocumentCautions()
{
    QFETCH(int, front);
    // The calendar row shows the record window too, so both of its areas are targets.
    const Shown shown = showFront(front, false, true);
    const ToolTarget target = ToolTarget::front();
    const qint32 before = target.undoArea->history().pUndoIndex();
    StyleWin &p = palette();
    press(p, QStringLiteral("bold"));
    press(p, QStringLiteral("size"));
    // Each of the two presses gives one caution, and neither changes text, undo index or document.
    QCOMPARE(f.ui->messages(), QStringList({kPlainMessage, kPlainMessage}));
    for (TextAreaJP2Undo *area : target.areas)
        QVERIFY(!took(QStringLiteral("bold"), selectedFormat(area), QString()));
    QCOMPARE(target.undoArea->history().pUndoIndex(), before);
    QVERIFY(!shown.changed());
}

void TestStyleWin::noTargetDoesNothing_data()
{
    QTest::addColumn<int>("kind");
    // Each number is passed to makeFrontKind, except 1, which leaves the board made here in view 1
    // at the front.
    QTest::newRow("board in list view") << 1;
    QTest::newRow("nothing activated") << -1;
    QTest::newRow("closed entry") << 0;
    QTest::newRow("find window absent") << 5;
    QTest::newRow("keyword window") << 6;
    QTest::newRow("card-base window") << 8;
}

void TestStyleWin::noTargetDoesNothing()
{
    QFETCH(int, kind);
    BoardWin *board = f.board(1, true);
    board->TextArea5->selectAll();
    if (kind != 1)
        FrontDocuments::makeFrontKind(kind);
    // With no window activated, gWinNo is also set to 0.
    if (kind < 0)
        gWinNo = 0;
    StyleWin &p = palette();
    // Every action, the centre alignment and a swatch press must ask nothing and leave the board
    // and its text untouched.
    for (const char *action : {"bold", "plain", "font", "size"})
        press(p, QString::fromLatin1(action));
    p.AlignCenter_Action();
    p.TextColor(30, 80);
    QVERIFY(f.ui->asked().isEmpty());
    QVERIFY(!board->pBrd->pChanged);
    QVERIFY(!took(QStringLiteral("bold"), selectedFormat(board->TextArea5), QString()));
}

void TestStyleWin::alignmentOnDayMemoOnly_data()
{
    QTest::addColumn<int>("front");
    QTest::addColumn<bool>("styled");
    QTest::addColumn<bool>("aligned");
    // Alignment applies to the day memo even on a plain board, and nowhere else.
    QTest::newRow("day memo, styled") << int(OnDayMemo) << true << true;
    QTest::newRow("day memo, plain board") << int(OnDayMemo) << false << true;
    QTest::newRow("calendar") << int(OnCalendar) << true << false;
    QTest::newRow("card") << int(OnCard) << true << false;
}

void TestStyleWin::alignmentOnDayMemoOnly()
{
    QFETCH(int, front);
    QFETCH(bool, styled);
    QFETCH(bool, aligned);
    const Shown shown = showFront(front, styled);
    const ToolTarget target = ToolTarget::front();
    const qint32 before = target.undoArea->history().pUndoIndex();
    StyleWin &p = palette();
    // Pressed twice, each press adds an undo step, and the centre alignment is still set after the
    // second.
    p.AlignCenter_Action();
    p.AlignCenter_Action();
    QVERIFY(f.ui->asked().isEmpty());
    QCOMPARE(bool(target.undoArea->alignment() & Qt::AlignHCenter), aligned);
    QCOMPARE(target.undoArea->history().pUndoIndex(), before + (aligned ? 2 : 0));
    QCOMPARE(shown.changed(), aligned);
    if (aligned) {
        // Right alignment reads back as "3", the code gGetPAlign gives a right-aligned block.
        p.AlignRight_Action();
        QCOMPARE(gGetPAlign(*shown.board->TextArea5->document()), QStringLiteral("3"));
    }
}

// ---------------------------------------------------------------- swatches

void TestStyleWin::swatchHits_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("swatch");
    // A swatch answers only inside its edge pixels: swatch 0 from (5, 72) to (18, 85), swatch 1
    // from x 22, and the upper seventh from x 108 but the lower one from x 107; every other point
    // gives -1.
    QTest::newRow("first pixel inside") << QPoint(5, 72) << 0;
    QTest::newRow("left column") << QPoint(4, 78) << -1;
    QTest::newRow("top row") << QPoint(10, 71) << -1;
    QTest::newRow("last pixel inside") << QPoint(18, 85) << 0;
    QTest::newRow("just right of it") << QPoint(19, 80) << -1;
    QTest::newRow("on the next left edge") << QPoint(21, 80) << -1;
    QTest::newRow("second swatch") << QPoint(22, 80) << 1;
    QTest::newRow("gap between 5 and 6") << QPoint(105, 80) << -1;
    QTest::newRow("upper seventh at 107") << QPoint(107, 80) << -1;
    QTest::newRow("upper seventh inside") << QPoint(108, 80) << 6;
    QTest::newRow("lower first") << QPoint(5, 89) << 9;
    QTest::newRow("lower gap") << QPoint(105, 95) << -1;
    QTest::newRow("lower seventh at 107") << QPoint(107, 95) << 15;
    QTest::newRow("lower seventh last") << QPoint(120, 102) << 15;
    QTest::newRow("on the edit button") << QPoint(130, 95) << -1;
    QTest::newRow("separator") << QPoint(50, 66) << -1;
}

void TestStyleWin::swatchHits()
{
    QFETCH(QPoint, at);
    QFETCH(int, swatch);
    // Coordinates are the palette's own; the result is the swatch index, or -1 off every swatch.
    QCOMPARE(palette().swatchAt(at.x(), at.y()), swatch);
}

void TestStyleWin::swatchMissKeepsCurrentSwatch()
{
    StyleWin &p = palette();
    // A click inside swatch 3 selects it and moves the frame to (54, 70).
    QTest::mouseClick(p.Canvas1[3], Qt::LeftButton, {}, QPoint(6, 6));
    QCOMPARE(p.pIndex, 3);
    QCOMPARE(p.Canvas2->pos(), QPoint(54, 70));
    // A press between the swatches leaves the current one as the frame shows it.
    QTest::mouseClick(&p, Qt::LeftButton, {}, QPoint(20, 80));
    QCOMPARE(p.pIndex, 3);
    QCOMPARE(p.Canvas2->pos(), QPoint(54, 70));
    // The editor is answered with no colour, so the table is left as it was.
    f.ui->answerColor(std::nullopt);
    p.ColorEdit_Action();
    // The question numbers swatches from one, so index 3 is asked for as the fourth.
    QCOMPARE(f.ui->asked(), QStringList{QStringLiteral("color: 4番目のカラーを選択して下さい。")});
}

void TestStyleWin::swatchOnPlainCalendarColoursRecord_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("changed");
    // Day 8 has no record, so the press changes nothing; the record at kDay exists in both rows.
    QTest::newRow("day with a record") << int(FrontDocuments::kDay) << true;
    QTest::newRow("day without a record") << 8 << false;
}

void TestStyleWin::swatchOnPlainCalendarColoursRecord()
{
    QFETCH(int, day);
    QFETCH(bool, changed);
    BoardWin *board = f.board(0, false);
    BoardEditFixture::click(board, FrontDocuments::kYear, FrontDocuments::kMonth, day);
    // The click may have marked the board changed, so the flag is cleared and only the swatch
    // press can set it again.
    board->pBrd->wChanged(false);
    StyleWin &p = palette();
    p.TextColor(60, 80); // swatch 3
    QVERIFY(f.ui->asked().isEmpty());
    QCOMPARE(board->pBrd->pChanged, changed);
    const DayRecord *record =
        BoardEditFixture::record(*board->pBrd, FrontDocuments::kYear, FrontDocuments::kMonth, FrontDocuments::kDay);
    QVERIFY(record);
    // The record takes swatch 3's colour only when its own day is the one clicked.
    QCOMPARE(record->textColor == gClrCtoI(gClrTxt.at(3)), changed);
}

void TestStyleWin::swatchOnStyledCalendar_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("selection in both fields") << true;
    QTest::newRow("nothing selected") << false;
}

void TestStyleWin::swatchOnStyledCalendar()
{
    QFETCH(bool, selected);
    // A styled calendar with the record window gives two target areas.
    f.board(0, true, true);
    const ToolTarget target = ToolTarget::front();
    QCOMPARE(target.areas.size(), 2);
    QList<qint32> before;
    for (TextAreaJP2Undo *area : target.areas) {
        if (selected)
            area->selectAll();
        before << area->history().pUndoIndex();
    }
    palette().TextColor(60, 80);
    for (int i = 0; i < 2; ++i) {
        TextAreaJP2Undo *area = target.areas.at(i);
        QCOMPARE(area->history().pUndoIndex(), before.at(i) + (selected ? 1 : 0));
        // Without a selection no undo step is added, and the colour lands in each area's current
        // format for the text typed next.
        const QTextCharFormat format = selected ? selectedFormat(area) : area->currentCharFormat();
        QCOMPARE(format.foreground().color(), gClrTxt.at(3));
    }
    QVERIFY(f.ui->asked().isEmpty());
    // The board counts as changed in both rows.
    QVERIFY(gIwin.last()->pBrd->pChanged);
}

void TestStyleWin::swatchOnDayMemoAndCard_data()
{
    QTest::addColumn<int>("front");
    QTest::addColumn<bool>("styled");
    QTest::addColumn<bool>("coloured");
    // The day memo takes colour even on a plain board, while a plain card gives the caution
    // instead.
    QTest::newRow("day memo of a plain board") << int(OnDayMemo) << false << true;
    QTest::newRow("styled card") << int(OnCard) << true << true;
    QTest::newRow("plain card") << int(OnCard) << false << false;
}

void TestStyleWin::swatchOnDayMemoAndCard()
{
    QFETCH(int, front);
    QFETCH(bool, styled);
    QFETCH(bool, coloured);
    const Shown shown = showFront(front, styled);
    const ToolTarget target = ToolTarget::front();
    const qint32 before = target.undoArea->history().pUndoIndex();
    StyleWin &p = palette();
    p.TextColor(60, 80);
    // The swatch becomes current even when the colour is refused.
    QCOMPARE(p.pIndex, 3);
    QCOMPARE(selectedFormat(target.undoArea).foreground().color() == gClrTxt.at(3), coloured);
    QCOMPARE(target.undoArea->history().pUndoIndex(), before + (coloured ? 1 : 0));
    QCOMPARE(shown.changed(), coloured);
    // Colouring comes with no message; a refusal gives exactly one caution.
    QCOMPARE(f.ui->messages(), coloured ? QStringList() : QStringList{kPlainMessage});
}

void TestStyleWin::colorEdit()
{
    StyleWin &p = palette();
    const QColor before = gClrTxt.at(15);
    // Two colour answers are queued for the two clicks: 0x336699, then none.
    f.ui->answerColor(0x336699).answerColor(std::nullopt);
    p.ColorEdit->click();
    QCOMPARE(gClrTxt.at(0), QColor(0x33, 0x66, 0x99));
    QCOMPARE(p.Canvas1[0]->Clr, 0x336699);
    // Makes swatch 15 current for the second click; no text is selected here.
    p.TextColor(110, 95); // swatch 15
    p.ColorEdit->click();
    QCOMPARE(gClrTxt.at(15), before);
    // The questions number the two swatches from one, 1 and 16.
    QCOMPARE(f.ui->asked(), QStringList({QStringLiteral("color: 1番目のカラーを選択して下さい。"),
                                         QStringLiteral("color: 16番目のカラーを選択して下さい。")}));
}

// ---------------------------------------------------------------- hover help

void TestStyleWin::hoverHelp_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("index");
    // Help indices run from 70 to 77 over the visible controls, with one index for all swatches;
    // the hidden alignment buttons still answer 84 to 86, but the hidden outline and shadow
    // buttons answer -1.
    QTest::newRow("font name") << QPoint(50, 10) << 70;
    QTest::newRow("font size") << QPoint(10, 30) << 71;
    QTest::newRow("plain") << QPoint(10, 50) << 72;
    QTest::newRow("bold") << QPoint(30, 50) << 73;
    QTest::newRow("bold, last pixel") << QPoint(38, 61) << 73;
    // x 23 is bold's left edge, outside its help area, while (38, 61) is still inside it.
    QTest::newRow("bold's left edge") << QPoint(23, 50) << -1;
    QTest::newRow("italic") << QPoint(45, 50) << 74;
    QTest::newRow("underline") << QPoint(60, 50) << 75;
    QTest::newRow("edit button") << QPoint(130, 95) << 76;
    QTest::newRow("swatch") << QPoint(5, 72) << 77;
    QTest::newRow("swatch 15") << QPoint(110, 95) << 77;
    QTest::newRow("hidden left") << QPoint(60, 30) << 84;
    QTest::newRow("hidden centre") << QPoint(80, 30) << 85;
    QTest::newRow("hidden right") << QPoint(95, 30) << 86;
    QTest::newRow("hidden outline") << QPoint(75, 50) << -1;
    QTest::newRow("hidden shadow") << QPoint(90, 50) << -1;
    QTest::newRow("gap between swatches") << QPoint(20, 80) << -1;
    QTest::newRow("background") << QPoint(150, 30) << -1;
}

void TestStyleWin::hoverHelp()
{
    QFETCH(QPoint, at);
    QFETCH(int, index);
    QCOMPARE(palette().helpIndexAt(at.x(), at.y()), index);
}

void TestStyleWin::hoverTimerPassesIndex()
{
    // gPref 10 and gExpl are set here, so the help can pass an index; gPopStats starts at -1 so a
    // passed index shows.
    gPref[10] = 1;
    gExpl = true;
    gPopStats = -1;
    StyleWin &p = palette();
    QCursor::setPos(p.geometry().center());
    // (7, 6) on the bold button is recorded as (30, 50) in palette coordinates, and the
    // single-shot timer later passes bold's index, 73.
    QTest::mouseMove(p.FontBold, QPoint(7, 6));
    QCOMPARE(p.pXc, 30);
    QCOMPARE(p.pYc, 50);
    QVERIFY(p.Timer1->isSingleShot());
    QTRY_COMPARE(gPopStats, 73);
    // Both coordinates below -1 pass nothing.
    p.GenPopExpl(-2, -2);
    QCOMPARE(gPopStats, 73);
    // With only x below -1 the call still goes through, and a point off every control passes -1.
    p.GenPopExpl(-5, 10);
    QCOMPARE(gPopStats, -1);
}

void TestStyleWin::balloonsOffPassNothing()
{
    gExpl = true;
    gPopStats = -1;
    StyleWin &p = palette();
    QCursor::setPos(p.geometry().center());
    // With gPref 10 at 0, a point on bold passes nothing.
    gPref[10] = 0;
    p.GenPopExpl(30, 50);
    QCOMPARE(gPopStats, -1);
    gPref[10] = 1;
    // With the cursor 50 pixels beyond the palette's bottom-right corner, a point on bold passes
    // nothing.
    QCursor::setPos(p.geometry().bottomRight() + QPoint(50, 50));
    p.GenPopExpl(30, 50);
    QCOMPARE(gPopStats, -1);
}

// ---------------------------------------------------------------- focus

void TestStyleWin::pressKeepsBoardActive()
{
    BoardWin *board = f.board(4, true);
    StyleWin &p = palette();
    // Waits until the palette is shown before the check on which window is active.
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    // The offscreen platform activates every window it shows; on a display
    // with a window manager the palette's showing leaves the board active.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QCOMPARE(QApplication::activeWindow(), board);
    board->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(board));
    board->TextArea5->setFocus();
    board->TextArea5->selectAll();
    // Bold and swatch 3 are pressed with real mouse clicks, and the board must stay active with
    // the memo keeping the focus.
    QTest::mouseClick(p.FontBold, Qt::LeftButton);
    QTest::mouseClick(p.Canvas1[3], Qt::LeftButton, {}, QPoint(6, 6));
    QCOMPARE(QApplication::activeWindow(), board);
    QCOMPARE(QApplication::focusWidget(), board->TextArea5);
    QCOMPARE(selectedFormat(board->TextArea5).fontWeight(), int(QFont::Bold));
    QCOMPARE(selectedFormat(board->TextArea5).foreground().color(), gClrTxt.at(3));
}

void TestStyleWin::todayAfterCalendarRange_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("styled");
    QTest::newRow("calendar, plain board") << 0 << false;
    QTest::newRow("calendar, styled board") << 0 << true;
    QTest::newRow("day memo") << 4 << true;
}

void TestStyleWin::todayAfterCalendarRange()
{
    QFETCH(int, view);
    QFETCH(bool, styled);
    // The board is made with view and styled flag from the row and tested against the real clock.
    BoardEditFixture::useRealClock();
    BoardWin *board = f.openWindow(f.makeBoard(QStringLiteral("今日.qzb"), [&](BoardDB &b) {
        b.pPref[1] = view;
        b.pPref[48] = styled ? 1 : 0;
    }));
    FrontDocuments::makeFront(1, board);
    const ToolTarget target = ToolTarget::front();
    target.undoArea->setPlainText(QStringLiteral("今日の記録"));
    target.undoArea->selectAll();
    StyleWin &p = palette();
    p.TextColor(60, 80);
    p.FontBold->click();
    QCOMPARE(f.ui->messages(), styled ? QStringList() : QStringList{kPlainMessage});
    QCOMPARE(took(QStringLiteral("bold"), selectedFormat(target.undoArea), QString()), styled);
    QVERIFY(board->pYYt <= 2019);
}

void TestStyleWin::screenshot()
{
    BoardWin *board = f.board(4, true);
    QTextEdit *memo = board->TextArea5;
    memo->setPlainText(QStringLiteral("三月七日（月）\n朝から雨。午後は図書館で資料を読む。\n"
                                      "夕方、駅前で友人と会う。来週の旅行の相談。"));
    StyleWin &p = palette();
    // Selects length characters from position from, so each palette action applies to that span.
    auto select = [memo](int from, int length) {
        QTextCursor cursor(memo->document());
        cursor.setPosition(from);
        cursor.setPosition(from + length, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
    };
    select(0, 7);
    p.FontSize_Action(QStringLiteral("18"));
    p.FontBold_Action();
    select(13, 3);
    p.TextColor(25, 75); // red
    p.FontUnderLine_Action();
    select(40, 6);
    p.FontItalic_Action();
    p.TextColor(110, 78); // green
    // Leaves a caret with no selection before the board and palette are grabbed.
    select(8, 0);
    const QPixmap left = board->grab(), right = p.grab();
    // Board on the left, palette on the right, with a 16-pixel grey gap between them.
    QPixmap both(left.width() + right.width() + 16, qMax(left.height(), right.height()));
    both.fill(QColor(0xd8, 0xd8, 0xd8));
    QPainter painter(&both);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(left.width() + 16, 0, right);
    painter.end();
    QVERIFY(both.save(screenshotFolder() + QStringLiteral("stylewin.png")));
}

QTEST_MAIN(TestStyleWin)
#include "tst_stylewin.moc"
