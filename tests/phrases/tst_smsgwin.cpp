/*
 * Drives SmsgWin through App and an AppFixture. ShowSmsgWin toggles the window, and gSstat and the
 * WinSmsg menu check follow its state. The window's frame goes into four gPref entries from 69
 * when the window closes or the app quits, and it is read back when the window is placed. The
 * tests also cover toolbar enabling, the lists pop-up built from the list folder, the EditSmsg
 * dialog driven by ModalDriver, and saves that fail under a FileSizeLimit. init registers the
 * window factory and the default list name, and cleanup deletes any window before stopping the
 * fixture.
 */
#include "app/App.h"
#include "phrases/EditSmsg.h"
#include "phrases/PhraseFile.h"
#include "phrases/SmsgWin.h"
#include "platform/AppPaths.h"
#include "seams/Menu.h"
#include "services/PrefFile.h"
#include "services/PrefStore.h"
#include "shared/Globals.h"
#include "shared/GlobalsWindow.h"

#include "../app/AppFixture.h"
#include "FileSizeLimit.h"
#include "ModalDriver.h"
#include "Screenshot.h"

#include <QAction>
#include <QPainter>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QHeaderView>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

using namespace Globals;

namespace {

// The menu item whose check mark follows the phrase window.
QAction *winSmsg()
{
    return Menu::instance().item(QStringLiteral("WinSmsg"));
}

// Left, top, width and height as stored. The tests show the toolbar's 40-pixel band is included:
// geometry (120, 300, 320, 260) is stored as {120, 260, 320, 300}.
QList<qint32> storedFrame()
{
    return gPref.mid(69, 4);
}

} // namespace

class TestSmsgWin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void toggledThroughShell();
    void userCloseStoresFrame();
    void placing_data();
    void placing();
    void quitStoresFrame();
    void toolbarEnabling();
    void popupRows();
    void choosingListSavesCurrentFirst();
    void listWhoseFileIsGoneStartsEmpty();
    void newList_data();
    void newList();
    void phraseDialogs();
    void addFromClipboard_data();
    void addFromClipboard();
    void reopenReadsList();
    void badListNameUsesDefault();
    void failedSaveIsTold();
    void failedSaveStaysOnTheList_data();
    void failedSaveStaysOnTheList();
    void screenshot();

private:
    SmsgWin *showThroughShell();
    static QStringList enabledItems(SmsgWin *window);
    static QStringList popupTexts(SmsgWin *window);
    // Chooses a row of the lists pop-up as the user does.
    static void choose(SmsgWin *window, int row);
    static bool writeList(const QString &fileName, const QByteArray &bytes);

    AppFixture m_fx;
};

void TestSmsgWin::init()
{
    m_fx.start();
    m_fx.app->setToolWindow(App::ToolWin::Smsg, [] { return SmsgWin::shared(); });
    gPrefS[21] = PhraseFile::defaultName();
}

void TestSmsgWin::cleanup()
{
    delete SmsgWin::current();
    m_fx.stop();
}

// QVERIFY returns void from its function, so it runs in a lambda here. Returns null when no window
// appeared, and callers check for that.
SmsgWin *TestSmsgWin::showThroughShell()
{
    m_fx.app->ShowSmsgWin();
    SmsgWin *window = SmsgWin::current();
    if (window)
        [&] { QVERIFY(QTest::qWaitForWindowExposed(window)); }();
    return window;
}

QStringList TestSmsgWin::enabledItems(SmsgWin *window)
{
    QStringList names;
    for (const QAction *item : window->ToolbarSmsg1->actions()) {
        if (item->isEnabled() && !item->isSeparator())
            names << item->objectName();
    }
    return names;
}

QStringList TestSmsgWin::popupTexts(SmsgWin *window)
{
    QStringList texts;
    for (int i = 0; i < window->PopupMenu1->count(); ++i)
        texts << window->PopupMenu1->itemText(i);
    return texts;
}

// setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
// signal is emitted by hand.
void TestSmsgWin::choose(SmsgWin *window, int row)
{
    window->PopupMenu1->setCurrentIndex(row);
    emit window->PopupMenu1->activated(row);
}

