#include "app/App.h"

#include "app/ColorTables.h"
#include "app/DataFiles.h"
#include "app/DocWindowFactory.h"
#include "app/Menu.h"
#include "app/MessageTable.h"
#include "app/ExplFile.h"
#include "app/PasswordVerifier.h"
#include "app/PrefFile.h"
#include "app/PrefStore.h"
#include "app/WordOfDay.h"
#include "app/Window1.h"
#include "platform/BinaryStream.h"
#include "platform/Clock.h"
#include "platform/DocContainer.h"
#include "platform/FileMeta.h"
#include "platform/Ticks.h"
#include "platform/Ui.h"
#include "dialogs/SetUpWizd.h"
#include "shared/Globals.h"
#include "shared/GlobalsBackup.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsPath.h"
#include "shared/GlobalsWindow.h"
#include "util/Enigma.h"
#include "util/TextEnco.h"
#include "util/TimeZone.h"
#include "windows/OpeningWin.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QUrl>

using namespace Globals;

namespace {

App *g_app = nullptr;

// Window-menu kinds.
constexpr qint32 kBoardEntry = 1;
constexpr qint32 kCardEntry = 2;
constexpr qint32 kFindEntry = 5;
constexpr qint32 kKeyFindEntry = 6;
constexpr qint32 kCardBaseEntry = 8;

const QString kNone = QStringLiteral("＜なし＞");

constexpr char kCreator[] = "Wv7q";

// The current frame of the navigator (kind 4) or of the phrase list window
// (kind 5), made when it does not exist, for the placing of tool windows.
QRect placedToolWindowFrame(qint32 kind)
{
    if (!g_app || (kind != 4 && kind != 5))
        return {};
    return g_app->toolWindowFrame(kind == 4 ? App::ToolWin::Navi : App::ToolWin::Smsg);
}

bool prefIs(int index, qint32 value)
{
    return gPref.value(index) == value;
}

} // namespace

App::App()
{
    g_app = this;
    m_optionKey = [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier); };
    // The program ends through its quit command only, not when its last
    // window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    Menu::instance().setApplication(this);
    connect(&Menu::instance(), &Menu::docEntryChosen, this, &App::WinDoc_Action);
    m_window1 = std::make_unique<Window1>();
    gToolWindowFrame = placedToolWindowFrame;
}

App::~App()
{
    Menu::instance().setApplication(nullptr);
    disconnect(&Menu::instance(), nullptr, this, nullptr);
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
    Event_Open();
    if (m_ended)
        return;
    for (const QString &path : documents)
        Event_OpenDocument(path);
    m_window1->show();
    m_window1->Event_Open();
}

