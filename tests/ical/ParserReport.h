#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Reading a calendar file back with the two parsers of the tests: libical
// (through ical_check) and Python's icalendar (check_icalendar.py). The
// targets that include this get ICAL_CHECK_PROGRAM, ICAL_CHECK_SCRIPT and
// ICAL_PYTHON from tests/ical/CMakeLists.txt.

struct Entry {
    QString kind; // "VEVENT" or "VTODO"
    QString summary;
    QString description;
};

// What a parser reports of one file: its entries in order, and its errors.
struct Report {
    int exitCode = -1;
    QStringList errors;
    QList<Entry> entries;
};

inline QString fromHex(const QByteArray &hex)
{
    return QString::fromUtf8(QByteArray::fromHex(hex));
}

inline Report run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    Report report;
    if (!process.waitForFinished(60000)) {
        report.errors << QStringLiteral("did not run: ") + program;
        return report;
    }
    report.exitCode = process.exitCode();
    const QByteArray err = process.readAllStandardError();
    if (!err.isEmpty())
        report.errors << QString::fromUtf8(err);
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const qsizetype space = line.indexOf(' ');
        const QByteArray key = space < 0 ? line : line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1);
        if (key == "ERROR")
            report.errors << QString::fromUtf8(value);
        else if (key == "VEVENT" || key == "VTODO")
            report.entries.append({QString::fromLatin1(key), {}, {}});
        else if (key == "SUMMARY" && !report.entries.isEmpty())
            report.entries.last().summary = fromHex(value);
        else if (key == "DESCRIPTION" && !report.entries.isEmpty())
            report.entries.last().description = fromHex(value);
    }
    return report;
}

// The report of parser "libical" or "icalendar" on the file at path.
inline Report parseWith(const QString &parser, const QString &path)
{
    return parser == QLatin1String("libical")
               ? run(QStringLiteral(ICAL_CHECK_PROGRAM), {path})
               : run(QStringLiteral(ICAL_PYTHON), {QStringLiteral(ICAL_CHECK_SCRIPT), path});
}
