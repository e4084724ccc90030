/*
 * Splits a UTF-8 text file into tab-separated records and keeps each record's 1-based line number,
 * so where() can point error messages at that line.
 */
#include "common/Tsv.h"

#include <QFile>

namespace Tsv {

bool read(const QString &path, QList<Record> *records, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + ": " + file.errorString();
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Drops the carriage return of a CRLF line end so it does not stay in the last field.
        if (line.endsWith('\r'))
            line.chop(1);
        // Only a "#" in the first column marks a note; an indented "#" line is read as a record.
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        records->append({i + 1, line.split('\t')});
    }
    return true;
}

QString where(const QString &path, const Record &record, const QString &problem)
{
    return QStringLiteral("%1:%2: %3").arg(path).arg(record.line).arg(problem);
}

} // namespace Tsv
