/*
 * Builds the document notices from fixed Japanese texts. Only the file name of a path goes into
 * %1, and a known cause is added on a new line.
 */
#include "DocNotices.h"

#include "shared/Globals.h"

#include <QFileInfo>

namespace DocNotices {

namespace {

QString nameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString withCause(const QString &text, const QString &cause)
{
    // With an empty cause the text is returned unchanged; with cause X, gCR and "（X）" are
    // appended.
    return cause.isEmpty() ? text : text + Globals::gCR + QStringLiteral("（%1）").arg(cause);
}

} // namespace

QString notRead(const QString &path, const QString &cause)
{
    return withCause(QStringLiteral("書類「%1」を読み込めませんでした。書類には手を加えていません。").arg(nameOf(path)),
                     cause);
}

QString failed(const QString &what, const QString &path, const QString &cause)
{
    return withCause(what.arg(nameOf(path)), cause);
}

QString notSaved()
{
    // Returned with %1 still open, for failed() to fill with the document's name.
    return QStringLiteral("書類「%1」を保存できませんでした。変更はまだ保存されていません。");
}

QString settingsNotSaved()
{
    return QStringLiteral("書類「%1」のウインドウの設定を保存できませんでした。");
}

QString repaired(const QString &path)
{
    return QStringLiteral("書類「%1」は一部が壊れていたため、読み込めた内容で作り直して修復しました。").arg(nameOf(path));
}

} // namespace DocNotices
