#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The boards the user keeps for posting cards to: count gPref(29), and in
// gPrefS3 two entries per board, its display name (the file name) and its
// path relative to the documents folder. Changes stay in memory; the
// preference file takes them at quit.
class RegisteredBoards
{
public:
    static qint32 count();
    static QStringList names();
    static QString relativePath(qint32 index);
    // The board's path below the documents folder as it stands now.
    static QString absolutePath(qint32 index);
    // Whether a name or path comes back unchanged from the preference file
    // (its texts are UTF-8): not empty and without unpaired surrogates.
    static bool fitsPreferenceFile(const QString &text);
    // Registers the board at absolute as the last one; false, with nothing
    // stored, when its name or path does not fit the preference file.
    static bool add(const QString &absolute);
    // The boards become pairs (name, relative path, name, ...); a list of
    // odd length loses its last entry.
    static void replace(const QStringList &pairs);
};
