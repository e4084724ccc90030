#pragma once

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

// While it lives, the user presses the Cancel button of the progress in
// front the pass-th time events pass while one is shown: a zero timer,
// which nothing but the walk's yields lets through.
class CancelAtPass
{
public:
    explicit CancelAtPass(int pass)
        : m_pass(pass)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            if (progress && ++m_passes == m_pass)
                progress->findChild<QPushButton *>()->click();
        });
        m_timer.start();
    }
    CancelAtPass(const CancelAtPass &) = delete;
    CancelAtPass &operator=(const CancelAtPass &) = delete;

    // The passes seen while a progress was in front.
    int passes() const { return m_passes; }

private:
    const int m_pass;
    int m_passes = 0;
    QTimer m_timer;
};