void App::Event_Open()
{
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
    const QList<Step> steps = {
        {"gTicDbg", always, {}, [] { gTicDbg = qint32(Ticks::now()); }},
        {"GetOSinfo", always, {}, [this] { GetOSinfo(); }},
        {"InitVal", always, {}, [this] { InitVal(); }},
        {"InitRscs", always, {}, [this] { InitRscs(); }},
        {"InitHoldayName", always, {}, [this] { InitHoldayName(); }},
        {"InitPref", always, {}, [this] { InitPref(); }},
        {"OpenPref", always, {}, [this] { OpenPref(); }},
        {"GenPassDlg", [] { return prefIs(18, 1); }, {}, [this] { GenPassDlg(); }},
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
        {"GenRepeatCard", always, QStringLiteral("Repeat Card チェック中..."), [this] { GenRepeatCard(); }},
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
    for (const Step &step : steps) {
        if (m_ended)
            return;
        if (!step.when())
            continue;
        if (!step.status.isNull())
            GenOpeningWinText(step.status);
        step.work();
        gDebugTime(QLatin1String(step.label));
    }
}

void App::InitVal()
{
    gCR = QString(QChar(13));
    gSp = QStringLiteral(":");
    const QDate today = Clock::today();
    gYY = today.year();
    gMM = today.month();
    gDD = today.day();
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
    gPrefS3.clear();
    gTic = qint32(Ticks::now());
    gEP = false;
    gExpl = false;
    gIcnt = 0;
    gCcnt = 0;
    pWcnt = 0;
    if (gCtoB.isEmpty())
        gCtoB << QString();
    gCtoB[0] = QStringLiteral("0");
    for (auto &row : gDflg)
        row.fill(0);
    while (gDBver.size() < 4)
        gDBver << QString();
    for (int i = 0; i <= 3; ++i)
        gDBver[i] = QStringLiteral("不明");
    TimeZone zone;
    if (zone.GetZone()) {
        gTzid = zone.TZID;
        gTdtstart = zone.DTSTART;
        gTzoffsetto = zone.TZOFFSETTO;
        gTzoffsetfrom = zone.TZOFFSETFROM;
        gTzonename = zone.TZNAME;
        gTzflg = true;
    }
    gGetTimeZone();
    TextEnco::gEncInit();
}

void App::InitRscs()
{
    MessageTable::initRscs(gDialog, gHelp, gAtitle);
}

void App::InitHoldayName()
{
    DataFiles::initHoldayName(std::span<QString>(gHolName.data(), gHolName.size()));
}

void App::InitPref()
{
    PrefStore::InitPref();
}

void App::OpenPref()
{
    PrefFile::OpenPref();
    FindMyself();
}

void App::GenSetupWizd()
{
    SetUpWizd::GenSetupWizd();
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

void App::Event_OpenDocument(const QString &path)
{
    // Only files that exist are handed over; anything else is no document.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (gFileMatch(absolute, kCreator, "Brd3"))
        openHandedOver(absolute, kBoardEntry);
    else if (gFileMatch(absolute, kCreator, "Crd3"))
        openHandedOver(absolute, kCardEntry);
    else
        Ui::get().messageBox(QStringLiteral("未登録のファイルタイプです。"));
}

void App::openHandedOver(const QString &path, qint32 kind)
{
    gOpnPath << path;
    gOpnKind << kind;
    gOpnFlg = true;
    if (!gOpnFlg2)
        return;
    if (kind == kBoardEntry)
        GenWinBoard(path, QString(), 0, 0);
    else
        GenWinCard(path, true, -1, -1, 0, 0);
}

// ----------------------------------------------- opening window, tool windows

void App::GenOpeningWin()
{
    // Shown on the user-interface thread, modal to the application, while the
    // start-up goes on; the pause before it closes keeps it painted.
    pOwin = new OpeningWin;
    pOwin->setAttribute(Qt::WA_DeleteOnClose);
    pOwin->StaticText1->setText(QStringLiteral("Ver. 2.6.2"));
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
    pOwin->StaticText5->repaint();
}

void App::GenOpeningWinClose()
{
    GenOpeningWinText(QString());
    const qint64 start = Ticks::now();
    QEventLoop wait;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &wait, [&] {
        if (Ticks::now() - start > m_openingPause)
            wait.quit();
    });
    poll.start(1000 / int(Ticks::kPerSecond));
    wait.exec();
    if (pOwin)
        pOwin->close();
}

void App::setToolWindow(ToolWin which, std::function<QWidget *()> make)
{
    m_toolWindows.insert(int(which), std::move(make));
}

QRect App::toolWindowFrame(ToolWin which) const
{
    const auto make = m_toolWindows.value(int(which));
    const QWidget *window = make ? make() : nullptr;
    return window ? window->geometry() : QRect();
}

void App::toggleToolWin(ToolWin which)
{
    struct Row {
        bool *flag;
        const char *item;
    };
    static const QHash<int, Row> rows = {
        {int(ToolWin::Today), {&gDstat, "WinToday"}}, {int(ToolWin::Anime), {&gAstat, "WinAnime"}},
        {int(ToolWin::Style), {&gCstat, "WinStyle"}}, {int(ToolWin::Smsg), {&gSstat, "WinSmsg"}},
        {int(ToolWin::Navi), {&gNstat, "WinNavi"}},
    };
    const Row row = rows.value(int(which));
    QAction *item = Menu::instance().item(QLatin1String(row.item));
    if (*row.flag) {
        if (QWidget *window = m_toolWindowShown.value(int(which)))
            window->close();
        *row.flag = false;
        item->setChecked(false);
        return;
    }
    const auto make = m_toolWindows.value(int(which));
    QWidget *window = make ? make() : nullptr;
    if (!window)
        return;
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
    if (gBstat) {
        if (m_docWindows && gBwin)
            m_docWindows->widget(gBwin)->close();
        gBstat = false;
        return;
    }
    if (!m_docWindows)
        return;
    gBwin = m_docWindows->newBoardWin();
    QWidget *window = m_docWindows->widget(gBwin);
    window->setWindowTitle(QStringLiteral("カード情報"));
    BoardWinSetup values;
    values.pNo = pWcnt;
    values.pWinStat = QStringLiteral("CardBase");
    m_docWindows->a_InitApp(gBwin, values, QString(), 0, 0);
    MenuAddDoc(QStringLiteral("カード情報"), kCardBaseEntry);
    window->show();
    gBstat = true;
}

// ------------------------------------------------------------- menu commands

void App::Event_EnableMenuItems()
{
    Menu &menu = Menu::instance();
    for (const char *name : {"AppleAbout", "AppleHome", "FileNew", "FileNewBoard", "FileNewCard", "FileOpen",
                             "FilePageSetup", "EditPref", "DispReminder", "DispWords", "DispPInfo", "OpFind",
                             "OpFindKey", "WinNavi", "WinToday", "WinAnime", "WinStyle", "WinSmsg", "WinCbase"})
        menu.item(QLatin1String(name))->setEnabled(true);
    for (qint32 i = 0; i < pWcnt; ++i) {
        if (QAction *entry = menu.docEntry(i))
            entry->setEnabled(entry->text() != kNone);
        if (gMenuStat[i][1] == kCardBaseEntry)
            menu.item(QStringLiteral("WinCbase"))->setEnabled(false);
    }
    const bool option = optionKeyDown();
    QAction *browserHelp = menu.item(QStringLiteral("HelpOpenBrowser"));
    browserHelp->setVisible(option);
    browserHelp->setEnabled(option);
}

bool App::handleMenuAction(const QString &item)
{
    static const QHash<QString, bool (App::*)()> handlers = {
        {QStringLiteral("AppleAbout"), &App::AppleAbout_Action},
        {QStringLiteral("AppleHome"), &App::AppleHome_Action},
        {QStringLiteral("DispPInfo"), &App::DispPInfo_Action},
        {QStringLiteral("DispWords"), &App::DispWords_Action},
        {QStringLiteral("DispReminder"), &App::DispReminder_Action},
        {QStringLiteral("FilePageSetup"), &App::FilePageSetup_Action},
        {QStringLiteral("OpFind"), &App::OpFind_Action},
        {QStringLiteral("OpFindKey"), &App::OpFindKey_Action},
        {QStringLiteral("HelpReadme"), &App::HelpReadme_Action},
        {QStringLiteral("HelpOpenBrowser"), &App::HelpOpenBrowser_Action},
        {QStringLiteral("FileNewBoard"), &App::FileNewBoard_Action},
        {QStringLiteral("FileNewCard"), &App::FileNewCard_Action},
        {QStringLiteral("FileOpen"), &App::FileOpen_Action},
        {QStringLiteral("WinNavi"), &App::WinNavi_Action},
        {QStringLiteral("WinToday"), &App::WinToday_Action},
        {QStringLiteral("WinAnime"), &App::WinAnime_Action},
        {QStringLiteral("WinStyle"), &App::WinStyle_Action},
        {QStringLiteral("WinSmsg"), &App::WinSmsg_Action},
        {QStringLiteral("WinCbase"), &App::WinCbase_Action},
        {QStringLiteral("WinBringAllFront"), &App::WinBringAllFront_Action},
    };
    if (item == QLatin1String("FileQuit")) {
        // Every window with unsaved changes is asked before anything is
        // written, so that a cancelled quit changes nothing.
        if (!closeWindows())
            return true;
        if (!FileQuit_Action())
            quitAfterCommand();
        return true;
    }
    const auto handler = handlers.value(item);
    if (!handler)
        return false;
    (this->*handler)();
    // The application is the last in the chain: what reaches it is served.
    return true;
}

bool App::FileNewBoard_Action()
{
    GenWinBoard(QString(), QString(), 0, 0);
    return false;
}

bool App::FileNewCard_Action()
{
    GenWinCard(QString(), true, 0, -1, 0, 0);
    return false;
}

bool App::FileOpen_Action()
{
    GenWinOpen();
    return false;
}

bool App::FileQuit_Action()
{
    CloseApp();
    return false;
}

bool App::WinNavi_Action()
{
    ShowNaviWin();
    return false;
}

bool App::WinToday_Action()
{
    ShowTodayWin();
    return false;
}

bool App::WinAnime_Action()
{
    ShowAnimeWin();
    return false;
}

bool App::WinStyle_Action()
{
    ShowStyleWin();
    return false;
}

bool App::WinSmsg_Action()
{
    ShowSmsgWin();
    return true;
}

bool App::WinCbase_Action()
{
    ShowCardBaseWin();
    return false;
}

// ----------------------------------------------------------------- quitting

bool App::closeWindows()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window == m_window1.get() || !window->isVisible())
            continue;
        if (!window->close())
            return false;
    }
    return true;
}

