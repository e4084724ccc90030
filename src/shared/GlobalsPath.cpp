#include "shared/Globals.h"

#include "platform/FileMeta.h"
#include "platform/FileOps.h"
#include "platform/Ui.h"
#include "shared/GlobalsCaution.h"

#include <QDir>
#include <QFileInfo>

namespace Globals {

namespace {

bool hasExtension(const QString &name)
{
    QString body;
    QString extension;
    gExtractBodyAndExtn(name, body, extension);
    return !extension.isEmpty();
}

bool replaceAgreed(const QString &path)
{
    const QString message =
        QStringLiteral("「%1」はすでにあります。置き換えますか？").arg(QFileInfo(path).fileName());
    return gCautionDlg(nullptr, 2, QString(), QStringLiteral("キャンセル"), QStringLiteral("置き換える"), message)
           == Ui::Main;
}

// The document's path for the name typed in the save chooser; empty, once
// the user has been told why, when the name cannot be taken.
QString acceptedSaveName(const QFileInfo &typedFile, const QString &extension,
                         const std::function<bool(const QString &)> &openElsewhere)
{
    // The chooser takes any name the file system takes; a name the program
    // could not list afterwards is refused here.
    if (const QString refusal = FileOps::newNameRefusal(typedFile.fileName()); !refusal.isEmpty()) {
        gCautionDlg1(nullptr, refusal);
        return {};
    }
    const QString chosen = typedFile.absoluteDir().filePath(gFileAddExt(typedFile.fileName(), extension));
    if (openElsewhere(chosen)) {
        gCautionDocOpen(nullptr);
        return {};
    }
    // The chooser asked before replacing the typed name only.
    if (chosen != typedFile.absoluteFilePath() && QFileInfo::exists(chosen) && !replaceAgreed(chosen))
        return {};
    return chosen;
}

} // namespace

bool gFileMatch(const QString &path, const QByteArray &creator, const QByteArray &type)
{
    if (type == "any")
        return true;
    // The name decides first, as it needs no reading; then the type, read
    // from the file's head, before the creator, which opens the document.
    QString body;
    QString extension;
    gExtractBodyAndExtn(QFileInfo(QDir::cleanPath(path)).fileName(), body, extension);
    if ((type == "Brd3" && extension == QLatin1String("qzb")) || (type == "Crd3" && extension == QLatin1String("qzc")))
        return true;
    return FileMeta::macType(path) == type && FileMeta::macCreator(path) == creator;
}

void gExtractBodyAndExtn(const QString &name, QString &body, QString &extension)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString last = dot < 0 ? QString() : name.mid(dot + 1);
    if (dot < 0 || gChkNumber(last)) {
        body = name;
        extension.clear();
        return;
    }
    body = name.left(dot);
    extension = last;
}

bool gChkNumber(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    }
    return true;
}

QString gExtractPath(const QString &base, const QString &full, bool folderOnly)
{
    const qsizetype first = base.split(gSp).size() - 1;
    const QStringList fields = full.split(gSp);
    QString result;
    for (qsizetype i = first; i < fields.size() - 1; ++i)
        result += fields.at(i) + gSp;
    if (!folderOnly && first < fields.size())
        result += fields.last();
    return result;
}

QByteArray gAbsPath_ex(const QByteArray &alias)
{
    for (qsizetype i = 0; i + 3 < alias.size(); ++i) {
        if (alias.at(i) == 0 && alias.at(i + 1) == 2 && alias.at(i + 2) == 0 && alias.at(i + 3) != 0)
            return alias.mid(i + 4, quint8(alias.at(i + 3)));
    }
    return alias;
}

QString gFileAddExt(const QString &name, const QString &extension)
{
    if (gPref.value(67) == 0 || hasExtension(name))
        return name;
    return name + QLatin1Char('.') + extension;
}

QString gDocName(const QString &path)
{
    return path.isEmpty() ? QStringLiteral("名称未設定") : QFileInfo(path).fileName();
}

QString gSaveDocDlg(const QString &title, const QString &name, const QString &filter, const QString &extension,
                    const std::function<bool(const QString &)> &openElsewhere)
{
    QString folder = gPrefS.value(19);
    QString suggested = gFileAddExt(name, extension);
    // A name refused here brings the chooser back with that name, as a name
    // the chooser itself refuses keeps it open: the save goes on.
    for (;;) {
        const QString typed =
            Ui::get().saveFile(title, folder, suggested, {filter, QStringLiteral("すべてのファイル (*)")});
        if (typed.isEmpty())
            return {};
        const QFileInfo typedFile(typed);
        if (const QString chosen = acceptedSaveName(typedFile, extension, openElsewhere); !chosen.isEmpty())
            return chosen;
        folder = typedFile.absolutePath();
        suggested = typedFile.fileName();
    }
}

void gFileAddExtF(QString &path, const QString &extension)
{
    const QString name = QFileInfo(path).fileName();
    const QString named = gFileAddExt(name, extension);
    if (named != name && FileOps::rename(path, named))
        path = QFileInfo(path).absolutePath() + QLatin1Char('/') + named;
}

void gFileAddCT(const QString &, const QByteArray &)
{
    // Board and card documents are stamped with the creator and their type
    // when their container is written; other files carry neither, so there is
    // nothing to set and the file's dates stay as they are.
}

bool gSameFile(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace Globals
