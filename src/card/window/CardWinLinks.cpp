// Link cards: choosing the linked file and opening it, with the program the
// desktop associates with it or with a program chosen for the card. Programs
// are started directly with an argument list, never through a shell.
#include "card/window/CardWin.h"

#include "controls/TextAreaJP2Undo.h"
#include "platform/Ui.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QUrl>

using namespace Globals;

namespace {

constexpr int kLinkMenuRest = 2; // the separator: no row chosen

// Programs the user chose or agreed to in this run; a program that only a
// document names is confirmed before it is started.
QSet<QString> &chosenPrograms()
{
    static QSet<QString> programs;
    return programs;
}

// Whether the user agrees, now or earlier in this run, to start program.
bool agreedToStart(QObject *window, const QString &program, const QString &question)
{
    if (chosenPrograms().contains(program))
        return true;
    if (gCautionDlg(window, 2, QString(), QStringLiteral("キャンセル"), QStringLiteral("開く"), question) != Ui::Main)
        return false;
    chosenPrograms().insert(program);
    return true;
}

// Whether the desktop runs path rather than shows it: an executable file or
// a desktop launcher.
bool runsWhenOpened(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return false;
    return info.isExecutable()
           || QMimeDatabase().mimeTypeForFile(info).inherits(QStringLiteral("application/x-desktop"));
}

} // namespace

void CardWin::InitLinkAction()
{
    QMenu *menu = LinkAction->menu();
    menu->clear();
    menu->addAction(QStringLiteral("作成したアプリで開く"));
    menu->addAction(QStringLiteral("アプリを指定して開く..."));
    menu->addSeparator();
}

void CardWin::addLaunchRow()
{
    if (!pLaunch.isEmpty())
        LinkAction->menu()->addAction(QFileInfo(pLaunch).fileName() + QStringLiteral("で開く"));
}

void CardWin::LinkSet()
{
    const QString file = Ui::get().openFile(QStringLiteral("リンクするファイルを選択して下さい。"), gPrefS.value(19), {});
    if (file.isEmpty())
        return;
    pLpath = file;
    bodyArea()->setPlainText(pLpath);
}

void CardWin::LinkActionSet(qint32 row)
{
    if (!pEbl || row == kLinkMenuRest || row < 0)
        return;
    if (pLpath.isEmpty() || !QFileInfo::exists(pLpath)) {
        gCautionDlg1(this, QStringLiteral("リンク先のファイルがみつかりません。"));
        return;
    }
    if (row == 0) {
        if (confirmLinkedProgram() && !Ui::get().openExternal(QUrl::fromLocalFile(pLpath)))
            gCautionDlg1(this, gDialog.value(53));
    } else if (row == 1) {
        openWithChosenProgram();
    } else if (confirmStoredProgram() && !LaunchByFinder(pLpath, pLaunch)) {
        gCautionDlg1(this, gDialog.value(53));
    }
}

void CardWin::openWithChosenProgram()
{
    const QString program = Ui::get().openFile(QStringLiteral("ファイルを開くアプリケーションを選択して下さい。"),
                                               QStringLiteral("/usr/bin"), {});
    if (program.isEmpty())
        return;
    chosenPrograms().insert(program);
    if (!LaunchByFinder(pLpath, program)) {
        gCautionDlg1(this, gDialog.value(53));
        return;
    }
    pLaunch = program;
    InitLinkAction();
    addLaunchRow();
}

bool CardWin::confirmStoredProgram()
{
    return agreedToStart(this, pLaunch,
                         QStringLiteral("このカードに記録されたアプリケーション「") + pLaunch
                             + QStringLiteral("」でファイルを開きます。よろしいですか？"));
}

bool CardWin::confirmLinkedProgram()
{
    return !runsWhenOpened(pLpath)
           || agreedToStart(this, pLpath,
                            QStringLiteral("このカードのリンク先「") + pLpath
                                + QStringLiteral("」はプログラムか起動用のファイルで、開くと実行されます。"
                                                 "開いてよろしいですか？"));
}

bool CardWin::LaunchByFinder(const QString &file, const QString &program)
{
    return startProgram ? startProgram(program, {file}) : QProcess::startDetached(program, {file});
}
