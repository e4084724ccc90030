#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QWidget>

// Writes the widget's picture into the build tree's "screenshots" folder,
// for a person to look at; true when the file was written.
inline bool saveScreenshot(QWidget &widget, const QString &name)
{
    QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots"));
    return folder.mkpath(QStringLiteral(".")) && widget.grab().save(folder.absoluteFilePath(name));
}
