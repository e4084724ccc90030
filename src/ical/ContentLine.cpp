/*
 * Takes iCalendar content lines apart and puts them into written form: name, afterName, value and
 * tzidOf split a line at its separators, escapeText and plain prepare values, and fold cuts a
 * finished line for the file.
 */
#include "ContentLine.h"

#include <QStringList>

namespace {

constexpr qsizetype kMaxOctets = 75;

// Bytes of the UTF-8 character that starts at i.
qsizetype characterLength(const QByteArray &bytes, qsizetype i)
{
    qsizetype end = i + 1;
    // UTF-8 continuation bytes have the form 10xxxxxx; "あ" takes three bytes, E3 81 82, so its
    // length is 3.
    while (end < bytes.size() && (quint8(bytes.at(end)) & 0xC0) == 0x80)
        ++end;
    return end - i;
}

} // namespace

QByteArray ContentLine::fold(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 40 * 3 + 2);
    qsizetype used = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = characterLength(bytes, i);
        // A character that would pass 75 octets moves whole to the next line, so at 74 octets a
        // three-byte character leaves that line at 74.
        if (used + length > kMaxOctets) {
            out += "\r\n ";
            // The leading space counts toward the next line's 75 octets: 80 ASCII characters give
            // 75, then a space and 5.
            used = 1;
        }
        out += bytes.mid(i, length);
        used += length;
        i += length;
    }
    out += "\r\n";
    return out;
}

QString ContentLine::name(const QString &line)
{
    qsizetype end = 0;
    // Scanning stops at the first ";" or ":", so "DTSTART;TZID=x:1" gives DTSTART.
    while (end < line.size() && line.at(end) != QLatin1Char(';') && line.at(end) != QLatin1Char(':'))
        ++end;
    return line.left(end).trimmed().toUpper();
}

QString ContentLine::afterName(const QString &line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char(';') || line.at(i) == QLatin1Char(':'))
            return line.mid(i + 1);
    }
    return {};
}

qsizetype ContentLine::valueColon(const QString &line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // Quotes toggle a flag so a colon inside a quoted parameter is skipped: in
        // DTSTART;TZID="a:b":1 the value colon is the one after the closing quote.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(':') && !quoted)
            return i;
    }
    return -1;
}

QString ContentLine::value(const QString &line)
{
    const qsizetype colon = valueColon(line);
    return colon < 0 ? QString() : line.mid(colon + 1);
}

bool ContentLine::is(const QString &line, const QString &name, const QString &value)
{
    // name is compared exactly against the upper-cased keyword, so it must be passed in upper
    // case; only the trimmed value ignores case.
    return ContentLine::name(line) == name && ContentLine::value(line).trimmed().compare(value, Qt::CaseInsensitive) == 0;
}

QString ContentLine::escapeText(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(',')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A CR directly followed by LF is one break and yields a single "\n".
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1String("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

QString ContentLine::plain(const QString &value)
{
    QString out = value;
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    return out;
}

QString ContentLine::tzidOf(const QString &dateText)
{
    const qsizetype colon = valueColon(dateText);
    if (colon < 0)
        return {};
    // Only the part before the value colon is searched; its first piece is the property name,
    // which matches TZID only when the text starts with the parameter, as in the header's example.
    const QStringList params = dateText.left(colon).split(QLatin1Char(';'));
    for (const QString &param : params) {
        if (param.section(QLatin1Char('='), 0, 0).trimmed().compare(QLatin1String("TZID"), Qt::CaseInsensitive) != 0)
            continue;
        QString zone = param.section(QLatin1Char('='), 1);
        if (zone.size() >= 2 && zone.startsWith(QLatin1Char('"')) && zone.endsWith(QLatin1Char('"')))
            zone = zone.mid(1, zone.size() - 2);
        return zone;
    }
    return {};
}
