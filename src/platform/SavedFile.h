#pragma once

#include <QByteArray>
#include <QString>

// Puts a complete new file in place of another in one step: its bytes go to
// a marked temporary file beside the target (see StaleTemporaries), which is
// synced, given the replaced file's permissions and renamed over the target;
// the folder is synced after. Through a link, or a chain of them, the file
// they lead to is replaced and the links stay. A failure at any step leaves the old file
// whole. Once the new file is in place, what earlier saves and copies cut
// short left in the folder is removed (see StaleTemporaries).
class SavedFile
{
public:
    // False, with error (when given) saying which step failed, when the new
    // file may not be in place on the disk.
    static bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);
};
