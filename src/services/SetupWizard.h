#pragma once

#include <QString>

// The work of the first-run set-up once the wizard was finished: the
// documents folder with its backup and unused folders, and the preferences
// that name them.
class SetupWizard
{
public:
    static QString defaultDocumentsName() { return QStringLiteral("Quorvane personal"); }
    static QString defaultBackupName() { return QStringLiteral("backup"); }
    static QString defaultUnusedName() { return QStringLiteral("未使用"); }

    // Whether name is short enough to be one folder's name on this system.
    static bool fitsFileSystem(const QString &name);

    // Makes whichever of the three folders is missing (an existing item is
    // left as it is), then records them in the shared preferences and marks
    // the set-up done. Refuses, telling the user and making nothing, folder
    // names that are not single names, too long, or the same. Tells the user
    // and records nothing when a folder cannot be made.
    static bool apply(const QString &documentsPath, const QString &backupName, const QString &unusedName);

    // Whether the preference folder holds the previous edition's "board" or
    // "card", which the wizard then offers to take over.
    static bool GenSetupWizd2();
    // Converts the previous edition's "board" and "card" into documents of
    // the current format, of the same names, in the documents folder. A
    // document of that name already there is kept and the user told.
    static void GenSetupWizd3();
};