// Writes raw bytes straight into the list folder, under any file name, without going through
// PhraseFile.
bool TestSmsgWin::writeList(const QString &fileName, const QByteArray &bytes)
{
    QDir().mkpath(PhraseFile::listFolder());
    QFile file(PhraseFile::listFolder() + fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void TestSmsgWin::toggledThroughShell()
{
    QVERIFY(!gSstat);
    SmsgWin *window = showThroughShell();
    QVERIFY(window && window->isVisible());
    QVERIFY(gSstat);
    QVERIFY(winSmsg()->isChecked());
    QVERIFY(window->findChild<QToolBar *>(QStringLiteral("ToolbarSmsg1"))->isVisible());
    window->setGeometry(120, 300, 320, 260);
    QTRY_COMPARE(window->geometry(), QRect(120, 300, 320, 260));

    // The second toggle closes and deletes the window, which QPointer shows by turning null.
    QPointer<SmsgWin> closed(window);
    m_fx.app->ShowSmsgWin();
    QVERIFY(!gSstat);
    QVERIFY(!winSmsg()->isChecked());
    QTRY_VERIFY(!closed);
    QVERIFY(!SmsgWin::current());
    // The frame takes in the toolbar's band of 40 pixels.
    QCOMPARE(storedFrame(), (QList<qint32>{120, 260, 320, 300}));

    // Shown again, the window comes back where it was.
    window = showThroughShell();
    QVERIFY(window);
    QVERIFY(gSstat);
    QVERIFY(winSmsg()->isChecked());
    QCOMPARE(window->geometry(), QRect(120, 300, 320, 260));
}

// Closing by the user stores the frame like the toggle does: (50, 400, 280, 200) gives {50, 360,
// 280, 240}. The toggle then shows the window again.
void TestSmsgWin::userCloseStoresFrame()
{
    SmsgWin *window = showThroughShell();
    window->setGeometry(50, 400, 280, 200);
    QTRY_COMPARE(window->geometry(), QRect(50, 400, 280, 200));
    window->close();
    QVERIFY(!gSstat);
    QVERIFY(!winSmsg()->isChecked());
    QCOMPARE(storedFrame(), (QList<qint32>{50, 360, 280, 240}));
    // The next toggle shows it again rather than closing a closed window.
    QVERIFY(showThroughShell());
    QVERIFY(gSstat);
}

// The stored {100, 200, 320, 400} is placed as y 240 and height 360: 40 is added to the top and
// taken from the height. A stored height of 30 ends as 150. With nothing stored, or with gPref(65)
// set, the window goes 8 pixels in from the right edge. Under the navigator it takes the
// navigator's left edge and width, and its top is 43 + 300 + 25.
void TestSmsgWin::placing_data()
{
    QTest::addColumn<QList<qint32>>("stored");
    QTest::addColumn<int>("around");  // gPref(65): windows placed around the screen
    QTest::addColumn<bool>("aligned"); // gPref(73), with the navigator shown
    QTest::addColumn<QRect>("frame");

    qint32 top = 0, left = 0, bottom = 0, right = 0;
    gGetAvailableBounds(top, left, bottom, right);
    QTest::newRow("stored frame") << QList<qint32>{100, 200, 320, 400} << 0 << false << QRect(100, 240, 320, 360);
    QTest::newRow("damaged small height") << QList<qint32>{100, 200, 320, 30} << 0 << false << QRect(100, 240, 320, 150);
    // Without a stored frame the window keeps its size and goes to the right
    // edge, below the navigator (none is open here: 25 from the top).
    QTest::newRow("nothing stored") << QList<qint32>{0, 0, 0, 0} << 0 << false
                                    << QRect(right - 320 - 8, 25, 320, 400);
    QTest::newRow("placed around") << QList<qint32>{100, 200, 320, 400} << 1 << false
                                   << QRect(right - 320 - 8, 25 + 40, 320, 360);
    QTest::newRow("under the navigator") << QList<qint32>{100, 200, 320, 400} << 1 << true
                                         << QRect(700, 43 + 300 + 25, 260, 360);
}

// Writes the stored frame and both flags before showing. When aligned, a local widget serves as
// the navigator at a fixed geometry. It is toggled off through App at the end, before that widget
// goes out of scope.
void TestSmsgWin::placing()
{
    QFETCH(QList<qint32>, stored);
    QFETCH(int, around);
    QFETCH(bool, aligned);
    QFETCH(QRect, frame);
    for (int i = 0; i < 4; ++i)
        gPref[69 + i] = stored.at(i);
    gPref[65] = around;
    gPref[73] = aligned ? 1 : 0;
    QWidget navigator;
    if (aligned) {
        gPrefS[19] = m_fx.home->makeFolder(QStringLiteral("書類"));
        m_fx.app->setToolWindow(App::ToolWin::Navi, [&] { return &navigator; });
        m_fx.app->ShowNaviWin();
        navigator.setGeometry(700, 43, 260, 300);
        QTRY_COMPARE(navigator.geometry(), QRect(700, 43, 260, 300));
    }
    SmsgWin *window = showThroughShell();
    QVERIFY(window);
    QCOMPARE(window->geometry(), frame);
    if (aligned)
        m_fx.app->ShowNaviWin();
}

// FileQuit writes the preference file, which is read back here. Geometry (400, 100, 300, 500) must
// be stored as {400, 60, 300, 540}.
void TestSmsgWin::quitStoresFrame()
{
    SmsgWin *window = showThroughShell();
    window->setGeometry(400, 100, 300, 500);
    QTRY_COMPARE(window->geometry(), QRect(400, 100, 300, 500));
    QVERIFY(QDir().mkpath(AppPaths::preferenceFolder()));
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("FileQuit")));
    QVERIFY(m_fx.app->ended());
    QFile file(AppPaths::preferenceFolder() + PrefFile::fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<qint32> pref(PrefStore::kNumericCount, 0);
    QList<QString> prefS(PrefStore::kStringCount);
    QStringList boards;
    PrefFile::read(file.readAll(), PrefFile::Form::Current, {pref, prefS, boards});
    QCOMPARE(pref.mid(69, 4), (QList<qint32>{400, 60, 300, 540}));
}

// With no row selected, only the first two items are on. A selection turns on ToolItem3 and
// ToolItem4. The rows are added without undo steps, so the later checks on ToolItem5 and
// ToolItem6, which act as undo and redo here, depend only on the delete.
void TestSmsgWin::toolbarEnabling()
{
    SmsgWin *window = showThroughShell();
    const QStringList names = {"ToolItem1", "ToolItem2", "ToolItem3", "ToolItem4", "ToolItem7", "ToolItem5", "ToolItem6"};
    QStringList shown;
    for (const QAction *item : window->ToolbarSmsg1->actions())
        shown << item->objectName();
    QCOMPARE(shown, names);
    QCOMPARE(enabledItems(window), QStringList({"ToolItem1", "ToolItem2"}));

    for (const QString &phrase : {QStringLiteral("午後から雨の予報"), QStringLiteral("午前中は晴れ"), QStringLiteral("曇り")})
        window->AddSmsg(window->ListCount(), phrase, QStringLiteral("天気"), true);
    window->Listbox1->setCurrentIndex(window->list().index(1, 0));
    QCOMPARE(enabledItems(window), QStringList({"ToolItem1", "ToolItem2", "ToolItem3", "ToolItem4"}));
    window->Listbox1->clearSelection();
    QCOMPARE(enabledItems(window), QStringList({"ToolItem1", "ToolItem2"}));

    // Delete takes the selected row at once; undo brings it back, redo takes it again.
    window->Listbox1->setCurrentIndex(window->list().index(1, 0));
    window->ToolItem4->trigger();
    QCOMPARE(window->ListCount(), 2);
    QVERIFY(window->ToolItem5->isEnabled());
    QVERIFY(!window->ToolItem6->isEnabled());
    window->ToolItem5->trigger();
    QCOMPARE(window->list().rows().at(1).phrase, QStringLiteral("午前中は晴れ"));
    QVERIFY(!window->ToolItem5->isEnabled());
    QVERIFY(window->ToolItem6->isEnabled());
    window->ToolItem6->trigger();
    QCOMPARE(window->ListCount(), 2);
    QVERIFY(window->ToolItem5->isEnabled());
    QVERIFY(!window->ToolItem6->isEnabled());
    QVERIFY(m_fx.ui->asked().isEmpty());
}

// Only names ending in ".txt", in any case, are listed, and without that suffix. The default list
// shows as "デフォルト" first, followed by a blank separator row and "新規…". The current index, 3,
// matches gPrefS[21].
void TestSmsgWin::popupRows()
{
    for (const char *name : {"SmsgDefault.txt", "仕事用.txt", "a.b.txt", "memo.TXT", "notes.md", "旅行.txt.orig", "txt"})
        QVERIFY(writeList(QString::fromUtf8(name), "一\t\n"));
    gPrefS[21] = QStringLiteral("仕事用");
    SmsgWin *window = showThroughShell();
    QCOMPARE(popupTexts(window), QStringList({"デフォルト", "a.b", "memo", "仕事用", "", "新規…"}));
    QCOMPARE(window->PopupMenu1->currentIndex(), 3);
    QCOMPARE(window->pPupIdx, 3);
    QCOMPARE(window->ListCount(), 1);
    // A list of the previous generation may end in capitals.
    choose(window, 2);
    QCOMPARE(window->list().path(), PhraseFile::listFolder() + QStringLiteral("memo.TXT"));
    QCOMPARE(window->ListCount(), 1);
    choose(window, 0);
    QCOMPARE(window->pSetName, PhraseFile::defaultName());
    QCOMPARE(gPrefS[21], PhraseFile::defaultName());
}

// The current list "旅行" has no file, so the pop-up shows index 0. Choosing another list first
// writes "旅行.txt" and then loads the chosen file.
void TestSmsgWin::choosingListSavesCurrentFirst()
{
    QVERIFY(writeList(QStringLiteral("仕事用.txt"), "会議\t予定\n"));
    // The current list has no file yet.
    gPrefS[21] = QStringLiteral("旅行");
    SmsgWin *window = showThroughShell();
    QCOMPARE(window->PopupMenu1->currentIndex(), 0);
    QCOMPARE(window->pSetName, QStringLiteral("旅行"));
    choose(window, 1);
    QVERIFY(QFile::exists(PhraseFile::listFolder() + QStringLiteral("旅行.txt")));
    QCOMPARE(window->list().rows(), QList<Phrase>({{QStringLiteral("会議"), QStringLiteral("予定")}}));
    QCOMPARE(gPrefS[21], QStringLiteral("仕事用"));
}

// The file is removed after the pop-up was built. Choosing it gives an empty list with nothing to
// undo, and the default list keeps its saved row.
void TestSmsgWin::listWhoseFileIsGoneStartsEmpty()
{
    QVERIFY(writeList(QStringLiteral("仕事用.txt"), "会議\t予定\n"));
    SmsgWin *window = showThroughShell();
    window->AddSmsg(0, QStringLiteral("既定の短文"), QString(), false);
    QVERIFY(QFile::remove(PhraseFile::listFolder() + QStringLiteral("仕事用.txt")));
    choose(window, 1);
    QCOMPARE(window->ListCount(), 0);
    QVERIFY(!window->ToolItem5->isEnabled());
    // The default list keeps its row.
    QCOMPARE(PhraseFile::read(PhraseFile::pathOf(PhraseFile::defaultName())).rows.size(), 1);
}

// An empty caution means the name is accepted. The "smsgdefault" row shows that names are compared
// without regard to case.
void TestSmsgWin::newList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caution");
    const QString taken = QStringLiteral("既に存在しています。別の名前にして下さい。");
    const QString unsafe = QStringLiteral("この名前は使えません。「.」「..」、「/」を含む名前、長すぎる名前は付けられません。");
    const QString control = QStringLiteral("この名前は使えません。改行やタブなどの制御文字を含む名前は付けられません。");
    const QString hidden = QStringLiteral("この名前は使えません。「.」で始まる名前の項目は隠され、一覧に表示されなくなります。");
    QTest::newRow("new name") << QStringLiteral("旅行") << QString();
    QTest::newRow("name of a list") << QStringLiteral("仕事用") << taken;
    QTest::newRow("default list, other case") << QStringLiteral("smsgdefault") << taken;
    QTest::newRow("a path") << QStringLiteral("../書類") << unsafe;
    QTest::newRow("empty") << QString() << QStringLiteral("この名前は使えません。名前を入力して下さい。");
    QTest::newRow("line break") << QStringLiteral("旅行\n2026") << control;
    QTest::newRow("tab") << QStringLiteral("\t旅行") << control;
    QTest::newRow("hidden") << QStringLiteral(".旅行") << hidden;
}

