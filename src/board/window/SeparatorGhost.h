#pragma once

#include <QWidget>

// The bar that follows the pointer while a separator of the three-pane view
// is dragged: a grey outline of its own rectangle while a drag is under way,
// nothing otherwise.
class SeparatorGhost : public QWidget
{
    Q_OBJECT

public:
    explicit SeparatorGhost(QWidget *parent = nullptr);

    bool dragging = false;

protected:
    void paintEvent(QPaintEvent *event) override;
};
