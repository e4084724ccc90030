#pragma once

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProgressDialog>
#include <QScreen>
#include <QWidget>

// Counts the paints of every progress dialog while it lives.
class ProgressPaints : public QObject
{
public:
    ProgressPaints() { qApp->installEventFilter(this); }
    ~ProgressPaints() override { qApp->removeEventFilter(this); }
    ProgressPaints(const ProgressPaints &) = delete;
    ProgressPaints &operator=(const ProgressPaints &) = delete;

    int count() const { return m_paints; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QProgressDialog *>(watched))
            ++m_paints;
        return false;
    }

private:
    int m_paints = 0;
};

// What the screen shows of window with the progress over it: each as the
// window system holds it, that is as far as it was painted.
inline QImage pictureWithProgress(QWidget &window, QProgressDialog &progress)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    QImage picture = screen->grabWindow(window.winId()).toImage();
    QPainter painter(&picture);
    painter.drawImage(progress.frameGeometry().topLeft() - window.frameGeometry().topLeft(),
                      screen->grabWindow(progress.winId()).toImage());
    return picture;
}
