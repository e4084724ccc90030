/*
 * Holds the calendar's entries and keeps their derived fields up to date. Events (kind 0) and
 * to-dos (kind 1) are QVariantMaps in pPage, filled from slot 0 up to pMxPageD. pPgIdx maps a
 * write-order position below pMxPage to an index into pPage. SetDBevent and SetDBtodo build a map,
 * give it an identifier and stamp in storeIdentity, and append it; the RemakeDB methods change an
 * entry found by position. For events, SetDBevent2 copies the RRULE parts into keys of their own
 * and splits DTSTART and DTEND into number fields such as yyS or ssE.
 */
#include "iCal.h"

#include "shared/Globals.h"
#include "util/DecimalText.h"

#include <QUuid>

namespace {

// Rule parts copied out of RRULE as keys of their own, matched after upper-casing; any other part
// name is dropped.
const QStringList kRuleParts = {
    QStringLiteral("FREQ"),     QStringLiteral("UNTIL"),      QStringLiteral("COUNT"),
    QStringLiteral("INTERVAL"), QStringLiteral("BYSECOND"),   QStringLiteral("BYMINUTE"),
    QStringLiteral("BYHOUR"),   QStringLiteral("BYDAY"),      QStringLiteral("BYMONTHDAY"),
    QStringLiteral("BYYEARDAY"), QStringLiteral("BYWEEKNO"),  QStringLiteral("BYMONTH"),
    QStringLiteral("BYSETPOS"), QStringLiteral("WKST")};

// Field n (from 1) of text at sep: empty past the last field.
QString field(const QString &text, QChar sep, qsizetype n)
{
    // QString::section with equal start and end gives one field: for
    // "TZID=Asia/Tokyo:yyyymmddThhmmss" at ':', n 2 is the text after the first colon and n 1 the
    // text before it.
    return text.section(sep, n - 1, n - 1);
}

double number(const QString &text, qsizetype from, qsizetype count)
{
    // Takes count bytes from offset from of the Latin-1 form and reads them with
    // DecimalText::leadingNumber; a text shorter than from + count hands on a short or empty
    // slice.
    return DecimalText::leadingNumber(text.toLatin1().mid(from, count));
}

// The date and time texts of a start or end; false for a parameter that is
// neither VALUE nor TZID, which leaves both texts as they were.
bool splitDate(const QString &text, QString &date, QString &time, bool &allday)
{
    // The name before the first '=', so "VALUE=DATE:yyyymmdd" gives VALUE; a bare value with no
    // '=' is taken whole and matches neither case.
    const QString parameter = field(text, QLatin1Char('='), 1).trimmed().toUpper();
    if (parameter == QLatin1String("VALUE")) {
        // A date-only start: the text after the first colon is the date, the time is set to
        // midnight, and the entry is marked all-day.
        date = field(text, QLatin1Char(':'), 2);
        time = QStringLiteral("000000");
        allday = true;
        return true;
    }
    if (parameter == QLatin1String("TZID")) {
        const QString dateTime = field(text, QLatin1Char(':'), 2);
        // Date and time on either side of the 'T'; a value without 'T' leaves the time empty.
        date = field(dateTime, QLatin1Char('T'), 1);
        time = field(dateTime, QLatin1Char('T'), 2);
        allday = false;
        return true;
    }
    return false;
}

void storeDate(QVariantMap &entry, const QString &date, const QString &time, QChar which)
{
    const auto key = [which](const char *prefix) { return QString::fromLatin1(prefix) + which; };
    // Keys are the prefix followed by which, e.g. yyS, mmS and ddS for a start; the date is cut as
    // yyyymmdd and the time as hhmmss by byte offset.
    entry.insert(key("yy"), number(date, 0, 4));
    entry.insert(key("mm"), number(date, 4, 2));
    entry.insert(key("dd"), number(date, 6, 2));
    entry.insert(key("hh"), number(time, 0, 2));
    entry.insert(key("mn"), number(time, 2, 2));
    entry.insert(key("ss"), number(time, 4, 2));
}

} // namespace

