/*
 * Runs the program's start-up and its tool windows from one App object, which registers itself in
 * g_app for instance() and for the tool-window frame hook in Globals. launch calls Event_Open,
 * which runs InitApp's ordered table of steps, each with a preference condition and an optional
 * status line for the opening window. launch then opens the documents given and only after that
 * shows Window1, checking stopping() between all of these. Tool windows are made by factories
 * registered through setToolWindow and are shown or closed by toggleToolWin, which keeps a shared
 * flag and the menu's check mark in step. quitProgram records the exit code and leaves the event
 * loop when one runs.
 */
#include "app/App.h"

#include "app/Window1.h"
#include "card/CardBaseReader.h"
#include "card/CardTransferJournal.h"
#include "dialogs/SetUpWizd.h"
#include "platform/Clock.h"
#include "platform/Ticks.h"
#include "platform/Ui.h"
#include "seams/DocWindowFactory.h"
#include "seams/Menu.h"
#include "services/ColorTables.h"
#include "services/DataFiles.h"
#include "services/ExplFile.h"
#include "services/MessageTable.h"
#include "services/PrefFile.h"
#include "services/PrefStore.h"
#include "services/WordOfDay.h"
#include "shared/Globals.h"
#include "shared/GlobalsBackup.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsWindow.h"
#include "shared/MacFonts.h"
#include "util/TextEnco.h"
#include "util/TimeZone.h"
#include "windows/AboutPanel.h"
#include "windows/OpeningWin.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <utility>

using namespace Globals;

namespace {

// Set by the constructor and read by instance() and by the frame hook, which gives an empty frame
// while it is null.
App *g_app = nullptr;

// The current frame of the navigator (kind 4) or of the phrase list window
// (kind 5), made when it does not exist, for the placing of tool windows.
QRect placedToolWindowFrame(qint32 kind)
{
    if (!g_app || (kind != 4 && kind != 5))
        return {};
    return g_app->toolWindowFrame(kind == 4 ? App::ToolWin::Navi : App::ToolWin::Smsg);
}

// value() gives 0 for an index past the end, so a missing preference counts as 0: prefIs(3, 0)
// then holds and the set-up wizard step runs.
bool prefIs(int index, qint32 value)
{
    return gPref.value(index) == value;
}

} // namespace

App::App()
{
    g_app = this;
    // Read each time it is called, so it tells whether Alt is held at that moment, as at
    // Event_Open.
    m_optionKey = [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier); };
    // The program ends through its quit command only, not when its last
    // window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    Menu::instance().setApplication(this);
    connect(&Menu::instance(), &Menu::docEntryChosen, this, &App::WinDoc_Action);
    // Made here but shown only at the end of launch, after the start-up steps and the documents.
    m_window1 = std::make_unique<Window1>();
    // Installed for the frame lookup above and removed again by the destructor.
    gToolWindowFrame = placedToolWindowFrame;
    CardBaseReader::install();
}

App::~App()
{
    Menu::instance().setApplication(nullptr);
    disconnect(&Menu::instance(), nullptr, this, nullptr);
    // Only the registered App clears the globals, so a later App that replaced g_app keeps its own
    // pointer and hook.
    if (g_app == this) {
        g_app = nullptr;
        gToolWindowFrame = nullptr;
    }
}

App &App::instance()
{
    Q_ASSERT(g_app);
    return *g_app;
}

void App::quitProgram(int code)
{
    // Recorded even when no loop runs, so the caller of a directly driven start-up can read them.
    m_ended = true;
    m_exitCode = code;
    // Ends the running event loops; without one (start-up driven directly)
    // there is nothing to leave.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(code);
}

// ---------------------------------------------------------------- start-up

void App::launch(const QStringList &documents)
{
    // Each stage is followed by a check of stopping(), so a quit during start-up or while a
    // document opens leaves Window1 unshown.
    Event_Open();
    if (stopping())
        return;
    for (const QString &path : documents) {
        Event_OpenDocument(path);
        if (stopping())
            return;
    }
    m_window1->show();
    m_window1->Event_Open();
}

void App::Event_Open()
{
    // pQuit is false when Alt is held, which turns off the Quit step that would otherwise follow
    // the start-up reminders.
    pQuit = !optionKeyDown();
    InitApp();
}

