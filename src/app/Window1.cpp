#include "app/Window1.h"

#include "app/App.h"
#include "seams/Menu.h"
#include "shared/Globals.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>

#include "platform/Ui.h"

Window1::Window1()
{
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("名称未設定"));
    resize(400, 90);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor::fromRgb(0xE5E5E5));
    setPalette(background);
    setAutoFillBackground(true);
    Menu::instance().attachTo(this);
}

void Window1::Event_Open()
{
    using namespace Globals;
    App &app = App::instance();
    // This platform has no menu bar of its own outside the windows: the
    // default window stays on screen so that its menu bar can be reached.
    if (gPref.value(23) == 1)
        app.ShowCardBaseWin();
    if (gPref.value(17) == 1 && !gPrefS.value(19).isEmpty())
        app.ShowNaviWin();
    if (gPref.value(68) == 1)
        app.ShowSmsgWin();
    if (gOpnFlg)
        openHandedOver(app);
    else
        openDefaults(app);
    gOpnFlg2 = true;
}

void Window1::openHandedOver(App &app)
{
    using namespace Globals;
    for (int i = 1; i < gOpnPath.size() && !app.ended(); ++i) {
        if (gOpnKind.value(i) == 1)
            app.GenWinBoard(gOpnPath.at(i), QString(), 0, 0);
        else
            app.GenWinCard(gOpnPath.at(i), true, -1, -1, 0, 0);
    }
    gOpnPath = QStringList{QString()};
    gOpnKind = QList<qint32>{0};
}

void Window1::openDefaults(App &app)
{
    using namespace Globals;
    if (gPref.value(26) == 1) {
        const QString board = QDir(gPrefS.value(19)).filePath(gPrefS.value(14));
        if (!gPrefS.value(14).isEmpty() && QFileInfo(board).isFile())
            app.GenWinBoard(QFileInfo(board).absoluteFilePath(), QString(), 0, 0);
        else
            Ui::get().messageBox(gDialog.value(27));
    }
    // The owner's birthday.
    if (gPref.value(32) == gMM && gPref.value(33) == gDD)
        app.GenMovieDlg();
}

void Window1::closeEvent(QCloseEvent *event)
{
    // Closing the window that carries the menu bar is the quit command; the
    // quit itself closes this window last.
    if (App::instance().ended()) {
        event->accept();
        return;
    }
    event->ignore();
    App::instance().handleMenuAction(QStringLiteral("FileQuit"));
}
