/*
 * Carries out the navigator's file commands on paths inside the documents folder, checking each
 * request before it touches the disk and telling the user through caution dialogs why it stops. A
 * command runs its refusals first (place, special folder, name, clash, open document, journal),
 * then calls FileOps, then reads the returned Outcome to decide whether a failed call still took
 * effect. The card journal is updated before a rename or move, so finished cards follow their
 * document. No state is kept between calls apart from the folders, the open-document test and the
 * window the dialogs attach to.
 */
#include "navigator/NaviOps.h"

#include "board/BoardDB.h"
#include "card/CardDB.h"
#include "card/CardJournalMove.h"
#include "card/CardTransferJournal.h"
#include "platform/AppPaths.h"
#include "platform/FileOps.h"
#include "shared/DocumentTrash.h"
#include "shared/Globals.h"
#include "shared/GlobalsBackup.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsPath.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

using namespace Globals;

namespace {

const QString kNotDocument = QStringLiteral("ボードまたはカードではないので、変更できません。");
const QString kRenameClash = QStringLiteral("同じ名前の書類またはフォルダがあるので、名前を変更できません。");
const QString kSpecial = QStringLiteral("書類フォルダ、バックアップフォルダ、未使用フォルダはこの操作の対象にできません。");
const QString kOutside = QStringLiteral("書類フォルダの外にある項目は扱えません。");
const QString kIntoItself = QStringLiteral("フォルダをそれ自身やその中のフォルダへは移動できません。");
const QString kMoveClash = QStringLiteral("移動先に同じ名前の項目があるので、移動できません。");

// Paths are compared only after cleaning, so "/D/a/", "/D/a" and "/D/./a" count as the same item.
QString clean(const QString &path)
{
    return QDir::cleanPath(path);
}

// The folder holding the item, ending in "/": both "/D/a/plan.qzb" and "/D/a/sub/" give "/D/a/".
QString parentFolder(const QString &path)
{
    return AppPaths::asFolder(QFileInfo(clean(path)).absolutePath());
}

// True for the folder itself or anything under it; the "/" appended to outer keeps "/D/ab" from
// counting as below "/D/a".
bool isAtOrBelow(const QString &path, const QString &folder)
{
    const QString inner = clean(path);
    const QString outer = clean(folder);
    return inner == outer || inner.startsWith(AppPaths::asFolder(outer));
}

// Where the folder is, however its path is spelled (through links too).
QString placeOfFolder(const QString &folder)
{
    // canonicalFilePath is empty when the folder does not exist, so the cleaned spelling is used
    // then.
    const QString place = QFileInfo(folder).canonicalFilePath();
    return place.isEmpty() ? clean(folder) : place;
}

// A dangling link fails exists() but still holds its name, so it counts as present and blocks that
// name.
bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString nameOf(const QString &path)
{
    return QFileInfo(clean(path)).fileName();
}

} // namespace

NaviOps::NaviOps(const Folders &folders, std::function<bool(const QString &)> isOpen, QObject *window)
    : m_folders(folders)
    , m_isOpen(std::move(isOpen))
    , m_window(window)
{
}

// Always false, so a check can end with return refuse(...) as its failing result.
bool NaviOps::refuse(const QString &message) const
{
    gCautionDlg1(m_window, message);
    return false;
}

// NotKept is the only outcome told as having happened; any other failure gives false and the
// caller refuses.
bool NaviOps::tookEffect(FileOps::Outcome outcome, const QString &done) const
{
    if (outcome != FileOps::Outcome::NotKept)
        return false;
    gCautionNotKept(m_window, done);
    return true;
}

// isDir follows links, so the folder wording is used only for a real folder copy; a copied link or
// file gets the plain message.
bool NaviOps::toldCopyAndOriginal(FileOps::Outcome outcome, const QString &source, const QString &target) const
{
    const QFileInfo copy(target);
    const QString name = nameOf(source);
    if (outcome == FileOps::Outcome::OriginalLeft && copy.isDir() && !copy.isSymLink())
        gCautionDlg1(m_window, QStringLiteral("フォルダ「%1」を「%2」へ丸ごとコピーしましたが、元のフォルダ「%3」を完全には"
                                              "削除できませんでした。元のフォルダからは一部の項目がすでに削除されていることが"
                                              "あるので、コピーの方を残して下さい。")
                                   .arg(name, target, source));
    else if (outcome == FileOps::Outcome::OriginalLeft)
        gCautionDlg1(m_window, QStringLiteral("「%1」を「%2」へコピーしましたが、元の「%3」を削除できませんでした。"
                                              "元の「%1」もそのまま残っています。")
                                   .arg(name, target, source));
    else if (outcome == FileOps::Outcome::CopyNotKept)
        gCautionDlg1(m_window, QStringLiteral("「%1」を移動できませんでした。元の「%2」はそのまま残っていますが、移動先に作った"
                                              "コピー「%3」をディスクに確定できず、削除もできませんでした。コンピュータが"
                                              "不意に止まると、このコピーは消えていることがあります。")
                                   .arg(name, source, target));
    else
        return false;
    // After any of the messages, true tells move() to return the copy's path instead of refusing.
    return true;
}

