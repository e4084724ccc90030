#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QTimer;

// The assistant window: a character that steps through its frames, and
// beside it a balloon with the help text of the control under the pointer in
// the other windows (reported through Globals::gGenExplWin). A shown balloon
// closes by itself after the seconds of preference 11. One window at most.
class AnimeWin : public QWidget
{
    Q_OBJECT

public:
    // The open window, or a new one when none is open.
    static AnimeWin *shared();
    // The open window, or nullptr.
    static AnimeWin *current();
    // The tick count (1/60 s) the balloon's age is measured with; tests set it.
    static qint64 (*ticks)();

    QLabel *AnimeField = nullptr;
    QTimer *AnimeTimer = nullptr;
    QTimer *ExplTimer = nullptr;
    QLabel *ExplField = nullptr;
    QLabel *ExplTxt = nullptr;

    // 1..4: the step of the running cycle; -1: still while a balloon shows;
    // 0: the caution pose while a one-button caution is open.
    qint32 pAcnt = 0;
    // The tick count at which the balloon's text was shown.
    qint64 pETic = 0;

    void AnimeTimer_Action();
    void ExplTimer_Action();
    // One step of the animation.
    void RunAnime();
    // Shows the balloon of gPopStats, or hides it for -1.
    void PopExpl();
    // Lays the window out for the balloon preference (10).
    Q_INVOKABLE void InitWin();

    // What the character canvas shows.
    const QImage &canvas() const { return m_canvas; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    explicit AnimeWin(QWidget *parent = nullptr);
    void InitApp();
    // Draws a frame at its own size over the canvas; a missing frame draws nothing.
    void paintFrame(const QImage &frame);

    QImage m_canvas;
};
