#include "app/App.h"
#include "app/AppUi.h"
#include "app/StartupProbe.h"
#include "board/window/BoardWin.h"
#include "board/window/BoardWindowFactory.h"
#include "card/window/CardWin.h"
#include "card/window/CardWindowFactory.h"
#include "navigator/NaviWin.h"
#include "phrases/SmsgWin.h"
#include "platform/AppStyle.h"
#include "platform/QtTranslations.h"
#include "platform/ScreenFit.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationWatcher.h"
#include "platform/ToolWindowLayer.h"
#include "search/window/FindWin.h"
#include "search/window/KeyFindWin.h"
#include "shared/MacFonts.h"
#include "style/StyleWin.h"
#include "windows/AnimeWin.h"
#include "windows/DaysWin.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setStyle(new AppStyle);
    MacFonts::installInterfaceFont();
    QApplication::setApplicationName(QStringLiteral("Quorvane II"));
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QtTranslations::install(application);

    // Documents named on the command line are the documents handed over at launch.
    QStringList documents;
    for (const QString &arg : QApplication::arguments().mid(1))
        documents << QFileInfo(arg).absoluteFilePath();

    // A later start hands its documents, or none, to the running copy, which
    // opens them or comes to the front, and ends; the running copy tells the
    // user about documents it cannot open.
    SingleInstance instance;
    if (instance.handOver(documents))
        return std::all_of(documents.begin(), documents.end(), [](const QString &path) {
                   return QFileInfo(path).isReadable();
               }) ? 0 : 1;
    instance.listen();

    AppUi ui;
    Ui::install(&ui);
    // Every window is shown whole on its screen; the tool windows stay above
    // the document windows.
    ScreenFit screenFit;
    ToolWindowLayer toolLayer;

    App app;
    StartupProbe probe;
    if (const qint64 pause = StartupProbe::openingPause(); pause >= 0)
        app.setOpeningPause(pause);
    BoardWindowFactory boards(app);
    CardWindowFactory windows(app, boards);
    app.setDocWindowFactory(&windows);
    app.setToolWindow(App::ToolWin::Today, [] { return DaysWin::shared(); });
    app.setToolWindow(App::ToolWin::Anime, [] { return AnimeWin::shared(); });
    app.setToolWindow(App::ToolWin::Smsg, [] { return SmsgWin::shared(); });
    app.setToolWindow(App::ToolWin::Navi, [] { return NaviWin::shared(); });
    app.setToolWindow(App::ToolWin::Style, [] { return StyleWin::shared(); });
    app.setListedWindow(App::ListedWin::KeyFind, KeyFindWin::listed);
    FindWin::setShell(FindWin::appShell(app));
    KeyFindWin::setShell(KeyFindWin::appShell(app));
    NaviWin::setShell(NaviWin::appShell(app));
    app.setListedWindow(App::ListedWin::Find, [](qint32 listNumber) { return FindWin::open(listNumber); });
    BoardWin::addToPhraseList = SmsgWin::AddToShown;
    CardWin::addToPhraseList = SmsgWin::AddToShown;
    CardWin::openKeywordWindow = KeyFindWin::showKeyword;
    QObject::connect(&instance, &SingleInstance::documentsReceived, &app, &App::receiveHandOver);
    // The session ending takes the same way as the quit command.
    TerminationWatcher termination;
    QObject::connect(&termination, &TerminationWatcher::terminationRequested, &app,
                     [&app] { app.handleMenuAction(QStringLiteral("FileQuit")); });

    QTimer::singleShot(0, &app, [&app, documents] { app.launch(documents); });
    const int result = QApplication::exec();
    Ui::install(nullptr);
    return result;
}