// True once the name is refused and the user told; refuse() gives false, which the negation turns
// into true.
bool NaviOps::refusesName(const QString &name) const
{
    const QString refusal = FileOps::newNameRefusal(name);
    return !refusal.isEmpty() && !refuse(refusal);
}

bool NaviOps::ask(const QString &message, const QString &main) const
{
    // Only a return of 2 from the dialog counts as consent; cancel gives anything else.
    return gCautionDlg(m_window, 2, QString(), QStringLiteral("キャンセル"), main, message) == 2;
}

bool NaviOps::isSpecialFolder(const QString &path) const
{
    const QString item = clean(path);
    // A folder left empty is skipped, so an unset backup or unused folder never matches.
    for (const QString &folder : {m_folders.documents, m_folders.backup, m_folders.unused}) {
        if (!folder.isEmpty() && item == clean(folder))
            return true;
    }
    return false;
}

bool NaviOps::isInsideDocuments(const QString &path) const
{
    // With no documents folder nothing counts as inside, so every command refuses.
    return !m_folders.documents.isEmpty() && isAtOrBelow(path, m_folders.documents);
}

bool NaviOps::holdsOpenDocument(const QString &path) const
{
    if (!m_isOpen)
        return false;
    // A file or a link, even a link to a folder, is checked by its own path; only a real folder is
    // walked.
    if (!QFileInfo(path).isDir() || QFileInfo(path).isSymLink())
        return m_isOpen(clean(path));
    // Hidden and system files are included, so no open document anywhere below the folder is
    // missed.
    QDirIterator files(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        if (m_isOpen(clean(files.next())))
            return true;
    }
    return false;
}

bool NaviOps::refusesOpen(const QString &path) const
{
    if (!holdsOpenDocument(path))
        return false;
    gCautionDocOpen(m_window);
    return true;
}

std::optional<QString> NaviOps::create(DocKind kind, const QString &folder, const QString &name,
                                       const QString &templatePath)
{
    // The folder must also exist as a folder now, since the list may be older than the disk.
    if (!isInsideDocuments(folder) || !QFileInfo(folder).isDir()) {
        refuse(kOutside);
        return {};
    }
    if (refusesName(name))
        return {};
    // The writer may append the extension: neither name may be taken.
    const QString extension = kind == DocKind::Board ? QStringLiteral("qzb") : QStringLiteral("qzc");
    const QString target = AppPaths::asFolder(clean(folder)) + name;
    // Both the bare name and the name gFileAddExt makes with the kind's extension must be free, as
    // either may end up written.
    if (present(target) || present(AppPaths::asFolder(clean(folder)) + gFileAddExt(name, extension))) {
        refuse(gDialog.value(18));
        return {};
    }
    QString made;
    bool written = false;
    if (kind == DocKind::Board) {
        BoardDB board;
        written = board.GenBoardFile(target, templatePath);
        // The path returned is the writer's pDoc rather than target, since the writer may append
        // the extension.
        made = board.pDoc;
    } else {
        CardDB cards;
        written = cards.GenCardFile(target);
        made = cards.pDoc;
    }
    if (!written) {
        refuse(QStringLiteral("書類「%1」を作成できませんでした。").arg(name));
        return {};
    }
    return made;
}

std::optional<NaviOps::DocKind> NaviOps::renameKind(const QString &path)
{
    // A folder is never a document; a file must match the board or the card creator and kind.
    if (!QFileInfo(path).isDir()) {
        if (gFileMatch(path, BoardDB::kCreator, BoardDB::kKind))
            return DocKind::Board;
        if (gFileMatch(path, CardDB::kCreator, CardDB::kKind))
            return DocKind::Card;
    }
    refuse(kNotDocument);
    return {};
}

