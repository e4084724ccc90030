// The application's own menu commands: the small windows, page set-up, the
// find windows, help and the home page.
#include "app/App.h"

#include "app/Menu.h"
#include "dialogs/MovieDlg.h"
#include "platform/AppPaths.h"
#include "platform/Ui.h"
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

// Window-menu kinds of the find windows.
constexpr qint32 kFindEntry = 5;
constexpr qint32 kKeyFindEntry = 6;

const QString kHomePage = QStringLiteral("https://quorvane.example/");

QString resourceFile(const QString &relative)
{
    return AppPaths::folder(AppPaths::Folder::Resources) + relative;
}

} // namespace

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
        Ui::get().openExternal(QUrl::fromLocalFile(readme));
    else
        Ui::get().messageBox(QStringLiteral("File Not Found."));
    return true;
}

bool App::HelpOpenBrowser_Action()
{
    const QString page = resourceFile(QStringLiteral("quor2Help.help/quor2Help.html"));
    if (QFileInfo(page).isFile())
        Ui::get().openExternal(QUrl::fromLocalFile(page));
    return true;
}

void App::setListedWindow(ListedWin which, std::function<QWidget *(qint32 listNumber)> make)
{
    m_listedWindows.insert(int(which), std::move(make));
}

void App::showListedWin(ListedWin which)
{
    const auto make = m_listedWindows.value(int(which));
    if (!make)
        return; // no such window in this build
    QWidget *window = make(pWcnt);
    if (!window)
        return;
    m_listedShown.insert(int(which), window);
    const bool find = which == ListedWin::Find;
    MenuAddDoc(find ? QStringLiteral("検索") : QStringLiteral("キーワード検索"), find ? kFindEntry : kKeyFindEntry);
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
