#include "app/App.h"
#include "app/AppUi.h"
#include "board/window/BoardWindowFactory.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationWatcher.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane II"));
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));

    // Documents named on the command line are the documents handed over at launch.
    QStringList documents;
    for (const QString &arg : QApplication::arguments().mid(1))
        documents << QFileInfo(arg).absoluteFilePath();

    SingleInstance instance;
    if (!documents.isEmpty() && instance.handOver(documents))
        return 0;
    instance.listen();

    AppUi ui;
    Ui::install(&ui);

    App app;
    BoardWindowFactory boards(app);
    app.setDocWindowFactory(&boards);
    QObject::connect(&instance, &SingleInstance::documentsReceived, &app, [&app](const QStringList &paths) {
        for (const QString &path : paths)
            app.Event_OpenDocument(path);
    });
    // The session ending takes the same way as the quit command.
    TerminationWatcher termination;
    QObject::connect(&termination, &TerminationWatcher::terminationRequested, &app,
                     [&app] { app.handleMenuAction(QStringLiteral("FileQuit")); });

    QTimer::singleShot(0, &app, [&app, documents] { app.launch(documents); });
    const int result = QApplication::exec();
    Ui::install(nullptr);
    return result;
}