std::optional<QString> NaviOps::rename(const QString &path, const QString &newName)
{
    if (!isInsideDocuments(path) || isSpecialFolder(path)) {
        refuse(kOutside);
        return {};
    }
    if (refusesName(newName))
        return {};
    if (refusesOpen(path))
        return {};
    const QString target = parentFolder(path) + newName;
    // Renaming to the same name succeeds with nothing to do, and returns before the clash test,
    // which would find the item itself.
    if (target == clean(path))
        return target;
    // A clash is never cleared by deleting what holds the name.
    if (present(target)) {
        refuse(kRenameClash);
        return {};
    }
    // Finished cards waiting in the journal for the document follow it.
    const CardJournalMove journal(clean(path), target);
    // The journal entry is recorded before the file is renamed; when it cannot be, no rename is
    // attempted.
    if (!journal.recorded()) {
        refuse(journal.refusal());
        return {};
    }
    const FileOps::Result renamed = FileOps::rename(path, newName);
    // Failure is reported only when the rename did not take effect either; a NotKept rename
    // returns the new path like a success.
    if (!renamed
        && !tookEffect(renamed.outcome, QStringLiteral("「%1」は「%2」という名前になりました").arg(nameOf(path), newName))) {
        refuse(QStringLiteral("「%1」の名前を変更できませんでした。").arg(nameOf(path)));
        return {};
    }
    QString body;
    QString extension;
    gExtractBodyAndExtn(newName, body, extension);
    // The backups are renamed after the new name split by gExtractBodyAndExtn, e.g. "plan.qzb"
    // into "plan" and "qzb".
    gBackupFolderRen(clean(path), body, extension, false);
    return target;
}

