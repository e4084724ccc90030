/*
 * Prints "ready" for a start-up measurement. The first paint of a "Canvas1" widget inside a board
 * window arms a one-shot slot, which runs when the event dispatcher is next about to block.
 */
#include "app/StartupProbe.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

StartupProbe::StartupProbe(QObject *parent)
    : QObject(parent)
{
    if (qEnvironmentVariableIsSet("QUORVANE_STARTUP_PROBE"))
        qApp->installEventFilter(this);
}

qint64 StartupProbe::openingPause()
{
    bool ok = false;
    const int ticks = qEnvironmentVariableIntValue("QUORVANE_OPENING_PAUSE", &ok);
    // An unset, non-numeric or negative value, such as "abc" or "-5", gives -1.
    return ok && ticks >= 0 ? ticks : -1;
}

bool StartupProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_painted && event->type() == QEvent::Paint && watched->objectName() == QLatin1String("Canvas1")) {
        const auto *canvas = qobject_cast<QWidget *>(watched);
        if (canvas && canvas->window()->inherits("BoardWin")) {
            m_painted = true;
            // The loop is idle when it is about to wait for new events.
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                    &StartupProbe::report, Qt::SingleShotConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void StartupProbe::report()
{
    // Removing the filter stops further checks, and m_painted already keeps a second report from
    // being armed.
    qApp->removeEventFilter(this);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
}
