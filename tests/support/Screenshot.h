#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QWidget>

// The build tree's "screenshots" folder, where tests leave pictures for a
// person to look at.
inline QString screenshotFolder()
{
    QDir folder(qEnvironmentVariable("QUORVANE_SHOT_DIR",
                                     QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots")));
    folder.mkpath(QStringLiteral("."));
    return folder.absolutePath() + QLatin1Char('/');
}

// Writes the widget's picture there; true when the file was written.
inline bool saveScreenshot(QWidget &widget, const QString &name)
{
    return widget.grab().save(screenshotFolder() + name);
}
