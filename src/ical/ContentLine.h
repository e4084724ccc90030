#pragma once

#include <QByteArray>
#include <QString>

// The pieces of one iCalendar content line ("NAME;PARAM=x:value") and the
// forms the writer gives to lines and texts.
class ContentLine
{
public:
    // The line as UTF-8 bytes, cut into physical lines of at most 75 octets
    // (never inside a character), each continuation starting with a space,
    // every physical line ended by CRLF.
    static QByteArray fold(const QString &line);
    // The property or component keyword: the text before the first ";" or
    // ":", in upper case.
    static QString name(const QString &line);
    // The text after the name's ";" or ":": the parameters and the value, or
    // the value alone.
    static QString afterName(const QString &line);
    // The value: the text after the first ":" that is not inside a quoted
    // parameter value; empty when there is none.
    static QString value(const QString &line);
    // True for "NAME:VALUE" with both compared regardless of case.
    static bool is(const QString &line, const QString &name, const QString &value);
    // A text value escaped: backslash, ";" and "," get a backslash before
    // them, every line break (CR, LF or CRLF) becomes "\n".
    static QString escapeText(const QString &text);
    // A value written as it is, without the line breaks that would end it.
    static QString plain(const QString &value);
    // The zone named by a TZID parameter of a date text
    // ("TZID=Asia/Tokyo:20080101T000000"), empty when it names none.
    static QString tzidOf(const QString &dateText);

private:
    static qsizetype valueColon(const QString &line);
};
