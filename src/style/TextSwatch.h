#pragma once

#include "controls/ClrCanvas.h"

// One text colour swatch of the style palette: filled with its colour, no
// border. A press on it is the palette's: the swatch opens no chooser.
class TextSwatch : public ClrCanvas
{
    Q_OBJECT

public:
    explicit TextSwatch(QWidget *parent = nullptr);

protected:
    bool Event_MouseDown(int x, int y) override;
    void paintEvent(QPaintEvent *event) override;
};