QVariantMap *iCal::entryIndex(qint32 index)
{
    // Returns a pointer into pPage, or null when out of range. A later appendEntry that resizes
    // pPage may move the entries, so the pointer must not be kept across it.
    return index >= 0 && index < pPage.size() ? &pPage[index] : nullptr;
}

QVariantMap *iCal::entryAt(qint32 position)
{
    // position is in write order and is bounded by both pMxPage and pPgIdx; entryIndex then checks
    // the index it maps to against pPage.
    return position >= 0 && position < pMxPage && position < pPgIdx.size() ? entryIndex(pPgIdx.at(position))
                                                                              : nullptr;
}

void iCal::appendEntry(const QVariantMap &entry)
{
    // pPage starts with one empty slot, so the first entry fills slot 0 without growing the list;
    // later entries grow it to pMxPageD + 1.
    if (pPage.size() <= pMxPageD)
        pPage.resize(pMxPageD + 1);
    pPage[pMxPageD] = entry;
    // An event's derived fields are made from the stored copy before the counts move; entryIndex
    // needs only the slot to exist.
    if (entry.value(QStringLiteral("kind")).toInt() == 0)
        SetDBevent2(pMxPageD);
    // Traced from the start: both counts are 0 and pPgIdx is {0}. The first entry lands in slot 0,
    // both counts become 1, and position 0 maps to index 0. A second entry lands in slot 1, and
    // position 1 maps to 1.
    ++pMxPage;
    ++pMxPageD;
    pPgIdx.resize(pMxPage);
    pPgIdx[pMxPage - 1] = pMxPageD - 1;
}

