/*
 * Writes the entry list into a calendar file. SaveFile builds a new file in memory: the header,
 * one zone block (kept from a read, or the computer's own), blocks for other zones the entries
 * name, every entry, and END:VCALENDAR. SaveFileAppend copies an existing file up to the end line
 * that closes its calendar, refreshing each LAST-MODIFIED. It inserts the missing zone blocks and
 * all entries there, then copies the rest. SaveFile2 walks pPgIdx in write order, calling
 * writeEvent or writeTodo. CalendarFile::save is reached only after every step has succeeded, so
 * an earlier failure only sets pError.
 */
#include "iCal.h"

#include "CalendarFile.h"
#include "ContentLine.h"
#include "LineReader.h"
#include "ZoneBlock.h"
#include "shared/Globals.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr char kProductId[] = "-//Kestrane Software//Porlisk 1.0//EN";

void putLine(QByteArray &out, const QString &line)
{
    // Every generated line goes through ContentLine::fold; lines copied from an existing file are
    // appended raw with CRLF instead.
    out += ContentLine::fold(line);
}

void putLines(QByteArray &out, const QStringList &lines)
{
    for (const QString &line : lines)
        putLine(out, line);
}

// A stored text that is written unchanged: "NAME:" and the value.
void putValue(QByteArray &out, const QVariantMap &entry, const QString &name)
{
    // An empty value writes no line at all.
    const QString value = ContentLine::plain(entry.value(name).toString());
    if (!value.isEmpty())
        putLine(out, name + QLatin1Char(':') + value);
}

void putText(QByteArray &out, const QVariantMap &entry, const QString &name)
{
    // The emptiness test is made on the stored text; SaveContLine escapes that text for the line.
    const QString text = entry.value(name).toString();
    if (!text.isEmpty())
        putLine(out, name + QLatin1Char(':') + iCal::SaveContLine(text));
}

// A start or end: its stored text begins with its parameter ("TZID=...:"),
// which follows ";"; a bare value follows ":".
void putDate(QByteArray &out, const QVariantMap &entry, const QString &name)
{
    const QString value = ContentLine::plain(entry.value(name).toString());
    if (value.isEmpty())
        return;
    const QString head = value.section(QLatin1Char(':'), 0, 0);
    // A parameter needs a ':' with '=' before it. "VALUE=DATE:yyyymmdd" becomes
    // DTSTART;VALUE=DATE:yyyymmdd, while a bare yyyymmddThhmmss without ':' becomes
    // DTSTART:yyyymmddThhmmss.
    const bool hasParameter = value.contains(QLatin1Char(':')) && head.contains(QLatin1Char('='));
    putLine(out, name + (hasParameter ? QLatin1Char(';') : QLatin1Char(':')) + value);
}

// A trigger is a duration ("-PT15M") by default; a date and time needs its
// value type named.
QString triggerLine(const QString &alarm)
{
    static const QRegularExpression duration(QStringLiteral("^[+-]?P"));
    // An optional sign followed by P marks a duration. Anything else is taken as a date-time,
    // which is the form readAlarm leaves after dropping the VALUE parameter.
    if (duration.match(alarm).hasMatch())
        return QStringLiteral("TRIGGER:") + alarm;
    return QStringLiteral("TRIGGER;VALUE=DATE-TIME:") + alarm;
}

// Physical lines grouped into content lines: each group is the index of its
// first physical line and its text with the continuations joined.
struct Logical {
    // first is a physical line index, and count is the number of physical lines the group spans.
    qsizetype first = 0;
    qsizetype count = 0;
    QString text;
};

QList<Logical> logicalLines(const QList<QByteArray> &lines)
{
    QList<Logical> logical;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &text = lines.at(i);
        // A continuation line loses its first character when joined. One at the very start, with
        // nothing to join to, opens a group of its own. Each physical line is decoded from UTF-8
        // separately.
        if (LineReader::isContinuation(text) && !logical.isEmpty()) {
            logical.last().text += QString::fromUtf8(text.mid(1));
            ++logical.last().count;
        } else {
            logical.append({i, 1, QString::fromUtf8(text)});
        }
    }
    return logical;
}