void NaviOps::removeBackups(const QString &document, DocumentTrash::Outcome outcome)
{
    if (m_folders.backup.isEmpty())
        return;
    // The document's path relative to the documents folder: "/D/" and "/D/x/plan.qzb" give
    // "x/plan.qzb", whose backups are looked for in "x/plan.qzb" under the backup folder.
    const QString relative = clean(document).mid(clean(m_folders.documents).size() + 1);
    const QString folder = AppPaths::asFolder(clean(m_folders.backup)) + relative;
    // Only a real folder is handled; a missing folder or a link leaves nothing to remove.
    if (!QFileInfo(folder).isDir() || QFileInfo(folder).isSymLink())
        return;
    // A folder holding folders holds other documents' backups as well.
    if (!QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
        return;
    // The backups go where the document went: into the trash with it.
    if (!DocumentTrash::follow(outcome, folder, m_folders.backup))
        refuse(QStringLiteral("「%1」のバックアップを削除できなかったため、そのまま残しました。").arg(nameOf(document)));
}

// Gives false with no message for a folder, unlike the refusals below; true only when the file has
// left its place.
bool NaviOps::remove(const QString &path)
{
    // Folders are not deleted from the navigator, least of all the special ones.
    if (QFileInfo(path).isDir() || isSpecialFolder(path))
        return false;
    // A path that vanished since the list was read is refused as well.
    if (!isInsideDocuments(path) || !present(path))
        return refuse(kOutside);
    // Finished cards waiting for the document are named before it goes:
    // they cannot be posted once it is gone.
    const QStringList waiting = CardTransferJournal::entriesAtOrBelow(clean(path));
    const QString warning = CardTransferJournal::deletionWarning(waiting);
    if (!ask(QStringLiteral("「%1」\n").arg(nameOf(path)) + gDialog.value(14)
                 + (warning.isEmpty() ? QString() : QStringLiteral("\n\n") + warning),
             QStringLiteral("削除")))
        return false;
    // The open test comes after the answer, right before discarding.
    if (refusesOpen(path))
        return false;
    const auto outcome = DocumentTrash::discard(m_window, path, m_folders.documents);
    // The journal's message is shown whatever the discard outcome, even when the file was kept.
    if (const QString told = CardTransferJournal::documentsDeleted(waiting); !told.isEmpty())
        refuse(told);
    if (outcome == DocumentTrash::Outcome::Kept)
        return false;
    // Backups are removed only when the document did leave its place, that is, the outcome is not
    // Kept.
    if (gPref.value(16) == 1)
        removeBackups(path, outcome);
    return true;
}

QString NaviOps::freeName(const QString &folder, const QString &name, bool keepOwn)
{
    const QString base = AppPaths::asFolder(clean(folder));
    // With keepOwn the item's own name is used when free; without it a copy name is always made.
    if (keepOwn && !present(base + name))
        return name;
    QString body;
    QString extension;
    gExtractBodyAndExtn(name, body, extension);
    const QString suffix = extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
    // Example: "plan.qzb" tries "plan のコピー.qzb", then "plan のコピー 2.qzb", "plan のコピー 3.qzb" and on
    // until one is not present; a name without extension gets no dot. The loop ends only on a free
    // name.
    for (int n = 1;; ++n) {
        const QString copy = body + QStringLiteral(" のコピー") + (n > 1 ? QStringLiteral(" %1").arg(n) : QString())
                             + suffix;
        if (!present(base + copy))
            return copy;
    }
}

std::optional<QString> NaviOps::copyInto(const QString &source, const QString &folder, bool keepOwn,
                                         const QString &failure)
{
    const QString name = freeName(folder, nameOf(source), keepOwn);
    // FileOps refuses a copy into the item itself and any name too long.
    const FileOps::Result copied = FileOps::copy(source, folder, name, false);
    // The returned path is the new copy's, also when the copy took effect but was NotKept.
    if (!copied
        && !tookEffect(copied.outcome, QStringLiteral("フォルダ「%1」に「%2」のコピー「%3」を作りました")
                                           .arg(nameOf(folder), nameOf(source), name))) {
        refuse(failure);
        return {};
    }
    return AppPaths::asFolder(clean(folder)) + name;
}

std::optional<QString> NaviOps::duplicate(const QString &path)
{
    if (!isInsideDocuments(path) || isSpecialFolder(path) || !present(path)) {
        // The message tells which check failed: a special folder, or a path outside the documents
        // folder or missing.
        refuse(isSpecialFolder(path) ? kSpecial : kOutside);
        return {};
    }
    // A duplicate always gets a fresh copy name beside the original.
    return copyInto(path, parentFolder(path), false, QStringLiteral("ファイルの複製に失敗しました。"));
}

bool NaviOps::canCopy(const QString &path)
{
    // Only files can be copied for pasting; a folder gives false after the refusal message.
    return !QFileInfo(path).isDir() || refuse(gDialog.value(20));
}

std::optional<QString> NaviOps::paste(const QString &source, const QString &folder)
{
    // Both the source and the target folder must lie inside the documents folder.
    if (!isInsideDocuments(folder) || !isInsideDocuments(source)) {
        refuse(kOutside);
        return {};
    }
    if (!canCopy(source))
        return {};
    return copyInto(source, folder, true, QStringLiteral("ファイルのコピーに失敗しました。"));
}

std::optional<QString> NaviOps::move(const QString &source, const QString &folder)
{
    QString refusal;
    // The first failing check decides the message. The into-itself test compares resolved places,
    // so a link to a folder cannot be used to move it into itself or below: moving "/D/a/" into
    // "/D/a/b/" is refused. The already-there test compares resolved places too.
    if (!isInsideDocuments(source) || !isInsideDocuments(folder))
        refusal = kOutside;
    else if (isSpecialFolder(source))
        refusal = kSpecial;
    else if (isAtOrBelow(placeOfFolder(folder), FileOps::resolvedPlace(source)))
        refusal = kIntoItself;
    else if (placeOfFolder(parentFolder(source)) == placeOfFolder(folder))
        refusal = QStringLiteral("「%1」はすでにフォルダ「%2」の中にあるので、移動しません。")
                      .arg(nameOf(source), nameOf(folder));
    if (!refusal.isEmpty()) {
        refuse(refusal);
        return {};
    }
    // The item keeps its name; an item of that name already in the folder stops the move, as
    // nothing is replaced.
    const QString target = AppPaths::asFolder(clean(folder)) + nameOf(source);
    if (present(target)) {
        refuse(kMoveClash);
        return {};
    }
    if (refusesOpen(source))
        return {};
    // Finished cards waiting in the journal for documents moved follow them.
    const CardJournalMove journal(clean(source), target);
    // When the journal entry cannot be recorded, nothing is moved.
    if (!journal.recorded()) {
        refuse(journal.refusal());
        return {};
    }
    const FileOps::Result moved = FileOps::move(clean(source), folder);
    // A move across drives that ends as a copy is told by toldCopyAndOriginal and still returns
    // the copy's path; NotKept is told by tookEffect; only other failures are refused.
    if (!moved && !toldCopyAndOriginal(moved.outcome, clean(source), target)
        && !tookEffect(moved.outcome,
                       QStringLiteral("「%1」はフォルダ「%2」に移りました").arg(nameOf(source), nameOf(folder)))) {
        refuse(QStringLiteral("ファイルの移動に失敗しました。"));
        return {};
    }
    // A moved folder's path ends in "/", as the model's folder paths do, so the list can find it.
    return QFileInfo(target).isDir() ? AppPaths::asFolder(target) : target;
}
