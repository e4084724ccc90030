#pragma once

#include <QString>
#include <QtGlobal>

class QObject;

// Numbered backup generations of documents. The backup folder is
// gPrefS(19) + gPrefS(12); below it each document has a folder named like the
// document, under the same chain of sub-folders as the document below the
// documents folder. That folder holds the plain copy (the document's own name)
// and generations 1 (newest) to gPref(5).
namespace Globals {

// Backup results of gBackUpFolder.
enum BackupResult : qint32 {
    kBackupDone = 0,
    kBackupNotSet = -1,
    kBackupNoReference = -2,
    kBackupMissing = -3,
    kBackupCopyFailed = -4,
    kBackupInsideBackup = -11,
    kBackupOutsideDocuments = -12,
    kBackupFolderNotMade = -13,
    kBackupChainNotMade = -14,
};

// Puts a fresh plain copy of the document into its backup folder (at opening).
qint32 gBackUpFolder(const QString &document);
// The document's backup folder, creating missing folders; empty with error
// set to -11, -12, -13 or -14 when there is none.
QString gBackUpFolderCre(const QString &document, qint32 &error);
// After a save (rotate true): shifts the generations and copies the document
// in as the plain copy. Otherwise drops the plain copy. Only when it exists.
void gBackupFolderDel(const QString &document, bool rotate);
// Shifts the generations of name inside folder; the plain copy becomes 1.
void gBackupFolderDelSfx(const QString &folder, const QString &name);
// The name of generation k of name, empty when name has no generation names.
QString gBackupFolderDelSfx2(const QString &name, const QString &k);
// Splits a name at its final "." (no "." gives the name and an empty last field).
void gBackupFolderSuffix(const QString &name, QString &body, QString &last);
// Carries a document's rename (to newBody + "." + newExtension) over to its backups.
void gBackupFolderRen(const QString &oldPath, const QString &newBody, const QString &newExtension, bool replace);
// Renames the backup files inside folder for the new name.
void gBackupFolderRenSfx(const QString &folder, const QString &newBody, const QString &newExtension);
// The new name of a backup file, empty to keep its name.
QString gBackupFolderRenSfx2(const QString &body, const QString &extension, const QString &newBody,
                             const QString &newExtension);
// At window opening: tells that a document outside the documents folder gets no backups.
void gBackUpFolderMsg(QObject *window, qint32 result);

// The start-up check of the backup folder (run once by the application's
// start-up): a missing backup folder turns backups off for this run; a
// generation count outside 1..9 becomes 9 and older flat backups are moved
// into per-document folders.
void ChkBackupF();
// Moves backups of the older flat layout into per-document folders.
void ChkBackupFmove();
// Whether ChkBackupF turned backups off for this run.
bool backupsDisabled();
void setBackupsDisabled(bool disabled);

} // namespace Globals
