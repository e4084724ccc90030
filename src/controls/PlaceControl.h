#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

// Puts a control built in code into parent at frame (in parent's
// coordinates), named as its window's control table names it.
template <typename W>
W *placeControl(QWidget *parent, W *widget, const char *name, const QRect &frame)
{
    widget->setParent(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(frame);
    return widget;
}
