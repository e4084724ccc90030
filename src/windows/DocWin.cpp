/*
 * Provides the shared base of the document windows: a central surface whose mouse events are
 * filtered into the pure virtual Event_ handlers, a hover timer re-armed by moves over the
 * surface's controls, and hooks into the Window menu. Title changes are caught in changeEvent: the
 * title is kept without its changed mark, the window shows it with Qt's "[*]" placeholder, and the
 * Window-menu entry is renamed. A file-wide list keeps the windows in activation order: the
 * constructor adds each window in front, activation moves it to the front and the destructor
 * removes it. Zoom and placement keep the frame inside the primary screen's available area.
 */
#include "windows/DocWin.h"

#include "platform/ScreenFit.h"
#include "seams/Menu.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

using namespace Globals;

namespace {

constexpr int kHoverMs = 1000;
constexpr int kZoomTopWithToolbar = 77;
constexpr int kZoomTop = 22;

// The title with the placeholder at which the changed mark shows; a
// placeholder in the title itself is doubled, which shows it as typed.
QString markedTitle(const QString &title)
{
    const QString placeholder = QStringLiteral("[*]");
    // Qt shows "[*][*]" as a literal "[*]". "A[*]B" becomes "A[*][*]B[*]", and only the last
    // placeholder marks the change.
    return QString(title).replace(placeholder, placeholder + placeholder) + placeholder;
}

// The document windows, the one activated last first.
QList<DocWin *> g_frontToBack;

} // namespace

DocWin::DocWin(const QString &title, QWidget *parent)
    : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    Menu::instance().attachTo(this);
    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("surface"));
    m_surface->setMouseTracking(true);
    m_surface->installEventFilter(this);
    setCentralWidget(m_surface);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kHoverMs);
    // The timer starts repeating here; hoverAt turns it single-shot on the first move.
    Timer1->start();
    // A new window goes to the front until another is activated.
    g_frontToBack.prepend(this);
}

DocWin::~DocWin()
{
    g_frontToBack.removeOne(this);
}

QList<DocWin *> DocWin::frontToBack()
{
    return g_frontToBack;
}

QFont DocWin::systemFont(int pixels)
{
    QFont font(QStringLiteral("System"));
    font.setPixelSize(pixels);
    return font;
}

void DocWin::addDocToolBar(QToolBar *toolbar)
{
    m_toolbar = toolbar;
    addToolBar(Qt::TopToolBarArea, toolbar);
}

void DocWin::watchControls()
{
    for (QWidget *control : m_surface->findChildren<QWidget *>()) {
        control->installEventFilter(this);
        control->setMouseTracking(true);
    }
}

// ------------------------------------------------------------------ geometry

QSize DocWin::contentSize() const
{
    // Before the window is first shown its layout has not placed the central
    // widget yet: placed now, it has the size the window opens with, so that
    // what is drawn at opening is drawn once, at that size.
    if (!isVisible() && layout()) {
        layout()->invalidate();
        layout()->activate();
    }
    return m_surface->size();
}

int DocWin::barsHeight() const
{
    int bars = 0;
    // Sums the size hints of the menu widget and of the toolbar; a hidden toolbar adds nothing.
    if (menuWidget())
        bars += menuWidget()->sizeHint().height();
    if (m_toolbar && !m_toolbar->isHidden())
        bars += m_toolbar->sizeHint().height();
    return bars;
}

QRect DocWin::frameOf(const QWidget *control) const
{
    // The control's top-left corner is mapped into surface coordinates, and its size is kept.
    return QRect(control->mapTo(m_surface, QPoint(0, 0)), control->size());
}

bool DocWin::isInside(const QWidget *control, int x, int y) const
{
    const QRect f = frameOf(control);
    // All four edges are excluded. For a frame at x 10 with width 20, x 11 to 29 are inside, and
    // 10 and 30 are not.
    return f.left() < x && x < f.left() + f.width() && f.top() < y && y < f.top() + f.height();
}

// ------------------------------------------------------------------ zoom

bool DocWin::zoomBack()
{
    if (!pZoom)
        return false;
    // Restores the frame saved by zoomToScreen and clears pZoom, so a second call returns false.
    setGeometry(pZoomFrame);
    pZoom = false;
    return true;
}

void DocWin::zoomToScreen()
{
    // Only warns when there is not exactly one screen; the zoom still goes ahead on the primary
    // screen.
    if (QGuiApplication::screens().size() != 1)
        gCautionDlg1(this, QStringLiteral("拡大にはメインスクリーンのサイズが適用されます。サブスクリーンに表示していてサイズが"
                                          "異なる場合は、ウィンドウ左上の拡大ボタンを使って下さい。"));
    // The frame is saved before the screen check, so with no primary screen pZoom stays false.
    pZoomFrame = geometry();
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The top margin is 77 with a visible toolbar and 22 without, taken off the available area's
    // top and height.
    const int top = m_toolbar && m_toolbar->isVisible() ? kZoomTopWithToolbar : kZoomTop;
    // Its frame, too, stays on the screen.
    setGeometry(ScreenFit::fitted(
        QRect(available.left(), available.top() + top, available.width(), available.height() - top),
        ScreenFit::frameOf(this), minimumSize(), available));
    pZoom = true;
}

