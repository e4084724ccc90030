/*
 * Puts an item in the desktop trash. Only when that cannot be done does it ask whether to delete
 * it for good, removing nothing outside root. follow applies an outcome to a related item without
 * asking.
 */
#include "DocumentTrash.h"

#include "platform/DesktopTrash.h"
#include "platform/FileOps.h"
#include "shared/GlobalsCaution.h"

#include <QFileInfo>

using namespace Globals;

DocumentTrash::Outcome DocumentTrash::discard(QObject *window, const QString &path, const QString &root)
{
    const QString name = QFileInfo(path).fileName();
    switch (DesktopTrash::put(path)) {
    case DesktopTrash::Placed::Kept:
        return Outcome::Trashed;
    // This case still counts as trashed, after the user is told the item may not stay there.
    case DesktopTrash::Placed::Stranded:
        // In the trash already: nothing is left to delete.
        gCautionNotKept(window, QStringLiteral("「%1」はゴミ箱に移りました").arg(name));
        return Outcome::Trashed;
    case DesktopTrash::Placed::Outside:
        break;
    }
    // The answer 2 is the "削除" main button; cancelling keeps the item.
    if (gCautionDlg(window, 2, QString(), QStringLiteral("キャンセル"), QStringLiteral("削除"),
                    QStringLiteral("「%1」をゴミ箱に移せませんでした。完全に削除しますか？").arg(name))
        != 2)
        return Outcome::Kept;
    if (FileOps::removeWithin(path, root))
        return Outcome::Deleted;
    gCautionDlg1(window, QStringLiteral("「%1」を削除できませんでした。").arg(name));
    return Outcome::Kept;
}

bool DocumentTrash::follow(Outcome outcome, const QString &path, const QString &root)
{
    switch (outcome) {
    case Outcome::Trashed:
        // A trash move whose stay is not known also counts as followed; no message is shown here.
        return DesktopTrash::put(path) != DesktopTrash::Placed::Outside;
    case Outcome::Deleted:
        return FileOps::removeWithin(path, root);
    case Outcome::Kept:
        break;
    }
    // A kept document moves nothing, so this returns false.
    return false;
}
