// The card-base window's data: the event cards of every card document below
// the documents folder, chained into the days of the day map.
#include "BoardDB.h"

#include "board/BoardHost.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "shared/FolderWalk.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"

#include <QFileInfo>

BoardDB::CardReader &BoardDB::cardReader()
{
    static CardReader reader;
    return reader;
}

void BoardDB::setCardReader(CardReader reader)
{
    cardReader() = std::move(reader);
}

bool BoardDB::cancelled() const
{
    return pBwin && pBwin->userCancelled();
}

bool BoardDB::walkDayCards(qint32 year, qint32 month, qint32 day, BoardHost *host,
                           const std::function<bool(const CardItem &)> &visit) const
{
    int row, slot;
    if (!DayMap::locate(year, month, day, &row, &slot))
        return true;
    qint32 steps = 0;
    for (qint32 item = pCflg.link(row, slot); item > 0 && item < pPItem.size() && steps < pPItem.size(); ++steps) {
        if (!visit(pPItem.at(item)))
            return true;
        // The gathering may start again while the walk yields: the link is
        // taken first, and each one is checked against the card items anew.
        item = pPItem.at(item).next;
        if (host && host->userCancelled())
            return false;
    }
    return true;
}

void BoardDB::InitAppC()
{
    InitPref();
    InitPref2();
    if (!LoadCbase())
        pDateC = Clock::now();
    // A second opening of a live window still holds the last gathering's links.
    pCflg.clearLinks();
    AddCDB();
}

void BoardDB::AddCDB()
{
    const QString documents = Globals::gPrefS.value(19);
    if (documents.isEmpty())
        Ui::get().messageBox(QStringLiteral("Personal Folder Open Error."));
    pCIcnt = 1;
    pPcnt = 1;
    pCItem.resize(1);
    pPItem.resize(1);
    if (documents.isEmpty())
        return;
    // The entries keep the paths as the documents folder gives them.
    FolderWalk::cardDocuments([this] { return cancelled(); }).visitCardDocuments([this](const QString &path) {
        if (AddCDB2(path, pCIcnt))
            ++pCIcnt;
    });
}

bool BoardDB::AddCDB2(const QString &file, qint32 entry)
{
    CardFileEntry fileEntry;
    fileEntry.path = file;
    fileEntry.name = QFileInfo(file).fileName();
    const std::optional<QList<CardPageInfo>> pages =
        cardReader() ? cardReader()(file) : std::nullopt;
    const bool linking = pBwin && pBwin->isCardBase();
    for (qint32 i = 0; pages && i < pages->size(); ++i) {
        const CardPageInfo &page = pages->at(i);
        if (page.heading.isEmpty() || page.kind != 0)
            continue;
        if (fileEntry.pmax == 0)
            fileEntry.page = pPcnt;
        CardItem item;
        item.card = entry;
        item.page = i;
        item.catgy = page.category;
        item.dow = page.weekday;
        item.finFlg = page.done;
        item.text = page.heading;
        pPItem.resize(pPcnt + 1);
        pPItem[pPcnt] = item;
        AddCDB2sft(page.year, page.month, page.day, page.repeat, page.shift);
        if (linking)
            linkCardItem(pPcnt);
        ++pPcnt;
        ++fileEntry.pmax;
    }
    pCItem.resize(entry + 1);
    pCItem[entry] = fileEntry;
    return fileEntry.pmax > 0;
}

void BoardDB::AddCDB2sft(qint32 year, qint32 month, qint32 day, qint32 repeat, qint32 shift)
{
    CardItem &item = pPItem[pPcnt];
    item.year = year;
    item.month = month;
    item.day = day;
    if (day <= 31 && (repeat == 3 || repeat == 4) && shift >= 1)
        Globals::gMJD2YMD(Globals::gYMD2MJD(year, month, day) - shift, item.year, item.month, item.day);
}

void BoardDB::linkCardItem(qint32 n)
{
    const CardItem &item = pPItem[n];
    // Only a date of the day map's years has a day word to link from.
    if (item.year < DayMap::kFirstYear || item.year > DayMap::kLastYear)
        return;
    const qint32 day = Globals::gDayWeekDow(item.year, item.month, item.day, item.dow);
    int row, slot;
    if (DayMap::locate(item.year, item.month, day, &row, &slot))
        AddCDBlink(row, slot, n);
}

void BoardDB::AddCDBlink(int row, int slot, qint32 n)
{
    qint32 i = pCflg.link(row, slot);
    if (i == 0) {
        // Only items up to 65,535 fit the day word's link.
        if (n <= DayMap::kMaxLink)
            pCflg.setLink(row, slot, n);
        return;
    }
    for (qint32 steps = 0; i > 0 && i < pPItem.size() && steps < pPItem.size(); ++steps) {
        if (cancelled())
            return;
        if (pPItem[i].next == 0) {
            pPItem[i].next = n;
            return;
        }
        i = pPItem[i].next;
    }
}
