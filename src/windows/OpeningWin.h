#pragma once

#include <QDialog>

class QLabel;
class QPixmap;

// The window shown while the program starts: the title picture, the version,
// a status line naming the start-up step at work, and the word of the day.
// It has no logic of its own; the application object fills and closes it.
class OpeningWin : public QDialog
{
    Q_OBJECT

public:
    explicit OpeningWin(QWidget *parent = nullptr);

    QWidget *Canvas1;
    QLabel *StaticText1; // version
    QLabel *StaticText3; // credit
    QLabel *StaticText5; // status line
    QLabel *StaticText2; // caption of the word of the day
    QLabel *TWord1;      // the word of the day, or the welcome text
    QLabel *TWord2;      // its author

    // Draws the title picture unscaled from 8 rows below its top edge.
    static void Canvas1_Paint(QWidget *canvas, QPainter &graphics, const QPixmap &title);
};
