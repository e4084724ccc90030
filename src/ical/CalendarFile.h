#pragma once

#include <QByteArray>
#include <QString>

// Reading and replacing a calendar file as a whole. A save goes to a
// temporary file beside the target that replaces it only once every byte has
// reached the disk, so a failed save leaves the old file as it was.
class CalendarFile
{
public:
    // The file's bytes; false, with the reason in error, when it cannot be read.
    static bool read(const QString &path, QByteArray &bytes, QString &error);
    // Writes bytes as the file's whole content; false, with the reason in
    // error, when any step fails.
    static bool save(const QString &path, const QByteArray &bytes, QString &error);
};
