/*
 * Splits a path on Globals::gSp and reverses the fields, so the innermost component comes first,
 * and keeps row 0 selected.
 */
#include "prefs/PathPopUp.h"

#include "shared/Globals.h"

#include <algorithm>

PathPopUp::PathPopUp(QWidget *parent)
    : QComboBox(parent)
{
}

QStringList PathPopUp::rows(const QString &path)
{
    if (path.isEmpty())
        return {};
    // With gSp as "/", "/a/b/" splits into "", "a", "b", "". The trailing field is dropped and the
    // leading one becomes "/", which gives the rows b, a, /.
    QStringList fields = path.split(Globals::gSp);
    if (fields.last().isEmpty())
        fields.removeLast();
    if (!fields.isEmpty() && fields.first().isEmpty())
        fields.first() = Globals::gSp;
    std::reverse(fields.begin(), fields.end());
    return fields;
}

void PathPopUp::showPath(const QString &path)
{
    clear();
    addItems(rows(path));
    selectFirst();
}

void PathPopUp::selectFirst()
{
    if (count() > 0)
        setCurrentIndex(0);
}