// The driver answers the dialog: PushButton2 confirms. If a caution kept the dialog open,
// PushButton1 dismisses it. After a caution, the pop-up and pSetName return to the default list.
// An accepted name is inserted before the separator and saved with the rows shown.
void TestSmsgWin::newList()
{
    QFETCH(QString, name);
    QFETCH(QString, caution);
    QVERIFY(writeList(QStringLiteral("仕事用.txt"), "会議\t予定\n"));
    SmsgWin *window = showThroughShell();
    window->AddSmsg(0, QStringLiteral("既定の短文"), QString(), false);
    ModalDriver<EditSmsg> driver([&](EditSmsg *dialog) {
        QVERIFY(dialog->Label2->isHidden());
        QCOMPARE(dialog->Label1->text(), QStringLiteral("リスト名："));
        dialog->TextField1->setText(name);
        dialog->PushButton2->click();
        if (dialog->isVisible())
            dialog->PushButton1->click();
    });
    choose(window, window->PopupMenu1->count() - 1);
    QCOMPARE(driver.shown(), 1);
    if (!caution.isEmpty()) {
        QCOMPARE(m_fx.ui->messages(), QStringList{caution});
        QCOMPARE(window->PopupMenu1->currentIndex(), 0);
        QCOMPARE(window->pSetName, PhraseFile::defaultName());
        return;
    }
    QCOMPARE(popupTexts(window), QStringList({"デフォルト", "仕事用", "旅行", "", "新規…"}));
    QCOMPARE(window->PopupMenu1->currentIndex(), 2);
    QCOMPARE(window->pPupIdx, 2);
    QCOMPARE(gPrefS[21], name);
    // The new list starts with the rows shown.
    QCOMPARE(PhraseFile::read(PhraseFile::listFolder() + name + QStringLiteral(".txt")).rows,
             QList<Phrase>({{QStringLiteral("既定の短文"), QString()}}));
    QVERIFY(m_fx.ui->asked().isEmpty());
}