// Where new entries go into an existing calendar: the physical line of the
// last END:VCALENDAR that closes the calendar, or the end of the file when a
// calendar whose components are all closed lacks its end line. -1 when the
// structure is broken.
qsizetype insertionPoint(const QList<Logical> &logical, qsizetype lineCount, bool &needEnd)
{
    // A stack of open component names: BEGIN pushes, and END must match the top, both compared
    // upper-cased.
    QStringList open;
    qsizetype at = -1;
    for (const Logical &line : logical) {
        const QString name = ContentLine::name(line.text);
        const QString component = ContentLine::value(line.text).trimmed().toUpper();
        if (name == QLatin1String("BEGIN")) {
            open.append(component);
        } else if (name == QLatin1String("END")) {
            // A mismatched END stops the scan. The last calendar closed before it, if any, is
            // still the insertion point; otherwise the result is -1.
            if (open.isEmpty() || open.last() != component)
                return at;
            open.removeLast();
            // Each top-level calendar that closes moves the point, so with several the last one
            // wins; the point is the first physical line of that END.
            if (open.isEmpty() && component == QLatin1String("VCALENDAR"))
                at = line.first;
        }
    }
    needEnd = false;
    // When no calendar has closed, only a lone open VCALENDAR is mended, by inserting at the end
    // and writing its END line. Any other unclosed component, or no calendar at all, gives -1.
    if (at < 0 && open == QStringList{QStringLiteral("VCALENDAR")}) {
        needEnd = true;
        return lineCount;
    }
    return at;
}

// The zones that the time-zone blocks among the lines define.
QStringList definedZones(const QList<Logical> &logical, qsizetype before)
{
    // Only lines before the insertion point count. A zone defined twice is listed twice, which
    // does no harm to the contains test in appendZoneBlocks.
    QStringList zones;
    bool inBlock = false;
    for (const Logical &line : logical) {
        if (line.first >= before)
            break;
        if (ContentLine::is(line.text, QStringLiteral("BEGIN"), QStringLiteral("VTIMEZONE")))
            inBlock = true;
        else if (ContentLine::is(line.text, QStringLiteral("END"), QStringLiteral("VTIMEZONE")))
            inBlock = false;
        else if (inBlock && ContentLine::name(line.text) == QLatin1String("TZID"))
            zones.append(ContentLine::value(line.text).trimmed());
    }
    return zones;
}

// A line of white space only, Unicode's blanks (no-break and ideographic
// spaces) included: one notion for the whole file.
bool isBlank(const Logical &line)
{
    return line.text.trimmed().isEmpty();
}

} // namespace

bool iCal::fail(const QString &message)
{
    // Sets pError and returns false, so callers can return fail(...) directly.
    pError = message;
    return false;
}

QStringList iCal::zonesUsed() const
{
    QStringList zones;
    // Zones are listed in write order, start before end, each once; a start or end without a TZID
    // parameter adds none.
    for (qint32 k = 0; k < pMxPage && k < pPgIdx.size(); ++k) {
        const QVariantMap &entry = pPage.value(pPgIdx.at(k));
        for (const char *key : {"DTSTART", "DTEND"}) {
            const QString zone = ContentLine::tzidOf(entry.value(QLatin1String(key)).toString());
            if (!zone.isEmpty() && !zones.contains(zone))
                zones.append(zone);
        }
    }
    return zones;
}

// Writes a block for every zone the entries name that the file does not
// define yet; fails, writing nothing, when a zone is unknown.
bool iCal::appendZoneBlocks(QByteArray &out, const QStringList &defined, const QString &stamp)
{
    QByteArray blocks;
    // Blocks go into a separate buffer and reach out only when every zone was found; this is how a
    // failure writes nothing.
    for (const QString &zone : zonesUsed()) {
        if (defined.contains(zone))
            continue;
        const QStringList block = ZoneBlock::lines(zone, stamp);
        if (block.isEmpty())
            return fail(QStringLiteral("時間帯「%1」の情報が見つからないため、カレンダーファイルに書き出せません。").arg(zone));
        putLines(blocks, block);
    }
    out += blocks;
    return true;
}