void App::quitAfterCommand()
{
    if (closeWindows())
        quitProgram(0);
}

// --------------------------------------------------- Window-menu document list

void App::MenuAddDoc(const QString &caption, qint32 kind)
{
    Menu &menu = Menu::instance();
    if (pWcnt >= qint32(gMenuStat.size()))
        return; // the list holds list numbers 0 to 100 only
    QAction *entry = pWcnt == 0 ? menu.docEntry(0) : menu.appendDocEntry();
    entry->setText(caption);
    gMenuStat[pWcnt][0] = kind == kBoardEntry ? gIcnt : kind == kCardEntry ? gCcnt : 0;
    gMenuStat[pWcnt][1] = kind;
    const qint32 added = pWcnt;
    ++pWcnt;
    ++pWEcnt;
    MenuCheckDoc(added);
}

void App::MenuCheckDoc(qint32 n)
{
    for (qint32 i = 0; i < pWcnt; ++i) {
        if (QAction *entry = Menu::instance().docEntry(i))
            entry->setChecked(i == n);
    }
}

void App::MenuDelDoc(qint32 n)
{
    Menu &menu = Menu::instance();
    if (pWEcnt == 1) {
        menu.removeDocEntriesAfterFirst();
        QAction *first = menu.docEntry(0);
        first->setVisible(true);
        first->setText(kNone);
        first->setChecked(false);
        pWcnt = 0;
        pWEcnt = 0;
        for (auto &row : gMenuStat)
            row.fill(0);
        return;
    }
    if (QAction *entry = menu.docEntry(n))
        entry->setVisible(false);
    if (n >= 0 && n < qint32(gMenuStat.size()))
        gMenuStat[n][1] = 0;
    --pWEcnt;
}

