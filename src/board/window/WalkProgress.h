#pragma once

#include <QElapsedTimer>
#include <QPointer>

class QProgressDialog;
class QWidget;

// The modal progress of a long walk of a board (loading, gathering cards,
// repairing): shown once the walk has taken half a second; its Cancel button
// is the user's cancel. Events are processed only here, between the walk's
// steps.
class WalkProgress
{
public:
    explicit WalkProgress(QWidget *window);
    ~WalkProgress();
    WalkProgress(const WalkProgress &) = delete;
    WalkProgress &operator=(const WalkProgress &) = delete;

    // After every step of the walk; true when the user cancelled.
    bool step();

private:
    QPointer<QWidget> m_window;
    QProgressDialog *m_dialog = nullptr;
    QElapsedTimer m_clock;
};
