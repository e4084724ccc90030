#pragma once

#include <QDialog>

class QLabel;

// The about panel: the title picture and the program's version. A click on
// the panel closes it.
class AboutPanel : public QDialog
{
    Q_OBJECT

public:
    explicit AboutPanel(QWidget *parent = nullptr);

    // Makes the panel, sets the version and shows it modally.
    static void GenAboutPanel();
    static QString version() { return QStringLiteral("Ver. 2.6.2"); }

    QLabel *ImageWell1;
    QLabel *StaticText1;
    QLabel *Label1;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
