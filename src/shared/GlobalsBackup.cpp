/*
 * Keeps a backup folder for each document below the backup folder gPrefS(19) + gPrefS(12).
 * gBackUpFolderCre maps a document's path below the documents folder to a matching chain of
 * folders, creating any that are missing, and the other entry points build on it. gBackUpFolder
 * copies the document in at opening. gBackupFolderDel and gBackupFolderDelSfx shift the numbered
 * generations after a save, and gBackupFolderRen with gBackupFolderRenSfx carries a rename over to
 * the folder and its files. ChkBackupF runs at start-up and sets the shared g_disabled flag that
 * later calls check; it may call ChkBackupFmove to move a flat layout into per-document folders.
 */
#include "shared/Globals.h"

#include "platform/AppPaths.h"
#include "platform/FileOps.h"

#include <QDir>
#include <QFileInfo>

namespace Globals {

namespace {

// Set by ChkBackupF or setBackupsDisabled. While it is true, usableBackupFolder is empty and
// gBackUpFolder answers kBackupMissing, though the preferences keep their folder.
bool g_disabled = false;

// Last name fields that mark a backup of the flat layout: generation numbers 1 to 9, and 000temp
// for a plain copy that ChkBackupFmove renamed out of its folder's way.
const QStringList kOldLastFields = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                    QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                    QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                                    QStringLiteral("000temp")};
const QString kTempSuffix = QStringLiteral(".000temp");

QString clean(const QString &path)
{
    return QDir::cleanPath(path);
}

QString backupFolderPath()
{
    // The two preferences are joined as stored, with no separator added between them.
    return gPrefS.value(19) + gPrefS.value(12);
}

// The backup folder when backups are on and it exists, else empty.
QString usableBackupFolder()
{
    if (g_disabled || gPrefS.value(19).isEmpty() || gPrefS.value(12).isEmpty())
        return {};
    const QString folder = backupFolderPath();
    return QFileInfo(folder).isDir() ? AppPaths::asFolder(clean(folder)) : QString();
}

QStringList components(const QString &path)
{
    // Gives a field list after cleaning, so "/u/Docs/" and "/u//Docs" both give [u, Docs]. The
    // leading root is dropped alike for every path compared.
    return clean(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// True when the first fields of path are exactly folder's fields.
bool startsWith(const QStringList &path, const QStringList &folder)
{
    // Compares field by field, so a folder named Docs2 is not taken to lie inside Docs, as a plain
    // string prefix would take it.
    if (folder.size() > path.size())
        return false;
    for (qsizetype i = 0; i < folder.size(); ++i) {
        if (path.at(i) != folder.at(i))
            return false;
    }
    return true;
}

// Makes folder/name a folder when it is not one yet; false when it cannot be.
bool ensureFolder(const QString &folder, const QString &name, QString &child)
{
    if (!FileOps::isValidName(name))
        return false;
    child = AppPaths::asFolder(folder) + name;
    const QFileInfo info(child);
    if (info.isDir())
        return true;
    // An existing file in the way, or a link even when it leads nowhere, gives false rather than
    // being replaced. Only a free name is made into a folder.
    return !info.exists() && !info.isSymLink() && QDir(folder).mkdir(name);
}

QString rootOf(const QString &path)
{
    return AppPaths::asFolder(QFileInfo(path).absolutePath());
}

bool exists(const QString &path)
{
    // A link counts as present even when it leads nowhere, which QFileInfo::exists alone would
    // deny.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

qint32 generationCount()
{
    // Number of generations kept: gPref(5) clamped to 1..9, so 0 keeps 1 and 12 keeps 9.
    return qBound(1, gPref.value(5), 9);
}

// Replaces the plain copy name in folder by a copy of document; true when the
// new copy is there.
bool putPlainCopy(const QString &document, const QString &folder, const QString &name)
{
    const QString plain = AppPaths::asFolder(folder) + name;
    // If the old plain copy cannot be removed, it stays in place and the function gives false
    // before any copy is tried.
    if (exists(plain) && !FileOps::removeWithin(plain, folder))
        return false;
    return bool(FileOps::copy(document, folder, name, false));
}

} // namespace

bool backupsDisabled()
{
    return g_disabled;
}

void setBackupsDisabled(bool disabled)
{
    g_disabled = disabled;
}

// The document must lie inside the documents folder and not inside the backup folder. Each field
// after the documents folder, the document's own name included, becomes one folder level. Example:
// documents folder /u/Docs and document /u/Docs/Work/a.qzc give backup/Work/a.qzc/.
QString gBackUpFolderCre(const QString &document, qint32 &error)
{
    const QString backup = clean(backupFolderPath());
    const QStringList path = components(document);
    // Checked first, since the backup folder may itself lie below the documents folder. This is
    // the only refusal here that shows a caution.
    if (startsWith(path, components(backup))) {
        gCautionDlg1(nullptr, gDialog.value(36));
        error = kBackupInsideBackup;
        return {};
    }
    const QStringList documents = components(gPrefS.value(19));
    // A path equal to the documents folder names no document, so it is refused like a path outside
    // it.
    if (!startsWith(path, documents) || path.size() == documents.size()) {
        error = kBackupOutsideDocuments;
        return {};
    }
    // Only the error differs: -13 when the document sits directly in the documents folder, -14
    // when a deeper folder of the chain could not be made.
    const bool direct = path.size() == documents.size() + 1;
    QString folder = backup;
    for (qsizetype i = documents.size(); i < path.size(); ++i) {
        QString child;
        // Folders made earlier in this loop are not removed when a later level fails.
        if (!ensureFolder(folder, path.at(i), child)) {
            error = direct ? kBackupFolderNotMade : kBackupChainNotMade;
            return {};
        }
        folder = child;
    }
    return AppPaths::asFolder(folder);
}

qint32 gBackUpFolder(const QString &document)
{
    // Checks run in this order, each with its own result: no backup name set (caution), no
    // documents folder (silent), backups off or folder missing (caution). Then come the folder
    // chain and the copy.
    if (gPrefS.value(12).isEmpty()) {
        gCautionDlg1(nullptr, gDialog.value(34));
        return kBackupNotSet;
    }
    if (gPrefS.value(19).isEmpty())
        return kBackupNoReference;
    if (g_disabled || !QFileInfo(backupFolderPath()).isDir()) {
        gCautionDlg1(nullptr, gDialog.value(35));
        return kBackupMissing;
    }
    qint32 error = kBackupDone;
    const QString folder = gBackUpFolderCre(document, error);
    if (folder.isEmpty())
        return error;
    return putPlainCopy(document, folder, QFileInfo(document).fileName()) ? kBackupDone : kBackupCopyFailed;
}

void gBackupFolderDel(const QString &document, bool rotate)
{
    // Silent when backups are off or the backup folder is missing. The folder chain is still
    // created by gBackUpFolderCre below, even when no plain copy is there to act on.
    if (usableBackupFolder().isEmpty())
        return;
    qint32 error = kBackupDone;
    const QString folder = gBackUpFolderCre(document, error);
    const QString name = QFileInfo(document).fileName();
    const QString plain = folder + name;
    if (folder.isEmpty() || !exists(plain))
        return;
    if (!rotate) {
        FileOps::removeWithin(plain, folder);
        return;
    }
    // The generations shift first, so the current plain copy becomes generation 1 before the fresh
    // copy takes its name.
    gBackupFolderDelSfx(folder, name);
    putPlainCopy(document, folder, name);
}

void gBackupFolderDelSfx(const QString &folder, const QString &name)
{
    // A name without generation names keeps only its plain copy, which the
    // caller replaces: nothing here may touch the folder itself.
    if (gBackupFolderDelSfx2(name, QStringLiteral("1")).isEmpty())
        return;
    const QString base = AppPaths::asFolder(folder);
    auto generation = [&](qint32 k) { return base + gBackupFolderDelSfx2(name, QString::number(k)); };
    // Generations numbered above the kept count, up to 9, are removed.
    for (qint32 k = 9; k > generationCount(); --k) {
        if (exists(generation(k)))
            FileOps::removeWithin(generation(k), base);
    }
    // Example with count 3 and a.qzc: a.3.qzc is removed, a.2.qzc becomes a.3.qzc, a.1.qzc becomes
    // a.2.qzc, and the plain a.qzc becomes a.1.qzc.
    const qint32 count = generationCount();
    if (exists(generation(count)))
        FileOps::removeWithin(generation(count), base);
    // Renaming from the highest number down frees each target name before it is used.
    for (qint32 k = count - 1; k >= 1; --k) {
        const QString file = generation(k);
        if (exists(file))
            FileOps::rename(file, gBackupFolderDelSfx2(QFileInfo(file).fileName(), QString::number(k + 1)));
    }
    if (exists(base + name))
        FileOps::rename(base + name, gBackupFolderDelSfx2(name, QStringLiteral("1")));
}

void gBackupFolderSuffix(const QString &name, QString &body, QString &last)
{
    // Splits at the last dot: a.b.c gives a.b and c, and .x gives an empty body and x.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    body = dot < 0 ? name : name.left(dot);
    last = dot < 0 ? QString() : name.mid(dot + 1);
}

QString gBackupFolderDelSfx2(const QString &name, const QString &k)
{
    QString body;
    QString extension;
    gExtractBodyAndExtn(name, body, extension);
    QString stem;
    QString last;
    // Without an extension, a dotless name gets the number appended (notes gives notes.1), while a
    // name with a dot has its last field replaced (notes.1 gives notes.2).
    if (extension.isEmpty()) {
        gBackupFolderSuffix(name, stem, last);
        return stem + QLatin1Char('.') + k;
    }
    // For qzb and qzc the number goes between body and extension, replacing any number already in
    // the body: body a.1 with k 2 gives a.2.qzc.
    if (extension == QLatin1String("qzb") || extension == QLatin1String("qzc")) {
        gBackupFolderSuffix(body, stem, last);
        return stem + QLatin1Char('.') + k + QLatin1Char('.') + extension;
    }
    // Any other extension has no generation names; the empty result stops gBackupFolderDelSfx
    // before it touches anything.
    return {};
}

QString gBackupFolderRenSfx2(const QString &body, const QString &extension, const QString &newBody,
                             const QString &newExtension)
{
    // A change of extension, or an extension other than none, qzb or qzc, keeps the file's name.
    if (extension != newExtension)
        return {};
    if (!extension.isEmpty() && extension != QLatin1String("qzb") && extension != QLatin1String("qzc"))
        return {};
    // The number is the body's last field, or the whole body when it has no dot. Body a.2,
    // extension qzc and new body b give b.2.qzc.
    const QString number = body.mid(body.lastIndexOf(QLatin1Char('.')) + 1);
    QString name = newBody + QLatin1Char('.') + number;
    if (!extension.isEmpty())
        name += QLatin1Char('.') + extension;
    return name;
}

void gBackupFolderRenSfx(const QString &folder, const QString &newBody, const QString &newExtension)
{
    // The document's folder is named like the document, so the file bearing the folder's own name
    // is the plain copy.
    const QString plainName = QFileInfo(clean(folder)).fileName();
    const QString newName = newExtension.isEmpty() ? newBody : newBody + QLatin1Char('.') + newExtension;
    const QFileInfoList items = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &item : items) {
        // Hidden and dot-prefixed entries are skipped and keep their old names.
        if (item.isHidden() || item.fileName().startsWith(QLatin1Char('.')))
            continue;
        QString body;
        QString extension;
        gExtractBodyAndExtn(item.fileName(), body, extension);
        const bool generationKind = extension.isEmpty() || extension == QLatin1String("qzb")
                                    || extension == QLatin1String("qzc");
        QString renamed;
        // The plain copy takes the full new name. Every other file goes through
        // gBackupFolderRenSfx2, which keeps its generation number.
        if (extension == newExtension && generationKind && item.fileName() == plainName)
            renamed = newName;
        else
            renamed = gBackupFolderRenSfx2(body, extension, newBody, newExtension);
        if (!renamed.isEmpty())
            FileOps::rename(item.filePath(), renamed);
    }
}

void gBackupFolderRen(const QString &oldPath, const QString &newBody, const QString &newExtension, bool replace)
{
    const QString backup = usableBackupFolder();
    if (backup.isEmpty())
        return;
    const QString newName = newExtension.isEmpty() ? newBody : newBody + QLatin1Char('.') + newExtension;
    // Nothing is renamed unless both the new name and its body are valid file names.
    if (!FileOps::isValidName(newName) || !FileOps::isValidName(newBody))
        return;
    // A document inside the backup folder has no backups of its own to follow
    // its new name, and its rename is no occasion to speak of backups.
    if (startsWith(components(oldPath), components(backup)))
        return;
    qint32 error = kBackupDone;
    // The old path's backup folder is made if it is missing, so even a document with no backups
    // yet ends with a folder under its new name.
    const QString folder = gBackUpFolderCre(oldPath, error);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const QString parent = rootOf(clean(folder));
    // With replace, an entry named like the new body next to the folder is removed, but only
    // within the backup folder and never when it is this folder itself.
    const QString clash = parent + newBody;
    // On a file system that ignores case the body may name the backup folder itself.
    if (replace && exists(clash) && QFileInfo(clash).canonicalFilePath() != QFileInfo(folder).canonicalFilePath())
        FileOps::removeWithin(clash, backup);
    // Backups left by an earlier document of the new name are never renamed over.
    const QString target = parent + newName;
    if (exists(target) && QFileInfo(target).canonicalFilePath() != QFileInfo(folder).canonicalFilePath())
        return;
    // Files inside are renamed while the folder still has its old path; the folder itself is
    // renamed last.
    gBackupFolderRenSfx(folder, newBody, newExtension);
    FileOps::rename(clean(folder), newName);
}

void gBackUpFolderMsg(QObject *window, qint32 result)
{
    // Only the outside-documents result is reported, and not when gPref(66) is 1.
    if (result == kBackupOutsideDocuments && gPref.value(66) != 1)
        gCautionDlg1(window, gDialog.value(55));
}

void ChkBackupF()
{
    // Without a documents folder or a backup name nothing changes, g_disabled included.
    if (gPrefS.value(19).isEmpty())
        return;
    if (gPrefS.value(12).isEmpty())
        return;
    if (!QFileInfo(backupFolderPath()).isDir()) {
        // The folder may be on a disk that is not there now: keep the setting.
        g_disabled = true;
        return;
    }
    // A folder found again turns backups back on for this run.
    g_disabled = false;
    // The flat-layout move and its caution run only when gPref(5) holds a count outside 1..9, and
    // the count is set to 9 before the move.
    if (gPref.value(5) >= 1 && gPref.value(5) <= 9)
        return;
    gPref[5] = 9;
    ChkBackupFmove();
    gCautionDlg1(nullptr, gDialog.value(31));
}

void ChkBackupFmove()
{
    const QString backup = AppPaths::asFolder(clean(backupFolderPath()));
    // Flat backups are recognised by file type and creator codes, not by name.
    auto isOldBackup = [](const QString &path) {
        return gFileMatch(path, "Wv7q", "Crd3") || gFileMatch(path, "Wv7q", "Brd3");
    };
    auto lastField = [](const QString &name) {
        QString body, last;
        gBackupFolderSuffix(name, body, last);
        // A dotless name is its own last field, so it matches kOldLastFields only when the whole
        // name is one of those fields.
        return name.contains(QLatin1Char('.')) ? last : name;
    };
    auto bodyOf = [](const QString &name) {
        QString body, last;
        gBackupFolderSuffix(name, body, last);
        return body;
    };

    // First pass: free each plain copy's name for its document's folder.
    QStringList folders;
    for (const QFileInfo &item : QDir(backup).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!isOldBackup(item.filePath()))
            continue;
        QString name = item.fileName();
        // A plain copy with no dot holds the very name its new folder needs, so it is first
        // renamed to name.000temp. Example: Report becomes Report.000temp, and with Report.1 both
        // plan the folder Report. If the rename fails, the file stays and no folder is planned for
        // it.
        if (!name.contains(QLatin1Char('.')) && FileOps::rename(item.filePath(), name + kTempSuffix))
            name += kTempSuffix;
        if (kOldLastFields.contains(lastField(name)) && !folders.contains(bodyOf(name)))
            folders << bodyOf(name);
    }
    for (const QString &folder : folders) {
        // A folder is made only where nothing of that name exists. The second pass skips any body
        // without a folder, so its files stay where they are.
        if (FileOps::isValidName(folder) && !exists(backup + folder))
            QDir(backup).mkdir(folder);
    }

    // Second pass: copy each file into its folder, and drop the original only
    // once its copy has arrived.
    QStringList copied;
    // The folder is listed again, so files renamed in the first pass are seen under their new
    // names.
    for (const QFileInfo &item : QDir(backup).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString name = item.fileName();
        const QString last = lastField(name);
        if (!isOldBackup(item.filePath()) || !kOldLastFields.contains(last))
            continue;
        const QString folder = backup + bodyOf(name);
        if (!QFileInfo(folder).isDir() || !FileOps::copy(item.filePath(), folder, name, false))
            continue;
        // The 000temp copy is renamed back to the plain name inside its folder
        // (Report/Report.000temp becomes Report/Report). When that rename fails, the copy is
        // dropped and the original is kept.
        if (last == QLatin1String("000temp") && !FileOps::rename(AppPaths::asFolder(folder) + name, bodyOf(name))) {
            FileOps::removeWithin(AppPaths::asFolder(folder) + name, folder);
            continue;
        }
        copied << item.filePath();
    }
    // Originals are removed only after every copy has been made, and each only inside the backup
    // folder.
    for (const QString &path : copied)
        FileOps::removeWithin(path, backup);
}

} // namespace Globals
