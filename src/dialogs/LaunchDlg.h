#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QTimer;

// The notice "暫くお待ちください…" that stands while a document is being
// opened. It does no work itself: its timer closes it 300 ms after it was
// started, or as soon as the event loop runs again when the caller's opening,
// started from a timer of the caller's own while the notice is up, takes
// longer.
class LaunchDlg : public QDialog
{
    Q_OBJECT

public:
    explicit LaunchDlg(QWidget *parent = nullptr);

    // Shows a fresh notice modally; work runs from a one-shot timer 50 ms
    // after it came up. Returns once the notice has closed itself.
    static void showWhile(QWidget *parent, const std::function<void()> &work);

    QLabel *StaticText1 = nullptr;
    QTimer *Timer1 = nullptr;

private:
    void Timer1_Action();
};
