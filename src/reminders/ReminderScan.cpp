/*
 * Gathers reminder items from the card documents a FolderWalk lists, judging each page with
 * ReminderRule and tallying what cannot be reminded of. run has the walk read each document
 * through scanDocument and passes the Findings to take, which alone adds to the items, damaged
 * names, shift flag and past-calendar count. summary turns those totals into the notice for the
 * user, one part per kind of problem.
 */
#include "reminders/ReminderScan.h"

#include "card/CardDB.h"
#include "card/RepeatRule.h"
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
    const QStringList files = walk.files(FolderWalk::isCardDocument);
    const bool finished = walk.visitRead<Finding>(
        files, [files, today = m_today](qsizetype i) { return scanDocument(files.at(i), today); },
        [this](const QString &path, const Finding &finding) { take(path, finding); });
    // Added to rather than set, so counts from earlier runs are kept.
    m_unreadable += walk.unreadable();
    return finished;
}

ReminderScan::Finding ReminderScan::scanDocument(const QString &path, const QDate &today)
{
    Finding finding;
    CardDB card;
    // Reminders come from every document, whatever its password.
    if (DocumentReader::card(path, card, [](const QString &) { return true; }) != DocumentReader::Outcome::Read) {
        // An older card format holds no reminders; any other file is damaged.
        finding.damaged = !CardDB::isOldType(FileMeta::macType(path));
        return finding;
    }
    const QString name = QFileInfo(path).fileName();
    for (qint32 page = 0; page < card.pPage.size(); ++page) {
        ReminderRule::Verdict verdict = ReminderRule::judge(card.pPage.at(page), today);
        finding.shiftStopped |= verdict.shiftStopped;
        // Counts pages, not documents: one document with three cards dated past the calendar adds
        // 3.
        finding.pastCalendar += verdict.pastCalendar ? 1 : 0;
        std::optional<ReminderItem> &item = verdict.item;
        if (!item)
            continue;
        // The rule leaves name, path and page empty; they are filled here so the window can open
        // the card.
        item->fname = name;
        item->path = path;
        item->page = page;
        finding.items << *item;
    }
    return finding;
}

void ReminderScan::take(const QString &path, const Finding &finding)
{
    if (finding.damaged)
        m_damaged << QFileInfo(path).fileName();
    m_shiftStopped |= finding.shiftStopped;
    m_pastCalendar += finding.pastCalendar;
    m_items << finding.items;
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
    if (m_pastCalendar > 0)
        lines << QStringLiteral("日付が%1年より後のカードが%2枚あります。カレンダーは%1年までのため、"
                                "これらのカードの期日は確かめられず、リマインダに含めていません。")
                     .arg(RepeatRule::kLastYear)
                     .arg(m_pastCalendar);
    // Empty when nothing was damaged, unreadable or past the calendar.
    return lines.join(QLatin1Char('\n'));
}
