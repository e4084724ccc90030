#pragma once

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProgressDialog>
#include <QScreen>
#include <QSet>
#include <QWidget>

// Notes, while it lives, which progress dialogs have been painted.
class ProgressPaints : public QObject
{
public:
    ProgressPaints() { qApp->installEventFilter(this); }
    ~ProgressPaints() override { qApp->removeEventFilter(this); }
    ProgressPaints(const ProgressPaints &) = delete;
    ProgressPaints &operator=(const ProgressPaints &) = delete;

    bool painted(const QProgressDialog *dialog) const { return m_painted.contains(dialog); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QProgressDialog *>(watched) && !m_painted.contains(watched)) {
            m_painted.insert(watched);
            connect(watched, &QObject::destroyed, this, [this](QObject *gone) { m_painted.remove(gone); });
        }
        return false;
    }

private:
    QSet<const QObject *> m_painted;
};

// What the screen shows of window with the progress over it: each as the
// window system holds it, that is as far as it was painted.
inline QImage pictureWithProgress(QWidget &window, QProgressDialog &progress)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    QImage picture = screen->grabWindow(window.winId()).toImage();
    QPainter painter(&picture);
    const QRect at(progress.frameGeometry().topLeft() - window.frameGeometry().topLeft(), progress.frameGeometry().size());
    painter.drawImage(at.topLeft(), screen->grabWindow(progress.winId()).toImage());
    // The offscreen window system draws no frames: the dialog's edge is
    // drawn, as a window system's frame shows it.
    painter.setPen(QColor(0x70, 0x70, 0x70));
    painter.drawRect(at.adjusted(0, 0, -1, -1));
    return picture;
}