// Every entry carries a unique identifier and a time stamp: a calendar
// program needs both to tell entries apart and to know which copy is newer.
// An identifier the entry already has is kept when none is given.
void iCal::storeIdentity(QVariantMap &entry, const QString &uid, const QString &stamp)
{
    if (!uid.isEmpty())
        entry.insert(QStringLiteral("UID"), uid);
    else if (entry.value(QStringLiteral("UID")).toString().isEmpty())
        entry.insert(QStringLiteral("UID"), QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@quorvane"));
    // DTSTAMP is replaced on every call, with the current time from Globals when stamp is empty,
    // so a remake without a stamp marks the entry as changed now.
    entry.insert(QStringLiteral("DTSTAMP"), stamp.isEmpty() ? Globals::gNowDateZuru() : stamp);
}

void iCal::SetDBevent(const QString &start, const QString &end, const QString &summary, const QString &description,
                      const QString &uid, const QString &sequence, const QString &stamp, const QString &rule,
                      const QString &alarm)
{
    // kind 0 marks an event for appendEntry and SaveFile2. Empty texts are stored too; the writer
    // leaves out lines whose value is empty.
    QVariantMap entry{{QStringLiteral("kind"), 0},          {QStringLiteral("DTSTART"), start},
                      {QStringLiteral("DTEND"), end},        {QStringLiteral("SUMMARY"), summary},
                      {QStringLiteral("DESCRIPTION"), description}, {QStringLiteral("SEQUENCE"), sequence},
                      {QStringLiteral("RRULE"), rule},       {QStringLiteral("ALARM"), alarm}};
    storeIdentity(entry, uid, stamp);
    appendEntry(entry);
}

void iCal::SetDBtodo(const QString &start, const QString &summary, const QString &description, const QString &uid,
                     const QString &sequence, const QString &stamp, const QString &status, const QString &completed)
{
    // kind 1 marks a to-do. It has no end, rule or alarm, and appendEntry makes no derived fields
    // for it.
    QVariantMap entry{{QStringLiteral("kind"), 1},          {QStringLiteral("DTSTART"), start},
                      {QStringLiteral("SUMMARY"), summary},  {QStringLiteral("DESCRIPTION"), description},
                      {QStringLiteral("SEQUENCE"), sequence}, {QStringLiteral("STATUS"), status},
                      {QStringLiteral("COMPLETED"), completed}};
    storeIdentity(entry, uid, stamp);
    appendEntry(entry);
}

void iCal::RemakeDBevent(qint32 position, const QString &start, const QString &end, const QString &summary,
                         const QString &description, const QString &uid, const QString &sequence,
                         const QString &stamp, const QString &rule, const QString &alarm)
{
    // Looked up by write-order position; a position with no entry leaves everything unchanged.
    QVariantMap *entry = entryAt(position);
    if (!entry)
        return;
    // The kind, and any keys not named here such as the derived date fields, stay as they were
    // until the calls below redo them.
    entry->insert(QStringLiteral("DTSTART"), start);
    entry->insert(QStringLiteral("DTEND"), end);
    entry->insert(QStringLiteral("SUMMARY"), summary);
    entry->insert(QStringLiteral("DESCRIPTION"), description);
    entry->insert(QStringLiteral("SEQUENCE"), sequence);
    entry->insert(QStringLiteral("RRULE"), rule);
    entry->insert(QStringLiteral("ALARM"), alarm);
    storeIdentity(*entry, uid, stamp);
    // The derived fields are keyed by the pPage index that the position maps to. SetDBevent2 reads
    // the RRULE just stored, so the rule parts are stored twice with the same values.
    const qint32 index = pPgIdx.at(position);
    RemakeDBevent2(index, rule);
    SetDBevent2(index);
}

void iCal::RemakeDBtodo(qint32 position, const QString &start, const QString &summary, const QString &description,
                        const QString &uid, const QString &sequence, const QString &stamp, const QString &status,
                        const QString &completed)
{
    QVariantMap *entry = entryAt(position);
    if (!entry)
        return;
    entry->insert(QStringLiteral("DTSTART"), start);
    entry->insert(QStringLiteral("SUMMARY"), summary);
    entry->insert(QStringLiteral("DESCRIPTION"), description);
    entry->insert(QStringLiteral("SEQUENCE"), sequence);
    entry->insert(QStringLiteral("STATUS"), status);
    entry->insert(QStringLiteral("COMPLETED"), completed);
    storeIdentity(*entry, uid, stamp);
}

void iCal::storeRuleParts(QVariantMap &entry, const QString &rule)
{
    // One part per ';' plus one, so an empty rule gives one empty part whose empty name matches
    // nothing. For "FREQ=WEEKLY;INTERVAL=2" the entry gets FREQ WEEKLY and INTERVAL 2.
    const qsizetype count = rule.count(QLatin1Char(';')) + 1;
    for (qsizetype i = 1; i <= count; ++i) {
        const QString part = field(rule, QLatin1Char(';'), i);
        const QString name = field(part, QLatin1Char('='), 1).trimmed().toUpper();
        // Parts are only inserted: a part that rule lacks keeps whatever value that key had
        // before.
        if (kRuleParts.contains(name))
            entry.insert(name, field(part, QLatin1Char('='), 2));
    }
}

void iCal::RemakeDBevent2(qint32 index, const QString &rule)
{
    // index is a pPage index, not a write-order position; an index out of range is ignored.
    if (QVariantMap *entry = entryIndex(index))
        storeRuleParts(*entry, rule);
}

void iCal::SetDBevent2(qint32 index)
{
    QVariantMap *entry = entryIndex(index);
    if (!entry)
        return;
    storeRuleParts(*entry, entry->value(QStringLiteral("RRULE")).toString());

    QString date;
    QString time;
    bool allday = false;
    // allday is stored only when the start has a VALUE or TZID parameter. Otherwise date and time
    // stay empty, and the start fields below become the numbers of empty slices.
    if (splitDate(entry->value(QStringLiteral("DTSTART")).toString(), date, time, allday))
        entry->insert(QStringLiteral("allday"), allday);
    storeDate(*entry, date, time, QLatin1Char('S'));
    // The end's allday is not stored. An end with neither parameter leaves date and time as the
    // start set them, so the E fields copy the start; ExportCard passes the same text for both.
    splitDate(entry->value(QStringLiteral("DTEND")).toString(), date, time, allday);
    storeDate(*entry, date, time, QLatin1Char('E'));
}
