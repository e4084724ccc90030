/*
 * Checks Menu, one instance shared by all slots, which holds named QAction items under named
 * menus, enables them through a chain of MenuClient objects and dispatches a chosen item along
 * that chain. Recorder is a client whose enabling turns on a fixed list and whose handling logs
 * the item and claims only listed ones. Mixed into a window and a line edit, it shows in which
 * order the application, the window and the focused field are asked. cleanup detaches the
 * application and trims document entries so each slot starts from the same menu.
 */
#include "seams/Menu.h"
#include "seams/MenuClient.h"

#include "ScriptedUi.h"
#include "TestHome.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// A client that enables a fixed set of items and records what reaches it.
class Recorder : public MenuClient
{
public:
    QStringList enables;
    QStringList handles;
    // Shared log; left null, the recorder logs nothing.
    QStringList *log = nullptr;
    QString name;

    void Event_EnableMenuItems() override
    {
        if (log)
            *log << name + QStringLiteral(":enable");
        for (const QString &item : enables)
            Menu::instance().item(item)->setEnabled(true);
    }
    bool handleMenuAction(const QString &item) override
    {
        if (log)
            *log << name + QStringLiteral(":") + item;
        // Returning true claims the item and, as chainsRunInOrder shows, stops clients later in
        // the chain from being asked.
        return handles.contains(item);
    }
};

// Window and field kinds of Recorder, so the menu can reach a client through the active window and
// through the focus widget.
class RecorderWindow : public QMainWindow, public Recorder
{
};

class RecorderField : public QLineEdit, public Recorder
{
};

} // namespace

class TestMenu : public QObject
{
    Q_OBJECT

private slots:
    // Menu is one instance kept across slots, so the application a slot sets and the document
    // entries it appends are undone here.
    void cleanup()
    {
        Menu::instance().setApplication(nullptr);
        Menu::instance().removeDocEntriesAfterFirst();
    }

