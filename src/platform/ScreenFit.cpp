#include "platform/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

ScreenFit::FrameSource &frameSource()
{
    static ScreenFit::FrameSource source;
    return source;
}

// The frame's place along one axis: inside [areaStart, areaStart + areaLength),
// or at areaStart when it is longer than the area. Wide, since a stored
// place may be any number.
qint64 fittedStart(qint64 start, qint64 length, qint64 areaStart, qint64 areaLength)
{
    return qMax(areaStart, qMin(start, areaStart + areaLength - length));
}

} // namespace

ScreenFit::ScreenFit(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

ScreenFit::~ScreenFit()
{
    qApp->removeEventFilter(this);
}

QRect ScreenFit::fitted(const QRect &content, const QMargins &frame, const QSize &minimum, const QRect &area)
{
    return fittedAt(qint64(content.left()) - frame.left(), qint64(content.top()) - frame.top(), content.size(), frame,
                    minimum, area);
}

QRect ScreenFit::fittedFrame(QPoint frameTopLeft, QSize size, const QMargins &frame, const QSize &minimum,
                             const QRect &area)
{
    return fittedAt(frameTopLeft.x(), frameTopLeft.y(), size, frame, minimum, area);
}

QRect ScreenFit::fittedAt(qint64 left, qint64 top, QSize size, const QMargins &frame, const QSize &minimum,
                          const QRect &area)
{
    size = size.boundedTo(area.marginsRemoved(frame).size()).expandedTo(minimum);
    const QSize outer = size.grownBy(frame);
    left = fittedStart(left, outer.width(), area.left(), area.width());
    top = fittedStart(top, outer.height(), area.top(), area.height());
    return QRect(QPoint(int(left) + frame.left(), int(top) + frame.top()), size);
}

void ScreenFit::fit(QWidget *window)
{
    const QRect content = window->geometry();
    const QRect place = fitted(content, frameOf(window), window->minimumSize(), availableAreaOf(window));
    if (place != content)
        window->setGeometry(place);
}

QMargins ScreenFit::frameOf(const QWidget *window)
{
    if (frameSource())
        return frameSource()(window);
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QRect ScreenFit::availableAreaOf(const QWidget *window)
{
    const QScreen *screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void ScreenFit::setFrameSource(FrameSource source)
{
    frameSource() = std::move(source);
}

bool ScreenFit::isPlaced(const QWidget *widget)
{
    if (!widget->isWindow() || widget->testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    // Menus, pop-ups and tips place themselves beside what opened them; a
    // maximised or full-screen window is placed by the window manager.
    const Qt::WindowType type = widget->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop
        && !(widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

bool ScreenFit::placesItself(const QWidget *window)
{
    // A dialog that nobody placed centres itself over its parent (or the
    // screen), within the screen, as it is shown, just after this filter saw
    // it show: moved here first, it would keep that place instead, at the
    // screen's corner.
    return qobject_cast<const QDialog *>(window) && !window->testAttribute(Qt::WA_Moved);
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Move && type != QEvent::Resize)
        return false;
    auto *window = qobject_cast<QWidget *>(watched);
    if (!window || !window->isWindow())
        return false;
    if (type == QEvent::Hide) {
        // Shown again, it is placed again.
        m_fittedWith.remove(window);
        return false;
    }
    if (!isPlaced(window))
        return false;
    const QMargins frame = frameOf(window);
    const auto fittedWith = m_fittedWith.constFind(window);
    // A move or a new size of the window's own (the user's, the program's)
    // keeps its place; only a frame that became known or changed asks for
    // another fit.
    if (type != QEvent::Show && (fittedWith == m_fittedWith.cend() || *fittedWith == frame))
        return false;
    m_fittedWith.insert(window, frame);
    if (type != QEvent::Show || !placesItself(window))
        fit(window);
    return false;
}
