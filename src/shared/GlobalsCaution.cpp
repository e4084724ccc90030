/*
 * Shows caution dialogs through the program's Ui. gCautionDlg sends a call with a window to the
 * sheet form and one without to the modal form. Both forms go through ask, which answers Cancel
 * off the main thread and otherwise wraps the Ui call in the assistant's pose changes.
 * gCautionDlg1 and the two fixed messages built on it call the Ui directly with type 1, without
 * ask.
 */
#include "shared/Globals.h"

#include "platform/Ui.h"

namespace Globals {

// Stays null until the assistant window stores its counter; setAssistantPose never calls it while
// null.
void (*gAnimeCounter)(qint32 count) = nullptr;

namespace {

// Acts only for type 1, only while gAstat is set, and only once a counter is stored.
void setAssistantPose(qint32 type, qint32 count)
{
    if (type == 1 && gAstat && gAnimeCounter)
        gAnimeCounter(count);
}

qint32 ask(QObject *window, qint32 type, const QString &third, const QString &cancel, const QString &main,
           const QString &message)
{
    // The assistant's window is the main thread's too: elsewhere nothing is
    // asked and the answer is a cancel, as the Ui gives there.
    if (!Ui::onMainThread())
        return Ui::Cancel;
    // The counter gets 0 before the dialog opens and 1 once the Ui call returns, so the assistant
    // holds still for exactly the time the caution is up.
    setAssistantPose(type, 0);
    const qint32 result = Ui::get().caution(window, type, third, cancel, main, message);
    setAssistantPose(type, 1);
    return result;
}

} // namespace

qint32 gCautionDlg(QObject *window, qint32 type, const QString &third, const QString &cancel,
                   const QString &main, const QString &message)
{
    // A non-null window picks the sheet; both forms end in ask and differ only in the window
    // passed.
    if (window)
        return gCautionDlgSheet(window, type, third, cancel, main, message);
    return gCautionDlgNormal(type, third, cancel, main, message);
}

qint32 gCautionDlgNormal(qint32 type, const QString &third, const QString &cancel, const QString &main,
                         const QString &message)
{
    return ask(nullptr, type, third, cancel, main, message);
}

qint32 gCautionDlgSheet(QObject *window, qint32 type, const QString &third, const QString &cancel,
                        const QString &main, const QString &message)
{
    return ask(window, type, third, cancel, main, message);
}

void gCautionDlg1(QObject *window, const QString &message)
{
    Ui::get().caution(window, 1, QString(), QString(), QString(), message);
}

void gCautionDocOpen(QObject *window)
{
    gCautionDlg1(window, QStringLiteral("書類がオープン中です。書類を閉じてから処理を行って下さい。"));
}

void gCautionNotKept(QObject *window, const QString &done)
{
    gCautionDlg1(window, done
                             + QStringLiteral("が、この変更をディスクに確定できませんでした。"
                                              "コンピュータが不意に止まると、元に戻っていることがあります。"));
}

} // namespace Globals
