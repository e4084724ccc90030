#include "platform/SingleInstance.h"
#include "platform/TerminationWatcher.h"
#include "platform/WidgetUi.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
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

    WidgetUi ui;
    Ui::install(&ui);

    TerminationWatcher termination;
    QObject::connect(&termination, &TerminationWatcher::terminationRequested, &app, &QApplication::quit);

    QMainWindow window;
    window.setObjectName(QStringLiteral("Window1"));
    window.setWindowTitle(QStringLiteral("Quorvane II"));
    window.show();

    const int result = QApplication::exec();
    Ui::install(nullptr);
    return result;
}