bool App::WinDoc_Action(qint32 index)
{
    MenuCheckDoc(index);
    if (index < 0 || index >= qint32(gMenuStat.size()))
        return false;
    QWidget *window = nullptr;
    switch (gMenuStat[index][1]) {
    case kBoardEntry:
        if (BoardWin *board = gIwin.value(gMenuStat[index][0]); board && m_docWindows)
            window = m_docWindows->widget(board);
        break;
    case kCardEntry:
        if (CardWin *card = gCw.value(gMenuStat[index][0]); card && m_docWindows)
            window = m_docWindows->widget(card);
        break;
    case kCardBaseEntry:
        if (gBwin && m_docWindows)
            window = m_docWindows->widget(gBwin);
        break;
    case kFindEntry:
        window = m_listedShown.value(int(ListedWin::Find));
        break;
    case kKeyFindEntry:
        window = m_listedShown.value(int(ListedWin::KeyFind));
        break;
    default:
        break;
    }
    if (window)
        bringToFront(window);
    return false;
}

qint32 App::ChkWinBOpen(const QString &path) const
{
    if (path.isEmpty() || !m_docWindows)
        return -1;
    for (qint32 i = 0; i <= pWcnt - 1; ++i) {
        const qint32 index = gMenuStat[i][0];
        if (gMenuStat[i][1] != kBoardEntry || index == 0)
            continue;
        BoardWin *window = gIwin.value(index);
        if (window && m_docWindows->documentPath(window) == path)
            return index;
    }
    return -1;
}