void App::InitApp()
{
    struct Step {
        const char *label; // the step's line in the timing trace
        std::function<bool()> when;
        QString status;
        std::function<void()> work;
    };
    const auto always = [] { return true; };
    // The order matters: the opening window exists before the file steps so their status lines
    // show, the gone-card notice follows the password dialog, and Quit comes only after
    // GenReminder. For example, with preferences 13 and 12 both 1 and Alt not held, the reminders
    // show and the program quits before the tool windows and the wizard.
    const QList<Step> steps = {
        {"gTicDbg", always, {}, [] { gTicDbg = qint32(Ticks::now()); }},
        {"GetOSinfo", always, {}, [this] { GetOSinfo(); }},
        {"InitVal", always, {}, [this] { InitVal(); }},
        {"InitRscs", always, {}, [this] { InitRscs(); }},
        {"InitHoldayName", always, {}, [this] { InitHoldayName(); }},
        {"InitPref", always, {}, [this] { InitPref(); }},
        {"OpenPref", always, {}, [this] { OpenPref(); }},
        {"GenPassDlg", [] { return prefIs(18, 1); }, {}, [this] { GenPassDlg(); }},
        {"TellGoneCards", always, {}, [this] { TellGoneCards(); }},
        {"GenOpeningWin", always, {}, [this] { GenOpeningWin(); }},
        {"OpenDays", always, QStringLiteral("Days File 読み込み中..."), [] { DataFiles::OpenDays(); }},
        {"OpenCkid", always, QStringLiteral("Ckid File 読み込み中..."), [] { DataFiles::OpenCkid(); }},
        {"OpenBtag", always, QStringLiteral("Btag File 読み込み中..."), [] { DataFiles::OpenBtag(); }},
        {"OpenClrTxt", always, QStringLiteral("ClrTxt File 読み込み中..."), [] { ColorTables::OpenClrTxt(); }},
        {"OpenADB", always, QStringLiteral("ADB File 読み込み中..."), [] { DataFiles::OpenADB(); }},
        {"OpenNDB", always, QStringLiteral("NDB File 読み込み中..."), [] { DataFiles::OpenNDB(); }},
        {"OpenHDB", always, QStringLiteral("HDB File 読み込み中..."), [] { DataFiles::OpenHDB(); }},
        {"OpenFDB", always, QStringLiteral("FDB File 読み込み中..."), [] { DataFiles::OpenFDB(); }},
        {"ChkBackupF", always, QStringLiteral("Backup Folder チェック中..."), [] { ChkBackupF(); }},
        {"GenRepeatCard", always, QStringLiteral("繰り返しカードをチェック中…"), [this] { GenRepeatCard(); }},
        {"OpenExpl", always, QStringLiteral("Expl File 読み込み中..."), [] { ExplFile::OpenExpl(); }},
        {"GenCardIndex", [] { return prefIs(24, 1); }, QStringLiteral("Card Index File 読み込み中..."), [this] { GenCardIndex(); }},
        {"GenOpeningWinClose", always, {}, [this] { GenOpeningWinClose(); }},
        {"GenReminder", [] { return prefIs(13, 1); }, {}, [this] { GenReminder(); }},
        {"Quit", [this] { return prefIs(13, 1) && prefIs(12, 1) && pQuit; }, {}, [this] { quitProgram(0); }},
        {"ShowTodayWin", [] { return prefIs(21, 1); }, {}, [this] { ShowTodayWin(); }},
        {"ShowAnimeWin", [] { return prefIs(22, 1); }, {}, [this] { ShowAnimeWin(); }},
        {"ShowStyleWin", [] { return prefIs(6, 1); }, {}, [this] { ShowStyleWin(); }},
        {"GenSetupWizd", [] { return prefIs(3, 0); }, {}, [this] { GenSetupWizd(); }},
    };
    // A quit in any step, such as InitVal's for a year before 1995, skips every later step.
    for (const Step &step : steps) {
        if (stopping())
            return;
        if (!step.when())
            continue;
        // A step with no status leaves the opening window's line as it was; only a set status
        // replaces it.
        if (!step.status.isNull())
            GenOpeningWinText(step.status);
        step.work();
        // The label is traced after the step's work, so the trace covers the step's whole time.
        gDebugTime(QLatin1String(step.label));
    }
}

