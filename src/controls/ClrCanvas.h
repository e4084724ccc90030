#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A colour swatch: one colour inside a thin black frame. A click opens the
// colour chooser on that colour with Caption as its prompt; a confirmed colour
// becomes the swatch's colour, a cancelled chooser leaves it.
class ClrCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit ClrCanvas(QWidget *parent = nullptr);

    // The swatch colour as 0xRRGGBB; black until an owner sets it. Setting it
    // from code does not redraw: the colour shows at the next paint.
    qint32 Clr = 0;
    // The prompt of the colour chooser.
    QString Caption;

    virtual qint32 ClrCtoI(const QColor &color) const;
    virtual QColor ClrItoC(qint32 value) const;

protected:
    virtual void Event_Open();
    // Returns false: the click is reported as not handled.
    virtual bool Event_MouseDown(int x, int y);

    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
