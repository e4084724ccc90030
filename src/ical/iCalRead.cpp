/*
 * Reads a calendar file into the entry list. LoadFile gets the bytes through CalendarFile::read
 * and walks the top-level content lines with LineReader. It hands each VEVENT, VTODO and VTIMEZONE
 * to its reader, which consumes lines up to that component's END. readValues gathers the
 * properties an event or to-do keeps, and readEvent and readTodo pass them to SetDBevent and
 * SetDBtodo. readZone keeps the raw lines of a zone block in pTzone for SaveFile. One unescaping
 * template serves both the QString and the QByteArray forms, and pCancel is asked between lines.
 */
#include "iCal.h"

#include "CalendarFile.h"
#include "ContentLine.h"
#include "LineReader.h"

#include <type_traits>

namespace {

// The code of the unit at i: a UTF-16 unit of a text, a byte of bytes.
template <typename Text>
int unit(const Text &text, qsizetype i)
{
    // Bytes are read as unsigned, so a byte of 0x80 or above never compares as a negative code.
    if constexpr (std::is_same_v<Text, QString>)
        return text.at(i).unicode();
    else
        return quint8(text.at(i));
}

template <typename Text>
Text fromLatin1(const char *latin1)
{
    if constexpr (std::is_same_v<Text, QString>)
        return QString::fromLatin1(latin1);
    else
        return QByteArray(latin1);
}

// The escapes the reader resolves: the letter after the backslash.
bool isEscapeLetter(int c)
{
    return c == 'n' || c == 'N' || c == '\\' || c == ';' || c == ',' || c == '"' || c == 'r' || c == 't' || c == 'f';
}

template <typename Text>
Text escapeTest(const Text &text)
{
    // Returns a single backslash when some backslash is followed by an escape letter, else empty.
    // A backslash at the very end, or one before any other character, does not count, so a text
    // a\b gives empty.
    for (qsizetype i = text.indexOf('\\'); i >= 0 && i + 1 < text.size(); i = text.indexOf('\\', i + 1)) {
        if (isEscapeLetter(unit(text, i + 1)))
            return fromLatin1<Text>("\\");
    }
    return {};
}

// "\r" gives a line break only as the second of a pair ("\r\r", or "\r"
// before "\n", which gives its own); plain text between does not break the
// pair, any other escape does.
template <typename Text>
Text unescape(const Text &text)
{
    // Texts without a resolvable escape come back unchanged, lone backslashes included.
    if (escapeTest(text).isEmpty())
        return text;
    Text out;
    int returns = 0;
    qsizetype pos = 0;
    // Each pass copies the plain text up to the next backslash, then consumes that backslash with
    // the unit after it, so a doubled backslash is one pair and the search goes on after it.
    for (qsizetype at = text.indexOf('\\'); at >= 0; at = text.indexOf('\\', pos)) {
        out += text.mid(pos, at - pos);
        pos = at + 2;
        // A backslash as the last unit is copied as it is. pos then lies past the end, so the next
        // search finds nothing and no tail is added.
        if (at + 1 >= text.size()) {
            out += text.mid(at);
            returns = 0;
            continue;
        }
        const int c = unit(text, at + 1);
        // Traced: \r\r gives one CR. \r then \n gives one CR, from the \n. A single \r before the
        // end or before another escape gives nothing.
        if (c == 'r') {
            if (++returns > 1) {
                out += fromLatin1<Text>("\r");
                returns = 0;
            }
            continue;
        }
        returns = 0;
        // A line break is written as a CR alone. \t becomes four spaces, \f is dropped, and a
        // backslash before any other character is kept together with it.
        if (c == 'n' || c == 'N')
            out += fromLatin1<Text>("\r");
        else if (c == '\\' || c == ';' || c == ',' || c == '"')
            out += text.mid(at + 1, 1);
        else if (c == 't')
            out += fromLatin1<Text>("    ");
        else if (c != 'f')
            out += text.mid(at, 2);
    }
    if (pos < text.size())
        out += text.mid(pos);
    return out;
}

} // namespace