void App::TellGoneCards()
{
    // std::exchange empties the text as it hands it over, so the notice is shown once.
    if (!m_goneCards.isEmpty())
        Ui::get().messageBox(std::exchange(m_goneCards, QString()));
}

void App::InitVal()
{
    const QDate today = Clock::today();
    gYY = today.year();
    gMM = today.month();
    gDD = today.day();
    // Checked before the today values and colours are set; the quit takes effect at InitApp's next
    // step.
    if (gYY < 1995) {
        Ui::get().messageBox(QStringLiteral("年の設定が1995年以前では動作しません。プログラムを終了します。"));
        quitProgram(0);
        return;
    }
    gYYt = gYY;
    gMMt = gMM;
    gDDt = gDD;
    ColorTables::InitColor();
    ColorTables::InitColorTxt();
    MacFonts::installSubstitutes();
    gPrefS3.clear();
    gTic = qint32(Ticks::now());
    gEP = false;
    gExpl = false;
    gIcnt = 0;
    gCcnt = 0;
    pWcnt = 0;
    // Finished cards that a run ending without its quit could not post;
    // those whose documents are gone are told once the start-up password
    // has been asked: keys typed ahead for it must not close the notice
    // unread, and the notice names documents.
    m_goneCards = CardTransferJournal::restore();
    for (auto &row : gDflg)
        row.fill(0);
    // Padded to four entries so that indexes 0 to 3 exist before they are set.
    while (gDBver.size() < 4)
        gDBver << QString();
    for (int i = 0; i <= 3; ++i)
        gDBver[i] = QStringLiteral("不明");
    gGetSystemZone(QString::fromLatin1(TimeZone::kLocalTime));
    gGetTimeZone();
    TextEnco::gEncInit();
}

void App::InitRscs()
{
    MessageTable::InitRscs();
}

void App::InitHoldayName()
{
    DataFiles::InitHoldayName();
}

void App::InitPref()
{
    PrefStore::InitPref();
}

void App::OpenPref()
{
    PrefFile::OpenPref();
    // Runs after the preference file is read, so the executable's path replaces whatever index 17
    // held there.
    FindMyself();
}

void App::GenSetupWizd()
{
    SetUpWizd::GenSetupWizd();
    // What the user confirmed is kept at once, not only at a quit that a
    // crash may never reach.
    if (prefIs(3, 1))
        SavePref();
}

void App::GetOSinfo()
{
    // There is no system class to ask on this platform; it is the newest one.
    gOSver = 51;
}

void App::FindMyself()
{
    // The program's own place: the running executable.
    while (gPrefS.size() <= 17)
        gPrefS << QString();
    gPrefS[17] = QCoreApplication::applicationFilePath();
}

// ----------------------------------------------- opening window, tool windows

void App::GenOpeningWin()
{
    // Shown on the user-interface thread, modal to the application, while the
    // start-up goes on; the pause before it closes keeps it painted.
    pOwin = new OpeningWin;
    // Deleted when closed; GenOpeningWinText and GenOpeningWinClose check pOwin before using it.
    pOwin->setAttribute(Qt::WA_DeleteOnClose);
    pOwin->StaticText1->setText(AboutPanel::version());
    GenOpeningWinText(QString());
    pOwin->TWord2->clear();
    if (prefIs(15, 1)) {
        // The day's word is the same for the whole day: one reading serves both lines.
        const QString word = WordOfDay::OpenWord();
        pOwin->TWord1->setText(WordOfDay::text(word));
        pOwin->TWord2->setText(WordOfDay::author(word));
    } else {
        pOwin->TWord1->setText(QStringLiteral("ようこそQuorvane IIへ..."));
    }
    pOwin->setWindowModality(Qt::ApplicationModal);
    pOwin->show();
}

void App::GenOpeningWinText(const QString &text)
{
    if (!pOwin)
        return;
    pOwin->StaticText5->setText(text);
    // repaint() paints at once: the start-up steps run without returning to the event loop, so a
    // plain update would only show during the pause.
    pOwin->StaticText5->repaint();
}