    void items_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("menu");
        QTest::newRow("new board") << "FileNewBoard" << "ボード" << "Ctrl+N" << "FileNew";
        QTest::newRow("new card") << "FileNewCard" << "カード" << "Ctrl+Shift+N" << "FileNew";
        QTest::newRow("quit") << "FileQuit" << "終了" << "Ctrl+Q" << "File";
        QTest::newRow("paste fit") << "EditPasteFitStyle" << "ペーストしてスタイルを合わせる"
                                   << "Ctrl+Shift+Alt+V" << "Edit";
        QTest::newRow("words") << "DispWords" << "今日の一言" << "Ctrl+H" << "Disp";
        QTest::newRow("pinfo") << "DispPInfo" << "個人情報" << "Ctrl+I" << "Disp";
        QTest::newRow("card base") << "WinCbase" << "カード情報を表示" << "Ctrl+K" << "Win";
        // An empty shortcut compares equal to an empty QKeySequence, meaning the item has no
        // shortcut.
        QTest::newRow("style") << "WinStyle" << "テキストスタイル" << "" << "Win";
        QTest::newRow("about") << "AppleAbout" << "Quorvane II について" << "" << "Win";
        QTest::newRow("readme") << "HelpReadme" << "お読み下さい" << "" << "Help";
    }

    void items()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(QString, menu);
        QAction *action = Menu::instance().item(name);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), QKeySequence(shortcut));
        QVERIFY(Menu::instance().menu(menu)->actions().contains(action));
    }

    void barOrder()
    {
        QStringList captions;
        for (QMenu *menu : Menu::instance().menus())
            captions << menu->title();
        QCOMPARE(captions, (QStringList{"ファイル", "編集", "操作", "情報", "ウィンドウ", "Help"}));
        QStringList winNames;
        for (QAction *action : Menu::instance().menu(QStringLiteral("Win"))->actions())
            winNames << action->objectName();
        // The Win menu ends with a separator, the document entry, the About item and one more
        // separator.
        QCOMPARE(winNames.mid(winNames.size() - 4),
                 (QStringList{"UntitledSeparator0", "WinDoc", "AppleAbout", "UntitledSeparator1"}));
    }

    void enablingWithoutClients()
    {
        Menu &menu = Menu::instance();
        // FileSave is turned on by hand; with no client set, updateItems turns it back off, so
        // only items the menu keeps on by itself stay enabled.
        menu.item(QStringLiteral("FileSave"))->setEnabled(true);
        menu.updateItems();
        for (const char *on : {"FileQuit", "WinCollapse", "WinZoom", "WinBringAllFront", "OpRepaireboard",
                               "HelpReadme"})
            QVERIFY2(menu.item(QLatin1String(on))->isEnabled(), on);
        for (const char *off : {"FileSave", "FileClose", "EditUndo", "EditCut", "EditPref", "OpFind", "FileOpen"})
            QVERIFY2(!menu.item(QLatin1String(off))->isEnabled(), off);
        // With no clients the first document entry is present but disabled and reads ＜なし＞.
        QVERIFY(!menu.docEntry(0)->isEnabled());
        QCOMPARE(menu.docEntry(0)->text(), QStringLiteral("＜なし＞"));
    }

    void chainsRunInOrder()
    {
        TestHome home;
        QStringList log;
        Recorder app;
        app.name = QStringLiteral("app");
        app.log = &log;
        app.enables = {QStringLiteral("FileOpen")};
        app.handles = {QStringLiteral("FileOpen"), QStringLiteral("FileSave")};
        RecorderWindow window;
        window.name = QStringLiteral("window");
        window.log = &log;
        window.enables = {QStringLiteral("FileSave")};
        window.handles = {QStringLiteral("FileSave")};
        // Once set as the central widget the field belongs to window and is deleted with it.
        auto *field = new RecorderField;
        field->name = QStringLiteral("field");
        field->log = &log;
        window.setCentralWidget(field);
        Menu::instance().setApplication(&app);
        Menu::instance().attachTo(&window);
        window.show();
        window.activateWindow();
        field->setFocus();
        // Activation and focus arrive from the window system later, so the slot waits for both
        // before any update.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));

        Menu::instance().updateItems();
        // Enabling runs from the application outward to the focused field.
        QCOMPARE(log, (QStringList{"app:enable", "window:enable", "field:enable"}));
        QVERIFY(Menu::instance().item(QStringLiteral("FileSave"))->isEnabled());
        QVERIFY(Menu::instance().item(QStringLiteral("FileOpen"))->isEnabled());

        log.clear();
        QVERIFY(Menu::instance().dispatch(QStringLiteral("FileSave")));
        // Dispatch runs the other way, from the field outward, and stops at the first client that
        // returns true: the window claims FileSave, so the application is never asked.
        QCOMPARE(log, (QStringList{"field:FileSave", "window:FileSave"}));
        log.clear();
        QVERIFY(Menu::instance().dispatch(QStringLiteral("FileOpen")));
        QCOMPARE(log, (QStringList{"field:FileOpen", "window:FileOpen", "app:FileOpen"}));
        log.clear();
        // An item that no client claims returns false after all three were asked.
        QVERIFY(!Menu::instance().dispatch(QStringLiteral("FilePrint")));
        QCOMPARE(log.size(), 3);
    }

    void shortcutRunsEnablingFirst()
    {
        TestHome home;
        QStringList log;
        Recorder app;
        app.name = QStringLiteral("app");
        app.log = &log;
        app.enables = {QStringLiteral("FileOpen")};
        app.handles = {QStringLiteral("FileOpen")};
        QMainWindow window;
        Menu::instance().setApplication(&app);
        Menu::instance().attachTo(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Disabled since the last update; the shortcut must still reach the
        // application because the chain runs before the key is matched.
        Menu::instance().item(QStringLiteral("FileOpen"))->setEnabled(false);
        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(log.contains(QStringLiteral("app:FileOpen")));

        // An item that nobody enables does not run from its shortcut.
        log.clear();
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!log.contains(QStringLiteral("app:FileSave")));

        // Plain typing matches no shortcut and does not run the chain.
        log.clear();
        QTest::keyClick(&window, Qt::Key_O);
        QTest::keyClick(&window, Qt::Key_A, Qt::ShiftModifier);
        QCOMPARE(log, QStringList());
    }

    void plainTextFieldsServeEditItems()
    {
        TestHome home;
        QMainWindow window;
        // A plain QLineEdit is no MenuClient, yet the menu serves edit items from its selection:
        // with "ab" of "abc" selected, cut and select all are on, and EditClear leaves "c".
        auto *field = new QLineEdit(QStringLiteral("abc"));
        window.setCentralWidget(field);
        window.show();
        window.activateWindow();
        field->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
        field->setSelection(0, 2);
        Menu::instance().updateItems();
        QVERIFY(Menu::instance().item(QStringLiteral("EditCut"))->isEnabled());
        QVERIFY(Menu::instance().item(QStringLiteral("EditSelectAll"))->isEnabled());
        QVERIFY(Menu::instance().dispatch(QStringLiteral("EditClear")));
        QCOMPARE(field->text(), QStringLiteral("c"));
        // Without a selection EditCut goes off again at the next update.
        field->deselect();
        Menu::instance().updateItems();
        QVERIFY(!Menu::instance().item(QStringLiteral("EditCut"))->isEnabled());
    }

    void docEntriesAppendBeforeAbout()
    {
        Menu &menu = Menu::instance();
        // A second document entry goes directly before AppleAbout; removeDocEntriesAfterFirst
        // brings the count back to one, as cleanup does after each slot.
        QAction *second = menu.appendDocEntry();
        QCOMPARE(menu.docEntryCount(), 2);
        QCOMPARE(menu.docEntry(1), second);
        const QList<QAction *> actions = menu.menu(QStringLiteral("Win"))->actions();
        QCOMPARE(actions.indexOf(second) + 1, actions.indexOf(menu.item(QStringLiteral("AppleAbout"))));
        menu.removeDocEntriesAfterFirst();
        QCOMPARE(menu.docEntryCount(), 1);
    }
};

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
