#pragma once

#include <QString>
#include <QtGlobal>

class QObject;

// The front ends of the caution dialogs. Each asks through the program's Ui,
// which shows a sheet on window when one is given and a modal dialog
// otherwise. The result is the caution result: 2 the main button, 1 cancel,
// 0 the third button. Types: 1 main button only, 2 main and cancel, 3 main,
// cancel and third.
namespace Globals {

qint32 gCautionDlg(QObject *window, qint32 type, const QString &third, const QString &cancel,
                   const QString &main, const QString &message);
qint32 gCautionDlgNormal(qint32 type, const QString &third, const QString &cancel, const QString &main,
                         const QString &message);
qint32 gCautionDlgSheet(QObject *window, qint32 type, const QString &third, const QString &cancel,
                        const QString &main, const QString &message);
// The one-button message.
void gCautionDlg1(QObject *window, const QString &message);
// The one-button message refusing a step on a document that a window shows.
void gCautionDocOpen(QObject *window);
// The one-button message after a change of files that took effect but could
// not be made durable, nor undone: done says where the item is now
// ("「日記.qzb」はゴミ箱に移りました").
void gCautionNotKept(QObject *window, const QString &done);

// Set by the assistant window: stores its animation counter. A one-button
// caution sets it to 0 (still pose) while the assistant is open, and to 1
// (animating again) after the caution closed.
extern void (*gAnimeCounter)(qint32 count);

} // namespace Globals
