#include "app/App.h"
#include "app/Window1.h"
#include "board/window/BoardWindowFactory.h"
#include "card/CardDB.h"
#include "card/window/CardWindowFactory.h"
#include "controls/TextFieldJP2.h"
#include "platform/AppPaths.h"
#include "platform/FaultPoint.h"
#include "platform/TerminationWatcher.h"
#include "platform/WalkProgress.h"
#include "search/window/FindWin.h"
#include "shared/Globals.h"
#include "shared/GlobalsStyle.h"

#include "AppFixture.h"
#include "BoardFixture.h"
#include "DocumentsFolder.h"
#include "RepeatingCard.h"
#include "SavedPrefs.h"
#include "Screenshot.h"

#include <QComboBox>
#include <QDir>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QTreeWidget>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <csignal>
#include <optional>

using namespace Globals;

namespace {

// The text every document holds; the first document holds it on every page
// of many long ones, so that its read keeps the walk waiting.
const QString kNeedle = QStringLiteral("会議");
constexpr int kLargePages = 400;
constexpr int kSmallDocuments = 5;

QByteArray styled(const QString &text)
{
    QTextDocument doc;
    doc.setPlainText(text);
    return gStyleGet(doc);
}

// A card document of pages dated from 20 May 2010 on; reminded pages come
// due at once.
bool writeCard(const QString &path, int pages, const QString &body, bool reminded)
{
    CardDB card;
    card.InitPref();
    card.InitPref2();
    QList<CardPage> made;
    for (int i = 0; i < pages; ++i) {
        card.InitPage(2010, 5, 20);
        CardPage page = card.pPage.first();
        page.insert(CardPage::Heading, QStringLiteral("%1の%2").arg(kNeedle).arg(i));
        page.insert(CardPage::Body, styled(body));
        page.insert(CardPage::Reminder, reminded ? 1 : 0);
        made << page;
    }
    card.pPage = made;
    card.pPref[2] = qint32(made.size());
    card.pInitPage = 0;
    return card.SaveContent(QStringLiteral("new"), path);
}

// The large first document, then small ones, each naming the needle; only
// the small ones carry a reminder.
bool writeDocuments(const QString &docs)
{
    if (!writeCard(docs + QStringLiteral("0大きい書類.qzc"), kLargePages, QString(kNeedle + QStringLiteral("の議事録。")).repeated(400), false))
        return false;
    for (int i = 1; i <= kSmallDocuments; ++i) {
        if (!writeCard(docs + QStringLiteral("%1予定.qzc").arg(i), 1, kNeedle, true))
            return false;
    }
    return true;
}

// A documents folder for the start-up, named in the saved preferences, with
// repeating cards numbered from first on.
struct StartUpFolder {
    QString docs;
    QStringList repeating;
};
std::optional<StartUpFolder> startUpFolder(TestHome &home, int first)
{
    StartUpFolder folder{home.makeFolder(QStringLiteral("書類")) + QLatin1Char('/'), {}};
    if (!SavedPrefs::save([&folder] { gPrefS[19] = folder.docs; }))
        return std::nullopt;
    for (int i = first; i < first + kSmallDocuments; ++i) {
        folder.repeating << folder.docs + QStringLiteral("%1朝会.qzc").arg(i);
        if (!RepeatingCard::write(folder.repeating.last()))
            return std::nullopt;
    }
    return folder;
}

qint32 pages(const QString &path)
{
    CardDB card;
    return card.LoadContent(path, true) == 0 ? qint32(card.pPage.size()) : -1;
}

// Shows every walk's progress from its first step, as a long walk does.
struct ProgressAtOnce {
    ProgressAtOnce() { WalkProgress::setShowAfter(0); }
    ~ProgressAtOnce() { WalkProgress::setShowAfter(m_showAfter); }
    qint64 m_showAfter = WalkProgress::showAfter();
};

} // namespace

class TestQuitDuringWalk : public QObject
{
    Q_OBJECT

private slots:
    void searchEndsBeforeItsWindowGoes_data();
    void searchEndsBeforeItsWindowGoes();
    void quitStopsTheReminderScan_data();
    void quitStopsTheReminderScan();
    void reminderScanShowsItsCancel();
    void quitStopsTheStartUp();
    void sessionEndDropsTheStartUpMessages();
};

