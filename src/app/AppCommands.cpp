// The application's own menu commands: the small windows, page set-up, the
// find windows, help and the home page.
#include "app/App.h"

#include "dialogs/MovieDlg.h"
#include "platform/AppPaths.h"
#include "platform/Ui.h"
#include "platform/WalkProgress.h"
#include "prefs/PrefBinding.h"
#include "seams/Menu.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "windows/AboutPanel.h"
#include "windows/PersonalDlg.h"
#include "windows/WordsDlg.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

using namespace Globals;

namespace {

const QString kHomePage = QStringLiteral("https://quorvane.example/");

QString resourceFile(const QString &relative)
{
    return AppPaths::folder(AppPaths::Folder::Resources) + relative;
}

// Opens a file of the program's own in the desktop's program for it; tells
// the user when the desktop has none.
void openResource(const QString &path)
{
    if (!Ui::get().openExternal(QUrl::fromLocalFile(path)))
        Ui::get().messageBox(
            QStringLiteral("「%1」を開くアプリケーションが見つかりません。").arg(QFileInfo(path).fileName()));
}

} // namespace

void App::Event_EnableMenuItems()
{
    Menu &menu = Menu::instance();
    for (const char *name : {"AppleAbout", "AppleHome", "FileNew", "FileNewBoard", "FileNewCard", "FileOpen",
                             "FilePageSetup", "EditPref", "DispReminder", "DispWords", "DispPInfo", "OpFind",
                             "OpFindKey", "WinNavi", "WinToday", "WinAnime", "WinStyle", "WinSmsg", "WinCbase"})
        menu.item(QLatin1String(name))->setEnabled(true);
    for (qint32 i = 0; i < pWcnt; ++i) {
        if (QAction *entry = menu.docEntry(i))
            entry->setEnabled(entry->text() != kNoDocuments);
        if (gMenuStat[i][1] == CardBaseEntry)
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
        {QStringLiteral("EditPref"), &App::EditPref_Action},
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
        // A walk on the stack would have its windows closed and the
        // documents it holds posted or moved under it: the quit stops every
        // walk and goes on once they have all returned.
        if (WalkProgress::anyRunning()) {
            WalkProgress::cancelAll();
            if (!m_quitWaiting) {
                m_quitWaiting = true;
                WalkProgress::afterWalks(this, [this] {
                    m_quitWaiting = false;
                    handleMenuAction(QStringLiteral("FileQuit"));
                });
            }
            return true;
        }
        // Every window with unsaved changes is asked before anything is
        // written, so that a cancelled quit changes nothing on disk. The tool
        // windows' frames are taken first, while they are still open.
        storeToolFrames();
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

bool App::AppleAbout_Action()
{
    GenAboutPanel();
    return false;
}

bool App::AppleHome_Action()
{
    ConnectHP();
    return false;
}

bool App::DispPInfo_Action()
{
    ShowPInfo();
    return false;
}

bool App::DispWords_Action()
{
    GenWordsDlg();
    return false;
}

bool App::DispReminder_Action()
{
    ShowReminder();
    return false;
}

bool App::EditPref_Action()
{
    GenPrefDlg();
    return false;
}

void App::GenPrefDlg()
{
    if (!PrefBinding::run())
        return;
    GenPrefDlgRefresh();
    // Saved settings (the application password among them) reach the
    // preference file now, not only at a quit that a crash may never reach.
    SavePref();
}

bool App::FilePageSetup_Action()
{
    if (const std::optional<QString> chosen = Ui::get().pageSetup(gPgSet))
        gPgSet = *chosen;
    return false;
}

bool App::OpFind_Action()
{
    showListedWin(ListedWin::Find);
    return false;
}

bool App::OpFindKey_Action()
{
    showListedWin(ListedWin::KeyFind);
    return false;
}

bool App::HelpReadme_Action()
{
    const QString readme = resourceFile(QStringLiteral("お読み下さい.rtf"));
    if (QFileInfo(readme).isFile())
        openResource(readme);
    else
        Ui::get().messageBox(QStringLiteral("File Not Found."));
    return true;
}

bool App::HelpOpenBrowser_Action()
{
    const QString page = resourceFile(QStringLiteral("quor2Help.help/quor2Help.html"));
    if (QFileInfo(page).isFile())
        openResource(page);
    return true;
}

void App::setListedWindow(ListedWin which, std::function<QWidget *(qint32 listNumber)> make)
{
    m_listedWindows.insert(int(which), std::move(make));
}

void App::showListedWin(ListedWin which)
{
    // The open window keeps its one entry; it only comes to the front.
    if (QWidget *shown = m_listedShown.value(int(which)); shown && shown->isVisible()) {
        bringToFront(shown);
        return;
    }
    const auto make = m_listedWindows.value(int(which));
    if (!make || docListRefuses())
        return; // no such window in this build, or no number left for it
    QWidget *window = make(pWcnt);
    if (!window)
        return;
    m_listedShown.insert(int(which), window);
    const bool find = which == ListedWin::Find;
    MenuAddDoc(find ? QStringLiteral("検索") : QStringLiteral("キーワード検索"), find ? FindEntry : KeyFindEntry);
    window->show();
}

void App::GenAboutPanel()
{
    AboutPanel::GenAboutPanel();
}

void App::ShowPInfo()
{
    PersonalDlg::ShowPInfo();
}

void App::GenWordsDlg()
{
    WordsDlg::GenWordsDlg();
}

void App::GenMovieDlg()
{
    MovieDlg::GenMovieDlg();
}

void App::ConnectHP()
{
    const qint32 answer = gCautionDlg(nullptr, 2, QString(), QString(), QStringLiteral("接続する"), gDialog.value(10));
    if (answer != Ui::Main)
        return;
    Ui::get().openExternal(QUrl(kHomePage));
}
