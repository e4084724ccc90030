#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

// The modal progress of a long walk of a window (loading, gathering cards,
// filling lists, repairing): shown once the walk has taken half a second,
// and from then on the walk yields to the event loop after every step. Its
// Cancel button, when the walk has one, is the user's cancel. Events are
// processed only here, between the walk's steps, while the dialog keeps the
// user's input away from the window; a walk of no window keeps it away from
// every window of the program.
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

    // After every step of the walk; true when the user cancelled.
    bool step();
    // What the progress says the walk is doing ("処理中…" unless set).
    void setLabel(const QString &label);

    // How long a walk runs before its progress shows and events pass.
    static void setShowAfter(qint64 ms);
    static qint64 showAfter();

private:
    QPointer<QWidget> m_window;
    QProgressDialog *m_dialog = nullptr;
    QElapsedTimer m_clock;
    Cancel m_cancel = Cancel::Offered;
    QString m_label;
    WalkProgress **m_current = nullptr;
    WalkProgress *m_outer = nullptr;
};