namespace {

enum class Ending { Quit, Close, CloseBox };

// The find window with the progress of its search over it, as the screen
// shows them.
QImage searching(QWidget &window)
{
    QImage picture = window.grab().toImage();
    QPainter painter(&picture);
    for (QProgressDialog *dialog : window.findChildren<QProgressDialog *>()) {
        if (dialog->isVisible())
            painter.drawPixmap(dialog->geometry().topLeft() - window.geometry().topLeft(), dialog->grab());
    }
    return picture;
}

} // namespace

void TestQuitDuringWalk::searchEndsBeforeItsWindowGoes_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::newRow("quit command") << Ending::Quit;
    QTest::newRow("close of the find window") << Ending::Close;
    // The close box: the window system hands the close to the window, whose
    // input the search holds back meanwhile.
    QTest::newRow("close box of the find window") << Ending::CloseBox;
}

void TestQuitDuringWalk::searchEndsBeforeItsWindowGoes()
{
    QFETCH(Ending, ending);
    const bool quit = ending == Ending::Quit;
    BoardFixture fixture(QDateTime::currentDateTime());
    fixture.prepareWindows();
    QVERIFY(QDir().mkpath(AppPaths::preferenceFolder()));
    QVERIFY(writeDocuments(fixture.docs()));
    App app;
    app.setOpeningPause(0);
    BoardWindowFactory boards(app);
    CardWindowFactory windows(app, boards);
    app.setDocWindowFactory(&windows);
    FindWin::Shell shell;
    shell.mayRead = [](const QString &, const QString &password) { return password == QLatin1String("no"); };
    FindWin::setShell(shell);
    const auto restore = qScopeGuard([] { FindWin::setShell({}); });

    QPointer<FindWin> window = FindWin::open(3);
    window->show();
    window->EditField1->setText(kNeedle);
    window->PopupMenu1->setCurrentText(QStringLiteral("カード"));
    // Let through first while the large document is read.
    QString typed = QStringLiteral("unchanged");
    bool aliveMeanwhile = false;
    bool shortcutRan = false;
    QTimer::singleShot(0, &app, [&] {
        if (ending == Ending::Quit) {
            app.handleMenuAction(QStringLiteral("FileQuit"));
        } else if (ending == Ending::Close) {
            window->close();
        } else {
            // The user clicks the window, past its progress, and types.
            window->activateWindow();
            QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
            window->EditField1->setFocus();
            QTest::keyClick(window->windowHandle(), Qt::Key_X);
            typed = window->EditField1->text();
            // Nor does a shortcut of the window typed there run.
            QShortcut shortcut(QKeySequence(QStringLiteral("Ctrl+J")), window);
            const QSignalSpy ran(&shortcut, &QShortcut::activated);
            QTest::keyClick(window->windowHandle(), Qt::Key_J, Qt::ControlModifier);
            shortcutRan = !ran.isEmpty();
            QVERIFY(searching(*window).save(screenshotFolder() + QStringLiteral("findwin_searching.png")));
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window->windowHandle());
        }
        // A deletion the quit or the close asked for is made now, as an
        // event loop further down would make it: the window must still be
        // there, its search on the stack.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        aliveMeanwhile = !window.isNull();
    });
    {
        ProgressAtOnce progress;
        QTest::mouseClick(window->PushButton1, Qt::LeftButton);
    }
    // The search has returned, cancelled before the small documents; its
    // window is still there.
    QVERIFY(aliveMeanwhile);
    QVERIFY(window);
    for (int row = 0; row < window->ListBoxC->topLevelItemCount(); ++row)
        QCOMPARE(window->ListBoxC->topLevelItem(row)->text(0), QStringLiteral("0大きい書類.qzc"));
    // Nothing typed into the window reached it while it searched.
    if (ending == Ending::CloseBox) {
        QCOMPARE(typed, kNeedle);
        QVERIFY(!shortcutRan);
    }
    // The close or the quit then goes through.
    QTRY_VERIFY(!window);
    QCOMPARE(app.ended(), quit);
}

void TestQuitDuringWalk::quitStopsTheReminderScan_data()
{
    QTest::addColumn<bool>("commandMeanwhile");
    QTest::newRow("quit") << false;
    // The reminder command comes while the quit waits for the scan it
    // stopped: its own scan stops at once, finding nothing.
    QTest::newRow("reminder command while the quit waits") << true;
}

