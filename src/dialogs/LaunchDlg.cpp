/*
 * Shows a small modal notice that ends itself with Accepted when its single-shot timer fires, 300
 * ms after being started. showWhile queues the caller's work 50 ms ahead, to run inside the
 * notice's own modal loop, so the notice is up before the work blocks. If the work outlasts 300
 * ms, the pending timeout is handled as soon as the loop runs again.
 */
#include "dialogs/LaunchDlg.h"

#include <QLabel>
#include <QTimer>

namespace {

constexpr int kCloseAfterMs = 300;
constexpr int kWorkAfterMs = 50;

} // namespace

LaunchDlg::LaunchDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("LaunchDlg"));
    setWindowTitle(QStringLiteral("ファイルをオープン中"));
    setModal(true);
    setFixedSize(300, 50);

    StaticText1 = new QLabel(QStringLiteral("暫くお待ちください…"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setAlignment(Qt::AlignCenter);
    QFont font = StaticText1->font();
    font.setPixelSize(14);
    StaticText1->setFont(font);
    StaticText1->setGeometry(0, 0, 300, 50);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kCloseAfterMs);
    Timer1->setSingleShot(true);
    // A coarse timer may fire early: the notice stands at least its 300 ms.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &LaunchDlg::Timer1_Action);
}

void LaunchDlg::Timer1_Action()
{
    done(QDialog::Accepted);
}

void LaunchDlg::showWhile(QWidget *parent, const std::function<void()> &work)
{
    LaunchDlg notice(parent);
    // Both timers are started before exec(), so both fire inside the notice's modal loop; 50 <
    // 300, so the work starts before the close timer is due.
    QTimer::singleShot(kWorkAfterMs, &notice, work);
    notice.Timer1->start();
    // Blocks until Timer1_Action calls done(); the stack-held notice is destroyed when showWhile
    // returns.
    notice.exec();
}
