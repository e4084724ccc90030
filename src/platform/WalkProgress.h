#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QObject;
class QProgressDialog;
class QWidget;

// The modal progress of a long walk of a window (loading, gathering cards,
// filling lists, repairing): shown once the walk has taken half a second,
// and from then on the walk yields to the event loop after every step. Its
// Cancel button, when the walk has one, is the user's cancel. Events are
// processed only here, between the walk's steps, while the walk keeps the
// user's input away from its window; a walk of no window keeps it away from
// every window of the program.
//
// Events run while the walk is on the stack, so the window is never closed
// under it: a close of the window that arrives meanwhile, its close box
// too, cancels the walk (when it has a Cancel) and is made once the walk has
// ended. A quit stops every walk with cancelAll() and goes on with
// afterWalks().
class WalkProgress
{
public:
    enum class Cancel { Offered, NotOffered };

    explicit WalkProgress(QWidget *window, Cancel cancel = Cancel::Offered);
    // While it lives, current names it, so that the window's own progress
    // callback reaches it; the walk it interrupted is named again at its end.
    WalkProgress(QWidget *window, WalkProgress *&current);
    ~WalkProgress();
    WalkProgress(const WalkProgress &) = delete;
    WalkProgress &operator=(const WalkProgress &) = delete;

    // After every step of the walk; true when the walk was cancelled, by the
    // user, by a close of its window or by cancelAll().
    bool step();
    // What the progress says the walk is doing ("処理中…" unless set).
    void setLabel(const QString &label);

    // Whether any walk is running.
    static bool anyRunning();
    // Cancels every running walk that offers a Cancel, each at its next
    // step, and every such walk begun from now until the calls waiting in
    // afterWalks() run: the quit that waits for them is not held up by a
    // walk that a command started meanwhile.
    static void cancelAll();
    // Calls then from the event loop once no walk runs any more and the
    // event loop is back where the first of them began, so that nothing a
    // walk's caller still uses goes under it; not when context has gone.
    static void afterWalks(QObject *context, std::function<void()> then);

    // How long a walk runs before its progress shows and events pass.
    static void setShowAfter(qint64 ms);
    static qint64 showAfter();

private:
    class WindowHold;

    // Cancels the walk when it offers a Cancel.
    void stop();
    bool cancelled() const;
    void showDialog();
    // The close held back during the walk, handed to an enclosing walk of
    // the same window or made now.
    void closeHeldWindow();

    QPointer<QWidget> m_window;
    // Parented to the window for its modality; the window may take it along
    // only if the walk somehow outlives it.
    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_clock;
    Cancel m_cancel = Cancel::Offered;
    QString m_label;
    WalkProgress **m_current = nullptr;
    WalkProgress *m_outer = nullptr;
    bool m_stopped = false;
    bool m_closeHeld = false;
    std::unique_ptr<WindowHold> m_hold;
};