void TestQuitDuringWalk::quitStopsTheReminderScan()
{
    QFETCH(bool, commandMeanwhile);
    AppFixture fx;
    fx.start();
    const auto stop = qScopeGuard([&] { fx.stop(); });
    const QString docs = useDocumentsFolder(*fx.home) + QLatin1Char('/');
    QVERIFY(writeDocuments(docs));
    gYY = 2010;
    gMM = 5;
    gDD = 20;
    qint32 foundMeanwhile = -1;
    QTimer::singleShot(0, fx.app.get(), [&] { fx.app->handleMenuAction(QStringLiteral("FileQuit")); });
    if (commandMeanwhile) {
        QTimer::singleShot(0, fx.app.get(), [&] {
            fx.app->handleMenuAction(QStringLiteral("DispReminder"));
            foundMeanwhile = fx.app->pRmax;
        });
    }
    {
        ProgressAtOnce progress;
        fx.app->ShowReminder();
    }
    // The scan stopped before the documents with reminders and showed
    // nothing; the quit then went through.
    QCOMPARE(fx.app->pRmax, 0);
    QCOMPARE(foundMeanwhile, commandMeanwhile ? 0 : -1);
    QCOMPARE(fx.ui->asked(), QStringList());
    QTRY_VERIFY(fx.app->ended());
}

void TestQuitDuringWalk::reminderScanShowsItsCancel()
{
    AppFixture fx;
    fx.start();
    const auto stop = qScopeGuard([&] { fx.stop(); });
    const QString docs = useDocumentsFolder(*fx.home) + QLatin1Char('/');
    QVERIFY(writeDocuments(docs));
    // The progress as it is drawn while the large document is read; then
    // its Cancel.
    QImage picture;
    QRect cancel;
    QTimer::singleShot(0, fx.app.get(), [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QProgressDialog *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            QVERIFY(saveScreenshot(*dialog, QStringLiteral("reminder_progress.png")));
            picture = dialog->grab().toImage();
            if (auto *button = dialog->findChild<QPushButton *>(); button && button->isVisible())
                cancel = QRect(button->mapTo(dialog, QPoint()), button->size());
            dialog->cancel();
        }
    });
    {
        ProgressAtOnce progress;
        fx.app->ShowReminder();
    }
    QVERIFY(!picture.isNull());
    QVERIFY(!cancel.isEmpty());
    QVERIFY(picture.rect().contains(cancel));
}

void TestQuitDuringWalk::quitStopsTheStartUp()
{
    // The session ends (the termination watcher's quit) while the start-up's
    // repeat step reads its large first document.
    AppFixture fx;
    fx.start();
    const auto stop = qScopeGuard([&] { fx.stop(); });
    const std::optional<StartUpFolder> folder = startUpFolder(*fx.home, 1);
    QVERIFY(folder);
    QVERIFY(writeCard(folder->docs + QStringLiteral("0大きい書類.qzc"), kLargePages, kNeedle.repeated(2000), false));
    QTimer::singleShot(0, fx.app.get(), [&] { fx.app->handleMenuAction(QStringLiteral("FileQuit")); });
    fx.app->launch({});
    // The start-up stopped where the quit came: no document after the large
    // one was opened or written, no window shown; then the quit went through.
    for (const QString &path : folder->repeating)
        QCOMPARE(pages(path), 1);
    QVERIFY(!fx.app->defaultWindow()->isVisible());
    QTRY_VERIFY(fx.app->ended());
}

void TestQuitDuringWalk::sessionEndDropsTheStartUpMessages()
{
    // The session ends (SIGTERM) during the start-up's repeat step, once
    // the save of the first document has failed and said so: the step
    // stops, and what it had to say is not shown, so that the quit waits on
    // no message nobody is there to read.
    AppFixture fx;
    fx.start();
    const auto stop = qScopeGuard([&] { fx.stop(); });
    const std::optional<StartUpFolder> folder = startUpFolder(*fx.home, 0);
    QVERIFY(folder);
    TerminationWatcher termination;
    QObject::connect(&termination, &TerminationWatcher::terminationRequested, fx.app.get(),
                     [&fx] { fx.app->handleMenuAction(QStringLiteral("FileQuit")); });
    bool ended = false;
    FaultPoint::install([&](const QString &, const QString &path) {
        if (ended || !path.contains(QStringLiteral("0朝会")))
            return false;
        ended = true;
        std::raise(SIGTERM);
        return true;
    });
    const auto restore = qScopeGuard([] { FaultPoint::remove(); });
    {
        ProgressAtOnce progress;
        fx.app->launch({});
    }
    QVERIFY(ended);
    for (const QString &path : folder->repeating)
        QCOMPARE(pages(path), 1);
    QCOMPARE(fx.ui->asked(), QStringList());
    QTRY_VERIFY(fx.app->ended());
}

QTEST_MAIN(TestQuitDuringWalk)
#include "tst_quitduringwalk.moc"