qint32 App::ChkWinCOpen(const QString &path) const
{
    if (path.isEmpty() || !m_docWindows)
        return -1;
    for (qint32 i = 0; i <= pWcnt - 1; ++i) {
        const qint32 index = gMenuStat[i][0];
        if (gMenuStat[i][1] != kCardEntry || index == 0)
            continue;
        CardWin *window = gCw.value(index);
        if (window && m_docWindows->documentPath(window) == path)
            return index;
    }
    return -1;
}

bool App::WinBringAllFront_Action()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isWindow())
            window->raise();
    }
    if (QWidget *active = QApplication::activeWindow())
        active->activateWindow();
    return true;
}

void App::bringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// ---------------------------------------------------------- opening documents

void App::GenWinBoard(const QString &path, const QString &findText, qint32 start, qint32 length)
{
    if (!m_docWindows)
        return; // no board windows in this build
    BoardWinSetup values;
    if (!path.isEmpty()) {
        values.pDateM0 = FileMeta::modified(path);
        const qint32 check = FileMeta::macType(path) == "Bord" ? GenWinBPassOld(path) : GenWinBPass(path);
        if (check == -1)
            return;
        values.pPassAble0 = check == 1;
    }
    const qint32 open = ChkWinBOpen(path);
    if (open >= 0) {
        BoardWin *window = gIwin.value(open);
        if (!findText.isEmpty())
            m_docWindows->a_SelItemFromFind(window, findText, start, length);
        else
            bringToFront(m_docWindows->widget(window));
        return;
    }
    BoardWin *window = m_docWindows->newBoardWin();
    gIwin << window;
    ++gIcnt;
    values.pNo = pWcnt;
    values.pIdxPath0 = path;
    values.pWinStat = QStringLiteral("Record");
    m_docWindows->a_InitApp(window, values, findText, start, length);
    QWidget *widget = m_docWindows->widget(window);
    if (!path.isEmpty())
        widget->setWindowTitle(QFileInfo(path).fileName());
    MenuAddDoc(widget->windowTitle(), kBoardEntry);
    m_docWindows->a_ShowMessage(window);
}

void App::GenWinCard(const QString &path, bool useToday, qint32 initialPage, qint32 findPage, qint32 start,
                     qint32 length)
{
    if (!m_docWindows)
        return; // no card windows in this build
    CardWinSetup values;
    if (!path.isEmpty()) {
        values.pDateM0 = FileMeta::modified(path);
        const QByteArray type = FileMeta::macType(path);
        const qint32 check = type == "Card" || type == "Crd2" ? GenWinCPassOld(path) : GenWinCPass(path);
        if (check == -1)
            return;
        values.pPassAble0 = check == 1;
    }
    const qint32 open = ChkWinCOpen(path);
    if (open >= 0) {
        CardWin *window = gCw.value(open);
        if (findPage >= 0)
            m_docWindows->SelItemFromFind(window, findPage, start, length);
        else
            bringToFront(m_docWindows->widget(window));
        return;
    }
    CardWin *window = m_docWindows->newCardWin();
    gCw << window;
    ++gCcnt;
    values.pYY = useToday ? gYY : gYYt;
    values.pMM = useToday ? gMM : gMMt;
    values.pDD = useToday ? gDD : gDDt;
    values.pNo = pWcnt;
    values.pPath0 = path;
    values.pInitPage0 = initialPage;
    m_docWindows->InitApp(window, values, findPage, start, length);
    QWidget *widget = m_docWindows->widget(window);
    if (!path.isEmpty())
        widget->setWindowTitle(QFileInfo(path).fileName());
    MenuAddDoc(widget->windowTitle(), kCardEntry);
}

