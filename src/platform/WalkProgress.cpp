#include "platform/WalkProgress.h"

#include "platform/HoldingUi.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QProgressDialog>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {

constexpr qint64 kShowAfterMs = 500;
qint64 s_showAfterMs = kShowAfterMs;

// How long a dialog just shown waits for the window system to show it
// before the walk goes on, and how often it looks meanwhile.
constexpr qint64 kExposeWaitMs = 250;
constexpr int kExposeLookMs = 5;

// How often what waits for the walks looks again while an event loop
// entered after them (a message the walk's caller shows) still runs.
constexpr int kAfterWalksRetryMs = 20;

// The running walks, innermost last, and the event loop level at which the
// outermost began.
QList<WalkProgress *> s_running;
int s_baseLevel = 0;
// Set by cancelAll() until the calls waiting for the walks run.
bool s_allCancelled = false;

struct AfterWalks {
    QPointer<QObject> context;
    std::function<void()> then;
};
QList<AfterWalks> s_afterWalks;

void runAfterWalks()
{
    // The end of the next outermost walk looks again.
    if (!s_running.isEmpty())
        return;
    if (QThread::currentThread()->loopLevel() > s_baseLevel) {
        QTimer::singleShot(kAfterWalksRetryMs, QCoreApplication::instance(), runAfterWalks);
        return;
    }
    s_allCancelled = false;
    HoldingUi::setDropHeld(false);
    for (const AfterWalks &waiting : std::exchange(s_afterWalks, {})) {
        if (waiting.context)
            waiting.then();
    }
}

// The progress of a walk that cannot be stopped half way: neither Escape
// nor the close box takes it away while the walk runs.
class BusyDialog : public QProgressDialog
{
public:
    using QProgressDialog::QProgressDialog;

    void reject() override {}

protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

// What the user does with the mouse, the keyboard, a pen or a drag.
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Puts the dialog's centre on the window's, or on the screen's without one:
// Qt centres a dialog on its parent only, and only when it places it.
void centre(QProgressDialog &dialog, const QWidget *window)
{
    QRect frame = dialog.frameGeometry();
    frame.moveCenter(window ? window->frameGeometry().center() : dialog.screen()->availableGeometry().center());
    dialog.move(frame.topLeft());
}

// Draws the dialog just shown before the walk goes on. A window that the
// window system has not shown yet cannot be painted, and it stands as an
// empty box for as long as the walk works without letting events through:
// its showing is waited for, briefly and with the event loop running (user
// input held back), and the dialog is then painted at once.
void draw(const QPointer<QProgressDialog> &dialog)
{
    const auto shown = [&dialog] {
        return !dialog || !dialog->isVisible() || (dialog->windowHandle() && dialog->windowHandle()->isExposed());
    };
    if (!shown()) {
        QElapsedTimer waited;
        waited.start();
        QEventLoop loop;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            if (shown() || waited.elapsed() >= kExposeWaitMs)
                loop.quit();
        });
        look.start(kExposeLookMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (dialog)
        dialog->repaint();
}

} // namespace

// Holds back the closes of the walk's window while the walk runs, and the
// user's input to it while its progress shows.
class WalkProgress::WindowHold : public QObject
{
public:
    WindowHold(WalkProgress &walk, QWidget &window)
        : m_walk(walk)
    {
        window.installEventFilter(this);
    }

    // The window system hands the window's input to its frame before any
    // of its widgets; its close goes through to the widget, here.
    void holdInput(QWindow &frame)
    {
        m_frame = &frame;
        frame.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_frame && watched == m_frame.data()) {
            if (!isUserInput(event->type()))
                return false;
            // An accepted override keeps a shortcut of the window from running.
            event->setAccepted(event->type() == QEvent::ShortcutOverride);
            return true;
        }
        if (event->type() != QEvent::Close)
            return false;
        event->ignore();
        m_walk.m_closeHeld = true;
        m_walk.stop();
        return true;
    }

private:
    WalkProgress &m_walk;
    QPointer<QWindow> m_frame;
};

