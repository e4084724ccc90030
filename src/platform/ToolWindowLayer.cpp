/*
 * Puts the parentless tool windows in the stay-on-top layer while the program is active and no
 * modal window is open, and takes them out otherwise. An application-wide event filter and the
 * application state signal both feed this: a state change runs update() over all shown top-level
 * windows, while a show or an activation is handled for that one window at once. Marked work
 * windows float only while they are active and the tools float, and are raised above them.
 * m_active holds the last application state reported.
 */
#include "platform/ToolWindowLayer.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

const char *const kAboveTools = "quorvaneAboveToolsWhileActive";

} // namespace

ToolWindowLayer::ToolWindowLayer(QObject *parent)
    : QObject(parent)
    , m_active(QGuiApplication::applicationState() == Qt::ApplicationActive)
{
    // Installed on the application, the filter sees the events of every object, not only of
    // windows, and eventFilter sorts them out.
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { setProgramActive(state == Qt::ApplicationActive); });
}

ToolWindowLayer::~ToolWindowLayer()
{
    qApp->removeEventFilter(this);
}

bool ToolWindowLayer::floating() const
{
    return m_active && !QApplication::activeModalWidget();
}

void ToolWindowLayer::setProgramActive(bool active)
{
    m_active = active;
    update();
}

bool ToolWindowLayer::isToolWindow(const QWidget *widget)
{
    // Only a Qt::Tool window without a parent widget counts, so a tool window owned by another
    // widget is left as it is.
    return widget->isWindow() && widget->windowType() == Qt::Tool && !widget->parentWidget();
}

QList<QRect> ToolWindowLayer::shownToolFrames()
{
    QList<QRect> frames;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && isToolWindow(window))
            frames << window->frameGeometry();
    }
    return frames;
}

void ToolWindowLayer::keepAboveToolsWhileActive(QWidget *window)
{
    window->setProperty(kAboveTools, true);
}

bool ToolWindowLayer::isAboveToolsWhileActive(const QWidget *window)
{
    return window->property(kAboveTools).toBool();
}

void ToolWindowLayer::update()
{
    const bool now = floating();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (isToolWindow(window))
            setFloating(window, now);
        else if (isAboveToolsWhileActive(window))
            placeWorkWindow(window);
    }
}

void ToolWindowLayer::placeWorkWindow(QWidget *window)
{
    // A marked window that is not the active one drops back to the normal layer, beneath the
    // floating tools.
    const bool above = floating() && window->isActiveWindow();
    setFloating(window, above);
    // Among the floating windows the one raised last lies on top.
    if (above)
        window->raise();
}

void ToolWindowLayer::setFloating(QWidget *window, bool floating)
{
    // Already as wanted: nothing is changed and nothing is sent to the window system.
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == floating)
        return;
    // The XOR flips only the stay-on-top bit, which the check above found to be the wrong way
    // round.
    const Qt::WindowFlags flags = window->windowFlags() ^ Qt::WindowStaysOnTopHint;
    // Told to the window system directly: setting the widget's flags would
    // hide the window and show it again.
    window->overrideWindowFlags(flags);
    if (QWindow *handle = window->windowHandle())
        handle->setFlags(flags);
}

bool ToolWindowLayer::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool activation = type == QEvent::WindowActivate || type == QEvent::WindowDeactivate;
    if (type != QEvent::Show && type != QEvent::Hide && !activation)
        return false;
    auto *window = qobject_cast<QWidget *>(watched);
    if (!window || !window->isWindow())
        return false;
    if (activation) {
        if (isAboveToolsWhileActive(window))
            placeWorkWindow(window);
    } else if (type == QEvent::Show && isToolWindow(window))
        setFloating(window, floating());
    else if (window->isModal())
        // A modal window leaves the list of modal windows after its hide
        // event: look again once it has.
        QMetaObject::invokeMethod(this, &ToolWindowLayer::update, Qt::QueuedConnection);
    // Every event passes on: the filter only watches.
    return false;
}