bool iCal::SaveFile(const QString &file)
{
    using namespace Globals;
    // The name read from a file, else the first part of the file name as gExtractBodyAndExtn
    // splits it.
    QString name = pCnam;
    if (name.isEmpty()) {
        QString extension;
        gExtractBodyAndExtn(QFileInfo(file).fileName(), name, extension);
    }
    // One stamp serves every LAST-MODIFIED line and every new block.
    const QString stamp = gNowDateZuru();
    // gTzid when gTzflg is set, else the export zone. It is written as X-WR-TIMEZONE and chooses
    // the first block.
    const QString systemZone = gTzflg ? gTzid : QString::fromLatin1(kExportZone);

    QByteArray out;
    putLines(out, {QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:2.0"),
                   QStringLiteral("X-WR-CALNAME:") + ContentLine::escapeText(name),
                   QStringLiteral("PRODID:") + QLatin1String(kProductId),
                   QStringLiteral("X-WR-TIMEZONE:") + systemZone, QStringLiteral("CALSCALE:GREGORIAN"),
                   QStringLiteral("METHOD:PUBLISH")});
    // A block kept from a read file stands in place of the computer's own,
    // its lines (folded as they were read) unchanged.
    const QStringList head = pTzone.isEmpty() ? ZoneBlock::lines(systemZone, stamp) : pTzone.split(QLatin1Char('\r'));
    // When ZoneBlock::lines does not know the system zone, it gives no lines and nothing is
    // written here; an entry naming that zone then fails in appendZoneBlocks.
    if (pTzone.isEmpty()) {
        putLines(out, head);
    } else {
        // Kept lines get CRLF ends but are not refolded.
        for (const QString &line : head)
            out += line.toUtf8() + "\r\n";
    }
    // The head block's zone counts as defined, so it is not written a second time.
    if (!appendZoneBlocks(out, {ZoneBlock::tzidOf(head)}, stamp))
        return false;
    SaveFile2(out);
    // Entries come before the end line, and nothing reaches the disk until CalendarFile::save.
    putLine(out, QStringLiteral("END:VCALENDAR"));
    return CalendarFile::save(file, out, pError);
}

bool iCal::SaveFileAppend()
{
    if (pFI.isEmpty())
        return fail(QStringLiteral("カレンダーファイルが指定されていません。"));
    QByteArray old;
    if (!CalendarFile::read(pFI, old, pError))
        return false;
    const QList<QByteArray> lines = LineReader::split(old);
    const QList<Logical> logical = logicalLines(lines);
    const auto firstUsed = std::find_if_not(logical.cbegin(), logical.cend(), isBlank);
    // An empty or all-blank file is written as a new calendar.
    if (firstUsed == logical.cend())
        return SaveFile(pFI);

    const QString fileName = QFileInfo(pFI).fileName();
    // The first line that is not blank must open a calendar.
    if (!ContentLine::is(firstUsed->text, QStringLiteral("BEGIN"), QStringLiteral("VCALENDAR")))
        return fail(QStringLiteral("「%1」はカレンダーファイルではないため、予定を追加できません。").arg(fileName));
    bool needEnd = false;
    const qsizetype at = insertionPoint(logical, lines.size(), needEnd);
    if (at < 0)
        return fail(QStringLiteral("カレンダーファイル「%1」が壊れているため、予定を追加できません。").arg(fileName));

    const QString stamp = Globals::gNowDateZuru();
    QByteArray out;
    out.reserve(old.size() + 4096);
    for (const Logical &line : logical) {
        if (line.first >= at)
            break;
        // Every LAST-MODIFIED line before the insertion point, including those inside zone blocks
        // and entries, is rewritten with the new stamp and folded afresh. All other lines are
        // copied as their own physical lines.
        if (ContentLine::name(line.text) == QLatin1String("LAST-MODIFIED")) {
            putLine(out, QStringLiteral("LAST-MODIFIED:") + stamp);
            continue;
        }
        for (qsizetype i = line.first; i < line.first + line.count; ++i)
            out += lines.at(i) + "\r\n";
    }
    // Zones defined before the insertion point count as present; blocks for the rest go just
    // before the new entries.
    if (!appendZoneBlocks(out, definedZones(logical, at), stamp))
        return false;
    // Every held entry is written, not only those added since the file was read, and that includes
    // any that LoadFile added.
    SaveFile2(out);
    // The END line is written only when insertionPoint mended an unclosed calendar.
    if (needEnd)
        putLine(out, QStringLiteral("END:VCALENDAR"));
    // The closing END:VCALENDAR and everything after it are copied unchanged.
    for (qsizetype i = at; i < lines.size(); ++i)
        out += lines.at(i) + "\r\n";
    return CalendarFile::save(pFI, out, pError);
}