WalkProgress::WalkProgress(QWidget *window, Cancel cancel)
    : m_window(window)
    , m_cancel(cancel)
    , m_label(QStringLiteral("処理中…"))
{
    if (window)
        m_hold = std::make_unique<WindowHold>(*this, *window);
    if (s_running.isEmpty())
        s_baseLevel = QThread::currentThread()->loopLevel();
    s_running << this;
    if (s_allCancelled)
        stop();
    m_clock.start();
}

WalkProgress::WalkProgress(QWidget *window, WalkProgress *&current)
    : WalkProgress(window)
{
    m_current = &current;
    m_outer = current;
    current = this;
}

WalkProgress::~WalkProgress()
{
    if (m_current)
        *m_current = m_outer;
    delete m_dialog.data();
    m_hold.reset();
    s_running.removeOne(this);
    if (m_closeHeld)
        closeHeldWindow();
    if (s_running.isEmpty() && !s_afterWalks.isEmpty())
        QTimer::singleShot(0, QCoreApplication::instance(), runAfterWalks);
}

void WalkProgress::closeHeldWindow()
{
    for (WalkProgress *outer : std::as_const(s_running)) {
        if (outer->m_window == m_window) {
            outer->m_closeHeld = true;
            outer->stop();
            return;
        }
    }
    // Made here, in the frame of the window's own work: a window that
    // deletes itself on close goes only once that work has returned.
    if (m_window)
        m_window->close();
}

bool WalkProgress::step()
{
    // Its dialog and the events are the main thread's.
    if (!Ui::onMainThread())
        return cancelled();
    if (!m_dialog && !m_stopped && m_clock.elapsed() >= s_showAfterMs)
        showDialog();
    if (m_dialog)
        QCoreApplication::processEvents();
    return cancelled();
}

void WalkProgress::stop()
{
    m_stopped = m_stopped || m_cancel == Cancel::Offered;
}

bool WalkProgress::cancelled() const
{
    return m_stopped || (m_cancel == Cancel::Offered && m_dialog && m_dialog->wasCanceled());
}

void WalkProgress::showDialog()
{
    // A walk of no window shows above the window that is modal meanwhile
    // (the opening picture at start-up), not behind it, and on the window
    // the user works in, if any.
    QWidget *parent = m_window ? m_window.data() : QApplication::activeModalWidget();
    const QWidget *over = m_window ? m_window->window() : parent ? parent : QApplication::activeWindow();
    if (m_cancel == Cancel::Offered)
        m_dialog = new QProgressDialog(m_label, QStringLiteral("キャンセル"), 0, 0, parent);
    else
        m_dialog = new BusyDialog(m_label, QString(), 0, 0, parent); // no Cancel button
    // A window that a modal dialog blocks never hears its close box, which
    // must cancel the walk: a shown window's input is held back here, not
    // by the dialog's modality. The dialog, its child, stays above it.
    QWindow *frame = m_window ? m_window->window()->windowHandle() : nullptr;
    if (frame)
        m_hold->holdInput(*frame);
    m_dialog->setWindowModality(frame ? Qt::NonModal : m_window ? Qt::WindowModal : Qt::ApplicationModal);
    m_dialog->setMinimumDuration(0);
    // Placed at its size before it shows: a window system puts a new window
    // where it likes (a corner, at times) and need not follow a later move.
    // Placed again once shown, its frame then known.
    m_dialog->adjustSize();
    centre(*m_dialog, over);
    m_dialog->show();
    centre(*m_dialog, over);
    draw(m_dialog);
}

void WalkProgress::setLabel(const QString &label)
{
    m_label = label;
    if (m_dialog)
        m_dialog->setLabelText(label);
}

bool WalkProgress::anyRunning()
{
    return !s_running.isEmpty();
}

void WalkProgress::cancelAll()
{
    s_allCancelled = true;
    HoldingUi::setDropHeld(true);
    for (WalkProgress *walk : std::as_const(s_running))
        walk->stop();
}

void WalkProgress::afterWalks(QObject *context, std::function<void()> then)
{
    s_afterWalks << AfterWalks{context, std::move(then)};
    if (s_running.isEmpty())
        QTimer::singleShot(0, QCoreApplication::instance(), runAfterWalks);
}

void WalkProgress::setShowAfter(qint64 ms)
{
    s_showAfterMs = ms;
}

qint64 WalkProgress::showAfter()
{
    return s_showAfterMs;
}
