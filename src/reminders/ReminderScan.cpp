#include "reminders/ReminderScan.h"

#include "card/CardDB.h"
#include "platform/FileMeta.h"
#include "reminders/ReminderRule.h"
#include "search/DocumentReader.h"
#include "shared/FolderWalk.h"

#include <QFileInfo>

ReminderScan::ReminderScan(const QDate &today)
    : m_today(today)
{
}

bool ReminderScan::run(FolderWalk &walk)
{
    const bool finished = walk.visitCardDocuments([this](const QString &path) { scanDocument(path); });
    m_unreadable += walk.unreadable();
    return finished;
}

void ReminderScan::scanDocument(const QString &path)
{
    // An older card format holds no reminders.
    if (CardDB::isOldType(FileMeta::macType(path)))
        return;
    CardDB card;
    const QString name = QFileInfo(path).fileName();
    // Reminders come from every document, whatever its password.
    if (DocumentReader::card(path, card, [](const QString &) { return true; }) != DocumentReader::Outcome::Read) {
        m_damaged << name;
        return;
    }
    for (qint32 page = 0; page < card.pPage.size(); ++page) {
        std::optional<ReminderItem> item = ReminderRule::item(card.pPage.at(page), m_today);
        if (!item)
            continue;
        item->fname = name;
        item->path = path;
        item->page = page;
        m_items << *item;
    }
}

QString ReminderScan::summary() const
{
    QStringList lines;
    if (!m_damaged.isEmpty()) {
        lines << QStringLiteral("次のカード書類は読み込めなかったため、リマインダに含めていません。");
        for (const QString &name : m_damaged)
            lines << QStringLiteral("・") + name;
    }
    if (m_unreadable > 0)
        lines << QStringLiteral("開けないファイルやフォルダが%1個あったため、リマインダに含めていません。").arg(m_unreadable);
    return lines.join(QLatin1Char('\n'));
}
