#include "platform/WalkProgress.h"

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

// Holds back the closes of the walk's window while the walk runs.
class WalkProgress::CloseHold : public QObject
{
public:
    CloseHold(WalkProgress &walk, QWidget &window)
        : m_walk(walk)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        event->ignore();
        m_walk.m_closeHeld = true;
        m_walk.stop();
        return true;
    }

private:
    WalkProgress &m_walk;
};

WalkProgress::WalkProgress(QWidget *window, Cancel cancel)
    : m_window(window)
    , m_cancel(cancel)
    , m_label(QStringLiteral("処理中…"))
{
    if (window)
        m_hold = std::make_unique<CloseHold>(*this, *window);
    if (s_running.isEmpty())
        s_baseLevel = QThread::currentThread()->loopLevel();
    s_running << this;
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
    m_dialog->setWindowModality(m_window ? Qt::WindowModal : Qt::ApplicationModal);
    m_dialog->setMinimumDuration(0);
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
