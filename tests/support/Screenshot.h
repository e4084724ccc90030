#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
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

// Writes the widget's picture there; true when the file was written. The
// layouts changed since the last pass of the event loop are laid out first,
// as the program's event loop does before it paints.
inline bool saveScreenshot(QWidget &widget, const QString &name)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return widget.grab().save(screenshotFolder() + name);
}
