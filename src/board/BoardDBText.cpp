// Day records from styled text: the text areas of the board window, card
// headings posted into a board, and the records of old board files.
#include "BoardDB.h"

#include "board/BoardHost.h"
#include "board/StyleScrap.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsStyle.h"
#include "util/DecimalText.h"

#include <QTextDocument>

namespace {

// The style string and style data of styled text.
std::pair<QByteArray, QByteArray> encoded(const StyledText &text)
{
    QTextDocument doc;
    StyleScrap::useSystemFont(doc);
    text.toDocument(doc);
    return {Globals::gStyleGet(doc), StyleScrap::fromStyledText(StyledText::fromDocument(doc))};
}

} // namespace

QString BoardDB::plainText(const QByteArray &styleString)
{
    return Globals::gStyleText(styleString);
}

void BoardDB::AddRDB(qint32 year, qint32 month, qint32 day, const QTextDocument &area, const QString &tag)
{
    AddRDB1(year, month, day, area, tag);
}

bool BoardDB::AddRDB1(qint32 year, qint32 month, qint32 day, const QTextDocument &area, const QString &tag)
{
    return AddRDB2(year, month, day, Globals::gStyleGet(area),
                   StyleScrap::fromStyledText(StyledText::fromDocument(area)), Globals::gGetPAlign(area),
                   tag);
}

qint32 BoardDB::cardPostingDay(qint32 year, qint32 month, qint32 day, qint32 weekday)
{
    // The boards' calendar covers 1995 to 2019.
    if (year < 1995 || year > 2019 || month < 1 || month > 12)
        return 0;
    const qint32 resolved = day > 31 ? Globals::gDayWeekDow(year, month, day, weekday) : day;
    return resolved >= 1 && resolved <= Globals::gDayCount(year, month) ? resolved : 0;
}

BoardDB::CardPosting BoardDB::AddRDBcard(qint32 year, qint32 month, qint32 day, const QString &heading)
{
    int row, slot;
    if (!DayMap::locate(year, month, day, &row, &slot))
        return CardPosting::NoSuchDay;
    const qint32 first = pCflg.link(row, slot);
    if (first > 0 && first < recordEnd()) {
        DayRecord &record = pRItem[first];
        StyledText text = Globals::gStyleSet(record.text);
        // The heading follows on a new line in the style of the last character.
        if (text.runs.isEmpty())
            text.runs.append(StyledText::Run());
        text.runs.last().text += Globals::gCR + heading;
        std::tie(record.text, record.styleData) = encoded(text);
    } else {
        DayRecord record;
        record.year = year;
        record.month = month;
        record.day = day;
        StyledText text;
        text.runs.append(StyledText::Run());
        text.runs.last().text = heading;
        std::tie(record.text, record.styleData) = encoded(text);
        if (!appendRecord(row, slot, record))
            return CardPosting::BoardFull;
    }
    wChanged(true);
    if (pBwin)
        pBwin->refreshRecordList();
    return CardPosting::Posted;
}

QList<qint32> BoardDB::AddRDBcardQuit(const QStringList &postings)
{
    const QStringList &list = Globals::gCtoB;
    const qint32 count = DecimalText::leadingNumber(list.value(0).toUtf8());
    QStringList held;
    QList<qint32> refused;
    for (qint32 k = 0; k < count; ++k) {
        const QString id = postings.value(k);
        // Posted already by a quit whose journal outlived it.
        const bool postedBefore = !id.isEmpty() && pPosted.contains(id);
        auto number = [&](int i) { return DecimalText::leadingNumber(list.value(5 * k + i).toUtf8()); };
        if (postedBefore || AddRDBcard(number(1), number(2), number(3), list.value(5 * k + 4)) == CardPosting::Posted)
            held.append(id);
        else
            refused.append(k);
    }
    // Entries of earlier lists never come back: the current list's are enough.
    pPosted = held;
    pPosted.removeAll(QString());
    pChanged2 = true;
    return refused;
}

QByteArray BoardDB::LoadOldBoardStyl(const QByteArray &text, const QByteArray &styleData) const
{
    return StyleScrap::styleString(text, styleData.isEmpty() ? pStyleInit : styleData);
}