void App::GenOpeningWinClose()
{
    GenOpeningWinText(QString());
    // Polls once per tick until strictly more than m_openingPause ticks have passed, so even a
    // pause of 0 waits for one tick to go by; the nested loop lets the window paint meanwhile.
    const qint64 start = Ticks::now();
    QEventLoop wait;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &wait, [&] {
        if (Ticks::now() - start > m_openingPause)
            wait.quit();
    });
    // Integer division, so the polling interval is rounded down to whole milliseconds.
    poll.start(1000 / int(Ticks::kPerSecond));
    wait.exec();
    if (pOwin)
        pOwin->close();
}

void App::setToolWindow(ToolWin which, std::function<QWidget *()> make)
{
    // A later call for the same window replaces the earlier factory.
    m_toolWindows.insert(int(which), std::move(make));
}

QRect App::toolWindowFrame(ToolWin which) const
{
    const auto make = m_toolWindows.value(int(which));
    // The factory may make the window, so asking for its frame can create it; no factory or no
    // window gives an empty QRect.
    const QWidget *window = make ? make() : nullptr;
    return window ? window->geometry() : QRect();
}

void App::toggleToolWin(ToolWin which)
{
    struct Row {
        bool *flag;
        const char *item;
    };
    // Ties each tool window to its shown flag in Globals and to the name of its menu item.
    static const QHash<int, Row> rows = {
        {int(ToolWin::Today), {&gDstat, "WinToday"}}, {int(ToolWin::Anime), {&gAstat, "WinAnime"}},
        {int(ToolWin::Style), {&gCstat, "WinStyle"}}, {int(ToolWin::Smsg), {&gSstat, "WinSmsg"}},
        {int(ToolWin::Navi), {&gNstat, "WinNavi"}},
    };
    const Row row = rows.value(int(which));
    QAction *item = Menu::instance().item(QLatin1String(row.item));
    // The shown flag decides, not the window: a set flag closes the window last shown for it, if
    // any, then clears the flag and the check mark.
    if (*row.flag) {
        if (QWidget *window = m_toolWindowShown.value(int(which)))
            window->close();
        *row.flag = false;
        item->setChecked(false);
        return;
    }
    const auto make = m_toolWindows.value(int(which));
    QWidget *window = make ? make() : nullptr;
    // With no factory, or one that returns null, the flag and the check mark stay off.
    if (!window)
        return;
    // Kept so that the next toggle closes this same window.
    m_toolWindowShown.insert(int(which), window);
    window->show();
    *row.flag = true;
    item->setChecked(true);
}

void App::ShowTodayWin()
{
    toggleToolWin(ToolWin::Today);
}

void App::ShowAnimeWin()
{
    toggleToolWin(ToolWin::Anime);
}

void App::ShowStyleWin()
{
    toggleToolWin(ToolWin::Style);
}

void App::ShowSmsgWin()
{
    toggleToolWin(ToolWin::Smsg);
}

void App::ShowNaviWin()
{
    // The navigator needs a documents folder, gPrefS index 19; without one it only tells the user
    // so.
    if (gPrefS.value(19).isEmpty()) {
        Ui::get().messageBox(QStringLiteral("書類フォルダが指定されていないので、表示できません。\n"
                                            "「初期設定−フォルダ」タブで書類フォルダを指定して下さい。"));
        return;
    }
    toggleToolWin(ToolWin::Navi);
}

void App::ShowCardBaseWin()
{
    if (gPrefS.value(19).isEmpty()) {
        gCautionDlg1(nullptr, gDialog.value(28));
        return;
    }
    // gBstat serves as the toggle: when set, the card window gBwin is closed and the flag cleared.
    if (gBstat) {
        if (m_docWindows && gBwin)
            m_docWindows->widget(gBwin)->close();
        gBstat = false;
        return;
    }
    // Nothing opens without a document window factory, or when docListRefuses() says no.
    if (!m_docWindows || docListRefuses())
        return;
    gBwin = m_docWindows->newBoardWin();
    QWidget *window = m_docWindows->widget(gBwin);
    window->setWindowTitle(QStringLiteral("カード情報"));
    BoardWinSetup values;
    values.pNo = pWcnt;
    values.pWinStat = QStringLiteral("CardBase");
    m_docWindows->a_InitApp(gBwin, values, QString(), 0, 0);
    // Its menu entry is added before it is shown, and gBstat then marks it open.
    MenuAddDoc(QStringLiteral("カード情報"), CardBaseEntry);
    window->show();
    gBstat = true;
}