// Return in the first field accepts the add dialog. The edit is then undone with ToolItem5, which
// restores the old tag. Escape closes the dialog without adding a row.
void TestSmsgWin::phraseDialogs()
{
    SmsgWin *window = showThroughShell();
    ModalDriver<EditSmsg> add([](EditSmsg *dialog) {
        QVERIFY(dialog->TextField1->text().isEmpty());
        dialog->TextField1->setText(QStringLiteral("本日は晴天なり。"));
        dialog->TextField2->setText(QStringLiteral("天気"));
        QTest::keyClick(dialog->TextField1, Qt::Key_Return);
    });
    window->ToolItem1->trigger();
    QCOMPARE(window->list().rows(), QList<Phrase>({{QStringLiteral("本日は晴天なり。"), QStringLiteral("天気")}}));

    window->Listbox1->setCurrentIndex(window->list().index(0, 0));
    ModalDriver<EditSmsg> edit([](EditSmsg *dialog) {
        QCOMPARE(dialog->TextField1->text(), QStringLiteral("本日は晴天なり。"));
        QCOMPARE(dialog->TextField2->text(), QStringLiteral("天気"));
        dialog->TextField2->setText(QStringLiteral("挨拶"));
        dialog->PushButton2->click();
    });
    window->ToolItem3->trigger();
    QCOMPARE(window->list().rows().at(0).tag, QStringLiteral("挨拶"));
    window->ToolItem5->trigger();
    QCOMPARE(window->list().rows().at(0).tag, QStringLiteral("天気"));

    // Escape leaves the rows as they are.
    ModalDriver<EditSmsg> escape([](EditSmsg *dialog) {
        dialog->TextField1->setText(QStringLiteral("書きかけ"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    window->ToolItem1->trigger();
    QCOMPARE(escape.shown(), 1);
    QCOMPARE(window->ListCount(), 1);
    QVERIFY(m_fx.ui->asked().isEmpty());
}

void TestSmsgWin::addFromClipboard_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("two lines") << QStringLiteral("一行目\r\n二行目") << QStringLiteral("一行目");
    QTest::newRow("begins with a break") << QStringLiteral("\n二行目") << QString();
    QTest::newRow("no text") << QString() << QString();
}

// Only the first line is added, and text that begins with a break adds an empty phrase. Empty
// clipboard text shows a message and adds nothing.
void TestSmsgWin::addFromClipboard()
{
    QFETCH(QString, text);
    QFETCH(QString, phrase);
    SmsgWin *window = showThroughShell();
    QApplication::clipboard()->setText(text);
    window->ToolItem2->trigger();
    if (text.isEmpty()) {
        QCOMPARE(m_fx.ui->messages(),
                 QStringList{QStringLiteral("クリップボードにテキストが含まれていないため、登録されません。")});
        QCOMPARE(window->ListCount(), 0);
        return;
    }
    QCOMPARE(window->list().rows(), QList<Phrase>({{phrase, QString()}}));
    QVERIFY(window->ToolItem5->isEnabled());
}

// Toggling the window off and on reads the list from its file with an empty history. Changing
// gPrefS[21] while the window is closed makes the next show open that list's file.
void TestSmsgWin::reopenReadsList()
{
    SmsgWin *window = showThroughShell();
    window->AddSmsg(0, QStringLiteral("いつもお世話になっております。"), QStringLiteral("挨拶"), false);
    m_fx.app->ShowSmsgWin();
    window = showThroughShell();
    QCOMPARE(window->list().rows(),
             QList<Phrase>({{QStringLiteral("いつもお世話になっております。"), QStringLiteral("挨拶")}}));
    QVERIFY(!window->list().undoStack().canUndo());
    // Another current list is another file.
    m_fx.app->ShowSmsgWin();
    gPrefS[21] = QStringLiteral("仕事用");
    window = showThroughShell();
    QCOMPARE(window->ListCount(), 0);
    QCOMPARE(window->list().path(), AppPaths::supportFolder() + QStringLiteral("Smsg/仕事用.txt"));
}

// A name pathOf refuses is replaced by the default, and gPrefS[21] is set to the default too.
void TestSmsgWin::badListNameUsesDefault()
{
    gPrefS[21] = QStringLiteral("../../書類/日記.qzb");
    SmsgWin *window = showThroughShell();
    QCOMPARE(window->list().path(), PhraseFile::pathOf(PhraseFile::defaultName()));
    QCOMPARE(gPrefS[21], PhraseFile::defaultName());
}

// The message names the list, and the row stays in the list even though it is not on disk.
void TestSmsgWin::failedSaveIsTold()
{
    SmsgWin *window = showThroughShell();
    {
        FileSizeLimit limit(4);
        window->AddSmsg(0, QStringLiteral("書き込めない短文"), QString(), false);
    }
    QCOMPARE(m_fx.ui->messages(),
             QStringList{QStringLiteral("短文リスト「SmsgDefault」を保存できませんでした。"
                                        "ディスクの空きと書き込みの権限を確かめて下さい。")});
    QCOMPARE(window->ListCount(), 1);
}

void TestSmsgWin::failedSaveStaysOnTheList_data()
{
    QTest::addColumn<bool>("newList");
    QTest::newRow("another list") << false;
    QTest::newRow("a new list") << true;
}

// Under the limit, the add fails to save, which gives the first message. Choosing another list, or
// naming a new one, first retries saving the current rows. That also fails and gives the second
// message, and the change is refused: the default list stays chosen and "旅行.txt" is never made.
void TestSmsgWin::failedSaveStaysOnTheList()
{
    QFETCH(bool, newList);
    QVERIFY(writeList(QStringLiteral("仕事用.txt"), "会議\t予定\n"));
    SmsgWin *window = showThroughShell();
    const QList<Phrase> unsaved = {{QStringLiteral("書き込めない短文"), QStringLiteral("メモ")}};
    ModalDriver<EditSmsg> naming([](EditSmsg *dialog) {
        dialog->TextField1->setText(QStringLiteral("旅行"));
        dialog->PushButton2->click();
    });
    {
        FileSizeLimit limit(4);
        window->AddSmsg(0, unsaved.at(0).phrase, unsaved.at(0).tag, false);
        choose(window, newList ? window->PopupMenu1->count() - 1 : 1);
    }
    QCOMPARE(naming.shown(), newList ? 1 : 0);
    // The failed save, then the failed retry before the change.
    QCOMPARE(m_fx.ui->messages().size(), 2);
    QCOMPARE(window->list().rows(), unsaved);
    QCOMPARE(window->pSetName, PhraseFile::defaultName());
    QCOMPARE(gPrefS[21], PhraseFile::defaultName());
    QCOMPARE(window->PopupMenu1->currentIndex(), 0);
    QCOMPARE(window->pPupIdx, 0);
    QCOMPARE(popupTexts(window), QStringList({"デフォルト", "仕事用", "", "新規…"}));
    QVERIFY(!QFile::exists(PhraseFile::listFolder() + QStringLiteral("旅行.txt")));

    // Once the disk takes the rows, the change goes through, the rows written first.
    choose(window, 1);
    QCOMPARE(window->pSetName, QStringLiteral("仕事用"));
    QCOMPARE(window->list().rows(), QList<Phrase>({{QStringLiteral("会議"), QStringLiteral("予定")}}));
    QCOMPARE(PhraseFile::read(PhraseFile::pathOf(PhraseFile::defaultName())).rows, unsaved);
    QCOMPARE(m_fx.ui->messages().size(), 2);
}

void TestSmsgWin::screenshot()
{
    // Stores a frame before showing, so the screenshot uses a fixed size and position.
    gPref[69] = 200;
    gPref[70] = 100;
    gPref[71] = 340;
    gPref[72] = 380;
    SmsgWin *window = showThroughShell();
    const QList<Phrase> phrases = {
        {QStringLiteral("いつもお世話になっております。"), QStringLiteral("挨拶")},
        {QStringLiteral("本日の打ち合わせは午後三時からです。"), QStringLiteral("仕事")},
        {QStringLiteral("今日は朝から快晴、気温は二十三度。"), QStringLiteral("天気")},
        {QStringLiteral("夕方から小雨。傘を持って出かけた。"), QStringLiteral("天気")},
        {QStringLiteral("通院（歯科）"), QStringLiteral("予定")},
        {QStringLiteral("よろしくお願いいたします。"), QString()},
    };
    for (const Phrase &row : phrases)
        window->AddSmsg(window->ListCount(), row.phrase, row.tag, false);
    window->Listbox1->setCurrentIndex(window->list().index(2, 0));
    QVERIFY(saveScreenshot(*window, QStringLiteral("smsgwin.png")));

    // The lists pop-up open over the window.
    for (const char *name : {"仕事用.txt", "旅行の準備.txt", "手紙の挨拶.txt"})
        QVERIFY(writeList(QString::fromUtf8(name), QByteArray()));
    // Rebuilds the pop-up so it lists the files written just above.
    window->InitPopup();
    window->PopupMenu1->showPopup();
    QWidget *popup = window->PopupMenu1->view()->window();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    const QRect frame = window->geometry();
    // The picture covers both windows, and each grab is drawn at its offset from the union's
    // top-left corner.
    const QRect both = frame.united(popup->geometry());
    QPixmap picture(both.size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(frame.topLeft() - both.topLeft(), window->grab());
    painter.drawPixmap(popup->geometry().topLeft() - both.topLeft(), popup->grab());
    painter.end();
    QVERIFY(picture.save(screenshotFolder() + QStringLiteral("smsgwin-popup.png")));
    window->PopupMenu1->hidePopup();

    // The phrase dialog on the selected row.
    ModalDriver<EditSmsg> edit([](EditSmsg *dialog) {
        QVERIFY(saveScreenshot(*dialog, QStringLiteral("editsmsg.png")));
        // The dialog is closed with PushButton1 after the picture is saved, so the rows stay
        // unchanged.
        dialog->PushButton1->click();
    });
    window->ToolItem3->trigger();
    QCOMPARE(edit.shown(), 1);
}

QTEST_MAIN(TestSmsgWin)
#include "tst_smsgwin.moc"