// Gives only the result of the test: a backslash when text holds a resolvable escape, else empty.
// GetContLineEscape is what resolves them.
QString iCal::GetContLineEscape2(const QString &text)
{
    return escapeTest(text);
}

QByteArray iCal::GetContLineEscapeB2(const QByteArray &text)
{
    return escapeTest(text);
}

QString iCal::GetContLineEscape(const QString &text)
{
    return unescape(text);
}

// Resolves escapes on bytes. UTF-8 multi-byte sequences never contain the ASCII units the escapes
// use, so undecoded text unescapes correctly.
QByteArray iCal::GetContLineEscapeB(const QByteArray &text)
{
    return unescape(text);
}

// The continuation lines are joined before the escapes are resolved: a line
// may be folded between a backslash and its letter.
QString iCal::GetContLine(LineReader &in, QString &value)
{
    // value is the current line's value. The continuation lines read next are decoded and appended
    // before unescaping, and the physical line after them is returned for the caller to handle.
    value = GetContLineEscape(value + QString::fromUtf8(in.readContinuations()));
    return QString::fromUtf8(in.readLine());
}

QByteArray iCal::GetContLineB(LineReader &in, QByteArray &value)
{
    value = GetContLineEscapeB(value + in.readContinuations());
    return in.readLine();
}

bool iCal::GetIcal()
{
    return LoadFile();
}

bool iCal::cancelled() const
{
    // Without a callback a read is never cancelled.
    return pCancel && pCancel();
}

bool iCal::LoadFile()
{
    // pFI names the file; without it the read fails before any file access.
    if (pFI.isEmpty())
        return fail(QStringLiteral("カレンダーファイルが指定されていません。"));
    QByteArray bytes;
    // CalendarFile::read fills pError on failure. Entries read here are added after those already
    // held, because the list is not cleared.
    if (!CalendarFile::read(pFI, bytes, pError))
        return false;
    LineReader in(bytes);
    while (!in.atEnd()) {
        const QString line = in.readContentLine();
        // Only top-level lines reach this check, since the component readers consume their own
        // lines; a later X-WR-CALNAME replaces an earlier one.
        LoadFileCalName(line);
        if (ContentLine::is(line, QStringLiteral("BEGIN"), QStringLiteral("VEVENT")))
            readEvent(in);
        else if (ContentLine::is(line, QStringLiteral("BEGIN"), QStringLiteral("VTODO")))
            readTodo(in);
        else if (ContentLine::is(line, QStringLiteral("BEGIN"), QStringLiteral("VTIMEZONE")))
            readZone(in);
        // A cancelled read still returns true and keeps the entries read so far.
        if (cancelled())
            break;
    }
    return true;
}

void iCal::LoadFileCalName(const QString &line)
{
    if (ContentLine::name(line) == QLatin1String("X-WR-CALNAME"))
        pCnam = GetContLineEscape(ContentLine::value(line));
}

// Lines of a component nested in the one being read belong to it alone.
void iCal::skipComponent(LineReader &in, const QString &name)
{
    // Starts at 1 because the caller has already read the BEGIN line. Only BEGIN and END of the
    // same name change the depth, and the end of input also stops the skip.
    int depth = 1;
    while (depth > 0 && !in.atEnd()) {
        const QString line = in.readContentLine();
        if (ContentLine::is(line, QStringLiteral("BEGIN"), name))
            ++depth;
        else if (ContentLine::is(line, QStringLiteral("END"), name))
            --depth;
    }
}

