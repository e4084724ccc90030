/*
 * Writes a one-card document through CardDB: the page InitPage creates for the date gets the
 * repeat kind and heading, and is saved as a new document.
 */
#include "RepeatingCard.h"

#include "card/CardDB.h"

#include <QDir>
#include <QFileInfo>

namespace RepeatingCard {

bool write(const QString &path, qint32 kind, const QDate &dated)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    CardDB card;
    card.InitPref();
    card.InitPref2();
    card.InitPage(dated.year(), dated.month(), dated.day());
    card.pPage[0].insert(CardPage::Repeat, kind);
    card.pPage[0].insert(CardPage::Heading, QStringLiteral("朝会"));
    card.pInitPage = 0;
    return card.SaveContent(QStringLiteral("new"), path);
}

} // namespace RepeatingCard
