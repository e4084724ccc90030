#pragma once

#include <QByteArray>
#include <QString>

// Output of the generators' command-line programs.
namespace OutputFiles {

// Writes a file whole (through a save file); prints an error and returns false
// when it cannot.
bool write(const QString &path, const QByteArray &bytes);

// Prints the message to standard error and returns the exit status 1.
int fail(const QString &message);

} // namespace OutputFiles