void App::GenWinOpen()
{
    const QString path = Ui::get().openFile(
        QStringLiteral("開く"), gPrefS.value(19),
        {QStringLiteral("ボード・カード (*.qzb *.qzc)"), QStringLiteral("すべてのファイル (*)")});
    if (path.isEmpty())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (gFileMatch(absolute, kCreator, "Brd3")
        || gFileMatch(absolute, kCreator, "Bord"))
        GenWinBoard(absolute, QString(), 0, 0);
    else if (gFileMatch(absolute, kCreator, "Crd3")
             || gFileMatch(absolute, kCreator, "Crd2"))
        GenWinCard(absolute, true, -1, -1, 0, 0);
    else if (gFileMatch(absolute, kCreator, "Card"))
        gCautionDlg1(nullptr, gDialog.value(30));
    else
        Ui::get().messageBox(QStringLiteral("未登録のファイルタイプです。"));
}

// ----------------------------------------------------------- password checks

namespace {

// The two strings at the start of a document header, still scrambled.
struct HeaderStrings {
    QByteArray kind;
    QByteArray password;
};

std::optional<HeaderStrings> headerStrings(const BinaryStream &source)
{
    BinaryStream stream(source.data());
    HeaderStrings strings;
    strings.kind = stream.readPString();
    strings.password = stream.readPString();
    if (!stream.ok())
        return std::nullopt;
    return strings;
}

BinaryStream containerHeader(const QString &path)
{
    DocContainer container;
    if (!container.open(path))
        return BinaryStream();
    return BinaryStream(container.member(QStringLiteral("header")).value_or(QByteArray()));
}

QString unscrambled(const QByteArray &scrambled)
{
    return QString::fromUtf8(Enigma::nDecode(scrambled, Enigma::kDocumentKey));
}

const QString kPrompt = QStringLiteral("パスワードを入力して下さい。\n（３回までトライできます。）");

} // namespace

qint32 App::checkDocument(const BinaryStream &header, const QString &kind, const QString &suffix)
{
    const std::optional<HeaderStrings> strings = headerStrings(header);
    // A file that cannot be read as the document it claims to be is refused
    // like one with the wrong kind word.
    if (!strings || unscrambled(strings->kind).section(QLatin1Char(':'), 0, 0) != kind) {
        gCautionDlg1(nullptr, gDialog.value(16) + suffix);
        return -1;
    }
    const QString password = unscrambled(strings->password);
    if (password == QLatin1String("no"))
        return 0;
    if (PasswordVerifier::samePassword(password, gPrefS.value(9)))
        return 1;
    if (DocPassChk(password))
        return 1;
    gCautionDlg1(nullptr, gDialog.value(17));
    return -1;
}

qint32 App::GenWinBPass(const QString &path)
{
    return checkDocument(containerHeader(path), QStringLiteral("board"), QStringLiteral("(B2)"));
}

qint32 App::GenWinCPass(const QString &path)
{
    return checkDocument(containerHeader(path), QStringLiteral("card"), QStringLiteral("(C2)"));
}

qint32 App::GenWinBPassOld(const QString &path)
{
    return checkDocument(BinaryStream::fromFile(path), QStringLiteral("board"), QStringLiteral("(B2)"));
}

qint32 App::GenWinCPassOld(const QString &path)
{
    return checkDocument(BinaryStream::fromFile(path), QStringLiteral("card"), QStringLiteral("(C2O)"));
}

bool App::DocPassChk(const QString &password)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::optional<QString> typed = Ui::get().password(kPrompt);
        if (typed && PasswordVerifier::matches(*typed, password))
            return true;
    }
    return false;
}

void App::GenPassDlg()
{
    if (DocPassChk(gPrefS.value(9)))
        return;
    Ui::get().messageBox(QStringLiteral("パスワードが正しくないので、終了します。"));
    quitProgram(0);
}
