/*
 * Decides whether a card document may leave and moves it without taking another file's place:
 * allPagesPosted reads the document with no window, and moveInto takes its target name from
 * freeName.
 */
#include "card/CardDisposal.h"

#include "card/CardDB.h"
#include "platform/AppPaths.h"
#include "platform/FileOps.h"

#include <QFileInfo>

namespace CardDisposal {

std::optional<bool> allPagesPosted(const QString &path, QString *cause)
{
    CardDB card;
    card.pPath = path;
    // With readOld false, an older-type document reads as a failure, so it is never judged posted.
    if (!card.InitAppClass(false, false)) {
        *cause = card.errorString();
        return std::nullopt;
    }
    return !card.pPage.isEmpty() && std::all_of(card.pPage.cbegin(), card.pPage.cend(), [](const CardPage &page) {
               return page.num(CardPage::Forward) != 0;
           });
}

QString freeName(const QString &folder, const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString body = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    QString candidate = name;
    // A dangling link fails the exists test yet still holds the name, so it is checked too; with
    // "a.qzc" taken, the result is "a 2.qzc".
    for (qint32 n = 2; QFileInfo::exists(AppPaths::asFolder(folder) + candidate) ||
                       QFileInfo(AppPaths::asFolder(folder) + candidate).isSymLink();
         ++n)
        candidate = QStringLiteral("%1 %2%3").arg(body).arg(n).arg(extension);
    return candidate;
}

bool moveInto(const QString &path, const QString &folder)
{
    return bool(FileOps::move(path, folder, false, freeName(folder, QFileInfo(path).fileName())));
}

} // namespace CardDisposal