void DocWin::placeOnScreen(QPoint topLeft, QSize size, QSize minimum)
{
    // The size is raised to the minimum first, so the fitting starts from a legal size.
    size = size.expandedTo(minimum);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The stored place is that of the frame's top left corner.
        const QMargins frame = ScreenFit::frameOf(this);
        const QRect placed = ScreenFit::fittedFrame(topLeft, size, frame, minimum, screen->availableGeometry());
        // The fitted rectangle's corner is shifted back by the frame's left and top margins before
        // the move.
        topLeft = placed.topLeft() - QPoint(frame.left(), frame.top());
        size = placed.size();
    }
    move(topLeft);
    resize(size);
}

// ------------------------------------------------------------------ help balloons

void DocWin::hoverAt(int x, int y)
{
    Timer1->setSingleShot(true);
    Timer1->start(); // fires once, a second after the pointer's last move
    setHoverPoint(x, y);
}

bool DocWin::helpBalloonsWanted() const
{
    // Needs preference 10 non-zero, explanations enabled and the pointer within the window's
    // frame.
    return gPref.value(10) != 0 && gExpl && gPointerInFrame(geometry());
}

// ------------------------------------------------------------------ window menu and closing

void DocWin::Event_Activate()
{
    // Each menu hook is optional, so an unset std::function is skipped.
    if (MenuCheckDoc)
        MenuCheckDoc(pNo);
    gWinNo = pNo;
    // Moves the window to the front of the activation list; removeOne followed by prepend keeps it
    // there once.
    g_frontToBack.removeOne(this);
    g_frontToBack.prepend(this);
}

void DocWin::forgetWindowMenuEntry()
{
    if (MenuDelDoc)
        MenuDelDoc(pNo);
}

void DocWin::closeEvent(QCloseEvent *event)
{
    if (!m_loaded) {
        // A document that could not be read has nothing to store.
        forgetWindowMenuEntry();
        event->accept();
        return;
    }
    // Event_CancelClose returning true ignores the close event and keeps the window open.
    event->setAccepted(!Event_CancelClose());
}

void DocWin::changeEvent(QEvent *event)
{
    // The base handler runs first. Only a change that leaves this window active counts as
    // activation.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    else if (event->type() == QEvent::WindowTitleChange)
        titleChanged();
}

void DocWin::titleChanged()
{
    // setWindowTitle inside this method raises another title change; this check ends that second
    // round.
    if (windowTitle() == markedTitle(m_title))
        return; // the placeholder was just added
    m_title = windowTitle();
    setWindowTitle(markedTitle(m_title));
    if (MenuRenameDoc)
        MenuRenameDoc(pNo, m_title);
}

QString DocWin::captionOf(const QWidget *window)
{
    // qobject_cast gives null for a window that is not a DocWin, so its title is returned
    // unchanged.
    if (const auto *document = qobject_cast<const DocWin *>(window))
        return document->documentTitle();
    return window->windowTitle();
}

// ------------------------------------------------------------------ mouse

bool DocWin::surfacePressed(const QMouseEvent &press)
{
    // The second press of a double click starts nothing of its own.
    if (press.type() != QEvent::MouseButtonPress)
        return false;
    const QPoint p = press.position().toPoint();
    return Event_MouseDown(p.x(), p.y());
}

bool DocWin::surfaceMouseEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press is consumed only when it starts a drag. m_pressed then routes the following
        // moves to Event_MouseDrag.
        m_pressed = surfacePressed(*static_cast<QMouseEvent *>(event));
        return m_pressed;
    case QEvent::MouseMove: {
        const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (m_pressed)
            Event_MouseDrag(p.x(), p.y());
        else
            Event_MouseMove(p.x(), p.y());
        // Moves and releases on the surface are always consumed.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
        // Event_MouseUp runs only for a press that started a drag; m_pressed is cleared in every
        // case.
        if (m_pressed)
            Event_MouseUp(p.x(), p.y());
        m_pressed = false;
        return true;
    }
    default:
        return false;
    }
}

bool DocWin::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the surface goes to surfaceMouseEvent, and its result stands without the base
    // filter.
    if (watched == m_surface)
        return surfaceMouseEvent(event);
    if (event->type() == QEvent::MouseMove) {
        // Only controls inside the surface count. Their point is mapped to surface coordinates,
        // and the move is not consumed.
        if (auto *control = qobject_cast<QWidget *>(watched); control && m_surface->isAncestorOf(control)) {
            const QPoint p = control->mapTo(m_surface, static_cast<QMouseEvent *>(event)->position().toPoint());
            hoverAt(p.x(), p.y());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
