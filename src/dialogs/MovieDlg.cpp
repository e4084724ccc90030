/*
 * Plays an animation file in a frameless modal dialog. InitApp must succeed before RunMovie and
 * the repeat button are used, since both work on pMv; GenMovieDlg chains the two and runs the
 * dialog. Every frame change is checked, and the movie pauses on its last frame, so it plays once;
 * 繰り返す restarts it from the first frame.
 */
#include "dialogs/MovieDlg.h"

#include "shared/GlobalsFiles.h"

#include <QFileInfo>
#include <QLabel>
#include <QMovie>
#include <QPushButton>

namespace {

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, const QRect &frame)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    QFont font = button->font();
    font.setPixelSize(12);
    button->setFont(font);
    button->setGeometry(frame);
    return button;
}

} // namespace

MovieDlg::MovieDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("MovieDlg"));
    setModal(true);
    setFixedSize(328, 300);
    MoviePlayer1 = new QLabel(this);
    MoviePlayer1->setObjectName(QStringLiteral("MoviePlayer1"));
    MoviePlayer1->setAlignment(Qt::AlignCenter);
    MoviePlayer1->setGeometry(0, 0, 328, 260);
    PushButton1 = makeButton(this, "PushButton1", QStringLiteral("繰り返す"), QRect(60, 266, 90, 24));
    PushButton2 = makeButton(this, "PushButton2", QStringLiteral("閉じる"), QRect(178, 266, 90, 24));
    PushButton1->setAutoDefault(false);
    PushButton2->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &MovieDlg::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &MovieDlg::PushButton2_Action);
}

bool MovieDlg::InitApp()
{
    return InitApp(Globals::gGetDataFolder(QStringLiteral("bday")));
}

bool MovieDlg::InitApp(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // The movie is a child of the dialog and is deleted with it; a file QMovie cannot read is
    // deleted at once, and pMv stays null.
    auto *movie = new QMovie(path, QByteArray(), this);
    if (!movie->isValid()) {
        delete movie;
        return false;
    }
    pMv = movie;
    // The movie plays once, whatever loop count the file asks for.
    connect(pMv, &QMovie::frameChanged, this, &MovieDlg::stopAtLastFrame);
    return true;
}

void MovieDlg::RunMovie()
{
    MoviePlayer1->setMovie(pMv);
    pMv->start();
}

void MovieDlg::stopAtLastFrame(int frame)
{
    // frameCount() is 0 when the format does not report it, and then nothing pauses the movie
    // here. With 10 frames it pauses on frame 9.
    if (pMv->frameCount() > 0 && frame == pMv->frameCount() - 1)
        pMv->setPaused(true);
}

void MovieDlg::GenMovieDlg()
{
    // A local, parentless dialog destroyed after exec() returns; when the file cannot be opened
    // nothing is shown at all.
    MovieDlg dialog;
    if (!dialog.InitApp())
        return;
    dialog.RunMovie();
    dialog.exec();
}

void MovieDlg::PushButton1_Action()
{
    // stop() makes the next start() begin from the first frame, which also replays a movie left
    // paused on its last frame.
    pMv->stop();
    pMv->start();
}

void MovieDlg::PushButton2_Action()
{
    accept();
}
