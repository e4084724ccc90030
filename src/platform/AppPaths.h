#pragma once

#include <QString>
#include <QStringList>

// The special folders the program uses, all in one place. Every folder path
// ends in "/". Each can be overridden (tests point them into a temporary home).
class AppPaths
{
public:
    enum class Folder {
        Preferences, // "Quorvane初期設定" in the user's configuration folder
        Support,     // "Quorvane II" in the user's data folder
        Documents,   // the user's documents folder
        Resources,   // the program's shipped data files and pictures
        Executable,  // the folder of the running program
    };

    static QString folder(Folder which);
    static void setOverride(Folder which, const QString &path);
    static void clearOverrides();

    static QString preferenceFolder() { return folder(Folder::Preferences); }
    static QString supportFolder() { return folder(Folder::Support); }
    static QString documentsFolder() { return folder(Folder::Documents); }
    static QString resourceFolder() { return folder(Folder::Resources); }

    // Root paths of the mounted volumes, each ending in "/", followed by the
    // folders named in QUORVANE_VOLUMES (":"-separated).
    static QStringList mountedVolumes();

    // path with a trailing "/" added when missing.
    static QString asFolder(const QString &path);
};
