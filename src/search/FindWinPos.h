#pragma once

#include <QRect>
#include <QString>

#include <optional>

// The find window's position file "findWin" in the preference folder: the
// name "findWin" as a P-string, a count of six and then, as 32-bit values,
// the window's left, top, width and height and the tops of its two pane
// separators. A file that does not hold a frame and separators the window
// can take counts as absent.
struct FindWinPos
{
    QRect frame;
    qint32 sep1Top = 0;
    qint32 sep2Top = 0;

    static QString path();
    static std::optional<FindWinPos> read(const QString &path);
    // Through a save file; false, with the old file kept, when it fails.
    bool write(const QString &path) const;
};
