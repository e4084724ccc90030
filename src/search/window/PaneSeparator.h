#pragma once

#include <QWidget>

#include <functional>

// A thin bar between two panes that the user drags up or down. While it is
// dragged it moves alone, to each place that accepts takes, and shows a grey
// outline; the panes are fitted to it when it is released.
class PaneSeparator : public QWidget
{
public:
    explicit PaneSeparator(QWidget *parent);

    // Whether the bar may stand with its top at top; a refused step leaves
    // it where it was.
    std::function<bool(int top)> accepts;
    std::function<void()> released;

    bool isDragged() const { return m_dragged; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_grab = 0;
    bool m_dragged = false;
};
