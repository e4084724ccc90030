#pragma once

#include <QDialog>

class QLabel;
class QMovie;
class QPushButton;

// The birthday movie: plays the data folder's "bday" once, and again on
// request.
class MovieDlg : public QDialog
{
    Q_OBJECT

public:
    explicit MovieDlg(QWidget *parent = nullptr);

    // Opens "bday" of the data folder; false when it is missing or no movie.
    bool InitApp();
    // The same for the file at path.
    bool InitApp(const QString &path);
    // Puts the movie into the player and starts it.
    void RunMovie();

    // Makes the dialog and, when the movie opens, plays it modally.
    static void GenMovieDlg();

    QMovie *pMv = nullptr;
    QLabel *MoviePlayer1;
    QPushButton *PushButton1;
    QPushButton *PushButton2;

private:
    void PushButton1_Action();
    void PushButton2_Action();
    void stopAtLastFrame(int frame);
};