// The values of one event or to-do, read up to its END line. An event's
// alarm gives its trigger; other inner components are passed over.
QMap<QString, QString> iCal::readValues(LineReader &in, const QString &component, const QStringList &names)
{
    QMap<QString, QString> values;
    while (!in.atEnd()) {
        const QString line = in.readContentLine();
        if (ContentLine::is(line, QStringLiteral("END"), component))
            break;
        const QString name = ContentLine::name(line);
        const QString value = ContentLine::value(line);
        if (name == QLatin1String("BEGIN")) {
            const QString inner = value.trimmed().toUpper();
            // Only an event keeps its alarm; a VALARM in a to-do is skipped like any other inner
            // component. Of several alarms, the last trigger wins.
            if (inner == QLatin1String("VALARM") && component == QLatin1String("VEVENT"))
                values.insert(QStringLiteral("ALARM"), readAlarm(in));
            else
                skipComponent(in, inner);
        } else if (!names.contains(name)) {
            // not a value of this entry
        } else if (name == QLatin1String("SUMMARY") || name == QLatin1String("DESCRIPTION")) {
            // A property that appears twice keeps its later value.
            values.insert(name, GetContLineEscape(value));
        } else if (name == QLatin1String("DTSTART") || name == QLatin1String("DTEND")) {
            // Start and end keep their parameters with the value, e.g.
            // TZID=Asia/Tokyo:yyyymmddThhmmss, the form that splitDate and putDate read.
            values.insert(name, ContentLine::afterName(line));
        } else {
            values.insert(name, value);
        }
        // A cancelled read returns the values gathered so far, and readEvent or readTodo still
        // stores them.
        if (cancelled())
            break;
    }
    return values;
}

QString iCal::readAlarm(LineReader &in)
{
    QString trigger;
    while (!in.atEnd() && !cancelled()) {
        const QString line = in.readContentLine();
        if (ContentLine::is(line, QStringLiteral("END"), QStringLiteral("VALARM")))
            break;
        // Only the value after the colon is kept, so a date-time trigger loses its VALUE
        // parameter; triggerLine puts it back on writing.
        if (ContentLine::name(line) == QLatin1String("TRIGGER"))
            trigger = ContentLine::value(line);
    }
    return trigger;
}

void iCal::readEvent(LineReader &in)
{
    static const QStringList names = {QStringLiteral("DTSTART"), QStringLiteral("DTEND"), QStringLiteral("SUMMARY"),
                                      QStringLiteral("DESCRIPTION"), QStringLiteral("UID"), QStringLiteral("SEQUENCE"),
                                      QStringLiteral("DTSTAMP"), QStringLiteral("RRULE")};
    const QMap<QString, QString> values = readValues(in, QStringLiteral("VEVENT"), names);
    const auto v = [&values](const char *key) { return values.value(QLatin1String(key)); };
    // An event without a start or a summary is dropped; a to-do is stored whatever it lacks.
    if (!v("DTSTART").isEmpty() && !v("SUMMARY").isEmpty())
        SetDBevent(v("DTSTART"), v("DTEND"), v("SUMMARY"), v("DESCRIPTION"), v("UID"), v("SEQUENCE"), v("DTSTAMP"),
                   v("RRULE"), v("ALARM"));
}

void iCal::readTodo(LineReader &in)
{
    static const QStringList names = {QStringLiteral("DTSTART"), QStringLiteral("SUMMARY"), QStringLiteral("DESCRIPTION"),
                                      QStringLiteral("UID"), QStringLiteral("SEQUENCE"), QStringLiteral("DTSTAMP"),
                                      QStringLiteral("STATUS"), QStringLiteral("COMPLETED")};
    const QMap<QString, QString> values = readValues(in, QStringLiteral("VTODO"), names);
    const auto v = [&values](const char *key) { return values.value(QLatin1String(key)); };
    // Missing values arrive as empty texts; storeIdentity then supplies the UID and DTSTAMP.
    SetDBtodo(v("DTSTART"), v("SUMMARY"), v("DESCRIPTION"), v("UID"), v("SEQUENCE"), v("DTSTAMP"), v("STATUS"),
              v("COMPLETED"));
}

void iCal::readZone(LineReader &in)
{
    // pTzone is reset to the raw BEGIN line, so only the last zone block of a file is kept. Its
    // raw lines, joined by CR and ending at END:VTIMEZONE when the file has one, are what SaveFile
    // splits and writes back unchanged.
    pTzone = in.lastRaw();
    while (!in.atEnd()) {
        const QString line = in.readContentLine();
        pTzone += QLatin1Char('\r') + in.lastRaw();
        if (ContentLine::is(line, QStringLiteral("END"), QStringLiteral("VTIMEZONE")))
            break;
    }
}