void iCal::SaveFile2(QByteArray &out)
{
    for (qint32 k = 0; k < pMxPage && k < pPgIdx.size(); ++k) {
        // pPage.value gives a copy, or an empty map for an index out of range. An empty map's
        // missing kind matches neither case, so it writes nothing.
        const QVariantMap entry = pPage.value(pPgIdx.at(k));
        const QVariant kind = entry.value(QStringLiteral("kind"));
        if (kind == QVariant(0))
            writeEvent(out, entry, k);
        else if (kind == QVariant(1))
            writeTodo(out, entry);
    }
}

void iCal::writeEvent(QByteArray &out, const QVariantMap &entry, qint32 position)
{
    putLine(out, QStringLiteral("BEGIN:VEVENT"));
    putDate(out, entry, QStringLiteral("DTSTART"));
    putDate(out, entry, QStringLiteral("DTEND"));
    putText(out, entry, QStringLiteral("SUMMARY"));
    putText(out, entry, QStringLiteral("DESCRIPTION"));
    for (const char *name : {"UID", "SEQUENCE", "DTSTAMP", "RRULE"})
        putValue(out, entry, QLatin1String(name));
    // SaveFile2a looks the alarm up again by position and finds the same entry.
    SaveFile2a(out, position);
    putLine(out, QStringLiteral("END:VEVENT"));
}

void iCal::writeTodo(QByteArray &out, const QVariantMap &entry)
{
    putLine(out, QStringLiteral("BEGIN:VTODO"));
    putDate(out, entry, QStringLiteral("DTSTART"));
    // A to-do has no end and no alarm; its status and completion are written before its texts.
    putValue(out, entry, QStringLiteral("STATUS"));
    putValue(out, entry, QStringLiteral("COMPLETED"));
    putText(out, entry, QStringLiteral("SUMMARY"));
    putText(out, entry, QStringLiteral("DESCRIPTION"));
    for (const char *name : {"UID", "SEQUENCE", "DTSTAMP"})
        putValue(out, entry, QLatin1String(name));
    putLine(out, QStringLiteral("END:VTODO"));
}

void iCal::SaveFile2a(QByteArray &out, qint32 position)
{
    const QVariantMap *entry = entryAt(position);
    // An entry with no alarm text writes no VALARM.
    const QString alarm = entry ? ContentLine::plain(entry->value(QStringLiteral("ALARM")).toString()) : QString();
    if (alarm.isEmpty())
        return;
    // The alarm is always a display alarm with a fixed description; only the trigger comes from
    // the entry.
    putLines(out, {QStringLiteral("BEGIN:VALARM"), triggerLine(alarm), QStringLiteral("DESCRIPTION:イベント通知"),
                   QStringLiteral("ACTION:DISPLAY"), QStringLiteral("END:VALARM")});
}

QString iCal::SaveContLine(const QString &text)
{
    return ContentLine::escapeText(text);
}
